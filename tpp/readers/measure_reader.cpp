#include "tpp/readers/measure_reader.h"

#include <cstring>

#include "analysis/string_utils.h"
#include "runtime/text.h"
#include "tpp/keyed_tables.h"
#include "tpp/norm_hooks.h"
#include "tpp/number_groups.h"
#include "tpp/numbers/agreement.h"
#include "tpp/numbers/context_agreement.h"
#include "tpp/numbers/large_number_word.h"
#include "tpp/numbers/number_words.h"
#include "tpp/pattern_lists.h"
#include "tpp/readers/abbreviation_tables.h"
#include "tpp/readers/measure_units.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"

namespace {

constexpr int kMeasureGroups = 3;

bool IsBlankByte(char c) { return c == ' ' || static_cast<unsigned char>(c) == 0xA0; }
bool IsDigitByte(char c) { return c >= '0' && c <= '9'; }
bool IsLetterByte(char c) { return (CharClassOf(static_cast<unsigned char>(c)) & (kClassLower | kClassUpper)) != 0; }
bool IsUpperByte(char c) { return (CharClassOf(static_cast<unsigned char>(c)) & kClassUpper) != 0; }

const TppToken* LastToken(const TPP* tpp) { return tpp->tokenCount > 0 ? &tpp->tokens[tpp->tokenCount - 1] : nullptr; }

// Whether the amount is at most one: an integer part of 0, or of 1 with no decimal
// digit other than 0. The integer part is the digits before the first comma, group
// separators ignored; saturates instead of overflowing.
bool AmountAtMostOne(const char* amount) {
    unsigned long long value = 0;
    const char* p = amount;
    for (; *p && *p != ','; ++p)
        if (IsDigitByte(*p) && value < 10) value = value * 10 + static_cast<unsigned>(*p - '0');
    if (value > 1) return false;
    if (value == 0) return true;
    if (*p == ',')
        for (++p; *p; ++p)
            if (IsDigitByte(*p) && *p != '0') return false;
    return true;
}

// The integer value of all the digits before the first comma, saturated at 1000.
int IntegerPartValue(const char* amount) {
    int value = 0;
    for (const char* p = amount; *p && *p != ','; ++p)
        if (IsDigitByte(*p)) value = value >= 1000 ? 1000 : value * 10 + (*p - '0');
    return value > 1000 ? 1000 : value;
}

bool IsScaleWordText(const char* word) {
    if (!word || !word[0]) return false;
    for (const NumberFormRow& row : NumberFormRows)
        for (int i = 0; i < kScaleWordCount; ++i)
            if (row.scaleWords[i].word[0] && std::strcmp(row.scaleWords[i].word, word) == 0) return true;
    return false;
}

bool FieldIsHour(const char* field) { return std::strcmp(field, "hora") == 0 || std::strcmp(field, "horas") == 0; }

// Units whose name is a feminine noun besides the hour: their amount is read with
// the feminine number words (duas toneladas, duzentas calorias).
bool UnitNameIsFeminine(int row) {
    if (row < 0 || row >= kUnitTableCount) return false;
    static const char* const kHeads[] = {"tonelada", "atmosfera", "caloria", "quilocaloria",
                                         "candela",  "milha",     "unidade", "rota\xE7\xE3o"};
    const char* name = UnitTable[row].text[kUnitSingular];
    const char* blank = std::strchr(name, ' ');
    const size_t head = blank ? static_cast<size_t>(blank - name) : std::strlen(name);
    for (const char* w : kHeads)
        if (std::strlen(w) == head && std::strncmp(w, name, head) == 0) return true;
    return false;
}

// The number words of the amount's groups. A leading "-" of a group is read as
// "menos", except on the first group right after a token that ends at the
// position, where it joins the two and is not spoken. A range dash between two
// groups is read "a". Each group is checked and rewritten to the Portuguese
// separators first. The form row follows the record's gender after the hour rule
// of hourRow and its feminine names (-1: no rule). 1, 0 on overflow, -1 for a group that is no number.
int ReadAmountGroups(char* out, NumberGroup* groups, int groupCount, char separator, char dash, bool silentFirstSign,
                     const char* following, AgreementRecord* record, const char* unit, int hourRow) {
    for (int i = 0; i < groupCount; ++i) {
        char* group = groups[i];
        if (group[0] == '-') {
            if (!(i == 0 && silentFirstSign) && NormAppendSign(out, '-') != 1) return 0;
            ++group;
        }
        if (NormaliseNumberFormat(group, kPatternUnit, following) != 1) return -1;
        NormHoraGender(record, unit, hourRow);
        if (UnitNameIsFeminine(hourRow)) record->gender = kGenderFeminine;
        const int formRow = record->gender == kGenderFeminine ? kFormRowFeminine : kFormRowMasculine;
        if (NumberToWords(out, group, formRow, record, 0, nullptr) != 1) return 0;
        if (i + 1 < groupCount && (separator == '-' || dash == '-') && AppendWord(out, "a") != 1) return 0;
    }
    return 1;
}

// Appends the measure's texts as class-13 tokens for [start, end). When the last
// token is a measure followed by a silent "/" that ends one byte before start, the
// two measures become one expression joined by "barra": the trailing tokens of the
// earlier one reach to end and the new tokens start where it starts. On a refused
// append the earlier tokens get their ends back. kAppendOk or kAppendListFull.
int AppendMeasureTokens(TPP* tpp, const char* numberWords, const char* unitWords, const char* unitWord, int32_t start,
                        int32_t end, bool mayJoin) {
    int32_t tokenStart = start;
    int firstMoved = tpp->tokenCount;
    const int moved = tpp->tokenCount;
    int32_t oldEnds[kTppTokenCapacity];
    const TppToken* last = LastToken(tpp);
    if (mayJoin && last && last->classCode == kTokenClassMeasure && last->boundary == kTokenBoundarySlash &&
        last->end == start - 1) {
        const int32_t base = last->start;
        const int32_t lastEnd = last->end;
        while (firstMoved > 0) {
            const TppToken& t = tpp->tokens[firstMoved - 1];
            if (t.start != base || (t.end != lastEnd && t.classCode != kTokenClassMeasure)) break;
            --firstMoved;
        }
        for (int i = firstMoved; i < moved; ++i) {
            oldEnds[i] = tpp->tokens[i].end;
            tpp->tokens[i].end = end;
        }
        tokenStart = base;
    }
    const bool joined = firstMoved < moved;
    if ((joined && AppendToken(tpp, "barra", tokenStart, end, kTokenClassMeasure) != kAppendOk) ||
        AppendTokens(tpp, numberWords, tokenStart, end, kTokenClassMeasure) != kAppendOk ||
        AppendTokens(tpp, unitWords, tokenStart, end, kTokenClassMeasure) != kAppendOk ||
        AppendTokens(tpp, unitWord, tokenStart, end, kTokenClassMeasure) != kAppendOk) {
        for (int i = firstMoved; i < moved; ++i) tpp->tokens[i].end = oldEnds[i];
        return kAppendListFull;
    }
    return kAppendOk;
}

// Whether only whitespace is left up to the end of the text.

// The state of one call of the recogniser.
struct MeasureWork {
    char amount[kWorkTextSize];
    char numberWords[kWorkTextSize];
    char unitWords[kWorkTextSize];
    NumberGroup groups[kMeasureGroups];
    int groupCount;
    char separator;
    char dash;
    TokenSpan scale;
    TokenSpan unit;
    TokenSpan extra;
    AgreementRecord first;
    AgreementRecord second;
};

}  // namespace

