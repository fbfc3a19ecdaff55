// The money recogniser of the chain: an amount with a currency symbol (R$ 5,50,
// 5 followed by the euro sign, US$ 2 mi) or an ISO 4217 code (USD 100, 100 EUR) read as Portuguese number
// words and the currency's name, as class-5 tokens. The tables and the routines that
// choose and spell the currency words are also used by the say-as expansion of
// money.
#pragma once
#include <cstdint>

#include "tpp/keyed_tables.h"

struct TPP;
struct TokenSpan;
struct AgreementRecord;

// Columns of a currency row.
constexpr int kCurrencySingular = 0;
constexpr int kCurrencyPlural = 1;
constexpr int kCurrencyFourth = 2;  // the sub-unit word of a symbol row, the qualifier of a code row

// Symbols, found by exact comparison (scanned: fewer than 50 rows). The row index is
// the currency's identity. Bytes above 0x7F are Windows-1252: 0x80 euro, 0x83 florin,
// 0xA2 cent, 0xA3 pound, 0xA4 the currency sign, 0xA5 yen.
inline constexpr KeyRow300 CurrencySymbolTable[] = {
    {"$", {"d\xF3lar", "d\xF3lares", "centavo"}},
    {"R$", {"real", "reais", "centavo"}},
    {"US$", {"d\xF3lar", "d\xF3lares", "centavo"}},
    {"USD", {"d\xF3lar", "d\xF3lares", "centavo"}},
    {"\\", {"coroa sueca", "coroas suecas", ""}},
    {"cnd$", {"d\xF3lar canadense", "d\xF3lares canadenses", "c\xEAntimo"}},
    {"kr", {"coroa sueca", "coroas suecas", ""}},
    {"\x80", {"euro", "euros", "c\xEAntimo"}},
    {"\x83", {"franco", "francos", "c\xEAntimo"}},
    {"\xA2", {"centavo", "centavos", ""}},
    {"\xA3", {"libra", "libras", ""}},
    {"\xA4", {"cota\xE7\xE3o", "cota\xE7\xE3o", ""}},
    {"\xA5", {"iene", "ienes", ""}},
};
constexpr int kCurrencySymbolCount = static_cast<int>(sizeof(CurrencySymbolTable) / sizeof(CurrencySymbolTable[0]));
static_assert(kCurrencySymbolCount == 13, "the currency symbol table has 13 rows");

