// The units of measure: their symbols and Portuguese names, and the pattern lists
// that measure an amount and its unit. The unit list is shared by the measure and
// money readers, and the symbol reader asks the unit table whether the word before
// a slash is a unit.
//
// Rows hold the symbol as key and three texts: the singular name, the plural name
// and a fourth field ("N" for the units of mass and the hectometre, hectolitre and
// tonne, empty elsewhere). Bytes above 0x7F are Windows-1252: 0xB0 the degree sign,
// 0xBA the masculine ordinal sign, 0xB2 and 0xB3 the exponents, 0xB5 micro, 0x92 the
// right single quotation mark.
#pragma once

#include "tpp/keyed_tables.h"

// Columns of a unit row.
constexpr int kUnitSingular = 0;
constexpr int kUnitPlural = 1;
constexpr int kUnitFourth = 2;

// In the order the symbols are kept. That order does not rise strictly (capitals,
// exponents and the degree rows are out of place), so a symbol is looked up by
// scanning every row: FindUnitSymbol, never a binary search.
inline constexpr KeyRow300 UnitTable[] = {
    {"%", {"por cento", "por cento", ""}},
    {"'", {"minuto", "minutos", ""}},
    {"/m\xB2", {"por metro quadrado", "por metro quadrado", ""}},
    {"A", {"ampere", "amperes", ""}},
    {"AE", {"unidade astron\xF4mica", "unidades astron\xF4micas", ""}},
    {"AU", {"unidade astron\xF4mica", "unidades astron\xF4micas", ""}},
    {"B", {"byte", "bytes", ""}},
    {"Bq", {"becquerel", "becquerels", ""}},
    {"EHz", {"exahertz", "exahertz", ""}},
    {"F", {"farad", "farads", ""}},
    {"GA", {"gigaampere", "gigaamperes", ""}},
    {"GB", {"gigabyte", "gigabytes", ""}},
    {"GHz", {"gigahertz", "gigahertz", ""}},
    {"GV", {"gigavolt", "gigavolts", ""}},
    {"GW", {"gigawatt", "gigawatts", ""}},
    {"Gb", {"gigabit", "gigabits", ""}},
    {"Hz", {"hertz", "hertz", ""}},
    {"J", {"joule", "joules", ""}},
    {"KHz", {"quilohertz", "quilohertz", ""}},
    {"K", {"kelvin", "kelvins", ""}},
    {"KN", {"quilonewton", "quilonewtons", ""}},
    {"KPa", {"quilopascal", "quilopascals", ""}},
    {"KV", {"quilovolt", "quilovolts", ""}},
    {"L", {"litro", "litros", ""}},
    {"MB", {"megabyte", "megabytes", ""}},
    {"MHz", {"megahertz", "megahertz", ""}},
    {"MJ", {"megajoule", "megajoules", ""}},
    {"MV", {"megavolt", "megavolts", ""}},
    {"MW", {"megawatt", "megawatts", ""}},
    {"MWh", {"megawatt-hora", "megawatts-hora", ""}},
    {"Mb", {"megabit", "megabits", ""}},
    {"N", {"newton", "newtons", ""}},
    {"Nm", {"newton-metro", "newtons-metro", ""}},
    {"PB", {"petabyte", "petabytes", ""}},
    {"PHz", {"petahertz", "petahertz", ""}},
    {"Pa", {"pascal", "pascals", ""}},
    {"Pb", {"petabit", "petabits", ""}},
    {"Ra", {"rayleigh", "rayleighs", ""}},
    {"Re", {"reynolds", "reynolds", ""}},
    {"Sv", {"sievert", "sieverts", ""}},
    {"TB", {"terabyte", "terabytes", ""}},
    {"THz", {"terahertz", "terahertz", ""}},
    {"TW", {"terawatt", "terawatts", ""}},
    {"TWh", {"terawatt-hora", "terawatts-hora", ""}},
    {"Tb", {"terabit", "terabits", ""}},
    {"V", {"volt", "volts", ""}},
    {"VA", {"volt-ampere", "volts-ampere", ""}},
    {"W", {"watt", "watts", ""}},
    {"Wb", {"weber", "webers", ""}},
    {"Wh", {"watt-hora", "watts-hora", ""}},
    {"Ws", {"watt-segundo", "watts-segundo", ""}},
    {"YB", {"yottabyte", "yottabytes", ""}},
    {"YHz", {"yottahertz", "yottahertz", ""}},
    {"Yb", {"yottabit", "yottabits", ""}},
    {"ZB", {"zettabyte", "zettabytes", ""}},
    {"ZHz", {"zettahertz", "zettahertz", ""}},
    {"Zb", {"zettabit", "zettabits", ""}},
    {"aHz", {"attohertz", "attohertz", ""}},
    {"amp", {"ampere", "amperes", ""}},
    {"atm", {"atmosfera", "atmosferas", ""}},
    {"b", {"bit", "bits", ""}},
    {"cHz", {"centihertz", "centihertz", ""}},
    {"cal", {"caloria", "calorias", ""}},
    {"cc", {"cent\xEDmetro c\xFA" "bico", "cent\xEDmetros c\xFA" "bicos", ""}},
    {"cd", {"candela", "candelas", ""}},
    {"cl", {"centilitro", "centilitros", ""}},
    {"cm", {"cent\xEDmetro", "cent\xEDmetros", ""}},
    {"cm\xB2", {"cent\xEDmetro quadrado", "cent\xEDmetros quadrados", ""}},
    {"cm\xB3", {"cent\xEDmetro c\xFA" "bico", "cent\xEDmetros c\xFA" "bicos", ""}},
    {"dB", {"decibel", "decib\xE9is", ""}},
    {"dHz", {"decihertz", "decihertz", ""}},
    {"daHz", {"decahertz", "decahertz", ""}},
    {"dal", {"decalitro", "decalitros", ""}},
    {"dam", {"dec\xE2metro", "dec\xE2metros", ""}},
    {"db", {"decibel", "decib\xE9is", ""}},
    {"dg", {"decigrama", "decigramas", ""}},
    {"dl", {"decilitro", "decilitros", ""}},
    {"dm", {"dec\xEDmetro", "dec\xEDmetros", ""}},
    {"dm\xB2", {"dec\xEDmetro quadrado", "dec\xEDmetros quadrados", ""}},
    {"dm\xB3", {"dec\xEDmetro c\xFA" "bico", "dec\xEDmetros c\xFA" "bicos", ""}},
    {"fHz", {"femtohertz", "femtohertz", ""}},
    {"g", {"grama", "gramas", "N"}},
    {"gHz", {"gigahertz", "gigahertz", ""}},
    {"h", {"hora", "horas", ""}},
    {"hHz", {"hectohertz", "hectohertz", ""}},
    {"hPa", {"hectopascal", "hectopascais", ""}},
    {"hg", {"hectograma", "hectogramas", "N"}},
    {"hl", {"hectolitro", "hectolitros", "N"}},
    {"hm", {"hect\xF4metro", "hect\xF4metros", "N"}},
    {"kA", {"quiloampere", "quiloamperes", ""}},
    {"kB", {"quilobyte", "quilobytes", ""}},
    {"kHz", {"quilohertz", "quilohertz", ""}},
    {"kJ", {"quilojoule", "quilojoules", ""}},
    {"kV", {"quilovolt", "quilovolts", ""}},
    {"kW", {"quilowatt", "quilowatts", ""}},
    {"kWh", {"quilowatt-hora", "quilowatts-hora", ""}},
    {"kb", {"quilobit", "quilobits", ""}},
    {"kbm", {"quilobit por minuto", "quilobits por minuto", ""}},
    {"kcal", {"quilocaloria", "quilocalorias", ""}},
    {"kg", {"quilograma", "quilogramas", "N"}},
    {"kgf", {"quilograma-for\xE7" "a", "quilogramas-for\xE7" "a", ""}},
    {"kg/m\xB3", {"quilo por metro c\xFA" "bico", "quilos por metro c\xFA" "bico", ""}},
    {"kl", {"quilolitro", "quilolitros", ""}},
    {"km", {"quil\xF4metro", "quil\xF4metros", ""}},
    {"km/h", {"quil\xF4metro por hora", "quil\xF4metros por hora", ""}},
    {"km/hora", {"quil\xF4metro por hora", "quil\xF4metros por hora", ""}},
    {"km/s", {"quil\xF4metro por segundo", "quil\xF4metros por segundo", ""}},
    {"km2", {"quil\xF4metro quadrado", "quil\xF4metros quadrados", ""}},
    {"km3", {"quil\xF4metro c\xFA" "bico", "quil\xF4metros c\xFA" "bicos", ""}},
    {"km\xB2", {"quil\xF4metro quadrado", "quil\xF4metros quadrados", ""}},
    {"km\xB3", {"quil\xF4metro c\xFA" "bico", "quil\xF4metros c\xFA" "bicos", ""}},
    {"l", {"litro", "litros", ""}},
    {"lm", {"l\xFAmen", "l\xFAmens", ""}},
    {"lx", {"lux", "lux", ""}},
    {"m", {"metro", "metros", ""}},
    {"m2", {"metro quadrado", "metros quadrados", ""}},
    {"m/h", {"metro por hora", "metros por hora", ""}},
    {"m/s", {"metro por segundo", "metros por segundo", ""}},
    {"m/s\xB2", {"metro por segundo ao quadrado", "metros por segundo ao quadrado", ""}},
    {"mAh", {"miliampere-hora", "miliamperes-hora", ""}},
    {"mHz", {"milihertz", "milihertz", ""}},
    {"mSv", {"milisievert", "milisieverts", ""}},
    {"mV", {"milivolt", "milivolts", ""}},
    {"mbar", {"milibar", "milibares", ""}},
    {"mg", {"miligrama", "miligramas", "N"}},
    {"min", {"minuto", "minutos", ""}},
    {"ml", {"mililitro", "mililitros", ""}},
    {"mm", {"mil\xEDmetro", "mil\xEDmetros", ""}},
    {"mm\xB2", {"mil\xEDmetro quadrado", "mil\xEDmetros quadrados", ""}},
    {"mm\xB3", {"mil\xEDmetro c\xFA" "bico", "mil\xEDmetros c\xFA" "bicos", ""}},
    {"mph", {"milha por hora", "milhas por hora", ""}},
    {"ms", {"milissegundo", "milissegundos", ""}},
    {"msec", {"milissegundo", "milissegundos", ""}},
    {"msecs", {"milissegundo", "milissegundos", ""}},
    {"m\xB2", {"metro quadrado", "metros quadrados", ""}},
    {"m\xB3", {"metro c\xFA" "bico", "metros c\xFA" "bicos", ""}},
    {"nHz", {"nanohertz", "nanohertz", ""}},
    {"nW", {"nanowatt", "nanowatts", ""}},
    {"nm", {"nan\xF4metro", "nan\xF4metros", ""}},
    {"ns", {"nanossegundo", "nanossegundos", ""}},
    {"nsec", {"nanossegundo", "nanossegundos", ""}},
    {"pHz", {"picohertz", "picohertz", ""}},
    {"rad", {"radiano", "radianos", ""}},
    {"rad/s", {"radiano por segundo", "radianos por segundo", ""}},
    {"rad/s\xB2", {"radiano por segundo ao quadrado", "radianos por segundo ao quadrado", ""}},
    {"rpm", {"rota\xE7\xE3o por minuto", "rota\xE7\xF5" "es por minuto", ""}},
    {"s", {"segundo", "segundos", ""}},
    {"sr", {"esferorradiano", "esferorradianos", ""}},
    {"t", {"tonelada", "toneladas", "N"}},
    {"yHz", {"yoctohertz", "yoctohertz", ""}},
    {"zHz", {"zeptohertz", "zeptohertz", ""}},
    {"\x92", {"minuto", "minutos", ""}},
    {"\x92\x92", {"segundo", "segundos", ""}},
    {"\xB0 C", {"grau cent\xEDgrado", "graus cent\xEDgrados", ""}},
    {"\xB0 F", {"grau Fahrenheit", "graus Fahrenheit", ""}},
    {"\xB0 R", {"grau Rankine", "graus Rankine", ""}},
    {"\xB0", {"grau", "graus", ""}},
    {"\xB0" "C", {"grau cent\xEDgrado", "graus cent\xEDgrados", ""}},
    {"\xB0" "F", {"grau Fahrenheit", "graus Fahrenheit", ""}},
    {"\xB0R", {"grau Rankine", "graus Rankine", ""}},
    {"\xB5Hz", {"microhertz", "microhertz", ""}},
    {"\xB5g", {"micrograma", "microgramas", "N"}},
    {"\xB5m", {"micr\xF4metro", "micr\xF4metros", ""}},
    {"\xB5s", {"microssegundo", "microssegundos", ""}},
    {"\xBA C", {"grau cent\xEDgrado", "graus cent\xEDgrados", ""}},
    {"\xBA F", {"grau Fahrenheit", "graus Fahrenheit", ""}},
    {"\xBA R", {"grau Rankine", "graus Rankine", ""}},
    {"\xBA", {"grau", "graus", ""}},
    {"\xBA" "C", {"grau cent\xEDgrado", "graus cent\xEDgrados", ""}},
    {"\xBA" "F", {"grau Fahrenheit", "graus Fahrenheit", ""}},
};
constexpr int kUnitTableCount = static_cast<int>(sizeof(UnitTable) / sizeof(UnitTable[0]));
static_assert(kUnitTableCount == 170, "the unit table has 170 rows");

