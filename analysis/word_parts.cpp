#include "analysis/word_parts.h"

#include <cstring>

#include "analysis/dic_entry.h"
#include "analysis/eng_lts.h"
#include "analysis/eng_lts_tables.h"
#include "analysis/lexicon.h"
#include "analysis/phone_inventory.h"
#include "analysis/spell_out.h"
#include "analysis/string_utils.h"
#include "runtime/text.h"
#include "tpp/string_table.h"

namespace {

constexpr int kTagForeignReading = kTagR;  // the pronunciation asked for a foreign word

// The English code 51 turns the engine code before it into its nasal vowel; other
// codes stay.
struct NasalPair {
    PhoneCode oral;
    PhoneCode nasal;
};
constexpr NasalPair EngNasalVowels[] = {
    {kPhoneA0, kPhoneAN0},
    {kPhoneA1, kPhoneAN1},
    {kPhoneE0, kPhoneEN0},
    {kPhoneEH0, kPhoneEN0},
    {kPhoneE1, kPhoneEN1},
    {kPhoneEH1, kPhoneEN1},
    {kPhoneI0, kPhoneIN0},
    {kPhoneIH0, kPhoneIN0},
    {kPhoneI1, kPhoneIN1},
    {kPhoneO0, kPhoneON0},
    {kPhoneOH0, kPhoneON0},
    {kPhoneO1, kPhoneON1},
    {kPhoneOH1, kPhoneON1},
    {kPhoneU0, kPhoneUN0},
    {kPhoneUH0, kPhoneUN0},
    {kPhoneU1, kPhoneUN1},
};

char NasalOf(char code) {
    for (const NasalPair& pair : EngNasalVowels)
        if (pair.oral == static_cast<PhoneCode>(code)) return static_cast<char>(pair.nasal);
    return code;
}

int PhoneLength(const char* phones) { return static_cast<int>(strnlen(phones, kPhoneStringMaxCodes)); }

bool IsClitic(const char* text) {
    return SearchStringTable(kCliticPronounRows.begin(), text, kCliticPronounRows.count, kStringTableIgnoreCase) >= 0;
}

// Vowels of the foreign reading's word test: y counts.
bool IsForeignVowel(unsigned char c) {
    static constexpr unsigned char kVowels[] = "aeo\xE1\xE2\xE9\xEA\xF3iu\xE0\xE3\xED\xF4\xF5\xFA\xFCy";
    const int lower = FoldLower(c);
    for (unsigned char v : kVowels)
        if (v != 0 && lower == v) return true;
    return false;
}

bool HasForeignVowel(const char* text) {
    for (const char* p = text; *p; ++p)
        if (IsForeignVowel(static_cast<unsigned char>(*p))) return true;
    return false;
}

// Appends codes to the word's phones, cut where the word reaches 64 codes, with one
// origin letter per appended code; no joiner goes before them.
void AppendToWord(WordRecord& word, const char* codes, char origin) {
    int length = PhoneLength(word.phones);
    const int start = length;
    for (int k = 0; codes[k] != 0 && length < kPhoneStringMaxCodes; ++k) word.phones[length++] = codes[k];
    word.phones[length] = 0;
    // The word's earlier origin letters stay as they are.
    FillChars(word.origin, start, length - start, origin);
}

void ClearPart(WordPronState* part) {
    part->phones[0] = 0;
    part->origin[0] = 0;
}

}  // namespace

int ConvertPhoneCodes(char* phones, const uint8_t* english) {
    int length = 0;
    bool full = false;
    int result = 1;
    for (int i = 0; english[i] != 0; ++i) {
        const int code = english[i];
        if (!IsEnglishPhoneCode(code)) {
            result = 0;
            break;
        }
        if (full) continue;
        if (code == kEnglishNasalCode) {
            if (length > 0) phones[length - 1] = NasalOf(phones[length - 1]);
            continue;
        }
        const EnglishPhoneConversion& reading = EnglishPhoneTable[code];
        if (length + reading.count > kPhoneStringMaxCodes) {
            full = true;
            continue;
        }
        for (int k = 0; k < reading.count; ++k) phones[length++] = static_cast<char>(reading.codes[k]);
    }
    phones[length] = 0;
    return result;
}

