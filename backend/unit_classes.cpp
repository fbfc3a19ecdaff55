/*
 * Loads the two class files of a speaker into tables and answers the key searches over them. The
 * classes come first: their checks need the unit total and phone contexts already in the unit
 * index, and the half-phone lists are then checked and keyed against the class keys. On failure
 * the readers leave partly filled tables behind, which the Make functions free. The searches do
 * not test the data again but rely on what loading proved: class keys strictly ascending,
 * half-phone keys ascending with equals allowed, and each half-phone list naming every class once.
 */
#include "backend/unit_classes.h"

#include <cstring>

#include "backend/unit_index.h"
#include "backend/unit_keys.h"
#include "engine/records.h"
#include "runtime/db_file.h"
#include "runtime/memory.h"

namespace {

constexpr int kClassFileHeadBytes = 4 + 4 + 1;  // unit total, class count, key length

// Keys compare byte by byte as unsigned values over their first n bytes.
int CompareKeys(const uint8_t* a, const uint8_t* b, int n) { return n > 0 ? std::memcmp(a, b, n) : 0; }

int ClampLength(int n, int most) { return n < 0 ? 0 : n > most ? most : n; }

// Opens a class file with a reader whose buffer holds min(file size, 10000) bytes.
bool OpenClassFile(const char* path, BufferedReader* reader) {
    // On success the open file belongs to the caller through reader->file; on failure the reader
    // is not set up, so the caller frees only its memory.
    DbFile* file = OpenDbFile(path, "rb");
    if (!file) return false;
    Init_Buffered_Reader(reader, file, file->size < kIndexReadBufferSize ? file->size : kIndexReadBufferSize);
    return true;
}

// Position of key among the classes, searched the way the check of "class.idx"
// searches it; -1 when it is not found.
int Search_Class_Key(const PhoneClassTable& table, const uint8_t* key) {
    // Both ends are compared before the middle, so a gap below 2 leaves nothing untested. With a
    // gap of 2 or more, mid lies strictly between lo and hi, so each round shrinks the range and
    // the loop ends even when the keys are out of order.
    int lo = 0;
    int hi = table.classCount - 1;
    if (hi < 0) return -1;
    for (;;) {
        if (CompareKeys(table.keys + lo * kClassKeyBytes, key, kClassKeyBytes) == 0) return lo;
        if (CompareKeys(table.keys + hi * kClassKeyBytes, key, kClassKeyBytes) == 0) return hi;
        if (hi - lo < 2) return -1;
        int mid = lo + (hi - lo) / 2;
        int c = CompareKeys(key, table.keys + mid * kClassKeyBytes, kClassKeyBytes);
        if (c == 0) return mid;
        if (c < 0)
            hi = mid;
        else
            lo = mid;
    }
}

bool Read_PhoneClass(TIB_fixed* speaker, const char* path) {
    UnitIndex& index = speaker->unitIndex;
    PhoneClassTable& table = index.classes;
    auto* reader = static_cast<BufferedReader*>(Mem_Alloc(sizeof(BufferedReader)));
    if (!OpenClassFile(path, reader)) {
        Mem_Free(reader);
        return false;
    }
    const int32_t total = index.unitTotal;
    int32_t unitTotal = 0, classCount = 0;
    uint8_t keyLength = 0;
    // The chain stops at the first failed read or test, so a later value is read only when the
    // earlier ones fit. For the size test below, 3 classes and 10 units need 9 + 3 * 7 + 10 * 4 =
    // 70 bytes.
    bool ok = Read_Buffered(&unitTotal, reader, 4, 1) && unitTotal == total && total > 0 &&
              Read_Buffered(&classCount, reader, 4, 1) && Read_Buffered(&keyLength, reader, 1, 1) &&
              keyLength == kClassKeyBytes;
    // Every class holds at least one unit, and every table must be wholly in the file.
    ok = ok && classCount >= 1 && classCount <= total &&
         kClassFileHeadBytes + static_cast<int64_t>(classCount) * (2 + kClassKeyBytes) +
                 static_cast<int64_t>(total) * 4 <=
             reader->fileSize;
    // Allocation waits until the counts are known to fit the file, so a damaged count cannot ask
    // for more than the file could fill.
    if (ok) {
        table.classCount = classCount;
        table.unitsPerClass = static_cast<uint16_t*>(Mem_Calloc(classCount, sizeof(uint16_t)));
        table.keys = static_cast<uint8_t*>(Mem_Calloc(classCount, kClassKeyBytes));
        table.unitLists = static_cast<int32_t**>(Mem_Calloc(classCount, sizeof(int32_t*)));
        table.units = static_cast<int32_t*>(Mem_Calloc(total, sizeof(int32_t)));
        ok = Read_Buffered(table.unitsPerClass, reader, 2, classCount) &&
             Read_Buffered(table.keys, reader, kClassKeyBytes, classCount) &&
             Read_Buffered(table.units, reader, 4, total);
    }
    CloseDbFile(reader->file);
    Mem_Free(reader);
    if (!ok) return false;

    // Turns the counts into start pointers: counts 2, 3, 1 give lists at units + 0, + 2 and + 5,
    // and the total must then be 6.
    int64_t sum = 0;
    for (int32_t i = 0; i < classCount; ++i) {
        // An empty class would have no first unit for the key check further down.
        if (table.unitsPerClass[i] == 0) return false;
        table.unitLists[i] = table.units + sum;
        sum += table.unitsPerClass[i];
        if (sum > total) return false;
    }
    if (sum != total) return false;
    // Every unit belongs to exactly one class, so ClassOfUnit is defined for all of them.
    auto* seen = static_cast<uint8_t*>(Mem_Calloc(total, 1));
    // With total entries, all in range and none repeated, no unit can be missing. This must pass
    // before a unit number is used as an index into phoneContext or classOfUnit.
    for (int32_t j = 0; ok && j < total; ++j) {
        const int32_t u = table.units[j];
        ok = u >= 0 && u < total && !seen[u];
        if (ok) seen[u] = 1;
    }
    Mem_Free(seen);
    if (!ok) return false;
    // Keys strictly ascending, and each class found at its own place by the key of
    // its first unit's context.
    for (int32_t i = 0; i < classCount; ++i) {
        if (i > 0 && CompareKeys(table.keys + (i - 1) * kClassKeyBytes, table.keys + i * kClassKeyBytes,
                                 kClassKeyBytes) >= 0)
            return false;
        uint8_t key[kClassKeyBytes];
        // Only the first unit of each class is compared with the class key; the other members are
        // taken as the file lists them.
        Make_Class_Key(index.phoneContext + static_cast<size_t>(table.unitLists[i][0]) * kPhoneContextBytes, key);
        if (Search_Class_Key(table, key) != i) return false;
    }
    return true;
}

bool Read_HalfPhoneClass(TIB_fixed* speaker, const char* path) {
    UnitIndex& index = speaker->unitIndex;
    const int32_t classCount = index.classes.classCount;
    // The half-phone lists hold class numbers and are ordered by keys made from the class keys, so
    // "class.idx" must have been loaded before.
    if (classCount <= 0 || !index.classes.keys) return false;
    auto* reader = static_cast<BufferedReader*>(Mem_Alloc(sizeof(BufferedReader)));
    if (!OpenClassFile(path, reader)) {
        Mem_Free(reader);
        return false;
    }
    bool ok = true;
    for (int s = 0; ok && s < 2; ++s) {
        int32_t count = 0;
        ok = Read_Buffered(&count, reader, 4, 1) && count == classCount;
        if (!ok) break;
        HalfPhoneClassList& list = index.halfPhoneClasses[s];
        // The block goes straight into the speaker's list, so Free_HalfPhoneClass finds it even
        // when the read after it fails.
        list.classes = static_cast<int32_t*>(Mem_Calloc(classCount, sizeof(int32_t)));
        list.count = classCount;
        ok = Read_Buffered(list.classes, reader, 4, classCount);
    }
    CloseDbFile(reader->file);
    Mem_Free(reader);
    if (!ok) return false;

    auto* seen = static_cast<uint8_t*>(Mem_Alloc(classCount));
    for (int s = 0; ok && s < 2; ++s) {
        const HalfPhoneClassList& list = index.halfPhoneClasses[s];
        // Each list is an ordering of all classes.
        std::memset(seen, 0, classCount);
        for (int32_t j = 0; ok && j < classCount; ++j) {
            const int32_t c = list.classes[j];
            ok = c >= 0 && c < classCount && !seen[c];
            if (ok) seen[c] = 1;
        }
        // Ordered by the half-phone key of the side; equal neighbours are allowed.
        uint8_t previous[kHalfPhoneKeyBytes], current[kHalfPhoneKeyBytes];
        // Runs only if the loop above accepted every class number, since each one indexes the
        // class keys here. At j == 0 there is no previous key yet, so the comparison is skipped.
        for (int32_t j = 0; ok && j < classCount; ++j) {
            Make_HalfPhone_Key(index.classes.keys + list.classes[j] * kClassKeyBytes, current, s + 1);
            ok = j == 0 || CompareKeys(previous, current, kHalfPhoneKeyBytes) <= 0;
            std::memcpy(previous, current, kHalfPhoneKeyBytes);
        }
    }
    Mem_Free(seen);
    return ok;
}

}  // namespace

