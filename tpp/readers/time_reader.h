// The clock-time reader of the recogniser chain and the hour, minute and second
// words that the say-as time expansion shares.
//
// ReadTime reads times and durations written with digits (10:30, 10.30, 10h30,
// 10:30:15, 5'30" and a unit word after them: 10:30 h, 10:30 min, 10:30 hrs) and,
// after a word that announces a time (às, tarde, manhã, a month or weekday), a lone
// hour. The hour is feminine (uma, duas), minutes and seconds masculine. The clock
// form reads dez e trinta, the full form dez horas trinta minutos e quinze segundos.
// Every word becomes a clock-time token (class 4).
#pragma once
#include <cstdint>

struct TPP;
struct TokenSpan;
struct AgreementRecord;

// Recogniser: bytes consumed, 0 to stop the chain (token list or a work text full),
// -1 when no time starts here.
int32_t ReadTime(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);

// Rewrites a time written with unit marks (h, ', ", m, s) in place as fields joined
// by ':' (5'30" becomes 99:05:30, 99 standing for no hour). 1 when the text can be
// read as a time, *unitForm set to 1 when it was rewritten; 0 when not (10', 30min).
// A text without marks stays as it is: 1.
int NormaliseTimeUnits(char* timeText, int16_t* unitForm);
// 1 when the time is to be read in the full form: the separator is a unit mark
// ('h', 'm', 's' with two or more fields, '\'' or '"'), ':' with three fields, or
// the word after is "hrs". Else 0.
int NormTimeSuffixContext(const char* hour, char separator, TPP* tpp, int fieldCount, const char* wordAfter);
// Spoken zeros: "zero" for "0" at position 0, "zero zero" for "00" at any position,
// nothing for anything else. 1, or 0 when the words do not fit the work text.
int NormAppendZeros(char* output, const char* digits, int position);
// Appends the unit word or connector after the field just written at position
// 0 (hour), 1 (minute) or 2 (second). fields holds the hour, minute and second
// texts ("N" or empty: absent); unitLetter is 'H', 'M', 'S', 'A' or 0; fullForm
// asks for the full form, as does the unit-form flag or ':' with three fields. In
// the full form a second of zero is not spoken. 1, or 0 when the word does not fit.
int NormAppendTimeUnit(int fieldCount, const char* const* fields, int position, char* output, char unitLetter,
                       int fullForm, char separator, int16_t unitForm, AgreementRecord* record,
                       const char* wordAfter);
