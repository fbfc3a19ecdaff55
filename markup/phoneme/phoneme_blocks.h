// The phoneme-block output shared by the four converters, and the copy of the
// element text that a failed conversion leaves.
#pragma once
#include <cstddef>
#include <string>

#include "analysis/phone_inventory.h"

// The ph text with the text stage's whitespace trimmed off both ends (NULL: empty).
std::string TrimmedPhonemeText(const char* ph);

// Copies the element text (NULL: empty) into out, cut to outSize - 1 bytes, and
// answers -1, the converters' failure answer.
int FailPhonemeTag(const char* elementText, char* out, size_t outSize);

// Writes the blocks of one element one after the other into out: the first block
// carries the display text, the later ones an empty one.
class PhonemeBlockWriter {
public:
    PhonemeBlockWriter(char* out, size_t outSize) : out_(out), outSize_(outSize) {}
    // Chooses the display text of the element and checks that the header and the
    // display text leave more than 10 bytes of the area; false when they do not.
    bool Start(const char* elementText);
    // Appends one block holding count codes (1 or more); false when it does not fit
    // whole with the terminating NUL, or holds no code.
    bool Add(const PhoneCode* codes, int count);

private:
    char* out_;
    size_t outSize_;
    size_t used_ = 0;
    bool first_ = true;
    std::string display_;
};
