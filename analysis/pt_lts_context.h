// What the Portuguese letter-to-sound rules see of the letter group being read: the
// part's letters, the group's place in them, the syllable's stress and the word's
// number, and the part's phone string being built.
#pragma once

#include "analysis/letter_text.h"
#include "analysis/phone_inventory.h"

namespace pt_lts {

// The vowel and consonant letters of the rules (compared after lower-casing).
inline constexpr cp1252::LetterSet kVowelLetters = cp1252::MakeLetterSet("a e i o u à á â ã é ê í ó ô õ ú ü");
inline constexpr cp1252::LetterSet kFrontVowelLetters = cp1252::MakeLetterSet("e i é ê í");
inline constexpr cp1252::LetterSet kConsonantLetters =
    cp1252::MakeLetterSet("b c ç d f g h j k l m n p q r s t v w x y z");

struct GroupContext {
    const unsigned char* letters;  // the part, lower-cased and folded
    int n;                         // its length
    int pos;                       // first letter of the group
    int length;                    // letters of the group
    bool stressed;                 // the group's syllable carries the stress
    bool plural;                   // the word is plural
    const char* word;              // the whole word and its morph-type marks
    const char* morphMarks;

    // The letter at k; 0 outside the part.
    int at(int k) const { return k >= 0 && k < n ? letters[k] : 0; }
    int next() const { return at(pos + length); }
    int before() const { return at(pos - 1); }
    // The letters from k on begin with text (Windows-1252).
    bool Has(int k, const char* text) const;
    bool EndsWith(const char* text) const;
    // The group's letters begin with one of the letter groups, separated by blanks,
    // of groups (Windows-1252); an empty list matches any group.
    bool BeginsWithOneOf(const char* groups) const;
    bool final() const { return pos + length == n; }
    // The group is followed by one s that ends the part.
    bool finalS() const { return pos + length == n - 1 && letters[n - 1] == 's'; }
};

// Up to three phone codes, 0-terminated when shorter.
struct PhoneSeq {
    PhoneCode codes[3];
    constexpr int count() const { return codes[0] == 0 ? 0 : codes[1] == 0 ? 1 : codes[2] == 0 ? 2 : 3; }
};

// The part's phone string: at most 64 codes. An append that does not fit whole is
// refused and leaves the string as it was.
struct PhoneOutput {
    char codes[kPhoneStringFieldSize];
    int count;

    bool Append(const PhoneSeq& seq);
    bool Append(PhoneCode code) { return Append(PhoneSeq{{code, 0, 0}}); }
};

// What a group rule did.
enum class RuleResult {
    kApplied,
    kNoRule,  // the group has no rule: the word fails
    kFull,    // the phones did not fit: the walk ends here
};

}  // namespace pt_lts