int IsNumberScaleWord(TokenSpan* span, const char* text, int32_t offset) {
    if (!span) return 0;
    const int32_t length = MatchTokenPattern(span, text ? text : "", offset, LetterWordPatternList, kPatternWord);
    if (length > 0 && IsScaleWordText(span->text)) return length;
    span->text[0] = '\0';
    return 0;
}

int NormUnitContext(int row, int blankCount, int, int, TPP*, const char* examined, const char* unit) {
    (void)unit;
    if (row < 0 || row >= kUnitTableCount) return 0;
    const char* symbol = UnitTable[row].key;
    if (blankCount == 0 && (std::strcmp(symbol, "s") == 0 || std::strcmp(symbol, "M") == 0)) return 1;
    // A degree or ordinal sign right behind the digits is an ordinal (3\xB0, 25\xBA).
    if (blankCount == 0 && (std::strcmp(symbol, "\xB0") == 0 || std::strcmp(symbol, "\xBA") == 0)) return 1;
    if (Str_CaseCmp(symbol, "m") == 0 && examined && examined[0] == '.') return 1;
    return 0;
}

void NormHoraGender(AgreementRecord* record, const char* unit, int row) {
    (void)unit;
    if (!record || row < 0 || row >= kUnitTableCount) return;
    const KeyRow300& r = UnitTable[row];
    if (FieldIsHour(r.key) || FieldIsHour(r.text[kUnitSingular]) || FieldIsHour(r.text[kUnitPlural]) ||
        FieldIsHour(r.text[kUnitFourth])) {
        record->gender = kGenderFeminine;
    } else if (record->gender != kGenderFeminine) {
        record->gender = kGenderMasculine;
    }
}