int Make_PhoneClass(TIB_fixed* speaker, const char* path) {
    Free_PhoneClass(speaker);
    if (!Read_PhoneClass(speaker, path)) {
        Free_PhoneClass(speaker);
        return 0;
    }
    UnitIndex& index = speaker->unitIndex;
    const PhoneClassTable& table = index.classes;
    // Inverts the class lists. As they hold every unit exactly once, each classOfUnit entry is
    // written once and none keeps an old value.
    for (int32_t i = 0; i < table.classCount; ++i)
        for (int k = 0; k < table.unitsPerClass[i]; ++k) index.classOfUnit[table.unitLists[i][k]] = i;
    return 1;
}

int Make_HalfPhoneClass(TIB_fixed* speaker, const char* path) {
    Free_HalfPhoneClass(speaker);
    if (!Read_HalfPhoneClass(speaker, path)) {
        Free_HalfPhoneClass(speaker);
        return 0;
    }
    // Searches compare half-phone keys many times per phrase: make each list's keys once.
    const PhoneClassTable& table = speaker->unitIndex.classes;
    if (!table.keys) {
        Free_HalfPhoneClass(speaker);
        return 0;
    }
    for (int side = kHalfPhoneLeft; side <= kHalfPhoneRight; ++side) {
        HalfPhoneClassList& list = speaker->unitIndex.halfPhoneClasses[side - 1];
        list.keys = static_cast<uint8_t*>(Mem_Calloc(static_cast<size_t>(list.count), kHalfPhoneKeyBytes));
        for (int32_t j = 0; j < list.count; ++j)
            Make_HalfPhone_Key(table.keys + static_cast<size_t>(list.classes[j]) * kClassKeyBytes,
                               list.keys + static_cast<size_t>(j) * kHalfPhoneKeyBytes, side);
    }
    return 1;
}