// ISO 4217 codes in byte order (binary-searched, upper case only) with the singular
// and plural name and the qualifier (mostly the country adjective; "centavo" for
// USD, empty for EUR).
inline constexpr KeyRow300 CurrencyCodeTable[] = {
    {"AED", {"dirham", "dirhams", "dos Emirados \xC1rabes Unidos"}},
    {"AFA", {"afegane", "afeganes", "afeg\xE3o"}},
    {"AFN", {"afegane", "afeganes", "afeg\xE3o"}},
    {"ALL", {"lek", "leks", "alban\xEAs"}},
    {"AMD", {"dram", "drams", "arm\xEAnio"}},
    {"ANG", {"florim", "florins", "das Antilhas Holandesas"}},
    {"AOA", {"kwanza", "kwanzas", "angolano"}},
    {"ARS", {"peso", "pesos", "argentino"}},
    {"AUD", {"d\xF3lar", "d\xF3lares", "australiano"}},
    {"AWG", {"florim", "florins", "arubano"}},
    {"AZN", {"manat", "manats", "azerbaijano"}},
    {"BAM", {"marco convers\xEDvel", "marcos convers\xEDveis", "b\xF3snio"}},
    {"BBD", {"d\xF3lar", "d\xF3lares", "barbadiano"}},
    {"BDT", {"taka", "takas", "bengali"}},
    {"BGN", {"lev", "levs", "b\xFAlgaro"}},
    {"BHD", {"dinar", "dinares", "bareinita"}},
    {"BIF", {"franco", "francos", "burundiano"}},
    {"BMD", {"d\xF3lar", "d\xF3lares", "bermudense"}},
    {"BND", {"d\xF3lar", "d\xF3lares", "bruneano"}},
    {"BOB", {"boliviano", "bolivianos", "boliviano"}},
    {"BRL", {"real", "reais", "brasileiro"}},
    {"BSD", {"d\xF3lar", "d\xF3lares", "baamiano"}},
    {"BWP", {"pula", "pulas", "botsuan\xEAs"}},
    {"BYN", {"rublo", "rublos", "bielorrusso"}},
    {"BZD", {"d\xF3lar", "d\xF3lares", "belizenho"}},
    {"CAD", {"d\xF3lar", "d\xF3lares", "canadense"}},
    {"CDF", {"franco", "francos", "congol\xEAs"}},
    {"CHF", {"franco", "francos", "su\xED\xE7o"}},
    {"CNY", {"iuane", "iuanes", "chin\xEAs"}},
    {"COP", {"peso", "pesos", "colombiano"}},
    {"CRC", {"col\xF3n", "colones", "costarriquenho"}},
    {"CUC", {"peso convers\xEDvel", "pesos convers\xEDveis", "cubano"}},
    {"CVE", {"escudo", "escudos", "cabo-verdiano"}},
    {"CZK", {"coroa", "coroas", "tcheca"}},
    {"DJF", {"franco", "francos", "djibutiano"}},
    {"DKK", {"coroa", "coroas", "dinamarquesa"}},
    {"DOP", {"peso", "pesos", "dominicano"}},
    {"DZD", {"dinar", "dinares", "argelino"}},
    {"EGP", {"libra", "libras", "eg\xEDpcia"}},
    {"ERN", {"nakfa", "nakfas", "eritreia"}},
    {"ETB", {"birr", "birrs", "et\xEDope"}},
    {"EUR", {"euro", "euros", ""}},
    {"FJD", {"d\xF3lar", "d\xF3lares", "fijiano"}},
    {"GBP", {"libra", "libras", "esterlina"}},
    {"GEL", {"lari", "laris", "georgiano"}},
    {"GHS", {"cedi", "cedis", "gan\xEAs"}},
    {"GIP", {"libra", "libras", "de Gibraltar"}},
    {"GMD", {"dalasi", "dalasis", "gambiano"}},
    {"GNF", {"franco", "francos", "guineano"}},
    {"GTQ", {"quetzal", "quetzais", "guatemalteco"}},
    {"GYD", {"d\xF3lar", "d\xF3lares", "guianense"}},
    {"HKD", {"d\xF3lar", "d\xF3lares", "de Hong Kong"}},
    {"HRK", {"kuna", "kunas", "croata"}},
    {"HTG", {"gourde", "gourdes", "haitiano"}},
    {"HUF", {"florim", "florins", "h\xFAngaro"}},
    {"IDR", {"rupia", "rupias", "indon\xE9sia"}},
    {"ILS", {"novo shekel", "novos shekels", "israelense"}},
    {"INR", {"rupia", "rupias", "indiana"}},
    {"IQD", {"dinar", "dinares", "iraquiano"}},
    {"IRR", {"rial", "riais", "iraniano"}},
    {"ISK", {"coroa", "coroas", "islandesa"}},
    {"JOD", {"dinar", "dinares", "jordaniano"}},
    {"JPY", {"iene", "ienes", "japon\xEAs"}},
    {"KES", {"xelim", "xelins", "queniano"}},
    {"KGS", {"som", "soms", "quirguiz"}},
    {"KHR", {"riel", "riels", "cambojano"}},
    {"KMF", {"franco", "francos", "comoriano"}},
    {"KPW", {"won", "wons", "norte-coreano"}},
    {"KRW", {"won", "wons", "sul-coreano"}},
    {"KWD", {"dinar", "dinares", "kuwaitiano"}},
    {"KYD", {"d\xF3lar", "d\xF3lares", "das Ilhas Cayman"}},
    {"KZT", {"tenge", "tenges", "cazaque"}},
    {"LBP", {"libra", "libras", "libanesa"}},
    {"LRD", {"d\xF3lar", "d\xF3lares", "liberiano"}},
    {"LSL", {"loti", "maloti", "lesoto"}},
    {"LYD", {"dinar", "dinares", "l\xED" "bio"}},
    {"MAD", {"dirham", "dirhams", "marroquino"}},
    {"MDL", {"leu", "lei", "mold\xE1vio"}},
    {"MKD", {"dinar", "dinares", "maced\xF4nio"}},
    {"MMK", {"quiate", "quiates", "birman\xEAs"}},
    {"MNT", {"tugrik", "tugriks", "mongol"}},
    {"MOP", {"pataca", "patacas", "macaense"}},
    {"MRO", {"uguia", "uguias", "mauritana"}},
    {"MUR", {"rupia", "rupias", "mauriciana"}},
    {"MXN", {"peso", "pesos", "mexicano"}},
    {"MYR", {"ringgit", "ringgits", "malaio"}},
    {"MZN", {"metical", "meticais", "mo\xE7" "ambicano"}},
    {"NAD", {"d\xF3lar", "d\xF3lares", "namibiano"}},
    {"NGN", {"naira", "nairas", "nigeriana"}},
    {"NIO", {"c\xF3rdoba", "c\xF3rdobas", "nicaraguense"}},
    {"NOK", {"coroa", "coroas", "norueguesa"}},
    {"NPR", {"rupia", "rupias", "nepalesa"}},
    {"NZD", {"d\xF3lar", "d\xF3lares", "neozeland\xEAs"}},
    {"OMR", {"rial", "riais", "omanense"}},
    {"PAB", {"balboa", "balboas", "panamenho"}},
    {"PEN", {"novo sol", "novos s\xF3is", "peruano"}},
    {"PHP", {"peso", "pesos", "filipino"}},
    {"PKR", {"rupia", "rupias", "paquistanesa"}},
    {"PLN", {"zloty", "zloty", "polon\xEAs"}},
    {"PYG", {"guarani", "guaranis", "paraguaio"}},
    {"QAR", {"rial", "riais", "catariano"}},
    {"RON", {"leu", "lei", "romeno"}},
    {"RSD", {"dinar", "dinares", "s\xE9rvio"}},
    {"RWF", {"franco", "francos", "ruand\xEAs"}},
    {"SAR", {"rial", "riais", "saudita"}},
    {"SBD", {"d\xF3lar", "d\xF3lares", "das Ilhas Salom\xE3o"}},
    {"SCR", {"rupia", "rupias", "seichelense"}},
    {"SDG", {"libra", "libras", "sudanesa"}},
    {"SEK", {"coroa", "coroas", "sueca"}},
    {"SGD", {"d\xF3lar", "d\xF3lares", "de Singapura"}},
    {"SHP", {"libra", "libras", "de Santa Helena"}},
    {"SLL", {"leone", "leones", "serra-leon\xEAs"}},
    {"SOS", {"xelim", "xelins", "somali"}},
    {"SRD", {"d\xF3lar", "d\xF3lares", "surinam\xEAs"}},
    {"SVC", {"col\xF3n", "colones", "salvadorenho"}},
    {"SYP", {"libra", "libras", "s\xEDria"}},
    {"SZL", {"lilangeni", "emalangeni", "suazi"}},
    {"THB", {"baht", "bahts", "tailand\xEAs"}},
    {"TJS", {"somoni", "somonis", "tajique"}},
    {"TMT", {"manat", "manats", "turcomeno"}},
    {"TND", {"dinar", "dinares", "tunisiano"}},
    {"TRY", {"nova lira", "novas liras", "turca"}},
    {"TTD", {"d\xF3lar", "d\xF3lares", "de Trinidad e Tobago"}},
    {"TWD", {"novo d\xF3lar", "novos d\xF3lares", "taiwan\xEAs"}},
    {"TZS", {"xelim", "xelins", "tanzaniano"}},
    {"UAH", {"hryvnia", "hryvnias", "ucraniana"}},
    {"UGX", {"xelim", "xelins", "ugandense"}},
    {"USD", {"d\xF3lar", "d\xF3lares", "centavo"}},
    {"UYU", {"peso", "pesos", "uruguaio"}},
    {"UZS", {"som", "soms", "uzbeque"}},
    {"VEB", {"bol\xEDvar", "bol\xEDvares", "venezuelano"}},
    {"VEF", {"bol\xEDvar forte", "bol\xEDvares fortes", "venezuelano"}},
    {"VND", {"dong", "dongs", "vietnamita"}},
    {"VUV", {"vatu", "vatus", "vanuatuense"}},
    {"XCD", {"d\xF3lar", "d\xF3lares", "do Caribe Oriental"}},
    {"XOF", {"franco CFA", "francos CFA", "da \xC1" "frica Ocidental"}},
    {"XPF", {"franco CFP", "francos CFP", "do Pac\xED" "fico"}},
    {"YER", {"rial", "riais", "iemenita"}},
    {"ZAR", {"rand", "rands", "sul-africano"}},
    {"ZMW", {"kwacha", "kwachas", "zambiano"}},
    {"ZWL", {"d\xF3lar", "d\xF3lares", "zimbabuano"}},
};
constexpr int kCurrencyCodeCount = static_cast<int>(sizeof(CurrencyCodeTable) / sizeof(CurrencyCodeTable[0]));
static_assert(kCurrencyCodeCount == 141, "the currency code table has 141 rows");