// Symbols that a kilo- or metre unit is also written as, in any case or with dots
// (Km, KG, k.m.): looked up as written, then lower-cased without the dots.
inline constexpr KeyRow300 KiloUnitTable[] = {
    {"kg", {"quilograma", "quilogramas", ""}},
    {"kg/m\xB3", {"quilo por metro c\xFA" "bico", "quilos por metro c\xFA" "bico", ""}},
    {"km", {"quil\xF4metro", "quil\xF4metros", ""}},
    {"km2", {"quil\xF4metro quadrado", "quil\xF4metros quadrados", ""}},
    {"km/h", {"quil\xF4metro por hora", "quil\xF4metros por hora", ""}},
    {"km/hora", {"quil\xF4metro por hora", "quil\xF4metros por hora", ""}},
    {"km/s", {"quil\xF4metro por segundo", "quil\xF4metros por segundo", ""}},
    {"km\xB2", {"quil\xF4metro quadrado", "quil\xF4metros quadrados", ""}},
    {"km\xB3", {"quil\xF4metro c\xFA" "bico", "quil\xF4metros c\xFA" "bicos", ""}},
    {"m", {"metro", "metros", ""}},
    {"min", {"minuto", "minutos", ""}},
};
constexpr int kKiloUnitTableCount = static_cast<int>(sizeof(KiloUnitTable) / sizeof(KiloUnitTable[0]));
static_assert(kKiloUnitTableCount == 11, "the kilo-unit table has 11 rows");