// Binary search for any match, then a walk outwards to both ends of the run. For first bytes 3, 5,
// 5, 5, 8 with key 5 and n = 1, mid 2 matches, a stops at 1 and b at 3, so the result is 3 with
// *firstClass 1. A length of 0 matches every class. *firstClass is left as it was when nothing
// matches.
int Find_Key_Range(const PhoneClassTable* table, const uint8_t* key5, int n, int32_t* firstClass) {
    n = ClampLength(n, kClassKeyBytes);
    const int32_t count = table->classCount;
    if (count <= 0 || !table->keys) return 0;
    auto keyAt = [table](int32_t i) { return table->keys + static_cast<size_t>(i) * kClassKeyBytes; };
    int32_t lo = 0, hi = count - 1;
    while (lo <= hi) {
        int32_t mid = (lo + hi) / 2;
        int c = CompareKeys(key5, keyAt(mid), n);
        if (c < 0) {
            hi = mid - 1;
        } else if (c > 0) {
            lo = mid + 1;
        } else {
            int32_t a = mid, b = mid;
            while (a > 0 && CompareKeys(key5, keyAt(a - 1), n) == 0) --a;
            while (b < count - 1 && CompareKeys(key5, keyAt(b + 1), n) == 0) ++b;
            *firstClass = a;
            return b - a + 1;
        }
    }
    return 0;
}

