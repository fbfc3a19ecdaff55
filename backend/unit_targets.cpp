/*
 * Turns the phones of the current phrase into a run of selection targets and gives each target a
 * list of unit classes. A phone is tried first as one whole-phone target; when that finds too few
 * units it is split into two half-phone targets, whose search backs off to shorter keys. Classes
 * gather in the channel's SelectionWork lists, are ranked by closeness to the phone's context and
 * end up in the target's LatticePosition. The whole-phone attempt has to run just before the
 * half-phone one, because the classes it saves steer the ranking there. Ranking borrows the
 * channel's candidate records as scratch space.
 */
#include "backend/unit_targets.h"

#include <cstring>

#include "backend/unit_classes.h"
#include "backend/unit_keys.h"
#include "backend/unit_selection.h"
#include "engine/records.h"
#include "runtime/sort.h"

namespace {

constexpr uint8_t kFlagClassBits = 0x3f;  // low 6 bits of the flag byte enter the class key

SelectionWork& Work(TIB_variable* channel) { return channel->selection; }

const SentenceWord& WordOf(const TIB_variable* channel, const UnitTarget& t) {
    return channel->sentence->words[t.word];
}
SentenceWord& WordOf(TIB_variable* channel, const UnitTarget& t) { return channel->sentence->words[t.word]; }

const uint8_t* ContextOf(const TIB_variable* channel, const UnitTarget& t) {
    return WordOf(channel, t).contexts[t.phone];
}

// Both below 2, or both 2 or more.
bool SameSide(int a, int b) { return (a < 2) == (b < 2); }

bool ValidClass(const PhoneClassTable& table, int32_t cls) { return cls >= 0 && cls < table.classCount; }

// An out-of-range class counts as 0 units, so the sums below can take unchecked class numbers
// without reading outside the table.
int UnitsOfClass(const PhoneClassTable& table, int32_t cls) {
    return ValidClass(table, cls) ? table.unitsPerClass[cls] : 0;
}

int64_t UnitsOfClasses(const PhoneClassTable& table, const int32_t* classes, int count) {
    int64_t sum = 0;
    for (int i = 0; i < count; ++i) sum += UnitsOfClass(table, classes[i]);
    return sum;
}

// Sorts count ints ascending and removes repeats; the new count.
int SortUnique(int32_t* values, int count) {
    if (count < 2) return count;
    Sort_Ints(count, values);
    int out = 1;
    for (int i = 1; i < count; ++i)
        if (values[i] != values[out - 1]) values[out++] = values[i];
    return out;
}

bool Contains(const int32_t* list, int count, int32_t value) {
    for (int i = 0; i < count; ++i)
        if (list[i] == value) return true;
    return false;
}

// Leaves savedCount and the saved list alone: the two halves of a phone both clear their work here
// and still need the classes handed over by the whole-phone search.
void ClearClassWork(SelectionWork& w) {
    w.classWorkCount = 0;
    w.classWritten = 0;
    w.mustKeepCount = 0;
}

// A search that does not end in a whole-phone target hands the classes it found to
// the half-phone search of the same phone, which ranks them first.
void HandOver(SelectionWork& w) {
    // A failed search resets classWorkCount but notes its size in savedCount, so the larger of the
    // two tells how far the list is filled. If a plain search failed with 4 classes and the
    // following one wrote 2 from the start of the list, 4 are handed over: the 2 new ones, then
    // entries 2 and 3 of the failed search.
    int count = w.savedCount > w.classWorkCount ? w.savedCount : w.classWorkCount;
    if (count > kSavedListSize) count = kSavedListSize;
    // Only classes written for this phone are handed over.
    if (count > w.classWritten) count = w.classWritten;
    w.savedCount = static_cast<int16_t>(count);
    if (count > 0) std::memcpy(w.saved, w.classWork, sizeof(int32_t) * count);
}

int SavedCount(const SelectionWork& w) {
    int n = w.savedCount;
    if (n > kSavedListSize) n = kSavedListSize;
    return n < 0 ? 0 : n;
}

// The position's classes: the must-keep classes, then the ranked ones not among them.
void FillPosition(SelectionWork& w, int target, const int32_t* ranked, int rankedCount, int limit) {
    LatticePosition& p = w.positions[target];
    w.mustKeepCount = static_cast<int16_t>(SortUnique(w.mustKeep, w.mustKeepCount));
    int n = 0;
    for (int i = 0; i < w.mustKeepCount && n < limit; ++i) p.classes[n++] = w.mustKeep[i];
    p.mustKeepCount = static_cast<int16_t>(n);
    for (int i = 0; i < rankedCount && n < limit; ++i)
        if (!Contains(p.classes, p.mustKeepCount, ranked[i])) p.classes[n++] = ranked[i];
    p.classCount = static_cast<int16_t>(n);
    p.unitCount = 0;
}

// Takes the ranked records in order: always the first, then more while fewer than
// limit are taken and the units so far do not exceed unitLimit.
int TakeRanked(UnitCandidate* const* records, int count, int limit, int unitLimit, int32_t* out,
               const PhoneClassTable& table) {
    if (count <= 0) return 0;
    int taken = 0;
    int64_t units = 0;
    // The unit limit is tested after a class is taken, so the class that crosses it stays in. With
    // a unitLimit of 100 and classes of 60, 50 and 10 units, the first two are taken (110 units)
    // and the third is not. The limit on classes must be at least 1.
    do {
        out[taken] = records[taken]->number;
        units += UnitsOfClass(table, out[taken]);
        ++taken;
    } while (taken < limit && taken < count && units <= unitLimit);
    return taken;
}

// Swaps every class of the work list that the saved list holds at index j into
// work-list entry j, so that handed-over classes keep their order.
void ReorderBySaved(SelectionWork& w) {
    const int saved = SavedCount(w);
    const int count = w.classWorkCount;
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < saved; ++j) {
            if (w.saved[j] != w.classWork[i]) continue;
            // The saved list may be longer than the work list; a class whose saved index lies past
            // the end of the work list stays where it is.
            if (j < count && j != i) {
                const int32_t t = w.classWork[j];
                w.classWork[j] = w.classWork[i];
                w.classWork[i] = t;
            }
            break;
        }
    }
}

