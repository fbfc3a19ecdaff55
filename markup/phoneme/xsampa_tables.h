// The X-SAMPA symbol tables, by symbol length and class, and the symbol rewrites of
// foreign x-ntsampa text. Only rows that some dialect can use are stored: a symbol
// no dialect converts finds no row, which is the same answer an unusable row gives.
// Every table is sorted by unsigned byte value.
#pragma once
#include <cstdint>

#include "analysis/phone_inventory.h"

// Which dialects may use a row.
enum : uint8_t {
    // The values are separate bits, so a row joins its dialects with | and a reader can test for
    // one with &. "dZ" carries 1 | 2 | 4 = 7; "a~" carries 1 | 4 = 5 and is therefore no symbol of
    // x-ntsampa, native or foreign. Another dialect would need the next free bit, 16, and that bit
    // on each row it may use.
    kXsampaMaskSampa = 1,     // x-sampa
    // Foreign text is served by two bits, 2 | 8 = 10. A row with this bit needs no
    // kXsampaMaskForeign beside it, and no row sets both. "r" has this bit alone, so native and
    // foreign x-ntsampa can use it while x-sampa and x-tasampa cannot.
    kXsampaMaskNtSampa = 2,   // x-ntsampa (also usable for foreign text)
    // Stands alone on just two rows, "j~" and "w~", and both are kind 2. On its other rows it is
    // joined with further bits, as on "4" (1 | 4) or "h" (4 | 8).
    kXsampaMaskTaSampa = 4,   // x-tasampa
    // The rows of three, four and five bytes all have this bit alone, so the other dialects and
    // native x-ntsampa can only match symbols of one or two bytes. The bit may also stand beside
    // another dialect's: "T" has 1 | 8 = 9, which gives it to x-sampa and to foreign text but not
    // to native x-ntsampa.
    kXsampaMaskForeign = 8,   // x-ntsampa of another language only
};

// kind 1: the row writes code; kind 2: the row's symbol has a rule of
// XsampaPhoneToCode.
struct XsampaSymbolRow {
    // The search key. Backslashes are doubled in the source only: "ts\\_h" is the five bytes t, s,
    // \, _ and h. A key must have exactly its table's length and stand in byte order, where digits
    // come before capitals, then \, ^, _ and `, then small letters, then { and }. So "@U" comes
    // before "@\\", and that before "@`" and "@r".
    const char* symbol;
    // One shared bit makes the row usable, and a mask of 0 would hide it from every dialect. A
    // symbol stands once in its table, so all dialects in the mask get the same kind and code; a
    // dialect that needs a different result for the same symbol cannot be served by the mask
    // alone.
    uint8_t mask;
    // Tells whether code may be taken as it stands. Close neighbours can differ: "tS_j" is kind 1
    // and gives kPhoneCH directly, while "ttS_j" is kind 2 and has no result in the table. A new
    // kind 2 row therefore also needs its rule in XsampaPhoneToCode.
    uint8_t kind;
    // The result for kind 1. Kind 2 rows hold 0 here as a filler, which must not be written as a
    // phone. Several symbols can share a code: "t`", "t_h", "t_j" and "rt" all give kPhoneT, so a
    // code cannot be turned back into its symbol. In the vowel tables the kind 1 codes are all
    // constants ending in 0; in the consonant tables none is.
    PhoneCode code;
};