// Class 5: the currency symbols, longest first, then a run of letters (so "USD"
// reaches the symbol table through the letters; the currency sign is never matched).
inline constexpr const char* CurrencySymbolPatternList[] = {"R$",   "US$",  "cnd$", "kr",   "$",    "\\",
                                                            "\x80", "\x83", "\xA2", "\xA3", "\xA5", "##ALPHA##"};

// Position of a symbol: before or after the amount.
constexpr int kSymbolBeforeAmount = 0;
constexpr int kSymbolAfterAmount = 1;

// The recogniser: ReadCurrencySymbol, or ReadCurrencyCode when that declines. Bytes
// consumed, 0 to stop the chain, -1 for no money at the position.
int32_t ReadCurrency(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);
int32_t ReadCurrencySymbol(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);
int32_t ReadCurrencyCode(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);

// Looks the symbol up (exact) and stores its row, or -1: 1 found, 0 not found or not
// allowed in the position. Before the amount the backslash is refused; after it
// "USD", the florin and the cent sign.
int NormFindCurrencySymbol(int position, const char* symbol, int* row);
// Exact binary search of the code table; stores the row or -1. 1 found, 0 not.
int NormFindCurrencyCode(const char* code, int* row);

// The value of all the digits of the amount in order (other bytes dropped; none
// reads 0) decides singular or plural: below 2 the record becomes masculine,
// singular, cardinal, no noun, no denominator and the result is 0; otherwise the same
// with plural and the result 1. The result chooses the currency's name and the
// written form of a scale abbreviation ("milhao" / "milhoes").
int NormPluralFromNumber(const char* amount, AgreementRecord* record);

// Writes " de " after a scale word of a million or more (um milhao de reais), then
// the singular name of the symbol row when the amount's digits read 1, else the
// plural, and a blank. 1, or 0 with nothing written on overflow.
int NormAppendMillionDe(char* out, const char* amount, int row);

// The same for a code row: " de " after a scale word of a million or more, the
// singular for an amount of 1, else the plural (the record then becomes plural);
// with the qualifier flag set and no decimals the qualifier follows (never for
// USD). Ends with a blank. 1, or 0 with nothing written on overflow.
int NormAppendCurrencyName(char* out, const char* amount, int row, AgreementRecord* record, int qualifier,
                           int hasDecimals);

// Appends the sub-unit word of the row and a blank, in the plural unless the decimal
// digits read 1; an empty word writes only the blank. For the code table only a
// sub-unit word is written ("centavo"), never a country qualifier. table is
// CurrencySymbolTable or CurrencyCodeTable. 1, or 0 on overflow.
int NormAppendCurrencySubunit(char* out, const KeyRow300* table, int row, const char* decimals);

// 1 when the currency's name is feminine (libra, coroa, lira, rupia, ...): its
// amount is then read with the feminine number words (duas libras).
int NormCurrencyIsFeminine(const KeyRow300* table, int row);
