// Targets of unit selection and the phone classes their candidates come from. Every
// phone of the phrase with a predicted duration becomes one whole-phone target or two
// half-phone targets; each target's position collects classes by exact class key
// (whole phones) or by a half-phone key search that is relaxed step by step, over the
// phone's own context and over contexts whose boundary levels are replaced by
// related ones.
#pragma once
#include <cstdint>

struct TIB_fixed;
struct TIB_variable;

// Limits of one class ranking.
constexpr int kPositionRankedClasses = 30;
constexpr int kBackoffRankedClasses = 10;
constexpr int kRankedUnitLimit = 10000;
// A whole-phone position needs more than this many units to be accepted.
constexpr int kWholePhoneMinUnits = 9;

// Unit-class codes of a word.
constexpr uint8_t kWordClassExpressive = 12;
constexpr uint8_t kWordClassNumberSplit = 8;

// Alternatives of a boundary level, in the order they are tried; the level itself first.
struct LevelAlternatives {
    uint8_t count;
    uint8_t levels[4];
};
// Indexed by left boundary bit x 5 + left boundary level.
inline constexpr LevelAlternatives kLeftAlternatives[10] = {
    {2, {0, 1}}, {2, {1, 0}}, {2, {2, 3}}, {4, {3, 4, 2, 1}}, {4, {4, 3, 2, 1}},
    {1, {0}},    {2, {1, 0}}, {2, {2, 3}}, {2, {3, 4}},       {2, {4, 3}},
};
// Indexed by right boundary level, for both values of the right boundary bit.
inline constexpr LevelAlternatives kRightAlternatives[8] = {
    {1, {0}}, {2, {1, 0}}, {2, {2, 3}}, {3, {3, 4, 5}}, {3, {4, 3, 5}}, {1, {5}}, {1, {6}}, {2, {7, 5}},
};
// Phone code standing for a boundary level in an alternative context (0: none).
inline constexpr uint8_t kLevelPhone[8] = {0, 0, 0, 75 /* 'K' */, 71 /* 'G' */, 70 /* 'F' */, 0, 0};
// Rank weights of a differing class-key byte and half-phone key byte.
inline constexpr int32_t kClassKeyWeights[5] = {40, 1, 40, 10, 1000};
inline constexpr int32_t kHalfPhoneKeyWeights[11] = {50000, 20000, 10000, 5000, 500, 2000, 1000, 200, 100, 50, 20};

// Targets and classes of the channel's current phrase; the number of targets (0 when
// none), also stored as the selection's target count. Phones beyond the 1000 targets
// of the work area get none.
int Build_Unit_Targets(TIB_variable* channel, TIB_fixed* speaker);

// Whole-phone search for target t: 1 when accepted, 0 to fall back to half phones.
int Find_Phone_Candidates(int target, TIB_variable* channel, TIB_fixed* speaker);
// Half-phone targets t and t + 1 for the phone of target t. Returns 2.
int Find_HalfPhone_Candidates(int target, TIB_variable* channel, TIB_fixed* speaker);
// Class search over the context and its boundary alternatives; mode 1 is the
// phone's own search (it sets the must-keep list and may fail), mode 2 an added one.
// 1, or 0 when a mode-1 search found nothing on the context's side of each level.
int Find_Unit_Candidates(const uint8_t* context, int target, TIB_variable* channel, TIB_fixed* speaker, int mode);
// Adds the classes of one context to the class work list; the number added.
int Collect_Unit_Candidates(const uint8_t* context, int target, TIB_variable* channel, TIB_fixed* speaker,
                            int mode);
// Half-phone key search relaxed from 11 key bytes downwards (to 0 in mode 1, to 5
// otherwise), ranked to at most 10 classes in out. The number written.
int Backoff_HalfPhone_Search(const uint8_t* context, int32_t* out, int target, TIB_variable* channel,
                             TIB_fixed* speaker, int mode);
// Ranks the count classes of list against the context's class key and keeps the
// best (limit classes, about unitLimit units) at the front of list. The number kept.
int Collect_Phone_Units(int limit, int unitLimit, int32_t* list, int count, const uint8_t* context,
                        TIB_variable* channel, const TIB_fixed* speaker);
// The same for one side of a half phone, from source into out (which may be source),
// with the saved classes first. The number written.
int Collect_HalfPhone_Units(int limit, int unitLimit, int32_t* out, const uint8_t* context, int side,
                            const int32_t* source, int sourceCount, TIB_variable* channel,
                            const TIB_fixed* speaker);

// Rank of class cls against a context's class key (and, for side 1 or 2, its
// half-phone key of that side): the weights of the differing key bytes.
int32_t Class_Rank(int32_t cls, const uint8_t* contextKey5, const uint8_t* contextKey11, int side,
                   const TIB_fixed* speaker);