namespace {

// The name of a row of either unit table for the amount: the singular for an amount
// of at most one, the plural otherwise (an empty amount stands for a scaled amount,
// plural) or the singular when the row has no plural; then a blank.
int AppendRowName(char* out, const KeyRow300& row, const char* amount) {
    const bool singular = (amount && amount[0] && AmountAtMostOne(amount)) || row.text[kUnitPlural][0] == '\0';
    return AppendWord(out, singular ? row.text[kUnitSingular] : row.text[kUnitPlural]);
}

}  // namespace

int NormAppendUnitName(char* out, const char* amount, int row) {
    if (!out || row < 0 || row >= kUnitTableCount) return 1;
    return AppendRowName(out, UnitTable[row], amount);
}

int NormAppendOneUnit(char* out, const char* symbol) {
    if (!out) return 1;
    const int row = FindUnitSymbol(symbol);
    if (row < 0) return 1;
    const size_t length = std::strlen(out);
    if (length + 1 >= static_cast<size_t>(kWorkTextSize)) return 0;
    out[length] = ' ';
    out[length + 1] = '\0';
    if (NormAppendUnitName(out, "1", row) != 1) {
        out[length] = '\0';
        return 0;
    }
    return 1;
}

int NormIsKiloUnitContext(const char*, const char* after) {
    if (!after) return 0;
    while (IsTextStageWhitespace(*after)) ++after;
    return IsUpperByte(*after) ? 1 : 0;
}

int NormAppendMinuteOrUnit(char* out, const char* amount, int kiloRow, AgreementRecord*, int, TPP* tpp) {
    if (!out || kiloRow < 0 || kiloRow >= kKiloUnitTableCount) return 1;
    const KeyRow300& row = KiloUnitTable[kiloRow];
    if (std::strcmp(row.key, "m") == 0 && tpp) {
        auto hourToken = [&](int index) {
            const TppToken& t = tpp->tokens[index];
            return t.classCode == kTokenClassTime || FieldIsHour(t.text);
        };
        const int n = tpp->tokenCount;
        if ((n >= 2 && hourToken(n - 1)) || (n >= 3 && hourToken(n - 2)))
            return AppendWord(out, amount && amount[0] && IntegerPartValue(amount) < 2 ? "minuto" : "minutos");
    }
    const bool one = amount && amount[0] && IntegerPartValue(amount) == 1 && AmountAtMostOne(amount);
    return AppendWord(out, one || row.text[kUnitPlural][0] == '\0' ? row.text[kUnitSingular] : row.text[kUnitPlural]);
}

int NormIsLetterS(const TokenSpan* span) { return span && std::strcmp(span->text, "s") == 0 ? 1 : 0; }

