// Interpretation of dates, clock times and durations into say-as blocks. Each
// handler checks its format and detail, the pause time and the trimmed text, reads
// the numbers of the text into at most three fields and writes them, "N" for a
// field that stays absent, as the body of one block.
#include <cstring>

#include "markup/sayas/say_as_datetime.h"
#include "markup/sayas/say_as_interpret.h"
#include "markup/sayas/say_as_steps.h"
#include "runtime/text.h"
#include "tpp/readers/date_reader.h"
#include "tpp/string_table.h"
#include "tpp/text_helpers.h"

namespace {

// One field of a date, time or duration: its digits as written, or absent.
struct Field {
    bool present = false;
    char text[kSayAsSecondsFieldLimit + 1] = {};
};

// Stores length bytes at digits into the field; false when they are too many to
// be any field.
bool SetField(Field& field, const char* digits, int length) {
    if (length <= 0 || length > kSayAsSecondsFieldLimit) return false;
    std::memcpy(field.text, digits, static_cast<size_t>(length));
    field.text[length] = '\0';
    field.present = true;
    return true;
}

// Appends the field (or "N") to the body, with a blank before every field but the
// first.
void AppendField(char* body, size_t& length, const Field& field) {
    if (length) body[length++] = ' ';
    const char* text = field.present ? field.text : "N";
    const size_t n = std::strlen(text);
    std::memcpy(body + length, text, n);
    length += n;
    body[length] = '\0';
}

// Writes the three fields as the body of a block of the type.
int32_t WriteFieldBlock(char* out, int32_t outSize, SayAsType type, const char* pause, const Field (&fields)[3],
                        const char* tail) {
    char body[4 * (kSayAsSecondsFieldLimit + 1) + 4];
    size_t length = 0;
    body[0] = '\0';
    for (const Field& field : fields) AppendField(body, length, field);
    const size_t tailLength = std::strlen(tail);
    std::memcpy(body + length, tail, tailLength);
    length += tailLength;
    return SayAsWriteBlock(out, outSize, type, pause, body, length);
}

bool IsEmpty(const char* text) { return !text || !text[0]; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The field index (0, 1 or 2) that a format letter names, or -1.
int FieldOfLetter(char letter, const char* names) {
    for (int i = 0; i < 3; ++i)
        if (letter == names[i] || letter == names[i] + ('a' - 'A')) return i;
    return -1;
}

// The pause-time and text steps every handler takes after its format and detail.
bool PauseAndText(char* text, const char* pause) { return SayAsPauseValid(pause) && SayAsTrimText(text); }

// The value of a digit-and-separator text read as a decimal number with "." as
// its point, compared with a whole-number limit: true when it lies from 0 to the
// limit inclusive. The whole part stops at the first byte that is no digit; the
// fraction counts only when the whole part equals the limit.
bool DecimalWithin(const char* text, int limit) {
    long whole = 0;
    const char* p = text;
    for (; IsDigit(*p); ++p) {
        whole = whole * 10 + (*p - '0');
        if (whole > limit) return false;
    }
    if (whole < limit) return true;
    if (*p != '.') return true;
    for (++p; IsDigit(*p); ++p)
        if (*p != '0') return false;
    return true;
}

}  // namespace

int CheckTimeField(const char* field, char kind, int16_t mode) {
    if (kind != 'H' && kind != 'M' && kind != 'S') return 0;
    if (!field) return 0;
    const size_t length = std::strlen(field);
    if (length == 1) return IsDigit(field[0]) ? 1 : 0;
    if (length == 2 && IsDigit(field[0]) && IsDigit(field[1])) {
        const int value = (field[0] - '0') * 10 + (field[1] - '0');
        if (mode == kTimeFieldDuration) return 1;  // two digits are always below 100
        if (kind == 'H') return value < (mode == kTimeFieldTwentyFourHour ? 24 : 13) ? 1 : 0;
        if (kind == 'M') return value < 60 ? 1 : 0;
        return value < 61 ? 1 : 0;
    }
    if (kind != 'S') return 0;
    if (!IsGroupedNumber(field)) return 0;
    return DecimalWithin(field, mode == kTimeFieldDuration ? 100 : 60) ? 1 : 0;
}

int32_t InterpretSayAsDate(char* text, char* out, int32_t outSize, char* format, char* detail, const char* pause) {
    if (IsEmpty(format)) {
        if (!format) return -1;
        std::strcpy(format, "DMY");
    } else if (SearchStringTable(SayAsDateFormats, format, kSayAsDateFormatCount, kStringTableIgnoreCase) < 0) {
        return -1;
    }
    int16_t yearMode;
    if (IsEmpty(detail)) yearMode = kYearModeSayAs;
    else if (std::strcmp(detail, "SAPI") == 0) yearMode = kYearModeShort;
    else return -1;
    if (!PauseAndText(text, pause)) return -1;

    Field fields[3];  // day, month, year
    const size_t letters = std::strlen(format);
    const char* p = text;
    for (size_t i = 0; i < 3 && *p; ++i) {
        const int n = SayAsNumberLength(p);
        if (n == 0) return -1;
        if (i < letters) {
            const int slot = FieldOfLetter(format[i], "DMY");
            if (slot < 0 || fields[slot].present || !SetField(fields[slot], p, n)) return -1;
            const char* digits = fields[slot].text;
            const bool valid = slot == 0   ? CheckDayNumber(digits) >= 0
                               : slot == 1 ? CheckMonthNumber(digits) >= 0
                                           : CheckYearNumber(digits, yearMode) >= 0;
            if (!valid) return -1;
        }
        p += n;
        while (IsSayAsBlank(*p)) ++p;
        if (*p == '.' || *p == '/' || *p == '-') ++p;
    }
    if (*p) return -1;
    return WriteFieldBlock(out, outSize, SayAsType::kDate, pause, fields, "");
}

int32_t InterpretSapiDate(char* text, char* out, int32_t outSize, char* format, char* detail, const char* pause) {
    if (!IsEmpty(detail)) return -1;
    if (!format) return -1;
    if (!format[0]) std::strcpy(format, "DMY");
    char sapiDetail[kSayAsFieldSize] = "SAPI";
    return InterpretSayAsDate(text, out, outSize, format, sapiDetail, pause);
}

int32_t InterpretVxmlDate(char* text, char* out, int32_t outSize, char* format, char* detail, const char* pause) {
    if (!IsEmpty(format) || !IsEmpty(detail)) return -1;
    if (!PauseAndText(text, pause)) return -1;
    if (std::strlen(text) != 8) return -1;

    // The text is YYYYMMDD; the body is written day, month, year.
    struct Part {
        int start;
        int length;
        int slot;
    };
    constexpr Part parts[] = {{0, 4, 2}, {4, 2, 1}, {6, 2, 0}};
    Field fields[3];
    for (const Part& part : parts) {
        const char* bytes = text + part.start;
        if (bytes[0] == '?') continue;
        for (int i = 0; i < part.length; ++i)
            if (!IsDigit(bytes[i])) return -1;
        Field& field = fields[part.slot];
        SetField(field, bytes, part.length);
        const bool valid = part.slot == 0   ? CheckDayNumber(field.text) >= 0
                           : part.slot == 1 ? CheckMonthNumber(field.text) >= 0
                                            : CheckYearNumber(field.text, kYearModeSayAs) >= 0;
        if (!valid) return -1;
    }
    return WriteFieldBlock(out, outSize, SayAsType::kDate, pause, fields, "");
}

int32_t InterpretSayAsTime(char* text, char* out, int32_t outSize, char* format, char* detail, const char* pause) {
    int16_t mode;
    if (IsEmpty(format) || Str_CaseCmp(format, "hms12") == 0) mode = kTimeFieldTwelveHour;
    else if (Str_CaseCmp(format, "hms24") == 0) mode = kTimeFieldTwentyFourHour;
    else return -1;
    if (!IsEmpty(detail)) return -1;
    if (!PauseAndText(text, pause)) return -1;

    Field fields[3];  // hour, minute, second
    const char* p = text;
    int index = 0;
    if (p[0] == 'N' && p[1] == 'N') {
        // No hour: the "NN" and the separator after it are passed over. A text of
        // just "NN" has no separator and nothing to read.
        if (!p[2]) return -1;
        p += 3;
        index = 1;
    }
    int period = -1;  // the day-period word's entry, when one ends the text
    while (index <= 2 && *p) {
        const int n = SayAsNumberLength(p);
        if (n == 0) return -1;
        bool stored = true;
        if (index == 0 && n >= 3 && n <= 6) {
            // A run of digits without separators: hour, minute and maybe second.
            const int hourLength = (n == 3 || n == 5) ? 1 : 2;
            stored = SetField(fields[0], p, hourLength) && SetField(fields[1], p + hourLength, 2);
            if (n >= 5) stored = stored && SetField(fields[2], p + hourLength + 2, 2);
            index = n >= 5 ? 2 : 1;
        } else if (n >= 3) {
            stored = SetField(fields[2], p, n);
            index = 2;
        } else {
            stored = SetField(fields[index], p, n);
            ++index;
        }
        if (!stored) return -1;
        p += n;
        while (IsSayAsBlank(*p)) ++p;
        if (!*p) break;
        if (*p == ':' || *p == '.') {
            ++p;
            continue;
        }
        period = SearchStringTable(SayAsAmPmWords, p, kSayAsAmPmWordCount, kStringTableIgnoreCase);
        if (period < 0) return -1;
        break;
    }
    if (fields[0].present && !CheckTimeField(fields[0].text, 'H', mode)) return -1;
    if (fields[1].present && !CheckTimeField(fields[1].text, 'M', kTimeFieldTwelveHour)) return -1;
    if (fields[2].present && !CheckTimeField(fields[2].text, 'S', kTimeFieldTwelveHour)) return -1;
    const char* tail = period < 0 ? "" : period < kSayAsFirstAfternoonWord ? " A" : " P";
    return WriteFieldBlock(out, outSize, SayAsType::kTime, pause, fields, tail);
}

int32_t InterpretVxmlTime(char* text, char* out, int32_t outSize, char* format, char* detail, const char* pause) {
    if (!IsEmpty(format) || !IsEmpty(detail)) return -1;
    if (!PauseAndText(text, pause)) return -1;
    const size_t length = std::strlen(text);
    if (length != 4 && length != 5) return -1;
    const char suffix = length == 5 ? text[4] : '\0';
    const int16_t mode = (suffix == 'h' || suffix == '?') ? kTimeFieldTwentyFourHour : kTimeFieldTwelveHour;
    Field fields[3];
    if (!SetField(fields[0], text, 2) || !SetField(fields[1], text + 2, 2)) return -1;
    if (!CheckTimeField(fields[0].text, 'H', mode) || !CheckTimeField(fields[1].text, 'M', mode)) return -1;
    const char* tail = suffix == 'a' ? " A" : suffix == 'p' ? " P" : "";
    return WriteFieldBlock(out, outSize, SayAsType::kTime, pause, fields, tail);
}

int32_t InterpretSayAsDuration(char* text, char* out, int32_t outSize, char* format, char* detail,
                               const char* pause) {
    if (IsEmpty(format)) {
        if (!format) return -1;
        std::strcpy(format, "HMS");
    } else if (SearchStringTable(SayAsDurationFormats, format, kSayAsDurationFormatCount, kStringTableIgnoreCase) <
               0) {
        return -1;
    }
    if (!IsEmpty(detail)) return -1;
    if (!PauseAndText(text, pause)) return -1;

    Field fields[3];  // hours, minutes, seconds
    const size_t letters = std::strlen(format);
    const char* p = text;
    for (size_t i = 0; i < 3 && *p; ++i) {
        const int n = SayAsNumberLength(p);
        if (n == 0) return -1;
        if (i < letters) {
            const int slot = FieldOfLetter(format[i], "HMS");
            if (slot < 0 || fields[slot].present || !SetField(fields[slot], p, n)) return -1;
            if (!CheckTimeField(fields[slot].text, "HMS"[slot], kTimeFieldDuration)) return -1;
        }
        p += n;
        while (IsSayAsBlank(*p)) ++p;
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == ':' || c == '\'' || c == '"' || c == 0x92 || c == 0x94) ++p;
    }
    return WriteFieldBlock(out, outSize, SayAsType::kDuration, pause, fields, "");
}

int32_t InterpretSapiTime(char* text, char* out, int32_t outSize, char* format, char* detail, const char* pause) {
    if (!text) return -1;
    // The minute and second marks of SAPI text ("5'30\"") become the separators of
    // a duration; the copy keeps the element text as it was for a failure.
    char copy[kSayAsWorkSize];
    size_t length = 0;
    bool minuteMark = false;
    for (size_t i = 0; text[i]; ++i) {
        char c = text[i];
        if (i > 0 && c == '"') continue;
        if (i > 0 && c == '\'') {
            c = ':';
            minuteMark = true;
        }
        if (length + 1 >= sizeof copy) return -1;
        copy[length++] = c;
    }
    copy[length] = '\0';
    if (minuteMark) {
        char minutesSeconds[kSayAsFieldSize] = "MS";
        return InterpretSayAsDuration(copy, out, outSize, minutesSeconds, detail, pause);
    }
    return InterpretSayAsTime(copy, out, outSize, format, detail, pause);
}
