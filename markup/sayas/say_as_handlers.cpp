// The say-as handlers for telephone numbers, characters, cardinal and ordinal
// numbers, digit strings, fractions, truth values, money and postal addresses, with
// the SAPI wrappers that adjust their arguments and hand on. The URL and e-mail
// handler lives in say_as_net.cpp.
//
// Every handler checks, in this order, its format, its detail, the pause time and
// the element text, builds its body in a work buffer and writes the finished block
// (or blocks) only when everything fits; on failure out is left untouched.
#include <cstring>

#include "markup/sayas/say_as_body.h"
#include "markup/sayas/say_as_interpret.h"
#include "markup/sayas/say_as_steps.h"
#include "runtime/text.h"
#include "tpp/keyed_tables.h"
#include "tpp/number_groups.h"
#include "tpp/readers/currency_reader.h"
#include "tpp/text_helpers.h"
#include "tpp/token_pattern.h"

namespace {

using sayas::Body;
using sayas::IsAsciiDigit;
using sayas::IsAsciiLetter;
using sayas::IsEmpty;

// A run of letters, with the hyphens between them (class 10).
constexpr const char* LetterPatternList[] = {"##ALPHA##", "-"};
// One piece of a postal address: digits with the hyphens and blanks that the
// pattern takes into it (class 17).
constexpr const char* AddressPatternList[] = {"##NUM##", "-", " "};

// A characters block holds at most this many characters and a digits block this
// many digits: the expansion gives a token per character (a few for a symbol
// name) and a word per digit, and a block's tokens must fit an empty token list.
constexpr int kCharactersPerBlock = 30;
constexpr int kDigitsPerBlock = 90;

// A group list of ssml:characters holds at most this many sizes: a detail of
// kSayAsFieldSize bytes cannot hold more numbers separated by blanks.
constexpr int kMaxCharacterGroups = kSayAsFieldSize / 2;
// Group sizes are held up to this value; a larger group can never be completed
// by a text that fits a work buffer, so its value does not matter.
constexpr int kGroupSizeCap = kSayAsWorkSize;

bool IsCaseless(const char* value, const char* word) { return Str_CaseCmp(value, word) == 0; }

// ASCII punctuation as ssml:characters reads it: printable, neither letter, digit
// nor blank, and not the double quote.
bool IsCharactersPunct(char c) {
    return c > ' ' && c < 0x7F && !IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '"';
}

// The shared steps after the format and detail checks: the pause time and the
// trimmed element text.
bool PauseAndText(char* text, const char* pause) { return SayAsPauseValid(pause) && SayAsTrimText(text); }

// Emits the body in consecutive pieces of at most limit characters. The body is a
// sequence of groups, each a run of non-blank bytes followed by one blank (or the
// end); a piece takes whole groups while they fit and cuts inside a group only
// when that group alone is longer than the limit. A body without blanks is one
// group and is cut every limit bytes.
template <class Emit>
void ForEachPiece(const Body& body, int limit, Emit emit) {
    int pos = 0;
    while (pos < body.length) {
        const int start = pos;
        int characters = 0;
        while (pos < body.length) {
            int groupEnd = pos;
            while (groupEnd < body.length && body.text[groupEnd] != ' ') ++groupEnd;
            const int groupLength = groupEnd - pos;
            if (characters + groupLength <= limit) {
                characters += groupLength;
                pos = groupEnd < body.length ? groupEnd + 1 : groupEnd;
                continue;
            }
            if (characters == 0) pos += limit;
            break;
        }
        emit(start, pos - start);
    }
}

// Writes the body as consecutive blocks of the type, each of at most limit
// characters, with the pause field on the last block only. 1, or -1 with out
// untouched when a block is refused or the blocks and the NUL do not fit.
int32_t WriteBlockRun(char* out, int32_t outSize, SayAsType type, const char* pause, const Body& body, int limit) {
    if (outSize <= 0 || body.length == 0 || !SayAsPauseValid(pause)) return -1;
    // A closing inside the body is refused as a whole, wherever the cuts fall.
    if (std::strstr(body.text, kSayAsClosing)) return -1;
    const size_t frame = std::strlen(SayAsTypeString(type)) + std::strlen(kSayAsClosing);
    const size_t pauseField = IsEmpty(pause) ? 0 : std::strlen(pause) + 2;
    size_t total = pauseField + 1;
    int last = 0;
    ForEachPiece(body, limit, [&](int start, int length) {
        total += frame + static_cast<size_t>(length);
        last = start;
    });
    if (total > static_cast<size_t>(outSize)) return -1;
    size_t at = 0;
    int32_t result = 1;
    ForEachPiece(body, limit, [&](int start, int length) {
        if (result < 0) return;
        const char* piecePause = start == last ? pause : "";
        const int written = WriteSayAsBlock(out + at, static_cast<size_t>(outSize) - at, type, piecePause,
                                            body.text + start, static_cast<size_t>(length));
        if (written < 0) result = -1;
        else at += static_cast<size_t>(written);
    });
    return result;
}

int32_t WriteOne(char* out, int32_t outSize, SayAsType type, const char* pause, const Body& body) {
    return SayAsWriteBlock(out, outSize, type, pause, body.text, static_cast<size_t>(body.length));
}

// The group sizes of an ssml:characters detail: decimal numbers separated by
// single blanks. 0 when the list is malformed, empty, too long or holds a group of
// size 0, which no text could complete.
int ParseGroupSizes(const char* detail, int* sizes, int* count) {
    *count = 0;
    const char* p = detail;
    if (*p == '\0') return 0;
    while (true) {
        if (!IsAsciiDigit(*p)) return 0;
        int value = 0;
        while (IsAsciiDigit(*p)) {
            value = value * 10 + (*p - '0');
            if (value > kGroupSizeCap) value = kGroupSizeCap;
            ++p;
        }
        if (value == 0 || *count == kMaxCharacterGroups) return 0;
        sizes[(*count)++] = value;
        if (*p == '\0') return 1;
        if (*p != ' ') return 0;
        ++p;
    }
}

}  // namespace

