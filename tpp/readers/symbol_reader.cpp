/*
 * Turns a run of symbols at the current position into spoken words, into a boundary on the token
 * before it, or into nothing. ReadSymbol matches the run, collapses repeats and looks each
 * remaining byte up in SymbolNameTable, whose reading class separates spoken symbols from silent
 * ones. For a spoken symbol it first asks NormSymbolWord, which tags the latest tokens and may
 * choose another reading from them and from the text that follows; otherwise the table name is
 * used. Both functions change the shared token list of the record, so a symbol later in the run
 * sees the tokens and boundaries left by earlier ones.
 */
#include "tpp/readers/symbol_reader.h"

#include <cstring>

#include "analysis/analysis_workspace.h"
#include "analysis/string_utils.h"
#include "analysis/token_bridge.h"
#include "analysis/word_normalise.h"
#include "runtime/text.h"
#include "tpp/norm_hooks.h"
#include "tpp/numbers/context_agreement.h"
#include "tpp/pattern_lists.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"

// Windows-1252 names; the symbols of reading class 0 are never spoken by the
// recogniser, their names serve the character reading of say-as text.
constexpr SymbolNameRow SymbolNameTable[kSymbolNameCount] = {
    {0x21, "ponto de exclama\xE7\xE3o", kSymbolSilent},
    {0x22, "aspas", kSymbolSilent},
    {0x23, "cerquilha", kSymbolSilent},
    {0x24, "d\xF3lar", kSymbolSpoken},
    {0x25, "por cento", kSymbolSpoken},
    {0x26, "e comercial", kSymbolSpokenAlways},
    {0x27, "ap\xF3strofo", kSymbolSilent},
    {0x28, "abre par\xEAntese", kSymbolSilent},
    {0x29, "fecha par\xEAntese", kSymbolSilent},
    {0x2A, "asterisco", kSymbolSpoken},
    {0x2B, "mais", kSymbolSpoken},
    {0x2C, "v\xEDrgula", kSymbolSilent},
    // Silent in running text; a spelled-out "-" is read as the minus sign.
    {0x2D, "menos", kSymbolSilent},
    {0x2E, "ponto", kSymbolSilent},
    {0x2F, "barra", kSymbolSpokenAlways},
    {0x3A, "dois pontos", kSymbolSilent},
    {0x3B, "ponto e v\xEDrgula", kSymbolSilent},
    {0x3C, "menor que", kSymbolSilent},
    {0x3D, "igual", kSymbolSpoken},
    {0x3E, "maior que", kSymbolSilent},
    {0x3F, "ponto de interroga\xE7\xE3o", kSymbolSilent},
    {0x40, "arroba", kSymbolSpokenAlways},
    {0x5B, "abre colchete", kSymbolSilent},
    {0x5C, "barra invertida", kSymbolSpokenAlways},
    {0x5D, "fecha colchete", kSymbolSilent},
    {0x5E, "acento circunflexo", kSymbolSpokenAlways},
    {0x5F, "underline", kSymbolSpokenAlways},
    {0x60, "acento grave", kSymbolSilent},
    {0x7B, "abre chave", kSymbolSilent},
    {0x7C, "barra vertical", kSymbolSpokenAlways},
    {0x7D, "fecha chave", kSymbolSilent},
    {0x7E, "til", kSymbolSpokenAlways},
    {0x80, "euro", kSymbolSpoken},
    {0x82, "aspa simples baixa", kSymbolSilent},
    {0x84, "aspas baixas", kSymbolSilent},
    {0x85, "retic\xEAncias", kSymbolSilent},
    {0x86, "cruz", kSymbolSilent},
    {0x87, "cruz dupla", kSymbolSilent},
    {0x88, "acento circunflexo", kSymbolSpokenAlways},
    {0x89, "por mil", kSymbolSpoken},
    {0x8B, "aspa angular esquerda", kSymbolSilent},
    {0x91, "aspa simples esquerda", kSymbolSilent},
    {0x92, "aspa simples direita", kSymbolSilent},
    {0x93, "aspas esquerdas", kSymbolSilent},
    {0x94, "aspas direitas", kSymbolSilent},
    {0x95, "marcador", kSymbolSilent},
    {0x96, "meia-risca", kSymbolSilent},
    {0x97, "travess\xE3o", kSymbolSilent},
    {0x98, "til pequeno", kSymbolSilent},
    {0x99, "trademark", kSymbolSpoken},
    {0x9B, "aspa angular direita", kSymbolSilent},
    {0x9C, "o e ligados", kSymbolSilent},
    {0xA1, "ponto de exclama\xE7\xE3o invertido", kSymbolSilent},
    {0xA2, "centavo", kSymbolSpoken},
    {0xA3, "libra esterlina", kSymbolSpoken},
    {0xA4, "s\xEDmbolo monet\xE1rio", kSymbolSilent},
    {0xA5, "iene", kSymbolSpoken},
    {0xA6, "barra quebrada", kSymbolSpokenAlways},
    {0xA7, "par\xE1grafo", kSymbolSpokenAlways},
    {0xA8, "trema", kSymbolSpokenAlways},
    {0xA9, "copirraite", kSymbolSpoken},
    {0xAA, "ordinal feminino", kSymbolSilent},
    {0xAB, "aspas angulares esquerdas", kSymbolSilent},
    {0xAC, "nega\xE7\xE3o", kSymbolSilent},
    {0xAD, "h\xED" "fen", kSymbolSpoken},
    {0xAE, "marca registrada", kSymbolSpokenAlways},
    {0xAF, "m\xE1" "cron", kSymbolSilent},
    {0xB0, "grau", kSymbolSpoken},
    {0xB1, "mais ou menos", kSymbolSpoken},
    {0xB2, "quadrado", kSymbolSpoken},
    {0xB3, "cubo", kSymbolSpoken},
    {0xB4, "acento agudo", kSymbolSpokenAlways},
    {0xB5, "micro", kSymbolSpokenAlways},
    {0xB6, "marca de par\xE1grafo", kSymbolSilent},
    {0xB7, "ponto m\xE9" "dio", kSymbolSilent},
    {0xB8, "cedilha", kSymbolSpoken},
    {0xB9, "elevado a um", kSymbolSpoken},
    {0xBA, "grau", kSymbolSpoken},
    {0xBB, "aspas angulares direitas", kSymbolSilent},
    {0xBC, "um quarto", kSymbolSpoken},
    {0xBD, "um meio", kSymbolSpoken},
    {0xBE, "tr\xEAs quartos", kSymbolSpoken},
    {0xBF, "ponto de interroga\xE7\xE3o invertido", kSymbolSilent},
    {0xD7, "vezes", kSymbolSpoken},
    {0xF7, "dividido por", kSymbolSpoken},
};