// Adds up the syllables' phone counts until the sum passes the phone. With syllables of 2 and 3
// phones, phone 2 is in syllable 1, while phone 5 is in none and returns the count, 2.
int SyllableOfPhone(const SentenceWord& word, int phone) {
    if (!word.firstSyllable) return word.syllableCount;
    int end = 0;
    for (int y = 0; y < word.syllableCount; ++y) {
        end += word.firstSyllable[y].phoneCount;
        if (phone < end) return y;
    }
    return word.syllableCount;
}

}  // namespace

// Distance of a class from the wanted context: the sum of the weights of the key bytes that
// differ, so 0 is an exact match and lower is better. For a half phone, the half-phone key derived
// from the class key is compared too and its weights are added on top.
int32_t Class_Rank(int32_t cls, const uint8_t* contextKey5, const uint8_t* contextKey11, int side,
                   const TIB_fixed* speaker) {
    const PhoneClassTable& table = speaker->unitIndex.classes;
    // The largest value sorts an invalid class behind the valid ones instead of reading a key
    // outside the table.
    if (!ValidClass(table, cls)) return INT32_MAX;
    const uint8_t* key = table.keys + static_cast<size_t>(cls) * kClassKeyBytes;
    int32_t rank = 0;
    for (int b = 0; b < kClassKeyBytes; ++b)
        if (key[b] != contextKey5[b]) rank += kClassKeyWeights[b];
    if (contextKey11 && (side == kHalfPhoneLeft || side == kHalfPhoneRight)) {
        uint8_t half[kHalfPhoneKeyBytes];
        Make_HalfPhone_Key(key, half, side);
        for (int b = 0; b < kHalfPhoneKeyBytes; ++b)
            if (half[b] != contextKey11[b]) rank += kHalfPhoneKeyWeights[b];
    }
    return rank;
}

