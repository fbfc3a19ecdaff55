/*
 * Walks the channel's sentence record phrase by phrase down to single phones and appends each
 * phone's name, with separators, to an AnalysisText. A phone code becomes a sync phone id, the id
 * picks a row of the name table, and the notation picks the column. The notation number is reduced
 * to a known value once per call, and that value selects both the column and the separator set.
 * One walk serves writing and counting alike; only the text that receives the characters differs.
 */
#include "engine/phoneme_output.h"

#include "analysis/phone_inventory.h"
#include "backend/chunk_output.h"
#include "engine/analysis_text.h"
#include "engine/records.h"

// Rows are found by position: the sync phone id is the index, so an inserted row would shift the
// names of the phones after it. Id 5 gives "tS", whose two IPA forms are the same code point,
// since hex 2A7 is 679. Nasal vowels take two code points, the vowel and then the combining tilde,
// 771.
const PhoneNotationRow PhoneNotationTable[kPhoneNotationRows] = {
    {"", "", ""},
    {"p", "&#x0070;", "112;"},
    {"b", "&#x0062;", "98;"},
    {"t", "&#x0074;", "116;"},
    {"d", "&#x0064;", "100;"},
    {"tS", "&#x02A7;", "679;"},
    {"dZ", "&#x02A4;", "676;"},
    {"k", "&#x006B;", "107;"},
    {"g", "&#x0067;", "103;"},
    {"f", "&#x0066;", "102;"},
    {"v", "&#x0076;", "118;"},
    {"s", "&#x0073;", "115;"},
    {"z", "&#x007A;", "122;"},
    {"S", "&#x0283;", "643;"},
    {"Z", "&#x0292;", "658;"},
    {"m", "&#x006D;", "109;"},
    {"n", "&#x006E;", "110;"},
    {"J", "&#x0272;", "626;"},
    {"l", "&#x006C;", "108;"},
    {"L", "&#x028E;", "654;"},
    {"4", "&#x027E;", "638;"},
    {"x", "&#x0078;", "120;"},
    {"T", "&#x03B8;", "952;"},
    {"j", "&#x006A;", "106;"},
    {"w", "&#x0077;", "119;"},
    {"a", "&#x0061;", "97;"},
    {"e", "&#x0065;", "101;"},
    {"i", "&#x0069;", "105;"},
    {"o", "&#x006F;", "111;"},
    {"u", "&#x0075;", "117;"},
    {"6", "&#x0250;", "592;"},
    {"@", "&#x0259;", "601;"},
    {"E", "&#x025B;", "603;"},
    {"I", "&#x026A;", "618;"},
    {"O", "&#x0254;", "596;"},
    {"U", "&#x028A;", "650;"},
    {"a~", "&#x0061;&#x0303;", "97;771;"},
    {"e~", "&#x0065;&#x0303;", "101;771;"},
    {"i~", "&#x0069;&#x0303;", "105;771;"},
    {"o~", "&#x006F;&#x0303;", "111;771;"},
    {"u~", "&#x0075;&#x0303;", "117;771;"},
};

namespace {

// Indexed directly by the PhoneNotation value, so the rows must stay in the order of that enum.
constexpr PhoneNotationSeparators kSeparators[] = {
    // primary, secondary, syllable, word, phrase, sentence end
    {"'", "%", "|", " ", " ", "\n"},                                // SAMPA
    {"&#x02C8;", "&#x02CC;", "&#x002E;", " ", " ", "\n"},          // IPA hex
    {"712;", "716;", "46;", "32;", " ", "\n"},                      // IPA decimal
};

const char* NameIn(const PhoneNotationRow& row, PhoneNotation notation) {
    switch (notation) {
        case kNotationIpaHex: return row.ipaHex;
        case kNotationIpaDecimal: return row.ipaDecimal;
        default: return row.sampa;
    }
}

// A null phone array counts as no phones, whatever phoneCount says, so the loops bounded by this
// do not read it.
int PhonesOf(const SyllableRecord& syllable) { return syllable.phones ? syllable.phoneCount : 0; }

bool SyllableHoldsStress(const SyllableRecord& syllable) {
    for (int k = 0; k < PhonesOf(syllable); ++k)
        if (IsStressedVowel(syllable.phones[k])) return true;
    return false;
}

}  // namespace

// SeparatorsOf indexes its array unchecked, so a raw number must pass through here first; 7, for
// example, becomes 0.
PhoneNotation PhoneNotationOf(int notation) {
    if (notation == kNotationIpaHex) return kNotationIpaHex;
    if (notation == kNotationIpaDecimal) return kNotationIpaDecimal;
    return kNotationSampa;
}

const PhoneNotationSeparators& SeparatorsOf(PhoneNotation notation) { return kSeparators[notation]; }

const char* PhoneNotationName(int phoneCode, PhoneNotation notation) {
    const int id = Sync_Phone_Ids(phoneCode).phoneId;
    if (id < 0 || id >= kPhoneNotationRows) return "";
    return NameIn(PhoneNotationTable[id], notation);
}

PhraseWordRange PhraseWordsOf(const SentenceRecord& s, int p) {
    const int words = SentenceWordCount(s);
    const PhraseEntry& phrase = s.phrases[p];
    // In a sentence of 5 words, a phrase at 3 with 4 words gives [3, 5), and one starting at 7
    // gives the empty range [5, 5).
    const int first = phrase.firstWord < 0 ? 0 : phrase.firstWord > words ? words : phrase.firstWord;
    const int end = phrase.wordCount < 0 ? first : first + phrase.wordCount > words ? words : first + phrase.wordCount;
    return {first, end};
}

int Make_Phoneme_String(TIB_variable* channel, AnalysisText* output, int bufferMode, int stressOption,
                        int syllableOption, int notation) {
    if (!channel || !channel->sentence) return 0;
    // Without writing, the characters are counted in a text of their own.
    AnalysisText counter = MakeAnalysisText(nullptr, 0);
    AnalysisText* out = output && bufferMode > 0 ? output : &counter;
    const int64_t before = out->length;

    const PhoneNotation n = PhoneNotationOf(notation);
    const PhoneNotationSeparators& sep = SeparatorsOf(n);
    const SentenceRecord& s = *channel->sentence;
    const int phrases = SentencePhraseCount(s);
    for (int p = 0; p < phrases; ++p) {
        const auto [first, end] = PhraseWordsOf(s, p);
        for (int w = first; w < end; ++w) {
            const SentenceWord& word = s.words[w];
            for (int y = 0; word.firstSyllable && y < word.syllableCount; ++y) {
                const SyllableRecord& syllable = word.firstSyllable[y];
                if (stressOption == 1 && SyllableHoldsStress(syllable)) AppendAnalysisText(out, sep.primaryStress);
                for (int k = 0; k < PhonesOf(syllable); ++k)
                    AppendAnalysisText(out, PhoneNotationName(syllable.phones[k], n));
                if (syllableOption == 1 && y + 1 < word.syllableCount) AppendAnalysisText(out, sep.syllable);
            }
            // Two phrases of two words give a word, a phrase and a word separator, then the
            // sentence end. A word without syllables still gets its separator.
            if (w + 1 < end) AppendAnalysisText(out, sep.word);
        }
        if (p + 1 < phrases) AppendAnalysisText(out, sep.phrase);
    }
    AppendAnalysisText(out, sep.sentenceEnd);

    const int64_t appended = out->length - before;
    // The private counter took the characters, so the caller's length is moved on here by the same
    // amount.
    if (out != output && output) output->length += appended;
    return static_cast<int>(appended);
}