namespace {

// Counts the rows of both spoken classes. Moving a row between silent and spoken changes the
// total, so the number asserted below has to change with it.
constexpr int CountSpoken() {
    int n = 0;
    for (const SymbolNameRow& row : SymbolNameTable) n += row.readingClass != kSymbolSilent;
    return n;
}
static_assert(CountSpoken() == 40, "forty symbols are spoken by their names");

// The order must be strict, so a byte listed twice fails as well. A table with fewer rows than
// kSymbolNameCount also fails: the remaining rows are zero-filled, and symbol 0 would follow 0xF7.
constexpr bool SortedBySymbol() {
    for (int i = 1; i < kSymbolNameCount; ++i)
        if (SymbolNameTable[i - 1].symbol >= SymbolNameTable[i].symbol) return false;
    return true;
}
static_assert(SortedBySymbol(), "the symbol names are searched by byte");

constexpr int kWordBytes = 30;  // a word of at most 29 bytes and a NUL
constexpr int kAnalysedWords = 3;
constexpr uint8_t kOrdinalSign = 0xBA;

// Plain char may be signed, in which case bytes from 0x80 up would be negative and never equal
// constants such as 0x9D.
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// Reads two bytes, so p[0] must not be the terminating NUL; the caller's loop condition ensures
// that.
bool IsControlPair(const char* p) {
    const unsigned char a = Byte(p[0]);
    const unsigned char b = Byte(p[1]);
    return (a == 0x9D && (b == 0x8F || b == 0x8D)) || (a == 0x8D && b == 0x8F);
}

// The length of the group from the "(" at text through the first ")", or 0 when
// no ")" follows or an in-band control pair comes before it: the group is then
// read like any other text, so its marks and breaks stay.
int32_t ParenthesisGroupLength(const char* text) {
    for (int32_t i = 1; text[i]; ++i) {
        // The length counts both parentheses: "(ab)" gives 4. Nesting is not followed, so
        // "(a(b)c)" ends at its first ")" and gives 5.
        if (text[i] == ')') return i + 1;
        if (IsControlPair(text + i)) return 0;
    }
    return 0;
}

// A setting of 0 skips every closed group, a negative one skips none, and a positive one skips
// groups with fewer bytes than the setting. With 5, "(ab)" is skipped and "(abc)", exactly 5 bytes
// long, is read.
bool SkipsGroup(int32_t setting, int32_t group) {
    if (group <= 0) return false;
    if (setting == 0) return true;
    return setting > 0 && group < setting;
}

TppToken* LastToken(TPP* tpp) { return tpp->tokenCount > 0 ? &tpp->tokens[tpp->tokenCount - 1] : nullptr; }

bool IsUpperConsonant(char c) {
    const unsigned char b = Byte(c);
    if ((CharClassOf(b) & kClassUpper) == 0) return false;
    if (std::strchr("AEIOU", c)) return false;
    // The gaps between these ranges leave 0xC7 (C with cedilla) and 0xD1 (N with tilde) to count
    // as consonants. A plain Y is a consonant too, while 0xDD, its accented form, is treated as a
    // vowel.
    const bool accentedVowel = (b >= 0xC0 && b <= 0xC6) || (b >= 0xC8 && b <= 0xCF) || (b >= 0xD2 && b <= 0xD6) ||
                               (b >= 0xD8 && b <= 0xDD) || b == 0x8C || b == 0x9F;
    return !accentedVowel;
}

// The word at the symbol: up to whitespace or an in-band pair, at most 29 bytes.
void WordAt(const char* text, char* word) {
    int n = 0;
    while (n < kWordBytes - 1 && text[n] && !IsTextStageWhitespace(text[n]) &&
           !(Byte(text[n]) == 0x9D && (Byte(text[n + 1]) == 0x8F || Byte(text[n + 1]) == 0x8D))) {
        word[n] = text[n];
        ++n;
    }
    word[n] = '\0';
}

bool IsWord(const char* token, const char* word) { return Str_CaseCmp(token, word) == 0; }

// Whether the number expression the last token ends reads less than two: it
// starts with "zero", "um" or "uma" (after an optional "menos") and has no other
// word than a decimal part after it. Tokens of one expression share start and end.
bool LastNumberBelowTwo(const TPP* tpp) {
    // The list must not be empty; NormSymbolWord gets here only with at least three tokens.
    const int count = tpp->tokenCount;
    const TppToken& last = tpp->tokens[count - 1];
    int first = count - 1;
    while (first > 0 && tpp->tokens[first - 1].start == last.start && tpp->tokens[first - 1].end == last.end)
        --first;
    // The sign is stepped over only when something follows it, so first stays a valid index within
    // the expression.
    if (IsWord(tpp->tokens[first].text, "menos") && first < count - 1) ++first;
    const char* head = tpp->tokens[first].text;
    if (!IsWord(head, "zero") && !IsWord(head, "um") && !IsWord(head, "uma")) return false;
    // "um" alone is below two, and so is "menos um vírgula cinco", where a decimal part follows.
    // "um milhão" is not, because its second word is no decimal comma; "vinte e um" already failed
    // on its first word.
    if (first == count - 1) return true;
    const char* next = tpp->tokens[first + 1].text;
    return IsWord(next, "v\xEDrgula") || IsWord(next, "virgula");
}

bool EndsNumber(const TPP* tpp) {
    const TppToken& last = tpp->tokens[tpp->tokenCount - 1];
    return last.numberWord == 1 || last.classCode == kTokenClassCardinal ||
           last.classCode == kTokenClassSayAsCardinal;
}

}  // namespace