// Cuts the list in place to its best-ranked classes and returns the new count. A list already
// within both limits is returned untouched, in its old order, so the result is in rank order only
// when something had to be ranked.
int Collect_Phone_Units(int limit, int unitLimit, int32_t* list, int count, const uint8_t* context,
                        TIB_variable* channel, const TIB_fixed* speaker) {
    const PhoneClassTable& table = speaker->unitIndex.classes;
    if (count <= 0) return 0;
    if (count <= limit && UnitsOfClasses(table, list, count) <= unitLimit) return count;
    // There is one candidate record per entry to rank, so the count cannot exceed the records the
    // channel has.
    if (count > kMaxUnitCandidates) count = kMaxUnitCandidates;
    uint8_t key5[kClassKeyBytes];
    Make_Class_Key(context, key5);
    UnitCandidate** records = channel->candidatePointers;
    for (int i = 0; i < count; ++i) {
        records[i]->number = list[i];
        records[i]->sortKey = Class_Rank(list[i], key5, nullptr, 0, speaker);
    }
    Sort_Records_By_Key(count, reinterpret_cast<void**>(records));
    // Writing back into the same list is fine here, because the class numbers were copied into the
    // records before the sort.
    return TakeRanked(records, count, limit, unitLimit, list, table);
}

// Same cut as for whole phones, but from source into out, which may be the same array, and with
// handed-over classes favoured. Out needs room for limit classes.
int Collect_HalfPhone_Units(int limit, int unitLimit, int32_t* out, const uint8_t* context, int side,
                            const int32_t* source, int sourceCount, TIB_variable* channel,
                            const TIB_fixed* speaker) {
    SelectionWork& w = Work(channel);
    const PhoneClassTable& table = speaker->unitIndex.classes;
    // Runs before the early return so that a work list passed as source comes out with handed-over
    // classes moved forward even when no ranking is needed.
    ReorderBySaved(w);
    if (sourceCount <= 0) return 0;
    if (sourceCount <= limit && UnitsOfClasses(table, source, sourceCount) <= unitLimit) {
        if (out != source) std::memmove(out, source, sizeof(int32_t) * sourceCount);
        return sourceCount;
    }
    const int count = sourceCount > kMaxUnitCandidates ? kMaxUnitCandidates : sourceCount;
    uint8_t key5[kClassKeyBytes];
    uint8_t key11[kHalfPhoneKeyBytes];
    Make_Class_Key(context, key5);
    Make_HalfPhone_Key(key5, key11, side);
    const int saved = SavedCount(w);
    UnitCandidate** records = channel->candidatePointers;
    for (int i = 0; i < count; ++i) {
        const int32_t cls = source[i];
        records[i]->number = cls;
        // A handed-over class gets the best possible key, 0, whatever its real distance, so it is
        // not outranked when the list is cut.
        records[i]->sortKey = Contains(w.saved, saved, cls) ? 0 : Class_Rank(cls, key5, key11, side, speaker);
    }
    Sort_Records_By_Key(count, reinterpret_cast<void**>(records));
    return TakeRanked(records, count, limit, unitLimit, out, table);
}

// Looks up half-phone classes with the full key and drops a byte at a time until something
// matches, then goes on shortening while the classes found hold too few units. Returns the number
// of classes written to out, 0 when no length down to the floor matches. The target's phoneMode
// must already be a half, as it also serves as the side.
int Backoff_HalfPhone_Search(const uint8_t* context, int32_t* out, int target, TIB_variable* channel,
                             TIB_fixed* speaker, int mode) {
    SelectionWork& w = Work(channel);
    const int side = w.targets[target].phoneMode;
    const PhoneClassTable& table = speaker->unitIndex.classes;
    // Outside the phone's own search a key shorter than 5 bytes says too little.
    const int floor = mode == 1 ? 0 : 5;
    HalfPhoneClassRange range{};
    int length = kHalfPhoneKeyBytes;
    for (;;) {
        range.keyLength = static_cast<int8_t>(length);
        if (Find_HalfPhone_Classes(&range, context, side, speaker)) break;
        if (length <= floor) return 0;
        --length;
    }
    int count = Collect_HalfPhone_Units(kBackoffRankedClasses, kRankedUnitLimit, out, context, side, range.first,
                                        range.count, channel, speaker);
    // Each hit at a shorter length overwrites out instead of adding to it, while a miss leaves the
    // previous classes and count in place. The loop ends when there are enough units or the floor
    // is reached, so the result may still be a small set.
    while (UnitsOfClasses(table, out, count) <= kWholePhoneMinUnits) {
        if (length <= floor) break;
        --length;
        range.keyLength = static_cast<int8_t>(length);
        if (!Find_HalfPhone_Classes(&range, context, side, speaker)) continue;
        count = Collect_HalfPhone_Units(kBackoffRankedClasses, kRankedUnitLimit, out, context, side, range.first,
                                        range.count, channel, speaker);
    }
    return count;
}