// ---- Small tests and the keypad.

char PhoneKeypadDigit(char byte) {
    const int c = FoldUpper(static_cast<unsigned char>(byte));
    if (c < 'A' || c > 'Z') return '0';
    if (c <= 'C') return '2';
    if (c <= 'F') return '3';
    if (c <= 'I') return '4';
    if (c <= 'L') return '5';
    if (c <= 'O') return '6';
    if (c <= 'S') return '7';
    if (c <= 'V') return '8';
    return '9';
}

int IsShortDigitString(const char* text) {
    if (!text) return 0;
    const size_t n = strnlen(text, 5);
    return n >= 1 && n <= 4 && IsDigitString(text) ? 1 : 0;
}

int NormIsShortNumber(const char* text) {
    if (!text) return 0;
    const size_t n = strnlen(text, 6);
    return n >= 1 && n <= 5 && IsDigitString(text) ? 1 : 0;
}

// ---- Telephone numbers.

int32_t InterpretSayAsTelephone(char* text, char* out, int32_t outSize, char* format, char* detail,
                                const char* pause) {
    if (!IsEmpty(format) && !IsShortDigitString(format)) return -1;
    if (!IsEmpty(detail)) return -1;
    if (!PauseAndText(text, pause)) return -1;

    Body body;
    const char* p = text;
    if (*p == '+') {
        if (!body.Append('+')) return -1;
        ++p;
    }
    bool anyDigit = false;
    TokenSpan span;
    while (*p) {
        if (*p == '(') ++p;
        const int digits = SayAsNumberLength(p);
        if (digits > 0) {
            if (!body.Append(p, digits)) return -1;
            p += digits;
            anyDigit = true;
        } else {
            const int letters = MatchTokenPattern(&span, p, 0, LetterPatternList, kPatternWord);
            if (letters <= 0) return -1;
            // A hyphen between letters separates groups, as it does between digits.
            for (int i = 0; i < letters; ++i) {
                const bool ok = p[i] == '-' ? body.AppendBlankOnce() : body.Append(PhoneKeypadDigit(p[i]));
                if (!ok) return -1;
            }
            p += letters;
            anyDigit = true;
        }
        while (IsSayAsBlank(*p)) {
            if (!body.AppendBlankOnce()) return -1;
            ++p;
        }
        if (*p == '*' || *p == '#') {
            // The key stands alone after one blank, never after two.
            if (!body.AppendBlankOnce() || !body.Append(*p)) return -1;
            ++p;
        } else if (*p && std::strchr("()-./", *p)) {
            if (!body.AppendBlankOnce()) return -1;
            ++p;
        }
        while (IsSayAsBlank(*p)) ++p;
    }
    // A "+" or a bracket alone is no telephone number.
    if (!anyDigit) return -1;
    return WriteOne(out, outSize, SayAsType::kTelephone, pause, body);
}

