// Say-as dates, clock times and durations: the fields of the body read with the
// date and clock-time routines of the text stage.
#include <climits>
#include <cstring>

#include "tpp/norm_hooks.h"
#include "tpp/numbers/agreement.h"
#include "tpp/numbers/context_agreement.h"
#include "tpp/numbers/number_words.h"
#include "tpp/numbers/ordinal_words.h"
#include "tpp/readers/date_reader.h"
#include "tpp/readers/say_as_expand.h"
#include "tpp/readers/time_reader.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/tpp_record.h"

namespace {

constexpr int32_t kStop = 0;
constexpr int kFieldTexts = 4;

// The blank-separated fields of a body, each in its own work text; missing ones
// are empty and fields after the last are dropped.
struct BodyFields {
    char text[kFieldTexts][kWorkTextSize];
    const char* at[kFieldTexts];
};

void SplitFields(const char* body, BodyFields* fields) {
    for (int i = 0; i < kFieldTexts; ++i) {
        fields->text[i][0] = '\0';
        fields->at[i] = fields->text[i];
    }
    const char* p = body;
    for (int i = 0; i < kFieldTexts; ++i) {
        while (*p == ' ') ++p;
        size_t n = 0;
        while (p[n] && p[n] != ' ') ++n;
        if (n == 0) break;
        // A body holds at most kWorkTextSize - 1 bytes, so a field always fits.
        if (n >= static_cast<size_t>(kWorkTextSize)) n = kWorkTextSize - 1;
        std::memcpy(fields->text[i], p, n);
        fields->text[i][n] = '\0';
        p += n;
    }
}

bool IsN(const char* field) { return std::strcmp(field, "N") == 0; }
bool IsZeroForm(const char* field) { return std::strcmp(field, "0") == 0 || std::strcmp(field, "00") == 0; }

// The value of the leading digits (0 without), saturated.
int FieldValue(const char* field) {
    long long value = 0;
    for (const char* p = field; p && *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}

// Absent for the unit and the "e" of a duration: "N", empty, or of value 0.
bool DurationFieldAbsent(const char* field) {
    return !field || field[0] == '\0' || IsN(field) || FieldValue(field) == 0;
}

bool AppendToWork(char* work, const char* text) {
    const size_t used = std::strlen(work);
    const size_t add = std::strlen(text);
    if (used + add >= static_cast<size_t>(kWorkTextSize)) return false;
    std::memcpy(work + used, text, add + 1);
    return true;
}

int32_t Finish(TPP* tpp, const char* work, const char* body, int32_t bodyOffset, int32_t classCode) {
    const int32_t length = static_cast<int32_t>(std::strlen(body));
    if (AppendTokens(tpp, work, bodyOffset, bodyOffset + length, classCode) != kAppendOk) return kStop;
    return length;
}

enum class UnitKind { kClock, kDuration };

// One field of a time or duration (0 hour, 1 minute, 2 second) with its unit. The
// hour and, once an earlier field was read as a number, the minute and second
// speak "0" and "00" as zeros; "N" says nothing. A field that writes no number
// writes no unit either: a lone "0" minute would otherwise leave "minuto" behind.
bool SpeakTimeField(TPP* tpp, const BodyFields& fields, int index, AgreementRecord* record, char* work,
                    UnitKind kind) {
    const char* field = fields.at[index];
    const size_t before = std::strlen(work);
    const bool zeroForm = IsZeroForm(field) && (index == 0 || record->reading == kReadingCardinal);
    if (zeroForm) {
        if (NormAppendZeros(work, field, index) != 1) return false;
    } else if (IsN(field)) {
        return true;
    } else {
        // With nothing after the block the hour is feminine, minutes and seconds
        // masculine.
        NormNounGenderFromNext(tpp, nullptr, nullptr, "", record, index);
        if (NumberToWords(work, field, kFormRowMasculine, record, 0, nullptr) != 1) return false;
    }
    if (std::strlen(work) == before) return true;
    if (kind == UnitKind::kDuration) return NormAppendDurationUnit(fields.at, index, work) == 1;
    return NormAppendTimeUnit(3, fields.at, index, work, 0, 1, ':', 0, record, nullptr) == 1;
}

}  // namespace

int NormAppendDurationUnit(const char* const* fields, int index, char* work) {
    if (!fields || !work || index < 0 || index >= kDurationFieldCount) return 1;
    const char* field = fields[index];
    if (DurationFieldAbsent(field)) return 1;
    const DurationUnitRow& row = DurationUnitWords[index];
    const char* word = FieldValue(field) == 1 ? row.singular : row.plural;
    bool anyAbsent = false;
    for (int i = 0; i < kDurationFieldCount; ++i) anyAbsent = anyAbsent || DurationFieldAbsent(fields[i]);
    const bool conjunction = !DurationFieldAbsent(fields[index + 1]) && (anyAbsent || index != 0);
    const size_t used = std::strlen(work);
    const size_t add = std::strlen(word) + (conjunction ? 3 : 0) + 1;
    if (used + add >= static_cast<size_t>(kWorkTextSize)) return 0;
    AppendToWork(work, word);
    if (conjunction) AppendToWork(work, " e");
    AppendToWork(work, " ");
    return 1;
}

int32_t ExpandSayAsDate(TPP* tpp, TokenSpan*, const char* body, int32_t bodyOffset) {
    BodyFields fields;
    SplitFields(body, &fields);
    const char* day = fields.at[0];
    const char* month = fields.at[1];
    const char* year = fields.at[2];

    char dayWords[kWorkTextSize] = "";
    if (!IsN(day)) {
        AgreementRecord record{};
        const int row = NormDayNumberForm(tpp, day, "", &record);
        const int ok = NormIsDayOne(day) ? OrdinalToWords(dayWords, day, "", row, &record, 0, kTokenClassDate)
                                         : NumberToWords(dayWords, day, row, &record, 0, nullptr);
        if (ok != 1) return kStop;
    }
    const char* monthName = IsN(month) ? "" : NormMonthName(tpp, FieldValue(month), 0, 0);
    char yearWords[kWorkTextSize] = "";
    if (!IsN(year)) {
        AgreementRecord record{};
        const int row = NormYearNumberForm(tpp, year, "", &record);
        if (NormYearSplitHook(year, yearWords, 0) == 0 &&
            NumberToWords(yearWords, year, row, &record, 0, nullptr) != 1)
            return kStop;
    }

    char work[kWorkTextSize] = "";
    if (!AppendToWork(work, dayWords)) return kStop;
    if (monthName[0]) {
        if (NormAppendDe(tpp, work, 'M', 0, 0, 1) != 1 || AppendWord(work, monthName) != 1) return kStop;
    }
    if (yearWords[0]) {
        // "de" after an earlier part, or after a month name just before the block.
        if (NormAppendDe(tpp, work, 'Y', 0, 0, 2) != 1 || !AppendToWork(work, yearWords)) return kStop;
    }
    AgreementRecord record{};
    NormDateConnectorHook(tpp, &record, body, work);
    return Finish(tpp, work, body, bodyOffset, kTokenClassDate);
}

int32_t ExpandSayAsTime(TPP* tpp, TokenSpan*, const char* body, int32_t bodyOffset) {
    BodyFields fields;
    SplitFields(body, &fields);
    char work[kWorkTextSize] = "";
    NormTimePrefixHook(work, tpp, 0);
    AgreementRecord record{};
    for (int i = 0; i < 3; ++i)
        if (!SpeakTimeField(tpp, fields, i, &record, work, UnitKind::kClock)) return kStop;
    const char* period = fields.at[3];
    if (std::strcmp(period, "A") == 0 && AppendWord(work, "da manh\xE3") != 1) return kStop;
    if (std::strcmp(period, "P") == 0 && AppendWord(work, "da tarde") != 1) return kStop;
    return Finish(tpp, work, body, bodyOffset, kTokenClassTime);
}

int32_t ExpandSayAsDuration(TPP* tpp, TokenSpan*, const char* body, int32_t bodyOffset) {
    BodyFields fields;
    SplitFields(body, &fields);
    char work[kWorkTextSize] = "";
    AgreementRecord record{};
    for (int i = 0; i < 3; ++i)
        if (!SpeakTimeField(tpp, fields, i, &record, work, UnitKind::kDuration)) return kStop;
    return Finish(tpp, work, body, bodyOffset, kTokenClassTime);
}