// A keyLength of 0 selects the whole list, as every comparison is then equal. Without a match
// count is 0 and range->first keeps its old value, so callers must look at the count first.
int Search_HalfPhoneClass_List(HalfPhoneClassRange* range, const uint8_t* key11, const TIB_fixed* speaker) {
    const UnitIndex& index = speaker->unitIndex;
    const int n = ClampLength(range->keyLength, kHalfPhoneKeyBytes);
    const int side = key11[0] == 0 ? kHalfPhoneLeft : kHalfPhoneRight;
    const HalfPhoneClassList& list = index.halfPhoneClasses[side - 1];
    range->count = 0;
    if (list.count <= 0 || !list.classes || !list.keys) return 0;
    // The list is in key order, so the entries whose first n key bytes match form
    // one run: find its two ends by binary search.
    auto compareAt = [&](int32_t j) {
        return CompareKeys(key11, list.keys + static_cast<size_t>(j) * kHalfPhoneKeyBytes, n);
    };
    // Example with 6 entries of which 2 to 4 match: mid takes 3, 1 and 2, and the search ends at
    // 2. The second search starts from there, takes mid 4 and 5, and ends at 5, giving a count of
    // 5 - 2 = 3.
    int32_t lo = 0, hi = list.count;  // first entry not below the key
    while (lo < hi) {
        int32_t mid = lo + (hi - lo) / 2;
        if (compareAt(mid) > 0) lo = mid + 1;
        else hi = mid;
    }
    const int32_t first = lo;
    // The end test has to come first: when all entries are below the key, first is one past the
    // last entry.
    if (first == list.count || compareAt(first) != 0) return 0;
    hi = list.count;  // first entry above the key
    while (lo < hi) {
        int32_t mid = lo + (hi - lo) / 2;
        if (compareAt(mid) >= 0) lo = mid + 1;
        else hi = mid;
    }
    // Points into the speaker's own list, so the range is valid only until the half-phone lists
    // are freed or loaded again.
    range->first = list.classes + first;
    range->count = lo - first;
    return 1;
}

int Find_HalfPhone_Classes(HalfPhoneClassRange* range, const uint8_t* phoneContext, int side,
                           const TIB_fixed* speaker) {
    uint8_t key5[kClassKeyBytes];
    uint8_t key11[kHalfPhoneKeyBytes];
    Make_Class_Key(phoneContext, key5);
    // The side is passed on only inside the key, whose byte 0 the list search reads. A key that
    // cannot be made counts as no match.
    if (!Make_HalfPhone_Key(key5, key11, side)) {
        range->count = 0;
        return 0;
    }
    return Search_HalfPhoneClass_List(range, key11, speaker);
}

// The unit lists are pointers into the one units block and are not freed singly. The reset leaves
// a count of 0 and no keys, on which Find_Key_Range returns 0 and a half-phone load is refused.
void Free_PhoneClass(TIB_fixed* speaker) {
    PhoneClassTable& table = speaker->unitIndex.classes;
    Mem_Free(table.unitsPerClass);
    Mem_Free(table.keys);
    Mem_Free(table.unitLists);
    Mem_Free(table.units);
    table = PhoneClassTable{};
}

void Free_HalfPhoneClass(TIB_fixed* speaker) {
    for (HalfPhoneClassList& list : speaker->unitIndex.halfPhoneClasses) {
        Mem_Free(list.classes);
        Mem_Free(list.keys);
        list = HalfPhoneClassList{};
    }
}
