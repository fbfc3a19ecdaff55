/*
 * Holds one constant table of phone names, X-SAMPA names and word lists, and converts between
 * phone codes, names and letters with its help. A phone code is an offset into the two name
 * ranges, so the order of rows carries meaning; compile-time checks tie the rows to the phone
 * constants and to the ends of each range. Letter names are written as phone names and parsed
 * against the same table during the build into counted byte rows. At run time the lookups only
 * read these tables and report failure as an empty name, code 0 or row -1.
 */
#include "analysis/phone_inventory.h"

#include <cstring>

// One row per line; the rows of each range are checked at compile time below.
constexpr const char* const PhoneWordNameTable[kPhoneWordNameRows + 1] = {
    // Rows 0-55: phone names by code.
    "",      // 0
    "A0",    // 1
    "A1",    // 2
    "AH0",   // 3
    "AH1",   // 4
    "AN0",   // 5
    "AN1",   // 6
    "AX0",   // 7
    "B",     // 8
    "CH",    // 9
    "D",     // 10
    "E0",    // 11
    "E1",    // 12
    "EH0",   // 13
    "EH1",   // 14
    "EN0",   // 15
    "EN1",   // 16
    "F",     // 17
    "G",     // 18
    "HH",    // 19
    "I0",    // 20
    "I1",    // 21
    "IH0",   // 22
    "IN0",   // 23
    "IN1",   // 24
    "J",     // 25
    "JH",    // 26
    "JN",    // 27
    "K",     // 28
    "L",     // 29
    "LY",    // 30
    "M",     // 31
    "N",     // 32
    "NY",    // 33
    "O0",    // 34
    "O1",    // 35
    "OH0",   // 36
    "OH1",   // 37
    "ON0",   // 38
    "ON1",   // 39
    "P",     // 40
    "R",     // 41
    "S",     // 42
    "SH",    // 43
    "T",     // 44
    "U0",    // 45
    "U1",    // 46
    "UH0",   // 47
    "UN0",   // 48
    "UN1",   // 49
    "V",     // 50
    "W",     // 51
    "WN",    // 52
    "Z",     // 53
    "ZH",    // 54
    "TH",    // 55
    // Rows 56-111: X-SAMPA names by code (row 56 + code).
    "",      // 0
    "a",     // 1 A0
    "a\"",   // 2 A1
    "6",     // 3 AH0
    "6\"",   // 4 AH1
    "a~",    // 5 AN0
    "a~\"",  // 6 AN1
    "@",     // 7 AX0
    "b",     // 8 B
    "tS",    // 9 CH
    "d",     // 10 D
    "e",     // 11 E0
    "e\"",   // 12 E1
    "E",     // 13 EH0
    "E\"",   // 14 EH1
    "e~",    // 15 EN0
    "e~\"",  // 16 EN1
    "f",     // 17 F
    "g",     // 18 G
    "x",     // 19 HH
    "i",     // 20 I0
    "i\"",   // 21 I1
    "I",     // 22 IH0
    "i~",    // 23 IN0
    "i~\"",  // 24 IN1
    "j",     // 25 J
    "dZ",    // 26 JH
    "i~",    // 27 JN
    "k",     // 28 K
    "l",     // 29 L
    "L",     // 30 LY
    "m",     // 31 M
    "n",     // 32 N
    "J",     // 33 NY
    "o",     // 34 O0
    "o\"",   // 35 O1
    "O",     // 36 OH0
    "O\"",   // 37 OH1
    "o~",    // 38 ON0
    "o~\"",  // 39 ON1
    "p",     // 40 P
    "4",     // 41 R
    "s",     // 42 S
    "S",     // 43 SH
    "t",     // 44 T
    "u",     // 45 U0
    "u\"",   // 46 U1
    "U",     // 47 UH0
    "u~",    // 48 UN0
    "u~\"",  // 49 UN1
    "v",     // 50 V
    "w",     // 51 W
    "u~",    // 52 WN
    "z",     // 53 Z
    "Z",     // 54 ZH
    "T",     // 55 TH
    // Rows 112-155: the unstressed clitic pronouns, sorted.
    "a",
    "as",
    "la",
    "las",
    "lha",
    "lhas",
    "lhe",
    "lhes",
    "lho",
    "lhos",
    "lo",
    "los",
    "ma",
    "mas",
    "me",
    "mo",
    "mos",
    "na",
    "nas",
    "no",
    "no-la",
    "no-las",
    "no-lo",
    "no-los",
    "nos",
    "o",
    "os",
    "se",
    "se-lhe",
    "se-lhes",
    "se-me",
    "se-nos",
    "se-te",
    "se-vos",
    "ta",
    "tas",
    "te",
    "to",
    "tos",
    "vo-la",
    "vo-las",
    "vo-lo",
    "vo-los",
    "vos",
    // Rows 156-160: English prefixes.
    "e-",
    "i-",
    "mini-",
    "best-",
    "multi-",
    // Rows 161-171: eleven rows no caller reads.
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    // Rows 172-385: morphological tag names by morph-tag index (row 172 = index 0).
    "",
    "AJ",
    "AP",
    "AT_ATDEF",
    "AT_ATINDEF",
    "AV",
    "C",
    "COND_PRS_PLU_P1",
    "COND_PRS_PLU_P2",
    "COND_PRS_PLU_P3",
    "COND_PRS_SGL_P1",
    "COND_PRS_SGL_P2",
    "COND_PRS_SGL_P3",
    "C_COR",
    "C_SUB",
    "F",
    "F_PLU",
    "F_PLU_AUM",
    "F_PLU_DIM",
    "F_PLU_SUPER",
    "F_SGL",
    "F_SGL_AUM",
    "F_SGL_DIM",
    "F_SGL_SUPER",
    "GERUND",
    "I",
    "IMP_PLU_P1",
    "IMP_PLU_P2",
    "IMP_PLU_P3",
    "IMP_SGL_P2",
    "IMP_SGL_P3",
    "IND_FUT_PLU_P1",
    "IND_FUT_PLU_P2",
    "IND_FUT_PLU_P3",
    "IND_FUT_SGL_P1",
    "IND_FUT_SGL_P2",
    "IND_FUT_SGL_P3",
    "IND_IMPER_PLU_P1",
    "IND_IMPER_PLU_P2",
    "IND_IMPER_PLU_P3",
    "IND_IMPER_SGL_P1",
    "IND_IMPER_SGL_P2",
    "IND_IMPER_SGL_P3",
    "IND_PER_PLU_P1",
    "IND_PER_PLU_P2",
    "IND_PER_PLU_P3",
    "IND_PER_SGL_P1",
    "IND_PER_SGL_P2",
    "IND_PER_SGL_P3",
    "IND_PRS_PLU_P1",
    "IND_PRS_PLU_P2",
    "IND_PRS_PLU_P3",
    "IND_PRS_SGL_P1",
    "IND_PRS_SGL_P2",
    "IND_PRS_SGL_P3",
    "IND_PSTPER_PLU_P1",
    "IND_PSTPER_PLU_P2",
    "IND_PSTPER_PLU_P3",
    "IND_PSTPER_SGL_P1",
    "IND_PSTPER_SGL_P2",
    "IND_PSTPER_SGL_P3",
    "INF",
    "INFCLI",
    "INF_PLU_P1",
    "INF_PLU_P2",
    "INF_PLU_P3",
    "INF_SGL_P1",
    "INF_SGL_P2",
    "INF_SGL_P3",
    "INVAR",
    "M",
    "M_F_PLU",
    "M_F_PLU_DIM",
    "M_F_SGL",
    "M_F_SGL_DIM",
    "M_PLU",
    "M_PLU_AUM",
    "M_PLU_DIM",
    "M_PLU_SUPER",
    "M_SGL",
    "M_SGL_AUM",
    "M_SGL_DIM",
    "M_SGL_SUPER",
    "N",
    "NOMORPH",
    "NU_CARD",
    "NU_ORD",
    "N_CN",
    "N_PN",
    "N_PN_F",
    "N_PN_M",
    "P1_F_PLU",
    "P1_F_SGL",
    "P1_M_PLU",
    "P1_M_SGL",
    "P1_PLU",
    "P1_PLU_P3_F_PLU",
    "P1_PLU_P3_F_SGL",
    "P1_PLU_P3_M_PLU",
    "P1_PLU_P3_M_SGL",
    "P1_SGL",
    "P1_SGL_P3_F_PLU",
    "P1_SGL_P3_F_SGL",
    "P1_SGL_P3_M_PLU",
    "P1_SGL_P3_M_SGL",
    "P2_F_PLU",
    "P2_F_SGL",
    "P2_M_PLU",
    "P2_M_SGL",
    "P2_P3_F_SGL",
    "P2_P3_M_SGL",
    "P2_PLU",
    "P2_PLU_P3_F_PLU",
    "P2_PLU_P3_F_SGL",
    "P2_PLU_P3_M_PLU",
    "P2_PLU_P3_M_SGL",
    "P2_SGL",
    "P2_SGL_P3_F_PLU",
    "P2_SGL_P3_F_SGL",
    "P2_SGL_P3_M_PLU",
    "P2_SGL_P3_M_SGL",
    "P3",
    "P3_F_PLU",
    "P3_F_SGL",
    "P3_M_PLU",
    "P3_M_SGL",
    "P3_P1_PLU",
    "P3_P1_SGL",
    "P3_P2_PLU",
    "P3_P2_SGL",
    "P3_P3_F_PLU",
    "P3_P3_F_SGL",
    "P3_P3_M_PLU",
    "P3_P3_M_SGL",
    "P3_P3_PLU",
    "P3_P3_SGL",
    "P3_PLU",
    "P3_SGL",
    "PART_F_PLU",
    "PART_F_SGL",
    "PART_M_PLU",
    "PART_M_SGL",
    "PD",
    "PD_DEMONSTRATIVE",
    "PD_INDEFINITE",
    "PD_P1_PLU",
    "PD_P1_PLU_P3_F_PLU",
    "PD_P1_PLU_P3_F_SGL",
    "PD_P1_PLU_P3_M_PLU",
    "PD_P1_PLU_P3_M_SGL",
    "PD_P1_SGL",
    "PD_P1_SGL_P3_F_PLU",
    "PD_P1_SGL_P3_F_SGL",
    "PD_P1_SGL_P3_M_PLU",
    "PD_P1_SGL_P3_M_SGL",
    "PD_P2",
    "PD_P2_P3_M_SGL",
    "PD_P2_P3_PLU",
    "PD_P2_P3_SGL",
    "PD_P2_PLU_P3_F_PLU",
    "PD_P2_PLU_P3_F_SGL",
    "PD_P2_PLU_P3_M_PLU",
    "PD_P2_SGL",
    "PD_P2_SGL_P3_F_PLU",
    "PD_P2_SGL_P3_F_SGL",
    "PD_P2_SGL_P3_M_PLU",
    "PD_P2_SGL_P3_M_SGL",
    "PD_P3",
    "PD_P3_F_PLU",
    "PD_P3_F_SGL",
    "PD_P3_M_PLU",
    "PD_P3_M_SGL",
    "PD_P3_P1_PLU",
    "PD_P3_P1_SGL",
    "PD_P3_P2_PLU",
    "PD_P3_P2_SGL",
    "PD_P3_P3_M_SGL",
    "PD_P3_P3_PLU",
    "PD_P3_P3_SGL",
    "PD_P3_SGL_PLU_P3_F_PLU",
    "PD_P3_SGL_PLU_P3_F_SGL",
    "PD_P3_SGL_PLU_P3_M_PLU",
    "PD_PERFLEX",
    "PD_POSSESSIVE",
    "PD_RELINTR",
    "PLU",
    "R",
    "R_PN",
    "R_PN_F",
    "R_PN_M",
    "SGL",
    "SUBJ_FUT_PLU_P1",
    "SUBJ_FUT_PLU_P2",
    "SUBJ_FUT_PLU_P3",
    "SUBJ_FUT_SGL_P1",
    "SUBJ_FUT_SGL_P2",
    "SUBJ_FUT_SGL_P3",
    "SUBJ_IMPER_PLU_P1",
    "SUBJ_IMPER_PLU_P2",
    "SUBJ_IMPER_PLU_P3",
    "SUBJ_IMPER_SGL_P1",
    "SUBJ_IMPER_SGL_P2",
    "SUBJ_IMPER_SGL_P3",
    "SUBJ_PRS_PLU_P1",
    "SUBJ_PRS_PLU_P2",
    "SUBJ_PRS_PLU_P3",
    "SUBJ_PRS_SGL_P1",
    "SUBJ_PRS_SGL_P2",
    "SUBJ_PRS_SGL_P3",
    "U",
    "U_NEGPART",
    "V",
    "V_AUX",
    "V_MAIN",
    // Rows 386-585: the Portuguese function words, sorted.
    "a",
    "acaba",
    "ali",
    "al\xE9m",           // além
    "ante",
    "ao",
    "aos",
    "apesar",
    "ap\xF3s",           // após
    "aqui",
    "as",
    "assim",
    "at\xE9",            // até
    "a\xED",             // aí
    "bem",
    "cada",
    "caso",
    "certa",
    "certas",
    "certo",
    "certos",
    "com",
    "como",
    "contra",
    "cuja",
    "cujas",
    "cujo",
    "cujos",
    "c\xE1",             // cá
    "da",
    "das",
    "de",
    "dela",
    "delas",
    "dele",
    "deles",
    "desde",
    "deve",
    "devem",
    "deves",
    "devo",
    "do",
    "dos",
    "doutra",
    "doutras",
    "doutro",
    "doutros",
    "duma",
    "dumas",
    "e",
    "ela",
    "elas",
    "ele",
    "eles",
    "em",
    "enfim",
    "entre",
    "ent\xE3o",          // então
    "essa",
    "essas",
    "esse",
    "esses",
    "esta",
    "estas",
    "este",
    "estes",
    "eu",
    "feito",
    "fora",
    "gente",
    "isso",
    "isto",
    "j\xE1",             // já
    "lhe",
    "lhes",
    "logo",
    "l\xE1",             // lá
    "mais",
    "mal",
    "mas",
    "me",
    "melhor",
    "menos",
    "meu",
    "meus",
    "mim",
    "minha",
    "minhas",
    "muito",
    "na",
    "nada",
    "nas",
    "nela",
    "nelas",
    "nele",
    "neles",
    "nem",
    "nessa",
    "nessas",
    "nesse",
    "nesses",
    "nesta",
    "nestas",
    "neste",
    "nestes",
    "no",
    "nos",
    "nossa",
    "nossas",
    "nosso",
    "nossos",
    "num",
    "n\xE3o",            // não
    "n\xF3s",            // nós
    "o",
    "onde",
    "ora",
    "os",
    "ou",
    "outra",
    "outras",
    "outro",
    "outros",
    "para",
    "pela",
    "pior",
    "pode",
    "podem",
    "podes",
    "pois",
    "por",
    "porque",
    "por\xE9m",          // porém
    "posso",
    "pra",
    "pro",
    "qual",
    "quando",
    "quase",
    "que",
    "quem",
    "salvo",
    "se",
    "sem",
    "sen\xE3o",          // senão
    "ser\xE1",           // será
    "seu",
    "seus",
    "si",
    "sim",
    "sob",
    "sobre",
    "sua",
    "suas",
    "tais",
    "tal",
    "tanto",
    "te",
    "tem",
    "tenho",
    "tens",
    "teu",
    "teus",
    "ti",
    "toda",
    "todas",
    "todo",
    "todos",
    "tr\xE1s",           // trás
    "tu",
    "tua",
    "tuas",
    "tudo",
    "t\xEAm",            // têm
    "um",
    "uma",
    "umas",
    "uns",
    "vai",
    "vais",
    "vem",
    "venho",
    "visto",
    "voc\xEA",           // você
    "voc\xEAs",          // vocês
    "vos",
    "vossa",
    "vossas",
    "vosso",
    "vossos",
    "vou",
    "v\xE3o",            // vão
    "v\xEAm",            // vêm
    "v\xF3s",            // vós
    "\xE0",              // à
    "\xE0quela",         // àquela
    "\xE0quelas",        // àquelas
    "\xE0quele",         // àquele
    "\xE0queles",        // àqueles
    "\xE0s",             // às
    nullptr,
};

