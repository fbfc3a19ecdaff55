// The run of words in front of (or right after) a person's name: titles such as
// Dr., Pe. or Prof.a, initials such as J. or J.R.R., the connectors de and di, and
// junior or senior. Titles are expanded into words, initials kept as written; a run
// counts only when a name confirms it, and the name itself is never consumed. The
// abbreviation reader calls it and makes the words tokens.
#pragma once
#include <cstdint>

#include "tpp/keyed_tables.h"

struct TPP;
struct AgreementRecord;

// Titles searched case-sensitively. Column 0 is the expansion; column 1 would be
// read for a feminine agreement and stays empty in this data.
inline constexpr KeyRow300 TitleExactTable[] = {
    {"Dr", {"Doutor", "", ""}},
    {"MSc", {"Mestre", "", ""}},
    {"P", {"Padre", "", ""}},
    {"P.e", {"Padre", "", ""}},
    {"Pe", {"Padre", "", ""}},
    {"R", {"R", "", ""}},
    {"S", {"S", "", ""}},
    {"Santa", {"Santa", "", ""}},
    {"Santo", {"Santo", "", ""}},
    {"S\xE3o", {"S\xE3o", "", ""}},
    {"V", {"V", "", ""}},
};
constexpr int kTitleExactCount = sizeof(TitleExactTable) / sizeof(TitleExactTable[0]);
static_assert(kTitleExactCount == 11, "the exact title table has 11 rows");

// Titles searched ignoring case. A run's word loses one final dot before it is looked
// up, so the keys that end in a dot are never reached from a run.
inline constexpr KeyRow300 TitleCaselessTable[] = {
    {"adm", {"administrativo", "", ""}},
    {"brig", {"brigadeiro", "", ""}},
    {"capt", {"capit\xE3o", "", ""}},
    {"cmd", {"comandante", "", ""}},
    {"col", {"coronel", "", ""}},
    {"dr", {"doutor", "", ""}},
    {"dra", {"doutora", "", ""}},
    {"ens", {"ensino", "", ""}},
    {"gen", {"general", "", ""}},
    {"gov", {"governador", "", ""}},
    {"hon", {"honor\xE1rio", "", ""}},
    {"jr", {"j\xFAnior", "", ""}},
    {"ltda.", {"limitada", "", ""}},
    {"maj", {"major", "", ""}},
    {"mgmt", {"ger\xEAncia", "", ""}},
    {"mgr", {"gerente", "", ""}},
    {"p.e", {"padre", "", ""}},
    {"p.f.", {"por favor", "", ""}},
    {"pres", {"presidente", "", ""}},
    {"prof.", {"professor", "", ""}},
    {"prof.a", {"professora", "", ""}},
    {"prof.as", {"professoras", "", ""}},
    {"profs.", {"professores", "", ""}},
    {"rep", {"rep\xFA" "blica", "", ""}},
    {"rep\xFA" "b.", {"rep\xFA" "blica", "", ""}},
    {"rev", {"reverendo", "", ""}},
    {"secr.", {"secret\xE1rio", "", ""}},
    {"sen", {"senador", "", ""}},
    {"sr.", {"senhor", "", ""}},
    {"sra.", {"senhora", "", ""}},
    {"sras.", {"senhoras", "", ""}},
    {"srs.", {"senhores", "", ""}},
    {"sto.", {"santo", "", ""}},
    {"stos.", {"santos", "", ""}},
    {"sta.", {"santa", "", ""}},
    {"stas.", {"santas", "", ""}},
    {"vol.", {"volume", "", ""}},
    {"vols.", {"volumes", "", ""}},
};
constexpr int kTitleCaselessCount = sizeof(TitleCaselessTable) / sizeof(TitleCaselessTable[0]);
static_assert(kTitleCaselessCount == 38, "the caseless title table has 38 rows");

// A run holds at most six items of at most 59 bytes each.
constexpr int kTitleItemCapacity = 6;
constexpr int kTitleItemSize = 60;
// Kind letters of the items.
constexpr char kTitleKindTitle = 'T';
constexpr char kTitleKindInitials = 'I';
constexpr char kTitleKindConnector = 'A';
constexpr char kTitleKindJuniorSenior = 'Q';

struct TitleItem {
    char text[kTitleItemSize];
    int32_t end;  // offset behind the item, counted from the start of the run
};

// Results of ReadTitleBeforeName.
constexpr int kTitleRunFound = 1;
constexpr int kTitleOutputFull = 0;
constexpr int kTitleNoRun = -1;

// Reads the run that starts at text (offset is its place in the chain's text; word
// is the abbreviation-shaped word found there). 1: the item words are appended to
// output, each followed by a blank, and *consumed holds the bytes read; -1 no run
// (output and *consumed untouched); 0 the words did not fit the 2900-byte output.
int ReadTitleBeforeName(TPP* tpp, char* output, int32_t* consumed, const char* word, const char* text,
                        int32_t offset);

// Copies row's expansion into item (at most 59 bytes): the second column when the
// agreement is feminine or the first is empty, and the second is not empty; else
// the first. 1, or 0 for no table, no item or a row outside 0..count-1.
int NormAbbrevExpansion(char* item, const AgreementRecord* agreement, const KeyRow300* table, int row, int count);

// 1 when the word is junior or senior, with or without its accent (ignoring case;
// item gets the word as written), or jr or sr (item gets "junior" or "senior");
// else 0.
int NormJuniorSenior(char* item, const char* word);

// For the title item at index whose text is exactly "S" or "V": 1 with out holding
// the word for saint when the word after the run is paulo (ignoring case), or "Via"
// when it is a name of ViaStreetList (the agreement then becomes feminine); else 0.
int NormSaintViaAbbrev(char* out, const TitleItem* items, int index, AgreementRecord* agreement, TPP* tpp,
                       const char* following);

// The name check of a run of *count items with the kind letters kinds: 1 when a name
// confirms it (a connector and everything after it are then cut off, so *count may
// shrink), else 0. following is the text behind the run, offset the run's place in
// the chain's text (the token before it must end there or one byte before).
int ReadRomanNumeralInTitle(const char* kinds, int32_t* count, TitleItem* items, TPP* tpp, const char* following,
                            AgreementRecord* agreement, int32_t offset);