// The row whose symbol is exactly the text, by a scan of every row; -1 for none, an
// empty or absent symbol.
int FindUnitSymbol(const char* symbol);
// The row of the kilo-unit table whose symbol is exactly the text; -1 for none.
int FindKiloUnitSymbol(const char* symbol);
// The first row whose singular, plural or fourth field is exactly the text; -1 for
// none.
int FindUnitName(const char* name);

// Class 2: the amount before a unit, with its grouping, decimal comma and range dash.
inline constexpr const char* MeasureAmountPatternList[] = {"##NUM##", ",", " ", ".", "-"};
// Class 14: the scale abbreviations after an amount.
inline constexpr const char* ScaleAbbreviationPatternList[] = {"bi", "mi", "tri"};
// Class 13: a unit symbol. A "/" or an exponent is taken only after other unit
// characters, so "m2", "m\xB2" and "km/h" match whole. A degree sign with a blank
// before the scale letter is matched whole; without the blank the sign and the
// letter run make the symbol ("\xB0" "F").
inline constexpr const char* UnitPatternList[] = {
    "##ALPHA##", "/",         "%",         "'",         "2",      "3",      "\xB0 C", "\xBA C", "\xB0 F", "\xBA F",
    "\xB0" "C", "\xBA" "C", "\xB0 R",   "\xBA R",   "\x92\x92", "\x92", "\xB0",   "\xB2",   "\xB3",   "\xB5",
    "\xBA"};
static_assert(sizeof(UnitPatternList) / sizeof(UnitPatternList[0]) == 21, "the unit list has 21 patterns");
// Class 13: a kilo- or metre unit written with dots or in capitals.
inline constexpr const char* KiloUnitPatternList[] = {"/", ".", "##ALPHA##"};
// Class 13: what may follow a unit symbol directly.
inline constexpr const char* UnitSuffixPatternList[] = {"##ALPHA##", "##HIGHAL##", "'",    "-",
                                                        "\x60",      "\x91",       "\x92", "\xB4"};
// Class 10: a run of letters with inner hyphens; the money and measure readers match
// currency codes and written scale words with it.
inline constexpr const char* LetterWordPatternList[] = {"##ALPHA##", "-"};