namespace {

// The row of each named constant carries the name the constant is called by.
constexpr bool NameIs(int row, const char* name) {
    // A character loop stands in for strcmp, which cannot be used in a constant expression. The
    // row must not be the closing null pointer, since the text is read at once.
    const char* text = PhoneWordNameTable[row];
    for (; *name; ++name, ++text)
        if (*text != *name) return false;
    // The loop ends with the given name, so this refuses a row that goes on. Comparing "S" with
    // the row "SH" passes the loop and fails here. A row that is shorter fails inside the loop,
    // where its zero byte differs from the next letter.
    return *text == '\0';
}
// One argument builds both the constant and the expected text, so NAME = A0 checks that row
// kPhoneA0, which is 1, reads "A0". The code serves directly as the row because the phone names
// start at row 0.
#define QX_CHECK_PHONE(NAME) static_assert(NameIs(kPhone##NAME, #NAME), "row of kPhone" #NAME);
// The list covers the codes 1-55. kPhoneUnnamed is left out because it has no name, and row 56
// already belongs to the X-SAMPA range. A new phone needs its constant, a row in both name ranges
// and an entry here.
QX_CHECK_PHONE(A0) QX_CHECK_PHONE(A1) QX_CHECK_PHONE(AH0) QX_CHECK_PHONE(AH1) QX_CHECK_PHONE(AN0)
QX_CHECK_PHONE(AN1) QX_CHECK_PHONE(AX0) QX_CHECK_PHONE(B) QX_CHECK_PHONE(CH) QX_CHECK_PHONE(D)
QX_CHECK_PHONE(E0) QX_CHECK_PHONE(E1) QX_CHECK_PHONE(EH0) QX_CHECK_PHONE(EH1) QX_CHECK_PHONE(EN0)
QX_CHECK_PHONE(EN1) QX_CHECK_PHONE(F) QX_CHECK_PHONE(G) QX_CHECK_PHONE(HH) QX_CHECK_PHONE(I0)
QX_CHECK_PHONE(I1) QX_CHECK_PHONE(IH0) QX_CHECK_PHONE(IN0) QX_CHECK_PHONE(IN1) QX_CHECK_PHONE(J)
QX_CHECK_PHONE(JH) QX_CHECK_PHONE(JN) QX_CHECK_PHONE(K) QX_CHECK_PHONE(L) QX_CHECK_PHONE(LY)
QX_CHECK_PHONE(M) QX_CHECK_PHONE(N) QX_CHECK_PHONE(NY) QX_CHECK_PHONE(O0) QX_CHECK_PHONE(O1)
QX_CHECK_PHONE(OH0) QX_CHECK_PHONE(OH1) QX_CHECK_PHONE(ON0) QX_CHECK_PHONE(ON1) QX_CHECK_PHONE(P)
QX_CHECK_PHONE(R) QX_CHECK_PHONE(S) QX_CHECK_PHONE(SH) QX_CHECK_PHONE(T) QX_CHECK_PHONE(U0)
QX_CHECK_PHONE(U1) QX_CHECK_PHONE(UH0) QX_CHECK_PHONE(UN0) QX_CHECK_PHONE(UN1) QX_CHECK_PHONE(V)
QX_CHECK_PHONE(W) QX_CHECK_PHONE(WN) QX_CHECK_PHONE(Z) QX_CHECK_PHONE(ZH) QX_CHECK_PHONE(TH)
#undef QX_CHECK_PHONE

// Each range starts and ends on the rows it is meant to, so a missing or extra entry
// in a range fails the build.
constexpr bool RangeIs(PhoneWordNameRange range, const char* first, const char* last) {
    // The last row is first + count - 1: the clitic pronouns start at 112 and count 44, so row 155
    // must read "vos". Only the two ends are compared, so the order of the words between them has
    // to be kept by whoever edits the table.
    return NameIs(range.first, first) && NameIs(range.first + range.count - 1, last);
}
static_assert(RangeIs(kPhoneNameRows, "", "TH"));
// The last text is "T" and not "TH", because this range gives the X-SAMPA name of code 55.
static_assert(RangeIs(kXSampaNameRows, "", "T"));
static_assert(RangeIs(kCliticPronounRows, "a", "vos"));
static_assert(RangeIs(kEnglishPrefixRows, "e-", "multi-"));
static_assert(RangeIs(kUnusedShortStringRows, "", ""));
// Index 0 has the same empty text as the eleven rows before it, so an empty first row alone would
// not show where the range begins. Requiring "AJ" one row later pins index 1 to row 173.
static_assert(RangeIs(kMorphTagNameRows, "", "V_MAIN") && NameIs(kMorphTagNameRows.first + 1, "AJ"));
// A hex escape takes in every hex digit that follows it. Here it ends before "s", but a word with
// a letter from a to f, or a digit, right after the escape needs its literal split in two.
static_assert(RangeIs(kFunctionWordRows, "a", "\xE0s"));
// The function words must be the last range, so 386 + 200 has to equal the row total of 586.
static_assert(kFunctionWordRows.first + kFunctionWordRows.count == kPhoneWordNameRows);
// This alone does not prove that the table is complete, because an array with too few initializers
// is filled up with null pointers. With one row missing, the closing null would move to row 585,
// and the check of the last function word would stop the build.
static_assert(PhoneWordNameTable[kPhoneWordNameRows] == nullptr);

// --- Letter names, written as the phone names of each row ------------------------------

struct LetterNameText {
    // PtLetterNameRow searches this string, which is how one row can serve several letters. A
    // letter should stand in one row only, as the first row that holds it wins.
    const char* letters;  // Windows-1252 letters that take this row
    const char* codes;    // phone names separated by blanks; "(75)" is the K marker
};

// The row number is what PtLetterNameRow returns and also the index into PtLetterNames, so both
// follow this order. The names in the second column must be spelled exactly as in the phone table,
// in upper case and with the stress digit.
constexpr const LetterNameText kPtLetterNameTexts[kPtLetterNameCount] = {
    {"a", "A1"},                                  // 0
    {"b", "B E1"},                                // 1
    {"c", "S E1"},                                // 2
    {"d", "D E1"},                                // 3
    {"e\xE8\xEA", "E1"},                          // 4: e è ê
    {"f", "EH1 F IH0"},                           // 5
    {"g", "ZH E1"},                               // 6
    {"h", "A0 G A1"},                             // 7
    {"i\xED\xEF", "I1"},                          // 8: i í ï
    {"j", "ZH OH1 T AH0"},                        // 9
    {"k", "K A1"},                                // 10
    {"l", "EH1 L IH0"},                           // 11
    {"m", "E1 M IH0"},                            // 12
    {"n", "E1 N IH0"},                            // 13
    {"o\xF4", "O1"},                              // 14: o ô
    {"p", "P E1"},                                // 15
    {"q", "K E1"},                                // 16
    {"r", "EH1 HH IH0"},                          // 17
    {"s", "EH1 S IH0"},                           // 18
    {"t", "T E1"},                                // 19
    {"u\xFA\xFC", "U1"},                          // 20: u ú ü
    {"v", "V E1"},                                // 21
    {"w", "D A1 B L J UH0"},                      // 22
    {"x", "SH I1 S"},                             // 23
    {"y", "I1 P S I0 L ON0"},                     // 24
    {"z", "Z E1"},                                // 25
    {"\xE0\xE1\xE2", "A1"},                       // 26: à á â
    {"\xE3", "AN1"},                              // 27: ã
    {"\xE9", "EH1"},                              // 28: é
    {"\xF3", "OH1"},                              // 29: ó
    {"\xF5", "ON1"},                              // 30: õ
    {"\xE7", "S E1 (75) S E0 ZH I1 LY AH0"},      // 31: ç
};

// EngLetterNameRow computes its row as the distance from 'a' and never looks at the letters
// column, so these rows must stay in alphabetical order with none left out.
constexpr const LetterNameText kEngLetterNameTexts[kEngLetterNameCount] = {
    {"a", "E1 J"},
    {"b", "B I1"},
    {"c", "S I1"},
    {"d", "D I1"},
    {"e", "I1"},
    {"f", "EH1 F"},
    {"g", "JH I1"},
    {"h", "EH1 J CH"},
    {"i", "A1 J"},
    {"j", "JH E1 J"},
    {"k", "K E1 J"},
    {"l", "EH1 L"},
    {"m", "EH1 M"},
    {"n", "EH1 N"},
    {"o", "O1"},
    {"p", "P I1"},
    {"q", "K J U1"},
    {"r", "A1 R"},
    {"s", "EH1 S"},
    {"t", "T I1"},
    {"u", "J U1"},
    {"v", "V I1"},
    {"w", "D A1 B AX0 L J U1"},
    {"x", "EH1 K S"},
    {"y", "W A1 J"},
    {"z", "Z I1"},
};

// Compares a piece of text that has no terminator with a zero-terminated name, exactly and with
// regard to case. The pieces passed in hold no zero byte, so a shorter name differs at its own end
// and the loop never reads past it.
constexpr bool SameName(const char* text, size_t length, const char* name) {
    for (size_t i = 0; i < length; ++i)
        if (name[i] != text[i]) return false;
    // Without this test a piece that is only the beginning of a name would match, such as "S"
    // against "SH".
    return name[length] == '\0';
}

// Builds a 24-byte row from its phone names; an unknown name or a name of more than
// 23 codes stops the build.
constexpr LetterNameRow ParseLetterName(const char* text) {
    // The row starts out zeroed, which constant evaluation needs and which leaves the bytes after
    // the last code at 0.
    LetterNameRow row{};
    // Counts the codes stored so far and is also the index of the last one, since the codes start
    // at byte 1.
    int n = 0;
    const char* p = text;
    for (;;) {
        while (*p == ' ') ++p;
        // Testing for the end after the blanks are skipped means that trailing blanks do not
        // produce an empty name.
        if (*p == '\0') break;
        const char* start = p;
        while (*p != '\0' && *p != ' ') ++p;
        const auto length = static_cast<size_t>(p - start);
        // The marker is tried first because it has no row in the phone table. A match makes the
        // code nonzero, and the search below then does not run.
        PhoneCode code = SameName(start, length, "(75)") ? kMarkerK : 0;
        // Starts at 1 because row 0 is the empty name, and stops at 55 so that X-SAMPA names are
        // not accepted. The test for 0 ends the loop at the first match.
        for (int c = 1; c <= kPhoneCount && code == 0; ++c)
            if (SameName(start, length, PhoneWordNameTable[c])) code = static_cast<PhoneCode>(c);
        // A throw cannot be part of a constant expression, so reaching it while PtLetterNames or
        // EngLetterNames is built is a compile error and not an exception at run time.
        if (code == 0) throw "unknown phone name in a letter name";
        // With n at 23 the last byte of the 24-byte row is taken, and one more code would be
        // written behind it.
        if (n == static_cast<int>(sizeof row.bytes) - 1) throw "letter name longer than its row";
        // The increment comes first so that byte 0 stays free for the count. "K A1" stores 28 in
        // byte 1 and 2 in byte 2.
        row.bytes[++n] = code;
    }
    // The count is known only now. The longest name, that of row 31, becomes 9 followed by 42, 12,
    // 75, 42, 11, 54, 21, 30 and 3.
    row.bytes[0] = static_cast<uint8_t>(n);
    return row;
}

// N is deduced from the text table, so the result has exactly as many rows as the source. A table
// with fewer entries than its declared size would leave a null codes pointer, and reading that
// during constant evaluation stops the build.
template <size_t N>
constexpr std::array<LetterNameRow, N> ParseLetterNames(const LetterNameText (&texts)[N]) {
    std::array<LetterNameRow, N> rows{};
    for (size_t i = 0; i < N; ++i) rows[i] = ParseLetterName(texts[i].codes);
    return rows;
}

// The structure must stay free of padding and extra members, so that an array of rows is a plain
// block of 24 bytes per letter.
static_assert(sizeof(LetterNameRow) == 24);

// ASCII folding is enough: phone names are ASCII, and the engine's case tables map no
// byte above 0x7F onto an ASCII letter.
constexpr char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The counterpart of SameName for text that callers supply at run time. "sh" with length 2 matches
// "SH" but not "S", whose zero byte is met at the second letter.
bool SameNameIgnoringCase(const char* text, size_t length, const char* name) {
    for (size_t i = 0; i < length; ++i)
        if (name[i] == '\0' || FoldAscii(text[i]) != FoldAscii(name[i])) return false;
    // Rejects a text that is only the start of a name, so "E" finds neither "E0" nor "EH0".
    return name[length] == '\0';
}

}  // namespace