// Appends the classes of one context to the work list and returns how many were added. A whole
// phone needs a match on the complete key and adds at most one class; a half phone goes through
// the back-off search.
int Collect_Unit_Candidates(const uint8_t* context, int target, TIB_variable* channel, TIB_fixed* speaker,
                            int mode) {
    SelectionWork& w = Work(channel);
    int added = 0;
    if (w.targets[target].phoneMode == kWholePhone) {
        uint8_t key5[kClassKeyBytes];
        Make_Class_Key(context, key5);
        int32_t first = -1;
        if (w.classWorkCount < kClassWorkListSize &&
            Find_Key_Range(&speaker->unitIndex.classes, key5, kClassKeyBytes, &first) > 0 &&
            ValidClass(speaker->unitIndex.classes, first)) {
            w.classWork[w.classWorkCount] = first;
            added = 1;
        }
    } else {
        if (w.classWorkCount >= kHalfPhoneWorkLimit) return 0;
        added = Backoff_HalfPhone_Search(context, w.classWork + w.classWorkCount, target, channel, speaker, mode);
    }
    w.classWorkCount = static_cast<int16_t>(w.classWorkCount + added);
    // Highest fill since the last clear. It does not drop when a failed search resets
    // classWorkCount, which lets the hand-over know which entries belong to this phone.
    if (w.classWorkCount > w.classWritten) w.classWritten = w.classWorkCount;
    return added;
}

// Searches the context as given, then variants with alternative levels on either side, and appends
// all their classes. Mode 1 is the phone's own search: it seeds the must-keep list and fails
// unless a class with both levels on their original side of 2 was found. Mode 2 adds to earlier
// results and cannot fail. Mode 0, used for the variants, keeps the back-off from going below its
// floor.
int Find_Unit_Candidates(const uint8_t* context, int target, TIB_variable* channel, TIB_fixed* speaker, int mode) {
    SelectionWork& w = Work(channel);
    const UnitTarget& t = w.targets[target];
    const int adjust = WordOf(channel, t).breakAdjust[t.phone];
    const uint8_t position = context[5];
    const int left = PositionLeftLevel(position);
    const int right = PositionRightLevel(position);
    const int ownLeft = (position & kPositionOwnLeft) ? 1 : 0;
    const int ownRight = (position & kPositionOwnRight) ? 1 : 0;
    // A left level above 4 is never written; such a context is searched as it is.
    const LevelAlternatives leftOnly = {1, {static_cast<uint8_t>(left)}};
    const LevelAlternatives& lefts = left <= 4 ? kLeftAlternatives[ownLeft * 5 + left] : leftOnly;
    const LevelAlternatives& rights = kRightAlternatives[right];
    // A markup break keeps the level on its side of 2, except on the half of the
    // phone away from the break.
    const bool leftFree = (adjust / 10) % 10 == 0 || t.phoneMode == kSecondHalf;
    const bool rightFree = adjust % 10 == 0 || t.phoneMode == kFirstHalf;

    const int before = w.classWorkCount;
    bool found = false;
    for (int ai = 0; ai < lefts.count; ++ai) {
        const int a = lefts.levels[ai];
        for (int bi = 0; bi < rights.count; ++bi) {
            const int b = rights.levels[bi];
            if (!(leftFree || SameSide(a, left)) || !(rightFree || SameSide(b, right))) continue;
            int added;
            if (ai == 0 && bi == 0) {
                const bool wasEmpty = w.classWorkCount == 0;
                added = Collect_Unit_Candidates(context, target, channel, speaker, mode);
                // Only the first search into an empty list sets the must-keep classes, so those
                // come from the unaltered context and not from a variant.
                if (mode == 1 && wasEmpty && added > 0) {
                    const int n = w.classWorkCount < kMustKeepListSize ? w.classWorkCount : kMustKeepListSize;
                    std::memcpy(w.mustKeep, w.classWork, sizeof(int32_t) * n);
                    w.mustKeepCount = static_cast<int16_t>(n);
                }
            } else {
                uint8_t alt[kPhoneContextBytes];
                std::memcpy(alt, context, sizeof alt);
                // A changed level that the phone carries itself also changes the neighbouring
                // phones in the key: bytes 0 and 1 for the left side, 3 and 4 for the right.
                if (ai > 0 && ownLeft && a > 2 && kLevelPhone[a]) alt[0] = alt[1] = kLevelPhone[a];
                if (bi > 0 && ownRight && b > 2 && kLevelPhone[b]) alt[3] = alt[4] = kLevelPhone[b];
                const int fl = a != 0 ? ownLeft : 0;
                const int fr = b != 0 ? ownRight : 0;
                // Packs the position byte: right level in the low bits, left level times 8, then
                // the two own-level flags, which are dropped for level 0. Left 3 with its flag and
                // right 2 without gives 2 + 24 + 128 = 154.
                alt[5] = static_cast<uint8_t>(b + 8 * a + 64 * fr + 128 * fl);
                added = Collect_Unit_Candidates(alt, target, channel, speaker, 0);
            }
            if (added > 0 && SameSide(a, left) && SameSide(b, right)) found = true;
        }
    }
    if (mode != 2 && !found) {
        // Only a whole-phone failure records its size; a failing half must not overwrite the count
        // of classes handed over to it and its sibling.
        if (t.phoneMode == kWholePhone) w.savedCount = w.classWorkCount;
        w.classWorkCount = static_cast<int16_t>(before);
        return 0;
    }
    return 1;
}