// 8 rows
inline constexpr XsampaSymbolRow Xsampa5[] = {
    {"DD_?\\", kXsampaMaskForeign, 1, kPhoneD},
    {"dd_?\\", kXsampaMaskForeign, 1, kPhoneD},
    {"r_0_r", kXsampaMaskForeign, 1, kPhoneR},
    {"ss_?\\", kXsampaMaskForeign, 1, kPhoneS},
    {"ts\\_h", kXsampaMaskForeign, 1, kPhoneCH},
    {"ttS_j", kXsampaMaskForeign, 2, 0},
    {"tt_?\\", kXsampaMaskForeign, 1, kPhoneT},
    {"tts_j", kXsampaMaskForeign, 2, 0},
};
// 34 rows
inline constexpr XsampaSymbolRow Xsampa4[] = {
    {"DD_?", kXsampaMaskForeign, 1, kPhoneD},
    {"D_?\\", kXsampaMaskForeign, 1, kPhoneD},
    {"J\\J\\", kXsampaMaskForeign, 2, 0},
    {"SS_j", kXsampaMaskForeign, 2, 0},
    {"ZZ_j", kXsampaMaskForeign, 2, 0},
    {"bb_j", kXsampaMaskForeign, 2, 0},
    {"dZ_j", kXsampaMaskForeign, 1, kPhoneZH},
    {"d_?\\", kXsampaMaskForeign, 1, kPhoneD},
    {"dd_?", kXsampaMaskForeign, 1, kPhoneD},
    {"dd_j", kXsampaMaskForeign, 2, 0},
    {"dz_j", kXsampaMaskForeign, 1, kPhoneZ},
    {"ff_j", kXsampaMaskForeign, 2, 0},
    {"gg_j", kXsampaMaskForeign, 2, 0},
    {"kk_j", kXsampaMaskForeign, 2, 0},
    {"ll_j", kXsampaMaskForeign, 2, 0},
    {"mm_j", kXsampaMaskForeign, 2, 0},
    {"nn_j", kXsampaMaskForeign, 2, 0},
    {"pp_j", kXsampaMaskForeign, 2, 0},
    {"rr_j", kXsampaMaskForeign, 2, 0},
    {"rt_h", kXsampaMaskForeign, 1, kPhoneT},
    {"s_?\\", kXsampaMaskForeign, 1, kPhoneS},
    {"ss_?", kXsampaMaskForeign, 1, kPhoneS},
    {"ss_j", kXsampaMaskForeign, 2, 0},
    {"tS_j", kXsampaMaskForeign, 1, kPhoneCH},
    {"t_?\\", kXsampaMaskForeign, 1, kPhoneT},
    {"t`_h", kXsampaMaskForeign, 1, kPhoneT},
    {"ts_j", kXsampaMaskForeign, 2, 0},
    {"tt_?", kXsampaMaskForeign, 1, kPhoneT},
    {"tt_j", kXsampaMaskForeign, 2, 0},
    {"tts\\", kXsampaMaskForeign, 2, 0},
    {"vv_j", kXsampaMaskForeign, 2, 0},
    {"xx_j", kXsampaMaskForeign, 2, 0},
    {"z_?\\", kXsampaMaskForeign, 1, kPhoneZ},
    {"zz_j", kXsampaMaskForeign, 2, 0},
};
// 41 rows
inline constexpr XsampaSymbolRow Xsampa3Consonants[] = {
    {"D_?", kXsampaMaskForeign, 1, kPhoneD},
    {"S_j", kXsampaMaskForeign, 1, kPhoneSH},
    {"Z_j", kXsampaMaskForeign, 1, kPhoneJH},
    {"b_j", kXsampaMaskForeign, 1, kPhoneB},
    {"c_h", kXsampaMaskForeign, 1, kPhoneJH},
    {"d_?", kXsampaMaskForeign, 1, kPhoneD},
    {"d_j", kXsampaMaskForeign, 1, kPhoneD},
    {"ddZ", kXsampaMaskForeign, 2, 0},
    {"ddz", kXsampaMaskForeign, 2, 0},
    {"dz\\", kXsampaMaskForeign, 1, kPhoneZ},
    {"dz`", kXsampaMaskForeign, 1, kPhoneZ},
    {"f_j", kXsampaMaskForeign, 1, kPhoneF},
    {"g_j", kXsampaMaskForeign, 1, kPhoneG},
    {"h_j", kXsampaMaskForeign, 1, kPhoneHH},
    {"k_h", kXsampaMaskForeign, 1, kPhoneK},
    {"k_j", kXsampaMaskForeign, 1, kPhoneK},
    {"l:=", kXsampaMaskForeign, 1, kPhoneL},
    {"l_j", kXsampaMaskForeign, 1, kPhoneL},
    {"m_j", kXsampaMaskForeign, 1, kPhoneM},
    {"n_j", kXsampaMaskForeign, 1, kPhoneN},
    {"p_h", kXsampaMaskForeign, 1, kPhoneP},
    {"p_j", kXsampaMaskForeign, 1, kPhoneP},
    {"r:=", kXsampaMaskForeign, 1, kPhoneR},
    {"r\\`", kXsampaMaskForeign, 1, kPhoneR},
    {"r_j", kXsampaMaskForeign, 1, kPhoneR},
    {"r_r", kXsampaMaskForeign, 1, kPhoneR},
    {"rl=", kXsampaMaskForeign, 1, kPhoneL},
    {"rn=", kXsampaMaskForeign, 1, kPhoneN},
    {"s_?", kXsampaMaskForeign, 1, kPhoneS},
    {"s_j", kXsampaMaskForeign, 1, kPhoneS},
    {"t_?", kXsampaMaskForeign, 1, kPhoneT},
    {"t_h", kXsampaMaskForeign, 1, kPhoneT},
    {"t_j", kXsampaMaskForeign, 1, kPhoneT},
    {"t_v", kXsampaMaskForeign, 1, kPhoneT},
    {"ts\\", kXsampaMaskForeign, 1, kPhoneCH},
    {"ts`", kXsampaMaskForeign, 1, kPhoneCH},
    {"ttS", kXsampaMaskForeign, 2, 0},
    {"tts", kXsampaMaskForeign, 2, 0},
    {"v_j", kXsampaMaskForeign, 1, kPhoneV},
    {"x_j", kXsampaMaskForeign, 1, kPhoneHH},
    {"z_j", kXsampaMaskForeign, 1, kPhoneZ},
};
// 11 rows
inline constexpr XsampaSymbolRow Xsampa3Vowels[] = {
    {"3_^", kXsampaMaskForeign, 1, kPhoneAX0},
    {"9~:", kXsampaMaskForeign, 1, kPhoneAN0},
    {"M:a", kXsampaMaskForeign, 2, 0},
    {"a~:", kXsampaMaskForeign, 1, kPhoneAN0},
    {"e_^", kXsampaMaskForeign, 1, kPhoneE0},
    {"e~:", kXsampaMaskForeign, 1, kPhoneEN0},
    {"i:a", kXsampaMaskForeign, 2, 0},
    {"o_^", kXsampaMaskForeign, 1, kPhoneO0},
    {"o~:", kXsampaMaskForeign, 1, kPhoneON0},
    {"u:a", kXsampaMaskForeign, 2, 0},
    {"u_^", kXsampaMaskForeign, 1, kPhoneU0},
};
// 42 rows
inline constexpr XsampaSymbolRow Xsampa2Consonants[] = {
    {"=l", kXsampaMaskForeign, 2, 0},
    {"=m", kXsampaMaskForeign, 2, 0},
    {"=n", kXsampaMaskForeign, 2, 0},
    {"?\\", kXsampaMaskForeign, 2, 0},
    {"P\\", kXsampaMaskForeign, 1, kPhoneV},
    {"R\\", kXsampaMaskForeign, 1, kPhoneR},
    {"X\\", kXsampaMaskForeign, 1, kPhoneHH},
    {"ch", kXsampaMaskForeign, 1, kPhoneJH},
    {"dZ", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneJH},
    {"d`", kXsampaMaskForeign, 1, kPhoneD},
    {"dz", kXsampaMaskForeign, 1, kPhoneJH},
    {"h\\", kXsampaMaskForeign, 1, kPhoneHH},
    {"j~", kXsampaMaskTaSampa, 2, 0},
    {"kh", kXsampaMaskForeign, 1, kPhoneK},
    {"l=", kXsampaMaskForeign, 2, 0},
    {"l`", kXsampaMaskForeign, 1, kPhoneL},
    {"m=", kXsampaMaskForeign, 2, 0},
    {"n=", kXsampaMaskForeign, 2, 0},
    {"n`", kXsampaMaskForeign, 1, kPhoneN},
    {"nj", kXsampaMaskForeign, 1, kPhoneNY},
    {"pf", kXsampaMaskForeign, 1, kPhoneP},
    {"ph", kXsampaMaskForeign, 1, kPhoneP},
    {"r\\", kXsampaMaskForeign, 1, kPhoneR},
    {"r`", kXsampaMaskForeign, 1, kPhoneHH},
    {"rd", kXsampaMaskForeign, 1, kPhoneD},
    {"rl", kXsampaMaskForeign, 1, kPhoneL},
    {"rn", kXsampaMaskForeign, 1, kPhoneN},
    {"rr", kXsampaMaskForeign, 2, 0},
    {"rs", kXsampaMaskForeign, 1, kPhoneSH},
    {"rt", kXsampaMaskForeign, 1, kPhoneT},
    {"s\\", kXsampaMaskForeign, 1, kPhoneSH},
    {"s`", kXsampaMaskForeign, 1, kPhoneSH},
    {"tS", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneCH},
    {"t`", kXsampaMaskForeign, 1, kPhoneT},
    {"th", kXsampaMaskForeign, 1, kPhoneT},
    {"tj", kXsampaMaskForeign, 1, kPhoneT},
    {"ts", kXsampaMaskForeign, 1, kPhoneCH},
    {"v\\", kXsampaMaskForeign, 1, kPhoneV},
    {"w~", kXsampaMaskTaSampa, 2, 0},
    {"x\\", kXsampaMaskForeign, 1, kPhoneHH},
    {"z\\", kXsampaMaskForeign, 1, kPhoneJH},
    {"z`", kXsampaMaskForeign, 1, kPhoneJH},
};
// 80 rows
inline constexpr XsampaSymbolRow Xsampa2Vowels[] = {
    {"$=", kXsampaMaskForeign, 2, 0},
    {"2:", kXsampaMaskForeign, 1, kPhoneU0},
    {"2Y", kXsampaMaskForeign, 2, 0},
    {"2i", kXsampaMaskForeign, 2, 0},
    {"2y", kXsampaMaskForeign, 2, 0},
    {"3:", kXsampaMaskForeign, 2, 0},
    {"3`", kXsampaMaskForeign, 2, 0},
    {"6~", kXsampaMaskNtSampa, 1, kPhoneAN0},
    {"7:", kXsampaMaskForeign, 1, kPhoneAH0},
    {"9:", kXsampaMaskForeign, 1, kPhoneAH0},
    {"9y", kXsampaMaskForeign, 2, 0},
    {"9~", kXsampaMaskForeign, 1, kPhoneAN0},
    {"@:", kXsampaMaskForeign, 1, kPhoneAH0},
    {"@U", kXsampaMaskForeign, 2, 0},
    {"@\\", kXsampaMaskForeign, 1, kPhoneAH0},
    {"@`", kXsampaMaskForeign, 2, 0},
    {"@r", kXsampaMaskForeign, 2, 0},
    {"A:", kXsampaMaskForeign, 1, kPhoneA0},
    {"AI", kXsampaMaskForeign, 2, 0},
    {"Ai", kXsampaMaskForeign, 2, 0},
    {"Au", kXsampaMaskForeign, 2, 0},
    {"A}", kXsampaMaskForeign, 2, 0},
    {"A~", kXsampaMaskForeign, 1, kPhoneAN0},
    {"E:", kXsampaMaskForeign, 1, kPhoneEH0},
    {"EU", kXsampaMaskForeign, 2, 0},
    {"Ei", kXsampaMaskForeign, 2, 0},
    {"E~", kXsampaMaskForeign, 1, kPhoneEN0},
    {"I:", kXsampaMaskForeign, 2, 0},
    {"I@", kXsampaMaskForeign, 2, 0},
    {"M:", kXsampaMaskForeign, 2, 0},
    {"Ma", kXsampaMaskForeign, 2, 0},
    {"O:", kXsampaMaskForeign, 1, kPhoneOH0},
    {"OI", kXsampaMaskForeign, 2, 0},
    {"OY", kXsampaMaskForeign, 2, 0},
    {"Oi", kXsampaMaskForeign, 2, 0},
    {"Ou", kXsampaMaskForeign, 2, 0},
    {"O~", kXsampaMaskForeign, 1, kPhoneON0},
    {"Q\\", kXsampaMaskForeign, 1, kPhoneOH0},
    {"U@", kXsampaMaskForeign, 2, 0},
    {"Y~", kXsampaMaskForeign, 1, kPhoneIN0},
    {"a:", kXsampaMaskForeign, 1, kPhoneA0},
    {"aI", kXsampaMaskForeign, 2, 0},
    {"aU", kXsampaMaskForeign, 2, 0},
    {"ai", kXsampaMaskForeign, 2, 0},
    {"au", kXsampaMaskForeign, 2, 0},
    {"a~", kXsampaMaskSampa | kXsampaMaskTaSampa, 1, kPhoneAN0},
    {"e:", kXsampaMaskForeign, 1, kPhoneE0},
    {"e@", kXsampaMaskForeign, 2, 0},
    {"eI", kXsampaMaskForeign, 2, 0},
    {"eU", kXsampaMaskForeign, 2, 0},
    {"e^", kXsampaMaskForeign, 2, 0},
    {"ei", kXsampaMaskForeign, 2, 0},
    {"eu", kXsampaMaskForeign, 2, 0},
    {"e~", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneEN0},
    {"i:", kXsampaMaskForeign, 1, kPhoneI0},
    {"ia", kXsampaMaskForeign, 2, 0},
    {"ie", kXsampaMaskForeign, 2, 0},
    {"iu", kXsampaMaskForeign, 2, 0},
    {"iy", kXsampaMaskForeign, 2, 0},
    {"i~", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneIN0},
    {"o:", kXsampaMaskForeign, 1, kPhoneO0},
    {"oU", kXsampaMaskForeign, 2, 0},
    {"o^", kXsampaMaskForeign, 2, 0},
    {"oi", kXsampaMaskForeign, 2, 0},
    {"o~", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneON0},
    {"u:", kXsampaMaskForeign, 1, kPhoneU0},
    {"uO", kXsampaMaskForeign, 2, 0},
    {"ua", kXsampaMaskForeign, 2, 0},
    {"ui", kXsampaMaskForeign, 2, 0},
    {"uo", kXsampaMaskForeign, 2, 0},
    {"u~", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneUN0},
    {"y2", kXsampaMaskForeign, 2, 0},
    {"y:", kXsampaMaskForeign, 1, kPhoneI0},
    {"yi", kXsampaMaskForeign, 2, 0},
    {"{:", kXsampaMaskForeign, 1, kPhoneEH0},
    {"{I", kXsampaMaskForeign, 2, 0},
    {"{i", kXsampaMaskForeign, 2, 0},
    {"{y", kXsampaMaskForeign, 2, 0},
    {"{}", kXsampaMaskForeign, 1, kPhoneAX0},
    {"}:", kXsampaMaskForeign, 1, kPhoneU0},
};
// 37 rows
inline constexpr XsampaSymbolRow Xsampa1Consonants[] = {
    {"4", kXsampaMaskSampa | kXsampaMaskTaSampa, 1, kPhoneR},
    {"5", kXsampaMaskForeign, 1, kPhoneL},
    {"B", kXsampaMaskForeign, 1, kPhoneV},
    {"C", kXsampaMaskForeign, 2, 0},
    {"D", kXsampaMaskForeign, 1, kPhoneD},
    {"F", kXsampaMaskForeign, 1, kPhoneM},
    {"G", kXsampaMaskForeign, 1, kPhoneG},
    {"H", kXsampaMaskForeign, 1, kPhoneW},
    {"J", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneNY},
    {"L", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneLY},
    {"N", kXsampaMaskForeign, 1, kPhoneM},
    {"P", kXsampaMaskForeign, 1, kPhoneV},
    {"R", kXsampaMaskNtSampa, 2, 0},
    {"S", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneSH},
    {"T", kXsampaMaskSampa | kXsampaMaskForeign, 1, kPhoneTH},
    {"W", kXsampaMaskNtSampa, 2, 0},
    {"X", kXsampaMaskForeign, 1, kPhoneHH},
    {"Z", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneZH},
    {"b", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneB},
    {"c", kXsampaMaskForeign, 1, kPhoneJH},
    {"d", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneD},
    {"f", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneF},
    {"g", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneG},
    {"h", kXsampaMaskTaSampa | kXsampaMaskForeign, 1, kPhoneHH},
    {"j", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneJ},
    {"k", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneK},
    {"l", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneL},
    {"m", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneM},
    {"n", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneN},
    {"p", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneP},
    {"r", kXsampaMaskNtSampa, 1, kPhoneR},
    {"s", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneS},
    {"t", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneT},
    {"v", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneV},
    {"w", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneW},
    {"x", kXsampaMaskSampa | kXsampaMaskForeign, 1, kPhoneHH},
    {"z", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneZ},
};
// 26 rows
inline constexpr XsampaSymbolRow Xsampa1Vowels[] = {
    {"$", kXsampaMaskForeign, 1, kPhoneI0},
    {"1", kXsampaMaskForeign, 1, kPhoneI0},
    {"2", kXsampaMaskForeign, 1, kPhoneAH0},
    {"3", kXsampaMaskForeign, 2, 0},
    {"6", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneAH0},
    {"7", kXsampaMaskForeign, 1, kPhoneO0},
    {"8", kXsampaMaskForeign, 1, kPhoneAH0},
    {"9", kXsampaMaskForeign, 1, kPhoneAH0},
    {"@", kXsampaMaskSampa | kXsampaMaskForeign, 2, 0},
    {"A", kXsampaMaskForeign, 1, kPhoneA0},
    {"E", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneEH0},
    {"I", kXsampaMaskSampa | kXsampaMaskNtSampa, 2, 0},
    {"M", kXsampaMaskForeign, 1, kPhoneU0},
    {"O", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneOH0},
    {"Q", kXsampaMaskForeign, 1, kPhoneA0},
    {"U", kXsampaMaskSampa | kXsampaMaskNtSampa, 2, 0},
    {"V", kXsampaMaskForeign, 1, kPhoneAH0},
    {"Y", kXsampaMaskForeign, 1, kPhoneI0},
    {"a", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneA0},
    {"e", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneE0},
    {"i", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneI0},
    {"o", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneO0},
    {"u", kXsampaMaskSampa | kXsampaMaskNtSampa | kXsampaMaskTaSampa, 1, kPhoneU0},
    {"y", kXsampaMaskForeign, 1, kPhoneI0},
    {"{", kXsampaMaskForeign, 1, kPhoneEH0},
    {"}", kXsampaMaskForeign, 1, kPhoneU0},
};