int32_t InterpretSapiPhone(char* text, char* out, int32_t outSize, char* format, char* detail, const char* pause) {
    return InterpretSayAsTelephone(text, out, outSize, format, detail, pause);
}

int32_t InterpretVxmlPhone(char* text, char* out, int32_t outSize, char* format, char* detail, const char* pause) {
    if (!IsEmpty(format) || !IsEmpty(detail)) return -1;
    if (!PauseAndText(text, pause)) return -1;

    Body body;
    const char* p = text;
    // The number before the extension, when the text does not begin with it.
    const int digits = SayAsNumberLength(p);
    if (digits > 0) {
        if (!body.Append(p, digits)) return -1;
        p += digits;
        while (IsSayAsBlank(*p)) ++p;
    }
    if (*p == 'x') {
        ++p;
        const int extension = SayAsNumberLength(p);
        // The extension's digits follow the "x" directly.
        if (extension == 0) return -1;
        if (!body.Append(" $", 2) || !body.Append(p, extension)) return -1;
        p += extension;
        while (IsSayAsBlank(*p)) ++p;
    }
    if (*p || body.length == 0) return -1;
    return WriteOne(out, outSize, SayAsType::kTelephone, pause, body);
}

// ---- Characters.

int32_t InterpretSayAsCharacters(char* text, char* out, int32_t outSize, char* format, char* detail,
                                 const char* pause) {
    if (!IsEmpty(format) && !IsCaseless(format, "characters")) return -1;
    int sizes[kMaxCharacterGroups];
    int groupCount = 0;
    const bool grouped = !IsEmpty(detail);
    if (grouped) {
        TrimBlanks(detail);
        if (!ParseGroupSizes(detail, sizes, &groupCount)) return -1;
    }
    if (!PauseAndText(text, pause)) return -1;

    Body body;
    int group = 0;
    int count = 0;
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        if (IsAsciiLetter(c) || IsAsciiDigit(c) || IsCharactersPunct(c)) {
            // Every group of the list is complete: nothing more may be written.
            if (grouped && group == groupCount) return -1;
            if (!body.Append(c)) return -1;
            ++count;
        } else if (!IsSayAsBlank(c)) {
            return -1;
        }
        if (grouped && group < groupCount && count == sizes[group]) {
            if (!body.Append(' ')) return -1;
            count = 0;
            ++group;
        }
    }
    if (grouped && (count != 0 || group != groupCount)) return -1;
    return WriteBlockRun(out, outSize, SayAsType::kCharacters, pause, body, kCharactersPerBlock);
}

// ---- Numbers.

int32_t InterpretSayAsCardinal(char* text, char* out, int32_t outSize, char* format, char* detail,
                               const char* pause) {
    if (!format || !detail) return -1;
    const bool noFormat = format[0] == '\0';
    const bool noDetail = detail[0] == '\0';
    if (noFormat && noDetail) {
        std::strcpy(format, ",");
        std::strcpy(detail, " .");
    }
    if (format[0] != '\0' && format[1] != '\0') return -1;
    const bool hasDecimal = format[0] != '\0';
    const char decimalSeparator = format[0];
    bool isGroupSeparator[256] = {};
    for (const char* d = noDetail ? " ." : detail; *d; ++d) isGroupSeparator[static_cast<unsigned char>(*d)] = true;
    if (!PauseAndText(text, pause)) return -1;

    Body body;
    int groupSeparators = 0;
    int groupDigits = 0;
    bool inDecimals = false;
    bool anyDigit = false;
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        const bool afterDigit = body.length > 0 && IsAsciiDigit(body.text[body.length - 1]);
        if (p == text && (c == '+' || c == '-')) {
            if (!body.Append(c)) return -1;
        } else if (IsAsciiDigit(c)) {
            if (!body.Append(c)) return -1;
            ++groupDigits;
            anyDigit = true;
        } else if (hasDecimal && c == decimalSeparator) {
            // One decimal separator, between digits, closing a full group.
            if (inDecimals || !afterDigit || !IsAsciiDigit(p[1])) return -1;
            if (groupSeparators > 0 && groupDigits != 3) return -1;
            if (!body.Append(',')) return -1;
            inDecimals = true;
        } else if (isGroupSeparator[static_cast<unsigned char>(c)]) {
            // Groups belong to the integer part and follow a digit.
            if (inDecimals || !afterDigit) return -1;
            ++groupSeparators;
            if (groupSeparators >= 2 && groupDigits != 3) return -1;
            groupDigits = 0;
        } else {
            return -1;
        }
    }
    if (!anyDigit) return -1;
    return WriteOne(out, outSize, SayAsType::kCardinal, pause, body);
}