// Answers 1 when out holds the decision: either the words to speak, or an empty text when the
// symbol only marked a boundary on the last token. Answers 0 when there is no special reading, and
// the caller then speaks the name from the table.
int NormSymbolWord(TPP* tpp, const SymbolNameRow* row, const char* text, char* out) {
    if (!tpp || !row || !text || !out) return 0;
    out[0] = '\0';
    const int count = tpp->tokenCount;
    if (TagTokenList(tpp, kAnalysedWords) != kAnalysisOk) return 0;
    // At most three words are analysed, fewer when the list is shorter, and none without a
    // workspace. The entry at analysed - 1 is taken to describe the last token.
    const int analysed = tpp->workspace && count > 0 ? (count < kAnalysedWords ? count : kAnalysedWords) : 0;
    const WordRecord* words = tpp->workspace ? tpp->workspace->words : nullptr;

    char lastWord[kWordBytes] = "";
    uint8_t lastTag = 0;
    bool lastKept = false;
    if (analysed > 0 && words[analysed - 1].text[0] && !HasForeignChars(words[analysed - 1].text)) {
        ToLowerCopy(lastWord, words[analysed - 1].text);
        lastTag = words[analysed - 1].tag;
        lastKept = true;
    }

    if (analysed == kAnalysedWords) {
        int plain = 0;
        for (int i = 0; i < kAnalysedWords; ++i) plain += !HasForeignChars(words[i].text);
        // With at least two words free of foreign characters the middle word decides, otherwise
        // the first. For plain, foreign, plain the middle one is foreign and the table name is
        // used; for foreign, plain, plain the reading goes on.
        const WordRecord& compared = plain >= 2 && count >= kAnalysedWords ? words[1] : words[0];
        if (HasForeignChars(compared.text)) return 0;
        // A last word that already carries a boundary has it replaced by the slash boundary, and
        // out stays empty, so no "barra" is spoken.
        if (row->symbol == '/' && words[analysed - 1].boundary != kTokenBoundaryNone) {
            tpp->tokens[count - 1].boundary = kTokenBoundarySlash;
            return 1;
        }
        if (row->symbol == kOrdinalSign) {
            // The plural needs a number of two or more before the sign: "vinte" gives "graus",
            // while "um", "zero vírgula cinco" or a word that is no number gives "grau".
            const bool plural = EndsNumber(tpp) && !LastNumberBelowTwo(tpp);
            std::strcpy(out, plural ? "graus" : "grau");
            return 1;
        }
    }

    // The word that begins at the symbol: a letter word when one starts there,
    // else the symbol and what is glued to it.
    char letters[kWordBytes] = "";
    char word[kWordBytes] = "";
    if (NormNextWords(text, letters, 1) > 0)
        std::strcpy(word, letters);
    else
        WordAt(text, word);

    if (row->symbol == '&') {
        const char* reading = "e comercial";
        if (lastKept && word[0]) {
            // This test must come before the next one, since T is also an upper-case consonant and
            // would otherwise be read "e". It ignores case, so "&t" matches too. "&D" then gives
            // "e", while "&A" and longer pieces such as "&Co" keep "e comercial".
            if (Str_CaseCmp(word, "&T") == 0)
                reading = "end";
            else if (word[0] == '&' && std::strlen(word) == 2 && IsUpperConsonant(word[1]))
                reading = "e";
        }
        std::strcpy(out, reading);
        return 1;
    }
    if (row->symbol == '/') {
        // A digit directly after the slash makes it audible when the word before is not tagged
        // kTagNU.
        if (lastKept && lastTag != kTagNU && (CharClassOf(Byte(text[1])) & kClassDigit)) {
            std::strcpy(out, "barra");
            return 1;
        }
        // With a single token, or after a word tagged kTagNU, the answer 0 lets the caller speak
        // "barra" from the table. In the remaining cases the slash is a silent boundary.
        if (count < 2 || (lastKept && lastTag == kTagNU)) return 0;
        tpp->tokens[count - 1].boundary = kTokenBoundarySlash;
        return 1;
    }
    return 0;
}