// One step of the search: a run of sorted rows with what is needed to compare against it. The
// entry for Xsampa2Vowels is its first row, 80, 2 and true, meaning 80 rows, two bytes per key,
// vowels.
struct XsampaSymbolTable {
    // Points at the first row of one of the constant arrays above. They live as long as the
    // program, so nothing here is owned or freed. The byte order is the unsigned one: with signed
    // characters an input byte of 0x80 or more would compare below the rows instead of above them.
    const XsampaSymbolRow* rows;
    // The only bound on rows. The pointer has lost the array's size, and no table ends with a
    // sentinel row.
    int count;
    // Lets a search compare a fixed number of input bytes. The long lengths have to be tried first
    // because short symbols are beginnings of longer ones: foreign "tS_j" is a row of four bytes,
    // but its first two bytes are the row "tS" and its first byte is the row "t". A shorter match
    // taken first would leave "_j" or "S_j" behind.
    int length;   // every symbol of the table has this many bytes
    // Set for the table as a whole, so the table a symbol is put in decides its class. "=l" and
    // "l=" stand among the consonants and get false; "M:a" is in a vowel table but is kind 2, so
    // it is not one of the plain rows. No symbol stands in both tables of a length, so the
    // consonants-first order does not change which row is found; adding a symbol to both would.
    bool vowels;  // a vowel table: its plain rows take a pending primary mark
};

