// The measure recogniser of the chain: an amount followed by a unit (5 km, 37,5 \xB0C,
// 100 km/h, 2 mil km, 50%) read as number words agreeing with the unit and the
// unit's Portuguese name, as class-13 tokens; also an amount followed by a written
// unit name (5 quilometros), a unit/unit pair (5 mg/dl), kilo and metre units
// written in capitals or with dots (5 Km, 10 k.m.), and "M" after an hour read as
// minutes. The helpers are shared with the readers of money and dates.
#pragma once
#include <cstdint>

struct TPP;
struct TokenSpan;
struct AgreementRecord;

// The recogniser: bytes consumed, 0 to stop the chain (a work text or the token list
// is full), -1 when no measure starts at the position.
int32_t ReadMeasure(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);

// The length of the word at text (matched with the word list into span) when it is
// exactly a scale word of any form row ("mil", "milhoes", "bilhao", ... and the
// ordinal stems); else 0 with the span's text emptied.
int IsNumberScaleWord(TokenSpan* span, const char* text, int32_t offset);

// 1 when the unit of the row is refused in its context, 0 when it is accepted. A
// unit "s" or "M" right after the digits (blank count 0) is refused, so that "5s"
// stays a word; so is a lone degree or ordinal sign right after the digits (3\xB0,
// 25\xBA: an ordinal), and a metre unit followed by "." (5 m. is not a measure).
int NormUnitContext(int row, int blankCount, int unused, int groupCount, TPP* tpp, const char* examined,
                    const char* unit);

// Hours are feminine: when a field of the row is "hora" or "horas" the record's
// gender becomes feminine; otherwise a feminine gender stays and any other becomes
// masculine. A negative row changes nothing.
void NormHoraGender(AgreementRecord* record, const char* unit, int row);

// Appends the row's singular name when the amount is at most one (an empty amount
// counts as zero) or the row has no plural, else the plural, and a blank. An amount
// above one with a decimal part (1,5) takes the plural. 1, or 0 with nothing written
// when the text would pass 2899 bytes.
int NormAppendUnitName(char* out, const char* amount, int row);

// Appends a blank, the singular name of the unit symbol and a blank; a symbol that
// is not in the unit table writes nothing. 1, or 0 on overflow.
int NormAppendOneUnit(char* out, const char* symbol);

// 1 when the first byte after the whitespace of after (the text behind a "." that
// follows the unit) is an upper-case letter, else 0.
int NormIsKiloUnitContext(const char* unit, const char* after);

// Appends the name of a kilo-unit row: for the row "m" right after an hour (the last
// token, or the one before it, is a clock time or reads "hora" / "horas") "minuto"
// or "minutos"; otherwise the singular for an amount of exactly one, else the
// plural; then a blank. 1, or 0 on overflow.
int NormAppendMinuteOrUnit(char* out, const char* amount, int kiloRow, AgreementRecord* record, int unused,
                           TPP* tpp);

// 1 when the span's text is exactly "s".
int NormIsLetterS(const TokenSpan* span);