// Answers -1 when no symbol run starts here, 0 when a token could not be appended, and otherwise
// the bytes consumed, which may reach past the run when a parenthesis group is skipped.
int32_t ReadSymbol(TPP* tpp, TokenSpan* span, const char* text, int32_t offset) {
    const int32_t length = MatchTokenPattern(span, text, offset, SymbolPatternList, kPatternSymbol);
    if (length <= 0) return -1;
    // The run is short (a symbol match stops at 30 bytes); a copy keeps it while the
    // word analysis runs.
    char run[kSymbolSpanLimit + 1];
    const size_t runLength = strnlen(span->text, kSymbolSpanLimit);
    std::memcpy(run, span->text, runLength);
    run[runLength] = '\0';
    const int n = static_cast<int>(std::strlen(run));
    char out[kWorkTextSize];
    for (int i = 0; i < n; ++i) {
        const char symbol = run[i];
        // Repeats count as one symbol: "***" is spoken once. The index moves to the last repeat,
        // so text + i still shows what really follows; the NUL at the end of the copy stops the
        // scan.
        if (run[i + 1] == symbol) {
            while (run[i + 1] == symbol) ++i;
            TppToken* last = LastToken(tpp);
            if (last && last->boundary == kTokenBoundaryNone && NormSymbolNoBoundaryHook() == 0)
                last->boundary = NormPunctClass(symbol);
        }
        if (symbol == '(') {
            const int32_t group = ParenthesisGroupLength(text + i);
            // The group is measured from text + i, so i is added to count from the start of the
            // run. Words already appended for earlier symbols of the run stay in the list.
            if (SkipsGroup(tpp->ParenthesisCharNumber, group)) return i + group;
        }
        const int row = SearchSymbolName(SymbolNameTable, Byte(symbol), kSymbolNameCount);
        if (row < 0) continue;
        const SymbolNameRow& entry = SymbolNameTable[row];
        if (entry.readingClass != kSymbolSilent) {
            const char* words = entry.name;
            if (NormSymbolWord(tpp, &entry, text + i, out) == 1) words = out;
            // Empty words mean that only a boundary was set, so no token is added. Tokens from one
            // run all carry the span of the whole run, not of their own symbol.
            if (words[0] && AppendTokens(tpp, words, offset, offset + length, kTokenClassSymbol) != kAppendOk)
                return 0;
            continue;
        }
        // Fetched anew for each symbol, because an earlier symbol of the same run may have
        // appended a token, which then receives the boundary.
        TppToken* last = LastToken(tpp);
        // A silent symbol from the third byte of the run onwards sets no boundary here. For "..."
        // the index is already 2, but the repeat branch above has given the token its boundary.
        if (i >= 2 || !last || NormSymbolNoBoundaryHook() != 0) continue;
        if (last->boundary == kTokenBoundaryNone) {
            last->boundary = NormPunctClass(symbol);
        } else if ((last->boundary == kTokenBoundaryQuote || last->boundary == kTokenBoundaryParenthesis) &&
                   std::strchr(",:.?!", symbol)) {
            // Punctuation after a closing quote or parenthesis matters more for the phrasing than
            // the quote or parenthesis itself, so it replaces that boundary; other boundaries
            // already set are kept.
            last->boundary = NormPunctClass(symbol);
        }
    }
    // The whole run is consumed even when nothing in it was spoken or named.
    return length;
}