int EngWordPronunciation(WordPronState* state) {
    if (!EngWordToPhones(state->phones, state->text, kMarkerL))
        SpellEnglishLetters(state->phones, state->text, state->origin);
    return 1;
}

int ForeignWordToPhones(WordPronState* state, int spell, const char* token) {
    if (state->phones[0] != 0) return 1;
    const size_t length = std::strlen(state->text);
    const bool capitals = token && IsAllUpper(token);
    if (spell == 1 || length == 1 || (length == 3 && capitals) || !HasForeignVowel(state->text)) {
        SpellLettersToNames(state->phones, state->text);
        return 1;
    }
    return EngWordPronunciation(state);
}

int LookupDictForm(WordPronState* part, WordRecord* words, int index) {
    (void)words;
    (void)index;
    DicLookupRecord found;
    if (SearchTextAnalDic(part->text, &found) != 1) return 0;
    DicEntry entry;
    DecodeDicEntry(&entry, &found);

    char pron[kEntryPronSize] = {};
    const int tag = part->ForeignFlag ? kTagForeignReading : part->tag;
    if (PickPronunciationByTag(pron, &entry, tag, nullptr) == 0 && pron[0] != 0) {
        const int start = PhoneLength(part->phones);
        int length = start;
        for (int k = 0; pron[k] != 0 && length < kPhoneStringMaxCodes; ++k) part->phones[length++] = pron[k];
        part->phones[length] = 0;
        // The origin letters lie beside the part's phones: the joining carries them
        // into the word with the codes.
        FillChars(part->origin, start, length - start, entry.oValue == 1 ? kOriginLexiconEnglish : kOriginLexicon);
        return 1;
    }
    if (entry.oValue != 0 && entry.oAttrCount == 0) part->ForeignFlag = entry.oValue;
    return 0;
}

int HyphenPartToPhones(WordRecord* words, int index, int count, WordPronState* part) {
    (void)count;
    WordRecord& word = words[index];
    ClearPart(part);

    // 1. The whole word is in the lexicon with a spelling mark: the part is spelled.
    DicLookupRecord found;
    if (SearchTextAnalDic(word.text, &found) == 1) {
        DicEntry entry;
        DecodeDicEntry(&entry, &found);
        if (entry.spellMode == 'E') {
            if (entry.englishLetters == 1 && part->ForeignFlag == 1)
                SpellEnglishLetters(part->phones, part->text, part->origin);
            else
                SpellPortugueseLetters(part->phones, part->text, part->origin, word.text);
            return 1;
        }
    } else if (std::strlen(word.text) < 2 && word.tag == kTagUK) {
        SpellPortugueseLetters(part->phones, part->text, part->origin, word.text);
        return 1;
    }

    // 2. Tokens of kind 23 are spelled.
    if (word.kind == 23) {
        SpellPortugueseLetters(part->phones, part->text, part->origin, word.text);
        return 1;
    }

    // 3. The part's own lexicon pronunciation; a clitic goes on even when found.
    if (LookupDictForm(part, words, index) == 1 && !IsClitic(part->text)) return 1;
    ClearPart(part);

    // 4. A part to be spelled: its letter names go straight into the word.
    char codes[kPhoneStringFieldSize];
    char origin[kPhoneStringFieldSize];
    if (IsSpelledWord(part->text, part->tag) == 1) {
        SpellPortugueseLetters(codes, part->text, origin, word.text);
        AppendToWord(word, codes, kOriginSpelled);
        return 1;
    }

    // 5. A foreign name or unknown word: its English reading goes straight into the word.
    if (part->ForeignFlag == 1 && (part->tag == kTagR || part->tag == kTagUK || part->tag == kTagORG)) {
        WordPronState fresh{};
        std::memcpy(fresh.text, part->text, sizeof fresh.text);
        fresh.text[sizeof fresh.text - 1] = 0;
        ForeignWordToPhones(&fresh, 0, fresh.text);
        AppendToWord(word, fresh.phones, kOriginForeign);
        return 1;
    }
    return 0;
}