// Tries to serve the phone with one whole-phone target. Returns 1 with the position filled, or 0
// after handing the classes found to the half-phone search.
int Find_Phone_Candidates(int target, TIB_variable* channel, TIB_fixed* speaker) {
    SelectionWork& w = Work(channel);
    UnitTarget& t = w.targets[target];
    const SentenceWord& word = WordOf(channel, t);
    // The count does not include this target yet, since the caller raises it only after the
    // search, so it equals the target's ordinal.
    t.ordinal = static_cast<uint8_t>(word.targetCount);
    t.phoneMode = kWholePhone;
    ClearClassWork(w);
    w.savedCount = 0;
    const uint8_t* context = ContextOf(channel, t);
    if (word.unitClass == kWordClassExpressive) {
        uint8_t plain[kPhoneContextBytes];
        std::memcpy(plain, context, sizeof plain);
        plain[6] = static_cast<uint8_t>(plain[6] & ~kFlagClassBits);
        // In an expressive word the context without its flag class bits has to succeed first. If
        // it fails, the flagged context is still searched, but only to enrich the hand-over; if it
        // succeeds, the flagged classes join the list without touching the must-keep ones.
        if (Find_Unit_Candidates(plain, target, channel, speaker, 1) == 0) {
            Find_Unit_Candidates(context, target, channel, speaker, 2);
            HandOver(w);
            return 0;
        }
        Find_Unit_Candidates(context, target, channel, speaker, 2);
    } else {
        Find_Unit_Candidates(context, target, channel, speaker, 1);
    }
    if (w.classWorkCount == 0) {
        HandOver(w);
        return 0;
    }
    w.classWorkCount = static_cast<int16_t>(SortUnique(w.classWork, w.classWorkCount));
    const int kept = Collect_Phone_Units(kPositionRankedClasses, kRankedUnitLimit, w.classWork, w.classWorkCount,
                                         context, channel, speaker);
    FillPosition(w, target, w.classWork, kept, kMaxPositionClasses);
    const LatticePosition& p = w.positions[target];
    const int64_t units = UnitsOfClasses(speaker->unitIndex.classes, p.classes, p.classCount);
    // Words of the number-split class accept any whole-phone units at all; other words need more
    // than the minimum, or the phone is split.
    if (units > kWholePhoneMinUnits || (word.unitClass == kWordClassNumberSplit && units > 0)) return 1;
    HandOver(w);
    return 0;
}