// Takes the array by reference so that the compiler deduces N from its type. A bare pointer does
// not bind here, which turns a lost array size into a compile error instead of a wrong count. The
// parameter has no name because only its type matters.
template <int N>
constexpr int RowCount(const XsampaSymbolRow (&)[N]) {
    // Being a constant expression, the count can fill the entries below and also be tested by
    // static_assert. It follows the initializer, so a table entry needs no edit when a row is
    // added.
    return N;
}

// In search order: longer symbols first, and at each length the consonants first.
inline constexpr XsampaSymbolTable XsampaSymbolTables[] = {
    {Xsampa5, RowCount(Xsampa5), 5, false},
    {Xsampa4, RowCount(Xsampa4), 4, false},
    {Xsampa3Consonants, RowCount(Xsampa3Consonants), 3, false},
    {Xsampa3Vowels, RowCount(Xsampa3Vowels), 3, true},
    {Xsampa2Consonants, RowCount(Xsampa2Consonants), 2, false},
    {Xsampa2Vowels, RowCount(Xsampa2Vowels), 2, true},
    {Xsampa1Consonants, RowCount(Xsampa1Consonants), 1, false},
    {Xsampa1Vowels, RowCount(Xsampa1Vowels), 1, true},
};
// One table each for five and four bytes, and a consonant and a vowel table each for three, two
// and one: 1 + 1 + 2 + 2 + 2 = 8.
constexpr int kXsampaTableCount = 8;
// The array takes its size from its initializer, so this is what ties the constant to it. A table
// added or removed without changing the constant stops the build.
static_assert(sizeof(XsampaSymbolTables) / sizeof(XsampaSymbolTables[0]) == kXsampaTableCount, "8 tables");
// Pins the counts, so a row lost or added by accident stops the build; a deliberate change has to
// be made here and in the "rows" remark above the table as well. Only the number of rows is
// tested. Two swapped rows, a key of the wrong length or a wrong mask still compile, so those have
// to be checked by hand.
static_assert(RowCount(Xsampa5) == 8 && RowCount(Xsampa4) == 34 && RowCount(Xsampa3Consonants) == 41 &&
                  RowCount(Xsampa3Vowels) == 11 && RowCount(Xsampa2Vowels) == 80 && RowCount(Xsampa1Vowels) == 26,
              "the X-SAMPA tables hold every symbol of their size and class");