// Being constexpr, both arrays are computed during the build and need no initialization at
// startup, so code that runs before main can read them. The extern declarations in the header give
// them external linkage.
constexpr std::array<LetterNameRow, kPtLetterNameCount> PtLetterNames = ParseLetterNames(kPtLetterNameTexts);
constexpr std::array<LetterNameRow, kEngLetterNameCount> EngLetterNames = ParseLetterNames(kEngLetterNameTexts);

bool IsVowelPhone(int code) {
    // This test must come first. Code 0 has an empty name, for which the length minus one would
    // wrap around, and a marker such as 70 would read a row of the X-SAMPA range.
    if (!IsPhone(code)) return false;
    const char* name = PhoneWordNameTable[code];
    char last = name[std::strlen(name) - 1];
    // The answer comes from the spelling of the name, so a new phone whose name ends in 0 or 1
    // counts as a vowel. "E1" is one; "JN" and "SH" are not.
    return last == '0' || last == '1';
}

bool IsStressedVowel(int code) {
    // Keeps out code 0 and the markers for the same reason as in IsVowelPhone.
    if (!IsPhone(code)) return false;
    const char* name = PhoneWordNameTable[code];
    // Every stressed vowel is therefore a vowel for IsVowelPhone too. AX0, IH0 and UH0 have no
    // variant ending in 1.
    return name[std::strlen(name) - 1] == '1';
}

