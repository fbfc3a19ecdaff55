// Phoneme strings of a sentence in SAMPA or IPA notation, written from the channel's
// sentence record once the prosody model has given it syllables and phrases.
#pragma once

struct AnalysisText;
struct SentenceRecord;
struct TIB_variable;

// The names of a phone in the three notations, by sync phone id (the first value
// of the back end's sync phone table). IPA hex writes every code point as a
// hexadecimal character reference, IPA decimal as its number followed by ";".
struct PhoneNotationRow {
    const char* sampa;
    const char* ipaHex;
    const char* ipaDecimal;
};
constexpr int kPhoneNotationRows = 41;  // row 0 is empty in all three
extern const PhoneNotationRow PhoneNotationTable[kPhoneNotationRows];

// Notation values of the phoneme exports; any other value means SAMPA.
enum PhoneNotation { kNotationSampa = 0, kNotationIpaHex = 1, kNotationIpaDecimal = 2 };
PhoneNotation PhoneNotationOf(int notation);

// The signs placed between and around the phones in one notation.
struct PhoneNotationSeparators {
    const char* primaryStress;
    const char* secondaryStress;  // for a secondary-stress class that no phone of the inventory has
    const char* syllable;
    const char* word;
    const char* phrase;
    const char* sentenceEnd;
};
const PhoneNotationSeparators& SeparatorsOf(PhoneNotation notation);

// The name of a phone code in a notation, found through its sync phone id; "" for a
// code without a sync phone. Never null.
const char* PhoneNotationName(int phoneCode, PhoneNotation notation);

// The words [first, end) of phrase p, limited to the sentence's words.
struct PhraseWordRange {
    int first, end;
};
PhraseWordRange PhraseWordsOf(const SentenceRecord& sentence, int p);

// Appends the phones of the channel's current sentence to output: phrase by phrase,
// word by word, syllable by syllable. With stressOption 1 the primary-stress sign
// goes before each syllable that holds a stressed vowel; with syllableOption 1 the
// syllable separator goes between the syllables of a word. Characters are written
// only when bufferMode is above 0 and output has a buffer; they are counted either
// way. Returns the characters appended for the sentence.
int Make_Phoneme_String(TIB_variable* channel, AnalysisText* output, int bufferMode, int stressOption,
                        int syllableOption, int notation);
