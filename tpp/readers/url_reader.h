// Web addresses, host names, numeric addresses and e-mail addresses in running
// text, read piece by piece: a letter run as a word when it can be pronounced and
// letter by letter otherwise, digits one by one, and the separators by name.
#pragma once
#include <cstdint>
#include <iterator>

#include "analysis/spell_out.h"
#include "tpp/keyed_tables.h"

struct TPP;
struct TokenSpan;

// The bytes that end a piece of an address.
inline constexpr char UrlSeparators[] = ";/?:@=+&,-_.!~*#%";
static_assert(sizeof UrlSeparators - 1 == 17, "seventeen separator bytes");

// The name lists of the reader, compared without regard to case.
inline constexpr const char* UrlSchemes[] = {
    "file://",
    "ftp://",
    "gopher://",
    "http://",
    "https://",
    "mailto://",
    "news://",
    "nntp://",
    "prospero://",
    "telnet://",
    "wais://",
};
inline constexpr const char* UrlGenericDomains[] = {
    "arts",
    "com",
    "edu",
    "firm",
    "gov",
    "info",
    "int",
    "mil",
    "net",
    "nom",
    "org",
    "rec",
    "shop",
    "web",
};
// Sorted: the list is searched by halving.
inline constexpr const char* UrlCountryCodes[] = {
    "ac",
    "ad",
    "ae",
    "af",
    "ag",
    "ai",
    "al",
    "am",
    "an",
    "ao",
    "aq",
    "ar",
    "as",
    "at",
    "au",
    "aw",
    "az",
    "ba",
    "bb",
    "bd",
    "be",
    "bf",
    "bg",
    "bh",
    "bi",
    "bj",
    "bm",
    "bn",
    "bo",
    "br",
    "bs",
    "bt",
    "bv",
    "bw",
    "by",
    "bz",
    "ca",
    "cc",
    "cd",
    "cf",
    "cg",
    "ch",
    "ci",
    "ck",
    "cl",
    "cm",
    "cn",
    "co",
    "cr",
    "cs",
    "cu",
    "cv",
    "cx",
    "cy",
    "cz",
    "de",
    "dj",
    "dk",
    "dm",
    "do",
    "dz",
    "ec",
    "ee",
    "eg",
    "eh",
    "er",
    "es",
    "et",
    "eu",
    "fi",
    "fj",
    "fk",
    "fm",
    "fo",
    "fr",
    "fx",
    "ga",
    "gd",
    "ge",
    "gf",
    "gg",
    "gh",
    "gi",
    "gl",
    "gm",
    "gn",
    "gp",
    "gq",
    "gr",
    "gs",
    "gt",
    "gu",
    "gw",
    "gy",
    "hk",
    "hm",
    "hn",
    "hr",
    "ht",
    "hu",
    "id",
    "ie",
    "il",
    "im",
    "in",
    "io",
    "iq",
    "ir",
    "is",
    "it",
    "je",
    "jm",
    "jo",
    "jp",
    "ke",
    "kg",
    "kh",
    "ki",
    "km",
    "kn",
    "kp",
    "kr",
    "kw",
    "ky",
    "kz",
    "la",
    "lb",
    "lc",
    "li",
    "lk",
    "lr",
    "ls",
    "lt",
    "lu",
    "lv",
    "ly",
    "ma",
    "mc",
    "md",
    "mg",
    "mh",
    "mk",
    "ml",
    "mm",
    "mn",
    "mo",
    "mp",
    "mq",
    "mr",
    "ms",
    "mt",
    "mu",
    "mv",
    "mw",
    "mx",
    "my",
    "mz",
    "na",
    "nc",
    "ne",
    "nf",
    "ng",
    "ni",
    "nl",
    "no",
    "np",
    "nr",
    "nt",
    "nu",
    "nz",
    "om",
    "pa",
    "pe",
    "pf",
    "pg",
    "ph",
    "pk",
    "pl",
    "pm",
    "pn",
    "pr",
    "pt",
    "pw",
    "py",
    "qa",
    "re",
    "ro",
    "ru",
    "rw",
    "sa",
    "sb",
    "sc",
    "sd",
    "se",
    "sg",
    "sh",
    "si",
    "sj",
    "sk",
    "sl",
    "sm",
    "sn",
    "so",
    "sr",
    "st",
    "su",
    "sv",
    "sy",
    "sz",
    "tc",
    "td",
    "tf",
    "tg",
    "th",
    "tj",
    "tk",
    "tm",
    "tn",
    "to",
    "tp",
    "tr",
    "tt",
    "tv",
    "tw",
    "tz",
    "ua",
    "ug",
    "uk",
    "um",
    "us",
    "uy",
    "uz",
    "va",
    "vc",
    "ve",
    "vg",
    "vi",
    "vn",
    "vu",
    "wf",
    "ws",
    "ye",
    "yt",
    "yu",
    "za",
    "zm",
    "zr",
    "zw",
};
static_assert(std::size(UrlSchemes) == 11, "eleven schemes");
static_assert(std::size(UrlGenericDomains) == 14, "fourteen generic domains");
static_assert(std::size(UrlCountryCodes) == 248, "248 country codes");