int32_t InterpretSayAsNumber(char* text, char* out, int32_t outSize, char* format, char* detail,
                             const char* pause) {
    if (!IsEmpty(format) || !IsEmpty(detail)) return -1;
    if (!PauseAndText(text, pause)) return -1;
    Body body;
    char* rest = text;
    if (*rest == '+' || *rest == '-') {
        if (!body.Append(*rest)) return -1;
        ++rest;
        while (IsSayAsBlank(*rest)) ++rest;
    }
    if (strnlen(rest, kSayAsWorkSize) >= static_cast<size_t>(kSayAsWorkSize)) return -1;
    if (!NormaliseNumberFormat(rest, kPatternCardinal, "")) return -1;
    if (!body.Append(rest, static_cast<int>(std::strlen(rest)))) return -1;
    return WriteOne(out, outSize, SayAsType::kCardinal, pause, body);
}

int32_t InterpretSayAsOrdinal(char* text, char* out, int32_t outSize, char* format, char* detail,
                              const char* pause) {
    if (!IsEmpty(format) || !IsEmpty(detail)) return -1;
    if (!PauseAndText(text, pause)) return -1;
    if (strnlen(text, kSayAsWorkSize) >= static_cast<size_t>(kSayAsWorkSize)) return -1;
    if (!NormaliseNumberFormat(text, kPatternOrdinal, "")) return -1;
    Body body;
    if (!body.Append(text, static_cast<int>(std::strlen(text)))) return -1;
    return WriteOne(out, outSize, SayAsType::kOrdinal, pause, body);
}

int32_t InterpretSayAsDigits(char* text, char* out, int32_t outSize, char* format, char* detail,
                             const char* pause) {
    if (!IsEmpty(format) || !IsEmpty(detail)) return -1;
    if (!PauseAndText(text, pause)) return -1;
    if (!IsDigitString(text)) return -1;
    Body body;
    if (!body.Append(text, static_cast<int>(strnlen(text, kSayAsWorkSize)))) return -1;
    return WriteBlockRun(out, outSize, SayAsType::kDigits, pause, body, kDigitsPerBlock);
}

int32_t InterpretSayAsFraction(char* text, char* out, int32_t outSize, char* format, char* detail,
                               const char* pause) {
    if (!IsEmpty(detail) || !format || !IsCaseless(format, "fraction")) return -1;
    if (!PauseAndText(text, pause)) return -1;
    Body body;
    bool slash = false;
    bool numberBefore = false;  // a number since the start or since the "/"
    const char* p = text;
    while (*p) {
        const int digits = SayAsNumberLength(p);
        if (digits > 0) {
            if (!body.Append(p, digits)) return -1;
            p += digits;
            numberBefore = true;
        } else if (*p == '/' && !slash && numberBefore) {
            if (!body.Append(' ')) return -1;
            ++p;
            slash = true;
            numberBefore = false;
        } else {
            return -1;
        }
        while (IsSayAsBlank(*p)) ++p;
    }
    // A "/" needs its denominator.
    if (!numberBefore) return -1;
    return WriteOne(out, outSize, SayAsType::kFraction, pause, body);
}

