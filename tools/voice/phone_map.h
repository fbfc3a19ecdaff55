// The engine's phones as the recording tool's phoneme input. The demo voice is
// recorded by speaking each corpus sentence's own phone string, so that what is
// recorded is exactly the label: every engine phone has one row naming the one
// phoneme of the recording tool's Brazilian Portuguese voice that stands for it,
// and the same name comes back in the tool's phoneme events. A few context rows
// name another phoneme for a phone where the tool would not speak its row's phoneme
// as that phone.
#pragma once
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"

namespace qxvoice {

struct RecorderPhoneRow {
    PhoneCode code;
    const char* phoneme;  // the recording tool's phoneme name
};

// One row per phone, codes 1 to kPhoneCount in code order.
extern const RecorderPhoneRow kRecorderPhoneRows[kPhoneCount];

// The phoneme name of a phone; nullptr for a code with no row (0, 56, markers).
const char* RecorderPhoneme(int code);

// Where a phone stands in the tool's input.
enum class RecorderContext {
    // last phoneme of a tool word whose next word (same phrase) starts with a vowel or
    // with JN, which the tool speaks as its vowel "I"
    kEndOfWordBeforeVowel,
    kBeforeNonVowel,        // followed in its phrase by a consonant or a glide, or the phrase's last phone
};

// A phone that the tool, in some context, would not speak as its row's phoneme: it is
// written there as another phoneme of the tool, one the tool does speak as that phone
// with samples of its own, and its event comes back under the event name.
struct RecorderContextRow {
    PhoneCode code;
    RecorderContext context;
    const char* phoneme;  // written in the input
    const char* event;    // the name of its phoneme event
};

constexpr int kRecorderContextRowCount = 2;
extern const RecorderContextRow kRecorderContextRows[kRecorderContextRowCount];

// One word of a sentence as the engine's analysis gives it: its phone string (codes
// 1-55 and the word markers H, I, K, L) and the boundary after it ('I' none, 'H'
// minor, 'K', 'G' comma, 'F' statement end, 'J' question end).
struct PhoneWord {
    std::string phones;
    char boundary = 'I';
};

struct PhoneSentence {
    std::string name;  // named in every refusal
    std::vector<PhoneWord> words;
};

// A phone of the sentence in spoken order, with the word it belongs to and the name
// of the phoneme event that the tool gives it.
struct SentencePhone {
    PhoneCode code;
    int word;
    const char* event;
};

// The recording tool's input for a sentence and the phones it speaks, in order.
//
// Phrases end at 'G', 'F' and 'J' boundaries and are written as phoneme blocks
// followed by their punctuation, so the tool phrases and intones the recording as
// the engine's analysis phrased the sentence. Inside a block, word parts (split at
// the H, K and L markers) become words of the tool; a part without a stressed vowel
// is a clitic and is spoken as one word with the part after it (with the part before
// it at a phrase end), since the tool would otherwise stress it on its own. The
// stress mark goes before each stressed vowel; phonemes are separated explicitly so
// that two phonemes never read as one longer phoneme name. I markers (syllable
// boundaries) are not spoken. A phone is written with its context row where one
// applies (kRecorderContextRows), else with its own row.
//
// False, with a message naming the sentence, for a byte that is neither a phone with
// a row nor a word marker, or a sentence without phones.
bool RecorderPhonemeInput(const PhoneSentence& sentence, std::string& input, std::vector<SentencePhone>& phones,
                          std::string* error = nullptr);

}  // namespace qxvoice