struct UrlNameList {
    const char* const* names;
    int count;
};
constexpr int kUrlSchemeList = 0;
constexpr int kUrlGenericDomainList = 1;
constexpr int kUrlCountryCodeList = 2;
inline constexpr UrlNameList UrlNameLists[] = {
    {UrlSchemes, static_cast<int>(std::size(UrlSchemes))},
    {UrlGenericDomains, static_cast<int>(std::size(UrlGenericDomains))},
    {UrlCountryCodes, static_cast<int>(std::size(UrlCountryCodes))},
};
static_assert(std::size(UrlNameLists) == 3, "schemes, generic domains, country codes");

// The spoken word of a separator, keyed by the separator byte. The separators
// ; = + , ! * # % have no word and are not spoken.
inline constexpr KeyRow120 UrlSeparatorWords[] = {
    {"&", "e"},
    {"-", "tra\xE7o"},
    {".", "ponto"},
    {"/", "barra"},
    {":", "dois pontos"},
    {"?", "ponto de interroga\xE7\xE3o"},
    {"@", "arroba"},
    {"_", "underscore"},
    {"~", "til"},
};
static_assert(std::size(UrlSeparatorWords) == 9, "nine spoken separators");

// The consonant clusters that may begin and end a word are the ones the word
// analysis spells by (analysis/spell_out.h): one table serves both stages.
inline constexpr const auto& OnsetClusterList = kSpellOnsets;
inline constexpr const auto& CodaClusterList = kSpellCodas;
static_assert(std::size(OnsetClusterList) == 134, "134 onset clusters");
static_assert(std::size(CodaClusterList) == 88, "88 coda clusters");

// The pieces the reader examines before it decides whether a text is an address.
constexpr int kUrlPieceRoom = 5;
// A piece holds at most this many bytes.
constexpr int kUrlPieceMax = 2899;

// The URL and e-mail recogniser of the chain. urlMode is in and out: while it is 1
// only a text beginning with "/" is read (the path of the address just read); the
// reader sets it to 1 when it recognises an address and to 0 when, in URL mode, the
// text does not go on with "/". The bytes consumed, 0 when the token list is full,
// -1 when the text at the position is no address.
int32_t ReadUrlEmail(TPP* tpp, TokenSpan* span, const char* text, int32_t offset, int32_t* urlMode);

// Speaks one piece (letters and digits) followed by its separator's word. Every
// token gets the span's start and the end start + length; letter runs are class 11
// words, or class 23 (spelled) when they cannot be pronounced or, with the domain
// flag, are a country code; digits are read one by one. 1, or 0 when the token
// list became full.
int ExpandUrlPart(TPP* tpp, const TokenSpan* span, int32_t length, const char* piece, char separator, int domain);

// Cuts the piece at the start of text: the bytes up to the first separator or the
// end of the text, at most kUrlPieceMax, into piece (room for kUrlPieceMax + 1
// bytes); *separator gets the byte that ended it (NUL at the end of the text or
// when the piece filled its room), *allDigits 1 when the piece holds nothing but
// digits (an empty piece included). The bytes used: the piece and its separator.
int SplitUrlPart(const char* text, char* piece, char* separator, int* allDigits);

// 1 when a letter run can be read as a word: a short run, a run that starts with
// a vowel or one consonant and a vowel and ends in a vowel (or a vowel and one
// more letter, or a vowel and a known final cluster), or a run that starts with a
// known initial cluster followed by a vowel. Else 0.
int NormIsPronounceable(const char* run);