const char* PhoneName(int code) { return IsPhone(code) ? PhoneWordNameTable[kPhoneNameRows.first + code] : ""; }

// The result cannot be turned back into a code: IN0 and JN both give "i~", and UN0 and WN both
// give "u~". Nor may it be passed to PhoneCodeFromName, since the X-SAMPA "S" stands for SH while
// the phone name "S" is code 42.
const char* PhoneXSampaName(int code) {
    return IsPhone(code) ? PhoneWordNameTable[kXSampaNameRows.first + code] : "";
}

PhoneCode PhoneCodeFromName(const char* name, size_t length) {
    if (!name || length == 0) return 0;
    // Scans the phone names in code order and compares whole names, so "s" gives 42 and "sh" gives
    // 43. Only rows 1-55 are visited, which means that markers and X-SAMPA names are not
    // recognized as such here.
    for (int code = 1; code <= kPhoneCount; ++code)
        if (SameNameIgnoringCase(name, length, PhoneWordNameTable[code])) return static_cast<PhoneCode>(code);
    // 0 is also the byte that ends a phone string, so a caller must test for it before appending
    // the result.
    return 0;
}

// Null is caught here because strlen needs a valid string; an empty name has length 0 and ends as
// 0 in the other form.
PhoneCode PhoneCodeFromName(const char* name) { return name ? PhoneCodeFromName(name, std::strlen(name)) : 0; }

int PtLetterNameRow(unsigned char letter) {
    // strchr also finds the terminating zero of a string, so without this test a zero byte would
    // be reported as row 0, the letter a.
    if (letter == 0) return -1;
    for (int row = 0; row < kPtLetterNameCount; ++row)
        if (std::strchr(kPtLetterNameTexts[row].letters, letter)) return row;
    return -1;
}

// The range test comes before the subtraction, so accented and upper-case letters cannot produce a
// row outside 0-25. 'q' gives 16, whose name is "K J U1".
int EngLetterNameRow(unsigned char letter) { return (letter >= 'a' && letter <= 'z') ? letter - 'a' : -1; }
