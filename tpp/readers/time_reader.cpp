/*
 * Turns a time or duration written in digits into Portuguese words and appends them as clock-time
 * tokens. ReadTime drives the work: it matches the text, joins an hour to its minutes, has unit
 * marks rewritten as colons, splits the fields and refuses shapes or values that do not fit.
 * Accepted fields then pass through ReadField for the number and NormAppendTimeUnit for the unit
 * word or connector, both growing one output buffer. The unit-form flag, the unit letter and the
 * preceding token are settled first, because they decide which checks and which wording apply.
 */
#include "tpp/readers/time_reader.h"

#include <climits>
#include <cstring>

#include "runtime/text.h"
#include "tpp/norm_hooks.h"
#include "tpp/number_groups.h"
#include "tpp/numbers/agreement.h"
#include "tpp/numbers/context_agreement.h"
#include "tpp/numbers/number_words.h"
#include "tpp/readers/date_reader.h"
#include "tpp/readers/date_tables.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"

namespace {

// kNoTime hands the text on to the next reader, while kStop ends the chain because words or tokens
// could not be stored.
constexpr int kNoTime = -1;
constexpr int kStop = 0;
constexpr int kFieldCount = 4;

bool IsDigitByte(char c) { return c >= '0' && c <= '9'; }
int Length(const char* text) { return static_cast<int>(std::strlen(text)); }

// Appends the whole text or nothing: a text that would leave no room for the terminator is refused
// and the output keeps its old content. The output must be a terminated buffer of kWorkTextSize
// bytes.
bool Append(char* output, const char* text) {
    const size_t used = std::strlen(output);
    const size_t add = std::strlen(text);
    if (used + add >= static_cast<size_t>(kWorkTextSize)) return false;
    std::memcpy(output + used, text, add + 1);
    return true;
}

// "N" is the written form of a missing field; ReadTime puts it in when it shifts fields or removes
// the 99 placeholder.
bool IsAbsent(const char* field) { return !field || field[0] == '\0' || std::strcmp(field, "N") == 0; }

// Absent fields count as 0, so callers that must tell "no minute" from "minute 0" test IsAbsent as
// well. Reading ends at the first byte that is not a digit.
int FieldValue(const char* field) {
    if (IsAbsent(field)) return 0;
    long long value = 0;
    for (const char* p = field; *p && IsDigitByte(*p); ++p) {
        value = value * 10 + (*p - '0');
        // Clamping inside the loop keeps the long long from overflowing on a long run of digits;
        // the result still fails the range checks.
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}

bool HoldsWords(const char* output) {
    for (const char* p = output; *p; ++p)
        if (!IsTextStageWhitespace(*p)) return true;
    return false;
}

// " hora " or " horas ", " minuto " ... by the value.
bool AppendUnit(char* output, int value, const char* singular, const char* plural) {
    // Zero takes the singular along with one: 0 gives "hora", 2 gives "horas".
    return Append(output, value < 2 ? singular : plural);
}

// A field read as a number with the agreement from the words after the time;
// "0" and "00" are spoken zeros at that position.
bool ReadField(TPP* tpp, char* output, const char* field, const char* following, int position, bool masculine) {
    // The record is filled afresh for each field, so the agreement found for the hour does not
    // leak into the minutes.
    AgreementRecord record{};
    NormNounGenderFromNext(tpp, nullptr, nullptr, following, &record, position);
    // Overrides the gender found from the context, for a lone number that counts minutes or
    // seconds although it stands at the hour's position.
    if (masculine) record.gender = kGenderMasculine;
    // Zeros take this path only under the cardinal reading; a "0" after position 0 succeeds here
    // without adding a word.
    if (record.reading == kReadingCardinal && (std::strcmp(field, "0") == 0 || std::strcmp(field, "00") == 0))
        return NormAppendZeros(output, field, position) == 1;
    const int row = record.gender == kGenderFeminine ? kFormRowFeminine : kFormRowMasculine;
    return NumberToWords(output, field, row, &record, NormTimeNumberMode(position), nullptr) == 1;
}

}  // namespace

// Walks the text as pairs of a digit run and the mark that ends it. For 5'30" the first pair gives
// "99:05:" and the second adds "30", so the result is 99:05:30; 10h30 becomes 10:30. The caller's
// text is overwritten only after the whole walk succeeds.
int NormaliseTimeUnits(char* timeText, int16_t* unitForm) {
    if (!timeText) return 0;
    // unitForm is not written on this path, so the caller must set it beforehand.
    if (!std::strpbrk(timeText, "h'\"ms")) return 1;
    char copy[kWorkTextSize];
    const size_t n = strnlen(timeText, kWorkTextSize - 1);
    std::memcpy(copy, timeText, n);
    copy[n] = '\0';
    char out[kWorkTextSize] = "";
    const char* p = copy;
    for (;;) {
        const char* digits = p;
        while (IsDigitByte(*p)) ++p;
        const int count = static_cast<int>(p - digits);
        char run[kWorkTextSize];
        std::memcpy(run, digits, static_cast<size_t>(count));
        run[count] = '\0';
        const char mark = *p;
        if (mark == '\0') {
            if (count > 0 && !Append(out, run)) return 0;
            break;
        }
        ++p;
        char padded[kWorkTextSize + 1] = "";
        // Minutes and seconds are padded to two digits, which the later shape check demands of a
        // minute when there is neither context nor a unit word.
        if (count == 1) Append(padded, "0");
        if (!Append(padded, run)) return 0;
        if (mark == '"' || mark == 's') {
            if (!Append(out, padded)) return 0;
        } else if (mark == '\'' || mark == 'm') {
            // A minute mark with nothing before it gets 99 in the hour place, so that the minutes
            // still land in the second field.
            if (out[0] == '\0' && !Append(out, "99:")) return 0;
            if (!Append(out, padded) || !Append(out, ":")) return 0;
        } else if (mark == 'h') {
            // Writes the leading zero of a one-digit hour: 5h30 becomes 05:30.
            if (count == 1) std::memcpy(out, "0", 2);
            if (!Append(out, run) || !Append(out, ":")) return 0;
        } else {
            // A colon ends up here too, so a text that mixes colons and unit marks is not read as
            // a time.
            return 0;
        }
    }
    // The result must end in a digit. 10' gives "99:10:" and is refused, since no field follows
    // the last colon.
    if (out[0] == '\0' || !IsDigitByte(out[Length(out) - 1])) return 0;
    std::memcpy(timeText, out, std::strlen(out) + 1);
    if (unitForm) *unitForm = 1;
    return 1;
}

// The quote marks qualify with any number of fields, the letters need at least two. The comparison
// with "hrs" is case-sensitive, and a null word after counts as no match.
int NormTimeSuffixContext(const char*, char separator, TPP*, int fieldCount, const char* wordAfter) {
    if ((separator == 'h' || separator == 'm' || separator == 's') && fieldCount >= 2) return 1;
    if (separator == '\'' || separator == '"') return 1;
    if (separator == ':' && fieldCount == 3) return 1;
    return wordAfter && std::strcmp(wordAfter, "hrs") == 0 ? 1 : 0;
}

// Digits that have no zero reading at this position return 1 with the output untouched, so 1 means
// "no failure" rather than "something was written".
int NormAppendZeros(char* output, const char* digits, int position) {
    if (!output || !digits) return 1;
    const char* words = nullptr;
    if (position == 0 && std::strcmp(digits, "0") == 0) words = "zero ";
    if (std::strcmp(digits, "00") == 0) words = "zero zero ";
    if (!words) return 1;
    return Append(output, words) ? 1 : 0;
}

// Works in two modes. The full form names each unit by position: 10:30:15 gets "horas", then
// "minutos e", then "segundos". Otherwise the unit letter picks the one unit that is named, and
// without a letter a two-field time gets just the connector "e".
int NormAppendTimeUnit(int n, const char* const* fields, int p, char* output, char u, int a, char c, int16_t b,
                       AgreementRecord*, const char* w) {
    if (!output || !fields) return 1;
    const char* hour = fields[0];
    const char* minute = fields[1];
    const char* second = fields[2];
    const int H = FieldValue(hour);
    const int M = FieldValue(minute);
    const int S = FieldValue(second);
    const bool hasH = !IsAbsent(hour);
    const bool hasM = !IsAbsent(minute);
    const bool hasS = !IsAbsent(second);
    bool ok = true;
    // Three fields joined by colons take the full form even when neither flag is set.
    if (a == 1 || b == 1 || (c == ':' && n == 3)) {
        if (p == 0 && hasH) {
            ok = AppendUnit(output, H, " hora ", " horas ");
        } else if (p == 1 && hasM && (n == 2 || n == 3)) {
            // The "e" is tied to a spoken second: 12:30:00 ends in "minutos", 12:30:15 continues
            // with "minutos e".
            if (!hasS || S == 0) {
                ok = AppendUnit(output, M, " minuto ", " minutos ");
            } else {
                ok = AppendUnit(output, M, " minuto e ", " minutos e ");
            }
        } else if (hasS && S != 0) {
            // A second of zero is not spoken (12:30:00).
            ok = AppendUnit(output, S, " segundo ", " segundos ");
        }
        return ok ? 1 : 0;
    }
    switch (u) {
        case 'M': {
            // With a single field the number sits in fields[0] whatever its unit, so the value for
            // singular or plural comes from there.
            const int value = n == 1 ? FieldValue(fields[0]) : M;
            if ((p == 1 && n == 3) || (p == 1 && n == 2 && M != 0) || (p == 0 && n == 1))
                ok = AppendUnit(output, value, " minuto ", " minutos ");
            break;
        }
        case 'S': {
            const int value = n == 1 ? FieldValue(fields[0]) : S;
            if ((p == 2 && n == 3) || (p == 1 && n == 2) || (p == 0 && n == 1))
                ok = AppendUnit(output, value, " segundo ", " segundos ");
            break;
        }
        case 'H':
            if (p == 0 && hasH) ok = AppendUnit(output, H, " hora ", " horas ");
            break;
        default:
            // The word "m" after the time brings the hour word here, and this test comes before
            // the one that silences 'A'.
            if (p == 0 && w && Str_CaseCmp(w, "m") == 0) {
                ok = AppendUnit(output, H, " hora ", " horas ");
            } else if (u == 'A' || p != 0) {
                // nothing
            } else if (n == 2) {
                // "0" gets no connector because NormAppendZeros writes nothing for it at the
                // minute's position, and an "e" would be left hanging. "00" does get one, since it
                // is spoken as "zero zero".
                if (!(std::strcmp(minute ? minute : "", "N") == 0 || std::strcmp(minute ? minute : "", "0") == 0))
                    ok = AppendWord(output, "e") == 1;
            } else if (n == 3 && HoldsWords(output)) {
                const char* m = minute ? minute : "";
                if (!(std::strcmp(m, "N") == 0 || std::strcmp(m, "0") == 0 || std::strcmp(m, "00") == 0))
                    ok = AppendUnit(output, H, " hora ", " horas ");
            }
            break;
    }
    return ok ? 1 : 0;
}

// Refusals return kNoTime before any time token is appended, though span may already hold the
// matched text. Once words are being built, a failed append returns kStop instead.
int32_t ReadTime(TPP* tpp, TokenSpan* span, const char* text, int32_t offset) {
    if (!tpp || !span || !text) return kNoTime;

    // 1. Match.
    int timeLength = MatchTokenPattern(span, text, offset, TimePatternList, kPatternClockTime);
    if (timeLength <= 0) return kNoTime;
    char timeText[kWorkTextSize];
    std::memcpy(timeText, span->text, std::strlen(span->text) + 1);

    // 2. An hour joined to its minutes by "h" (10h30).
    {
        TokenSpan moreSpan;
        TokenSpan* more = &moreSpan;
        int count = Length(timeText);
        // Each pass takes one joining byte and the match behind it, so timeLength, the distance
        // covered in the source text, grows by both parts.
        while (NormInsertColon(tpp, timeText, &count, text + timeLength, 0) > 0) {
            const int stepped = 1;
            const int m = MatchTokenPattern(more, text + timeLength + stepped, offset + timeLength + stepped,
                                            TimePatternList, kPatternClockTime);
            // timeLength has not moved yet, so cutting the joining byte off timeText leaves it in
            // the source, where the unit-word step can find it.
            if (m <= 0) {
                // Nothing to join (10h 3): the "h" stays the unit word after the hour.
                timeText[count - 1] = '\0';
                break;
            }
            timeLength += stepped;
            if (count + Length(more->text) >= kWorkTextSize) return kStop;
            std::memcpy(timeText + count, more->text, std::strlen(more->text) + 1);
            timeLength += m;
            count = Length(timeText);
        }
        // The span has to cover the joined parts as well, because the token end is computed from
        // span->end in the last step.
        span->end = offset + timeLength;
        std::memcpy(span->text, timeText, std::strlen(timeText) + 1);
    }

    // 3. Unit marks.
    char hookWork[kWorkTextSize] = "";
    NormTimeTextHook(timeText, hookWork);
    int16_t unitForm = 0;
    // The hook may have emptied the text, which refuses the time just as a failed rewrite does.
    if (timeText[0] == '\0' || NormaliseTimeUnits(timeText, &unitForm) == 0) return kNoTime;

    // 4. The word after, and a unit word taken with the time.
    const char* behind = text + timeLength;
    // One blank or no-break space (0xA0) may stand before the word after the time.
    const int blank = (behind[0] == ' ' || static_cast<unsigned char>(behind[0]) == 0xA0) ? 1 : 0;
    TokenSpan wordSpanStorage;
    TokenSpan* wordSpan = &wordSpanStorage;
    int wordLength =
        MatchTokenPattern(wordSpan, behind + blank, offset + timeLength + blank, TimeWordAfterPatternList, kPatternWord);
    char* word = wordSpan->text;
    // Strips trailing quotes, hyphens, slashes and the bytes 0xAA, 0xB0 and 0xBA. wordLength
    // shrinks along with the word, so the stripped bytes are not counted as consumed.
    while (wordLength > 0 && word[0] != '\0') {
        const unsigned char tail = static_cast<unsigned char>(word[Length(word) - 1]);
        if (!(tail == '\'' || tail == '-' || tail == '/' || tail == 0xAA || tail == 0xB0 || tail == 0xBA)) break;
        word[Length(word) - 1] = '\0';
        --wordLength;
    }
    char unitLetter = 0;
    int consumed = 0;
    // The blank is consumed together with the unit word: "10:30 h" adds 1 + 1 bytes. For any other
    // word consumed stays 0 and the word is left for later readers.
    if (wordLength > 0 && FindStringCaseless(word, TimeUnitWords, kTimeUnitWordsSize) >= 0) {
        unitLetter = NormTimeUnitLetter(word);
        consumed = blank + wordLength;
    }
    const char* following = text + timeLength + consumed;

    // 5. Split.
    NumberGroup groups[kFieldCount];
    char separator = '\0';
    int n = 0;
    char dash = '\0';
    char rangeWord[2] = "";
    if (SplitNumberGroups(timeText, groups, kFieldCount, kPatternClockTime, &separator, &n, &dash, rangeWord) < 0 ||
        separator == '-')
        return kNoTime;
    if (n < 1) return kNoTime;

    // 6. Context.
    const TppToken* last = tpp->tokenCount > 0 && tpp->tokens ? &tpp->tokens[tpp->tokenCount - 1] : nullptr;
    // Context means that the preceding token is a listed word or a clock time followed by a dash.
    // It admits a lone number and loosens the shape checks below.
    const bool context = last && (FindStringCaseless(last->text, DateRefusalWords, kDateRefusalWordsSize) >= 0 ||
                                  (last->classCode == kTokenClassTime && last->boundary == kPunctDash));

    // 7. Fields.
    const char* fields[kFieldCount] = {groups[0], groups[1], groups[2], groups[3]};
    int start = 0;
    bool moved = false;
    if (n == 1 && !context) return kNoTime;
    // With a minute unit, two fields are minutes and seconds: 10:30 min becomes "N", 10, 30.
    // Starting at position 1 keeps 10 from being read as an hour.
    if (unitLetter == 'M' && n == 2) {
        fields[0] = "N";
        fields[1] = groups[0];
        fields[2] = groups[1];
        n = 3;
        start = 1;
        moved = true;
    } else if (unitLetter == 'S' && (n == 2 || n == 3)) {
        // Seconds after minutes or hours leave a field that has no spoken place; the
        // numbers are left to the later readers.
        return kNoTime;
    }
    if (!moved) {
        // Takes the placeholder from the rewrite out again before lengths and values are checked;
        // without unitForm a written 99 stays and fails the hour limit.
        if (unitForm && std::strcmp(fields[0], "99") == 0) fields[0] = "N";
        // A dotted pair such as 10.30 with no other evidence is left to the hook to accept or
        // refuse.
        if (n == 2 && separator == '.' && !context && !unitLetter) {
            int flag = 0;
            char work[kWorkTextSize] = "";
            if (NormTimeContextHook(tpp, fields[0], work, following, fields[1], &flag) == 0) return kNoTime;
        }
        if (n == 4) return kNoTime;
    }

    // 8. Shapes.
    const int hourLength = IsAbsent(fields[0]) ? 0 : Length(fields[0]);
    const int minuteLength = n >= 2 && !IsAbsent(fields[1]) ? Length(fields[1]) : 0;
    // With context or a unit word, fields of one digit pass. Without them a minute needs exactly
    // two digits, so 10:5 is refused, and so is a pair joined by a comma.
    if (context || unitLetter) {
        if (hourLength > 2 || minuteLength > 2) return kNoTime;
    } else {
        if (hourLength > 2) return kNoTime;
        if (n >= 2 && !IsAbsent(fields[1]) && minuteLength != 2) return kNoTime;
        if (n == 2 && separator == ',') return kNoTime;
    }
    if (n == 3) {
        if (!IsAbsent(fields[2]) && Length(fields[2]) > 2) return kNoTime;
        // Three dotted fields need context to count as a time.
        if (separator == '.' && !context) return kNoTime;
    }

    // 9. Values.
    if (!IsAbsent(fields[0]) && FieldValue(fields[0]) > 24 && !unitForm) return kNoTime;
    // The limits are inclusive: hour 24, minute 59 and second 60 pass. The hour limit is waived in
    // unit form, so 30h15 is accepted.
    if (n >= 2 && !IsAbsent(fields[1]) && FieldValue(fields[1]) > 59) return kNoTime;
    if (n >= 3 && !IsAbsent(fields[2]) && FieldValue(fields[2]) > 60) return kNoTime;

    // 10. Form.
    char output[kWorkTextSize] = "";
    if (start == 0) NormTimePrefixHook(output, tpp, 0);
    // Runs after the checks on purpose: setting the flag earlier would lift the hour limit for
    // these times too.
    if (!unitForm && NormTimeSuffixContext(fields[0], separator, tpp, n, word)) unitForm = 1;
    if (n == 2 && separator && !context && !unitLetter && NormTimeStopHook(tpp, n, timeText) != 0) return kNoTime;

    // 11. Words.
    AgreementRecord record{};
    // A lone number with a minute or second unit counts minutes or seconds.
    const bool lonePart = n == 1 && (unitLetter == 'M' || unitLetter == 'S');
    const bool hourPresent = !IsAbsent(fields[0]);
    int position = start;
    if (hourPresent) {
        // For 10:30 the calls give "dez", "e", "trinta", and the closing unit call adds nothing.
        if (!ReadField(tpp, output, fields[0], following, start, lonePart)) return kStop;
        if (!NormAppendTimeUnit(n, fields, start, output, unitLetter, 0, separator, unitForm, &record, word))
            return kStop;
        position = start + 1;
    } else {
        // The minute keeps its own place even when no hour was written (5'30").
        position = start < 1 ? 1 : start;
    }
    const bool minutePresent = n >= 2 && !IsAbsent(fields[1]);
    if (minutePresent && !ReadField(tpp, output, fields[1], following, position, false)) return kStop;
    if (n >= 3) {
        // The minute's unit word must go in before the second is read, because it carries the "e"
        // that joins them.
        if ((hourPresent || position == 1) &&
            !NormAppendTimeUnit(n, fields, position, output, unitLetter, 0, separator, unitForm, &record, word))
            return kStop;
        if (minutePresent) ++position;
        const bool fullForm = unitForm || (separator == ':' && n == 3);
        const char* second = fields[2];
        // A zero second is skipped here under the same condition that makes NormAppendTimeUnit
        // leave out its unit word, so number and unit vanish together.
        const bool silentZero = fullForm && (std::strcmp(second, "0") == 0 || std::strcmp(second, "00") == 0);
        if (!IsAbsent(second) && !silentZero && !ReadField(tpp, output, second, following, position, false))
            return kStop;
    }
    if (!NormAppendTimeUnit(n, fields, position, output, unitLetter, 0, separator, unitForm, &record, word))
        return kStop;
    if (NormTimeWordsHook(output, hookWork) == 0) return kStop;
    // An output of blanks alone would yield no token, so the time is refused.
    if (!HoldsWords(output)) return kNoTime;

    // 12. Result.
    NormWeekdayFullName(tpp);
    // The end includes the unit word, so the tokens cover the same bytes that the return value
    // reports.
    if (AppendTokens(tpp, output, offset, span->end + consumed, kTokenClassTime) != kAppendOk) return kStop;
    return timeLength + consumed;
}