int32_t InterpretSapiNumber(char* text, char* out, int32_t outSize, char* format, char* detail, const char* pause) {
    char empty[kSayAsFieldSize] = "";
    if (IsEmpty(format) || IsCaseless(format, "cardinal") || IsCaseless(format, "decimal"))
        return InterpretSayAsNumber(text, out, outSize, empty, detail, pause);
    if (IsCaseless(format, "digit")) return InterpretSayAsDigits(text, out, outSize, empty, detail, pause);
    if (IsCaseless(format, "fraction")) return InterpretSayAsFraction(text, out, outSize, format, detail, pause);
    return -1;
}

// ---- Truth values.

int32_t InterpretSayAsBoolean(char* text, char* out, int32_t outSize, char* format, char* detail,
                              const char* pause) {
    if (!IsEmpty(format) || !IsEmpty(detail)) return -1;
    if (!PauseAndText(text, pause)) return -1;
    Body body;
    if (IsCaseless(text, "TRUE")) body.Append("verdadeiro", 10);
    else if (IsCaseless(text, "FALSE")) body.Append("falso", 5);
    else return -1;
    return WriteOne(out, outSize, SayAsType::kBoolean, pause, body);
}

// ---- Money.

int32_t InterpretSayAsCurrency(char* text, char* out, int32_t outSize, char* format, char* detail,
                               const char* pause) {
    if (!IsEmpty(format) || !IsEmpty(detail)) return -1;
    if (!PauseAndText(text, pause)) return -1;
    TokenSpan span;
    if (MatchTokenPattern(&span, text, 0, LetterPatternList, kPatternWord) != 3) return -1;
    char code[4] = {text[0], text[1], text[2], '\0'};
    const int row = SearchKeyTable300(CurrencyCodeTable, code, kCurrencyCodeCount, kStringTableIgnoreCase);
    if (row < 0) return -1;
    char* amount = text + 3;
    while (IsSayAsBlank(*amount)) ++amount;
    if (strnlen(amount, kSayAsWorkSize) >= static_cast<size_t>(kSayAsWorkSize)) return -1;
    if (!NormaliseNumberFormat(amount, kPatternCurrency, "")) return -1;
    Body body;
    // The code as the table holds it, which is how the expansion looks it up.
    if (!body.Append(CurrencyCodeTable[row].key, static_cast<int>(std::strlen(CurrencyCodeTable[row].key)))) return -1;
    if (!body.Append(amount, static_cast<int>(std::strlen(amount)))) return -1;
    return WriteOne(out, outSize, SayAsType::kCurrency, pause, body);
}

int32_t InterpretSapiCurrency(char* text, char* out, int32_t outSize, char* format, char* detail,
                              const char* pause) {
    if (!text) return -1;
    TrimBlanks(text);
    if (text[0] != '$') return InterpretSayAsCurrency(text, out, outSize, format, detail, pause);
    // "$12" is read as "USD12".
    char dollars[kSayAsWorkSize];
    if (!Str_Format(dollars, sizeof dollars, "USD%s", text + 1)) return -1;
    return InterpretSayAsCurrency(dollars, out, outSize, format, detail, pause);
}

// ---- Postal addresses.

int32_t InterpretSayAsAddress(char* text, char* out, int32_t outSize, char* format, char* detail,
                              const char* pause) {
    if (!IsEmpty(detail)) return -1;
    if (!IsEmpty(format) && !IsCaseless(format, "postal")) return -1;
    if (!PauseAndText(text, pause)) return -1;
    Body body;
    TokenSpan span;
    const char* p = text;
    while (*p) {
        const int length = MatchTokenPattern(&span, p, 0, AddressPatternList, kPatternSayAsAddress);
        // The piece as matched: digits only, one to five of them.
        if (length <= 0 || !NormIsShortNumber(span.text)) return -1;
        if (!body.Append(p, length)) return -1;
        p += length;
        while (*p == '\t' || *p == '\n' || *p == '\r' || *p == ' ') {
            if (!body.Append(' ')) return -1;
            ++p;
        }
    }
    return WriteOne(out, outSize, SayAsType::kAddress, pause, body);
}

int32_t InterpretSapiAddress(char* text, char* out, int32_t outSize, char* format, char* detail,
                             const char* pause) {
    return InterpretSayAsAddress(text, out, outSize, format, detail, pause);
}