int32_t ReadMeasure(TPP* tpp, TokenSpan* span, const char* text, int32_t offset) {
    if (!tpp || !span || !text) return -1;
    const TppToken* last = LastToken(tpp);
    MeasureWork w;
    std::memset(&w, 0, sizeof w);

    // 1. The amount: a fraction, arithmetic or ordinal token that ends here, the
    // digits at the position, or a number word just before.
    bool tokenAmount = false;
    int32_t at = 0;
    int blankCount = 0;
    if (last &&
        (last->classCode == kTokenClassFraction || last->classCode == kTokenClassArithmetic ||
         last->classCode == kTokenClassOrdinal) &&
        (last->end == offset || (offset > 0 && last->end == offset - 1 && IsBlankByte(text[-1])))) {
        tokenAmount = true;
    } else {
        NormUnitResetHook(last ? last->text : "");
        const int32_t length = MatchTokenPattern(span, text, offset, MeasureAmountPatternList, kPatternCardinal);
        if (length > 0) {
            std::memcpy(w.amount, span->text, sizeof w.amount);
            char word[2] = "";
            if (SplitNumberGroups(w.amount, w.groups, kMeasureGroups, kPatternUnit, &w.separator, &w.groupCount,
                                  &w.dash, word) < 0 ||
                w.groupCount < 1)
                return -1;
            at = length;
        } else if (last && last->classCode == kTokenClassPlainWord && last->boundary == kTokenBoundaryNone &&
                   NormIsNumberWord(tpp, last->text, &w.first, 0)) {
            tokenAmount = true;
            blankCount = 1;
        } else {
            return -1;
        }
    }

    // 2. One blank after the amount.
    if (IsBlankByte(text[at])) {
        ++at;
        ++blankCount;
    }

    // 3. A scale word, written out for the amount's number.
    bool hasScale = false;
    int32_t scaleLength =
        MatchTokenPattern(&w.scale, text + at, offset + at, ScaleAbbreviationPatternList, kPatternAbbreviation);
    if (scaleLength <= 0) scaleLength = IsNumberScaleWord(&w.scale, text + at, offset + at);
    if (scaleLength > 0) {
        if (tokenAmount) return -1;
        hasScale = true;
        const int scaleRow = AmountAtMostOne(w.amount) ? kFormRowMasculine : kFormRowMasculinePlural;
        if (NormLargeNumberWord(w.unitWords, w.scale.text, scaleRow) != 1) return 0;
        at += scaleLength;
        if (IsBlankByte(text[at])) {
            ++at;
            ++blankCount;
        }
    }

    const int32_t unitAt = at;
    const char* unitText = text + unitAt;
    const char* scaledAmount = hasScale ? "" : w.amount;
    // A sign right after a token that ends at the position joins the two.
    const bool silentFirstSign = last && last->end == offset;

    // 4. The unit.
    const int32_t unitLength = MatchTokenPattern(&w.unit, unitText, offset + unitAt, UnitPatternList, kPatternUnit);
    int row = -1;
    enum { kSymbolPath, kNamePath, kCompoundPath, kKiloPath } path = kKiloPath;
    const char* slash = nullptr;
    if (unitLength > 0) {
        if (std::strlen(w.unit.text) == 1 &&
            (IsDigitByte(unitText[unitLength]) ||
             (last && last->classCode != kTokenClassMeasure && last->end == offset)))
            return -1;
        // 5. The row: a symbol, a written name, or a symbol before a "/".
        if ((row = FindUnitSymbol(w.unit.text)) >= 0) {
            path = kSymbolPath;
        } else if ((row = FindUnitName(w.unit.text)) >= 0) {
            path = kNamePath;
        } else if (w.unit.text[0] && (slash = std::strchr(w.unit.text + 1, '/')) != nullptr) {
            char first[kWorkTextSize];
            const size_t n = static_cast<size_t>(slash - w.unit.text);
            std::memcpy(first, w.unit.text, n);
            first[n] = '\0';
            if ((row = FindUnitSymbol(first)) >= 0) path = kCompoundPath;
        }
    }

    if (path == kSymbolPath) {
        const char* after = unitText + unitLength;
        // 6.1 The unit's context.
        if (NormUnitContext(row, blankCount, 0, w.groupCount, tpp, after, w.unit.text)) return -1;
        // 6.2 A one-letter unit with a dot may start an abbreviation (m.d.).
        if (unitLength == 1 && after[0] == '.' && IsLetterByte(after[1])) {
            MatchTokenPattern(&w.extra, unitText, offset + unitAt, AbbreviationPatternList, kPatternAbbreviation);
            if (SearchKeyTable120(AbbrevDottedTable, w.extra.text, kAbbrevDottedCount, 'I') >= 0 ||
                SearchKeyTable120(AbbrevFinalDotTable, w.extra.text, kAbbrevFinalDotCount, 0) >= 0)
                return -1;
        }
        // 6.3 An amount read by another reader does not agree with a unit symbol.
        if (tokenAmount && NormUnitAgreementCheck(tpp, "", text, &w.first) != 0) return -1;
        // 6.4 The number words.
        if (!tokenAmount) {
            NormFollowingNounAgreement(tpp, w.amount, unitText, &w.second);
            const int r = ReadAmountGroups(w.numberWords, w.groups, w.groupCount, w.separator, w.dash, silentFirstSign,
                                           unitText, &w.second, w.unit.text, row);
            if (r != 1) return r;
        }
        // 6.5 The unit's name.
        if (NormAppendUnitName(w.unitWords, tokenAmount ? "" : scaledAmount, row) != 1) return 0;
        // 6.6 What follows the symbol directly.
        int32_t consumed = unitAt + unitLength;
        if (*after && !IsBlankByte(*after)) {
            const int32_t suffix =
                MatchTokenPattern(&w.extra, after, offset + consumed, UnitSuffixPatternList, kPatternUnit);
            if (suffix > 0 && NormIsLetterS(&w.extra)) {
                TrimRightBlanks(w.unitWords);
                const size_t n = std::strlen(w.unitWords);
                if (n + 1 >= static_cast<size_t>(kWorkTextSize)) return 0;
                w.unitWords[n] = 's';
                w.unitWords[n + 1] = '\0';
                consumed += suffix;
            } else if (unitLength == 1 && *after == '-') {
                return -1;
            } else if (*after == '.' && !NormIsKiloUnitContext(w.unit.text, after + 1) &&
                       !OnlyWhitespaceAndMarksLeft(after + 1)) {
                // The dot belongs to the symbol, unless it ends the sentence.
                consumed += 1;
            }
        }
        if (AppendMeasureTokens(tpp, w.numberWords, w.unitWords, "", offset, offset + consumed, true) != kAppendOk)
            return 0;
        return consumed;
    }

    if (path == kNamePath || path == kCompoundPath) {
        if (NormUnitContext(row, blankCount, 0, w.groupCount, tpp, w.unit.text, w.unit.text)) return -1;
        if (!tokenAmount) {
            NormFollowingNounAgreement(tpp, w.amount, unitText, &w.second);
            const int r = ReadAmountGroups(w.numberWords, w.groups, w.groupCount, w.separator, w.dash, silentFirstSign,
                                           unitText, &w.second, w.unit.text, row);
            if (r != 1) return r;
        }
        const int32_t consumed = unitAt + unitLength;
        if (path == kNamePath) {
            if (AppendMeasureTokens(tpp, w.numberWords, w.unitWords, w.unit.text, offset, offset + consumed, true) !=
                kAppendOk)
                return 0;
            return consumed;
        }
        // A compound unit: the first unit's name, "por" and the second's singular.
        if (NormAppendUnitName(w.unitWords, tokenAmount ? "" : scaledAmount, row) != 1) return 0;
        const char* second = slash + 1;
        if (FindUnitSymbol(second) >= 0 && AppendWord(w.unitWords, "por") != 1) return 0;
        if (NormAppendOneUnit(w.unitWords, second) != 1) return 0;
        if (AppendMeasureTokens(tpp, w.numberWords, w.unitWords, "", offset, offset + consumed, false) != kAppendOk)
            return 0;
        return consumed;
    }

    // 9. Kilo and metre units in other spellings: Km, KG, k.m., M.
    int32_t kiloLength = MatchTokenPattern(&w.extra, unitText, offset + unitAt, KiloUnitPatternList, kPatternUnit);
    if (kiloLength <= 0) return -1;
    int kiloRow = FindKiloUnitSymbol(w.extra.text);
    if (kiloRow < 0) {
        char lower[kWorkTextSize] = "";
        ToLowerCopy(lower, w.extra.text);
        RemoveChars(lower, lower, ".");
        kiloRow = FindKiloUnitSymbol(lower);
    }
    if (kiloRow < 0) return -1;
    // A final dot that ends the sentence stays in the text.
    if (kiloLength > 1 && unitText[kiloLength - 1] == '.' &&
        (NormIsKiloUnitContext(w.extra.text, unitText + kiloLength) || OnlyWhitespaceAndMarksLeft(unitText + kiloLength)))
        --kiloLength;
    if (tokenAmount && NormUnitAgreementCheck(tpp, "", text, &w.first) != 0) return -1;
    NormFollowingNounAgreement(tpp, w.amount, unitText, &w.second);
    const int r = ReadAmountGroups(w.numberWords, w.groups, w.groupCount, w.separator, w.dash, silentFirstSign,
                                   unitText, &w.second, w.extra.text, -1);
    if (r != 1) return r;
    if (NormAppendMinuteOrUnit(w.unitWords, scaledAmount, kiloRow, &w.second, 0, tpp) != 1) return 0;
    const int32_t consumed = unitAt + kiloLength;
    if (AppendMeasureTokens(tpp, w.numberWords, w.unitWords, "", offset, offset + consumed, false) != kAppendOk)
        return 0;
    return consumed;
}