// The consonant tables of two and one bytes also know symbols that no dialect
// converts; those are not stored.
static_assert(RowCount(Xsampa2Consonants) == 42 && RowCount(Xsampa1Consonants) == 37,
              "the usable two- and one-byte consonant symbols");

// A key of foreign text, what the table search reads in its place, and the language
// (ISO 639-2) whose text is rewritten so.
struct XsampaRewriteRow {
    // Keys are two to four bytes long and mixed in one table, unlike the symbol tables with their
    // single length. Each key stands once, so it belongs to one language. The apostrophe sorts
    // before letters and _, which puts "d'" before "d_Z'" and that before "dz'".
    const char* key;
    // Can be longer or shorter than its key: "b'" becomes the three bytes "b_j", "d_Z'" shrinks
    // from four bytes to "dZ". The length of one can therefore not stand in for the length of the
    // other. The replacement is still only a symbol to look up: "n'" becomes "J", whose row has
    // the x-ntsampa bit and gives kPhoneNY.
    const char* replacement;
    // Three small letters. Czech and Slovak use the terminology codes "ces" and "slk", not the
    // bibliographic "cze" and "slo", so a language given in the other form would not equal these.
    const char* language;
};

// These spellings have no rows of their own, and a search of the unchanged text would settle for a
// shorter symbol. Polish "s'" would match "s" and give kPhoneS; rewritten to "s\\" it gives
// kPhoneSH. Czech "t_S" would match only "t"; as "tS" it gives kPhoneCH. The rewrite therefore has
// to come before the table search.
inline constexpr XsampaRewriteRow XsampaForeignRewrites[] = {
    {"a_u", "aU", "ces"},
    {"b'", "b_j", "pol"},
    {"d'", "d_j", "pol"},
    {"d_Z'", "dZ", "ces"},
    {"d_z'", "dz", "ces"},
    {"dz'", "dz", "pol"},
    {"e:u", "eU", "swe"},
    {"e_u", "EU", "ces"},
    {"f'", "f_j", "pol"},
    {"g'", "g_j", "pol"},
    {"iE", "ie", "slk"},
    {"k'", "k_j", "pol"},
    {"l'", "l_j", "pol"},
    {"m'", "m_j", "pol"},
    {"n'", "J", "pol"},
    {"o_u", "oU", "ces"},
    {"p'", "p_j", "pol"},
    {"r'", "r_j", "pol"},
    {"s'", "s\\", "pol"},
    {"ss'", "ss", "pol"},
    {"t'", "t_j", "pol"},
    {"t_S", "tS", "ces"},
    {"t_s", "ts", "ces"},
    {"ts'", "ts\\", "pol"},
    {"v'", "v_j", "pol"},
    {"x'", "x_j", "pol"},
    {"z'", "z\\", "pol"},
    {"zz'", "zz", "pol"},
};
// 19 rows for "pol", 7 for "ces" and one each for "swe" and "slk".
constexpr int kXsampaRewriteCount = 28;
// RowCount accepts arrays of XsampaSymbolRow only, so the size is worked out by division here.
static_assert(sizeof(XsampaForeignRewrites) / sizeof(XsampaForeignRewrites[0]) == kXsampaRewriteCount,
              "28 foreign rewrites");
