#include "analysis/sentence_phones.h"

#include <cstring>

#include "analysis/dic_entry.h"
#include "analysis/english_detect.h"
#include "analysis/lexicon.h"
#include "analysis/phone_inventory.h"
#include "analysis/pt_letter_to_sound.h"
#include "analysis/spell_out.h"
#include "analysis/string_utils.h"
#include "analysis/word_candidates.h"
#include "analysis/word_normalise.h"
#include "analysis/word_parts.h"
#include "runtime/text.h"
#include "tpp/string_table.h"

namespace {

constexpr int kTagForeignReading = kTagR;  // the pronunciation asked for a word read as foreign
constexpr int kKindPhoneBlock = 24;        // the token brings its own phones
constexpr int kKindSpelled = 23;           // the token is read letter by letter
constexpr uint8_t kSpellModeSpelled = 'E';

bool MayBeEnglish(int kind) { return kind == 10 || kind == 11 || kind == 22; }

int PhoneLength(const char* phones) { return static_cast<int>(strnlen(phones, kPhoneStringMaxCodes)); }

// Appends as much of codes as fits within 64 codes; returns the number appended.
int AppendPhones(char* phones, const char* codes) {
    int length = PhoneLength(phones);
    const int start = length;
    for (int k = 0; codes[k] && length < kPhoneStringMaxCodes; ++k) phones[length++] = codes[k];
    phones[length] = '\0';
    return length - start;
}

// The entry's pronunciation for the state: for tag 12 when the word is read as
// foreign, else for its own tag. An empty pronunciation counts as none, so a word
// never leaves the lexicon road without phones.
bool PickEntryPronunciation(const WordPronState& state, const DicEntry& entry, char* pron) {
    const int tag = state.ForeignFlag ? kTagForeignReading : state.tag;
    return PickPronunciationByTag(pron, &entry, tag, nullptr) == 0 && pron[0] != '\0';
}

// Lookup of one form with the entry's spelling mark and class; steps 1 and 2 of the
// lexicon road.
bool PronounceForm(WordPronState* state, const char* form, int* spellRequest) {
    DicLookupRecord found;
    if (SearchTextAnalDic(form, &found) != kDicFound) return false;
    DicEntry entry;
    DecodeDicEntry(&entry, &found);
    if (spellRequest) *spellRequest = entry.spellMode == kSpellModeSpelled ? 1 : 0;
    char pron[kEntryPronSize];
    if (PickEntryPronunciation(*state, entry, pron)) {
        AppendPhones(state->phones, pron);
        return true;
    }
    if (entry.oValue != 0 && entry.oAttrCount == 0) state->ForeignFlag = entry.oValue;
    return false;
}

// The last phone of a phone string, markers passed over; 0 for none.
int LastPhone(const char* phones) {
    for (int k = PhoneLength(phones) - 1; k >= 0; --k) {
        const int code = static_cast<unsigned char>(phones[k]);
        if (IsPhone(code)) return code;
    }
    return 0;
}

bool IsVoicelessEnd(int code) {
    return code == kPhoneF || code == kPhoneK || code == kPhoneP || code == kPhoneT || code == kPhoneTH;
}

// The possessive: the stem before "'s" with S after a voiceless end, Z otherwise.
int PronouncePossessive(WordPronState* state) {
    const size_t n = strnlen(state->text, kWordTextSize - 1);
    if (n < 2 || state->text[n - 2] != '\'' || state->text[n - 1] != 's') return 0;
    char stem[kWordTextSize];
    std::memcpy(stem, state->text, n - 2);
    stem[n - 2] = '\0';
    DicLookupRecord found;
    if (SearchTextAnalDic(stem, &found) != kDicFound) return 0;
    DicEntry entry;
    DecodeDicEntry(&entry, &found);
    if (entry.oValue != 0) {
        char symbol = 0;
        if (PickRuleSymbol(&symbol, &entry, state->tag) == 1) state->ForeignFlag = static_cast<uint8_t>(symbol);
    }
    if (entry.mString[0] != '\0') {
        std::memset(state->morphMarks, 0, sizeof state->morphMarks);
        std::memcpy(state->morphMarks, entry.mString, strnlen(entry.mString, sizeof state->morphMarks - 1));
    }
    char pron[kEntryPronSize];
    if (!PickEntryPronunciation(*state, entry, pron)) {
        if (entry.oValue != 0 && entry.oAttrCount == 0) state->ForeignFlag = entry.oValue;
        return 0;
    }
    AppendPhones(state->phones, pron);
    // The ending is added only while it is room for it: never a 65th code.
    const char ending[2] = {static_cast<char>(IsVoicelessEnd(LastPhone(state->phones)) ? kPhoneS : kPhoneZ), '\0'};
    AppendPhones(state->phones, ending);
    return 1;
}

// Copies the state's phones into the word and gives every byte the origin letter.
void TakePhones(WordRecord& word, const WordPronState& state, char origin) {
    const int length = PhoneLength(state.phones);
    std::memcpy(word.phones, state.phones, static_cast<size_t>(length));
    word.phones[length] = '\0';
    FillChars(word.origin, 0, length, origin);
}

// The fixed reading of a one-letter function word (an article, conjunction,
// preposition or pronoun written as one plain letter).
bool IsOneLetterFunctionWord(const WordPronState& state, int textLength, int count) {
    if (count <= 1 || textLength != 1) return false;
    const unsigned char first = static_cast<unsigned char>(state.text[0]);
    const bool letter = (CharClassOf(first) & (kClassLower | kClassUpper)) != 0;
    if (!(first < 0x80 || !letter)) return false;
    return state.tag == kTagAT || state.tag == kTagC || state.tag == kTagAP || state.tag == kTagPD;
}

PhoneCode OneLetterReading(char letter) {
    if (letter == 'a' || letter == 'A') return kPhoneAH0;
    if (letter == 'e' || letter == 'E') return kPhoneIH0;
    return kPhoneUH0;
}

int SpellWord(WordPronState& state, const char* written, bool englishNames) {
    if (englishNames) return SpellEnglishLetters(state.phones, state.text, state.origin);
    return SpellPortugueseLetters(state.phones, state.text, state.origin, written);
}

// Pronounces one word; false when a spelling or foreign-word step failed.
bool PronounceWord(const CandidateList& candidates, WordRecord* words, int index, int count) {
    WordRecord& word = words[index];
    WordPronState state;
    std::memset(&state, 0, sizeof state);
    int spellRequest = 0;

    const int tag = CopySelectedCandidate(&candidates, &state.features, state.lexicalForm, state.stressMarks,
                                          state.morphMarks, state.vowelMarks, state.segment, state.zeroMarks);
    word.tag = static_cast<uint8_t>(tag);
    state.tag = static_cast<uint8_t>(tag);
    word.functionWord = static_cast<int16_t>(IsFunctionWord(word.text));

    // The record's text always fits the state's; a longer one is cut like the token.
    char written[kWordTextSize];
    const size_t writtenLength = strnlen(word.text, kWordTextSize - 1);
    std::memcpy(written, word.text, writtenLength);
    written[writtenLength] = '\0';
    ToLowerCopy(state.text, written);
    const int textLength = static_cast<int>(std::strlen(state.text));
    FoldForeignLetters(state.text);

    // English road.
    if (MayBeEnglish(word.kind) && DetectEnglishWord(written, words, index, count, &state) == 1) {
        if (ForeignWordToPhones(&state, 0, written) == 1) {
            TakePhones(word, state, kOriginForeign);
            return true;
        }
        if (SpellPortugueseLetters(state.phones, state.text, state.origin, written) == -1) return false;
        TakePhones(word, state, kOriginSpelled);
        return true;
    }

    // Spelled at once: an entry with the spelling mark, an unknown one-letter word, or
    // a token that asks for it.
    bool spell = false;
    bool entryEnglishLetters = false;
    DicLookupRecord found;
    if (SearchTextAnalDic(written, &found) == kDicFound) {
        DicEntry entry;
        DecodeDicEntry(&entry, &found);
        if (entry.spellMode == kSpellModeSpelled) {
            spell = true;
            entryEnglishLetters = entry.englishLetters != 0;
        }
    } else if (writtenLength < 2 && tag == kTagUK) {
        spell = true;
    }
    if (!spell && word.kind == kKindSpelled) spell = true;

    if (!spell) {
        if (LexiconPronunciation(&state, written, words, index, &spellRequest) == 1) {
            TakePhones(word, state, kOriginLexicon);
            return true;
        }
        if (IsOneLetterFunctionWord(state, textLength, count)) {
            word.phones[0] = static_cast<char>(OneLetterReading(state.text[0]));
            word.phones[1] = '\0';
            FillChars(word.origin, 0, 1, kOriginRules);
            return true;
        }
        if (spellRequest == 1 || IsSpelledWord(written, tag) == 1) {
            if (SpellPortugueseLetters(state.phones, state.text, state.origin, written) == -1) return false;
            TakePhones(word, state, kOriginSpelled);
            return true;
        }
        if (state.ForeignFlag == 1 || tag == kTagR) {
            if (ForeignWordToPhones(&state, 0, written) == -1) return false;
            TakePhones(word, state, kOriginForeign);
            return true;
        }
        // The rules write the word's phones and origin letters; a word they cannot
        // finish keeps what they wrote.
        PortugueseLetterToSound(words, index, count, &state);
        return true;
    }

    // Whole words spelled carry 'S' whichever letter names were used.
    if (SpellWord(state, written, state.ForeignFlag == 1 || entryEnglishLetters) == -1) return false;
    TakePhones(word, state, kOriginSpelled);
    return true;
}

}  // namespace

int IsFunctionWord(const char* word) {
    return SearchStringTable(kFunctionWordRows.begin(), word, kFunctionWordRows.count, kStringTableIgnoreCase) >= 0
               ? 1
               : 0;
}

int SentenceToPhones(const CandidateList* candidates, WordRecord* words, int count) {
    if (count <= 0) return kSentencePhonesOk;
    if (!candidates || !words) return kSentencePhonesFailed;
    if (count > kAnalysisWordCapacity) count = kAnalysisWordCapacity;
    for (int i = 0; i < count; ++i) {
        if (words[i].kind == kKindPhoneBlock) continue;
        if (!PronounceWord(candidates[i], words, i, count)) return kSentencePhonesFailed;
    }
    return kSentencePhonesOk;
}

int LexiconPronunciation(WordPronState* state, const char* word, WordRecord* words, int index, int* SpellRequest) {
    (void)words;
    (void)index;
    if (!state || !word) return 0;
    if (PronounceForm(state, word, SpellRequest)) return 1;
    if (PronounceForm(state, state->text, nullptr)) return 1;
    return PronouncePossessive(state);
}