// Writes target and target + 1, so the caller must have room for both. Returns 2 even when a half
// found no class; its position then has a classCount of 0.
int Find_HalfPhone_Candidates(int target, TIB_variable* channel, TIB_fixed* speaker) {
    SelectionWork& w = Work(channel);
    w.targets[target].phoneMode = kFirstHalf;
    // The second half shares word, syllable, phone and voicing with the first; only phoneMode and,
    // below, the ordinal differ.
    w.targets[target + 1] = w.targets[target];
    w.targets[target + 1].phoneMode = kSecondHalf;
    for (int h = 0; h < 2; ++h) {
        const int n = target + h;
        UnitTarget& t = w.targets[n];
        const SentenceWord& word = WordOf(channel, t);
        t.ordinal = static_cast<uint8_t>(word.targetCount + h);
        ClearClassWork(w);
        const uint8_t* context = ContextOf(channel, t);
        if (word.unitClass == kWordClassExpressive) {
            uint8_t plain[kPhoneContextBytes];
            std::memcpy(plain, context, sizeof plain);
            plain[6] = static_cast<uint8_t>(plain[6] & ~kFlagClassBits);
            Find_Unit_Candidates(plain, n, channel, speaker, 1);
            Find_Unit_Candidates(context, n, channel, speaker, 2);
        } else {
            Find_Unit_Candidates(context, n, channel, speaker, 1);
        }
        w.classWorkCount = static_cast<int16_t>(SortUnique(w.classWork, w.classWorkCount));
        // Source and destination are both the work list, so handed-over classes are moved forward
        // in it before any cut.
        const int ranked = Collect_HalfPhone_Units(kPositionRankedClasses, kRankedUnitLimit, w.classWork, context,
                                                   t.phoneMode, w.classWork, w.classWorkCount, channel, speaker);
        FillPosition(w, n, w.classWork, ranked, kMaxHalfPositionClasses);
    }
    return 2;
}

int Build_Unit_Targets(TIB_variable* channel, TIB_fixed* speaker) {
    SelectionWork& w = Work(channel);
    SentenceRecord& s = *channel->sentence;
    w.targetCount = 0;
    w.savedCount = 0;
    const int phrase = s.currentPhrase;
    if (phrase < 0 || phrase >= s.phraseCount || phrase >= kSentenceMaxPhrases) return 0;
    int first = s.phrases[phrase].firstWord;
    // Taken from the unclamped start, so a negative first word shortens the phrase instead of
    // shifting it: first word -1 with 3 words leaves words 0 and 1.
    int last = first + s.phrases[phrase].wordCount;
    if (first < 0) first = 0;
    const int words = s.wordCount < kSentenceMaxWords ? s.wordCount : kSentenceMaxWords;
    if (last > words) last = words;
    int n = 0;
    for (int i = first; i < last; ++i) {
        SentenceWord& word = s.words[i];
        // Set for every word of the phrase, even one that ends up without targets, so targetCount
        // has to be checked before reading through it.
        word.targets = &w.targets[n];
        word.targetCount = 0;
        const int phones = word.phoneCount < kWordMaxPhones ? word.phoneCount : kWordMaxPhones;
        for (int j = 0; j < phones; ++j) {
            // Room for the two halves the phone may need.
            if (n + 2 > kMaxUnitTargets) break;
            // Slot n is filled before it is known whether the phone will be kept. As n advances
            // only after a search, a phone without a positive duration leaves its slot to be
            // overwritten by the next one.
            UnitTarget& t = w.targets[n];
            t.word = static_cast<uint8_t>(i);
            t.phone = static_cast<uint8_t>(j);
            t.voiceless = static_cast<uint8_t>(Is_Voiceless_Phone(word.contexts[j]));
            t.syllable = static_cast<uint8_t>(SyllableOfPhone(word, j));
            if (word.durations[j] <= 0) continue;
            int made = Find_Phone_Candidates(n, channel, speaker);
            if (made <= 0) made = Find_HalfPhone_Candidates(n, channel, speaker);
            // Raised only now, because both searches derive ordinals from the old value. A whole
            // phone adds 1 and a split phone 2.
            word.targetCount = static_cast<int16_t>(word.targetCount + made);
            n += made;
        }
    }
    w.targetCount = n;
    return n;
}
