/*
 * Turns the lattice paths of one word into readings, ranks them and hands the selected one on.
 * CollectWordCandidates runs the paths kept at the end node through FillFromPath, which visits the
 * nodes in path order and lets them update the tag, features and letter, stress and vowel strings
 * of one candidate; the stress class passes from node to node. When no complete path gives a
 * reading, the part before a hyphen is tried, then a bare kTagUK candidate is stored.
 * SortWordCandidates needs the filled list, and CopySelectedCandidate depends on the resulting
 * order.
 */
#include "analysis/word_candidates.h"

#include <algorithm>
#include <cstring>

#include "analysis/morph_tags.h"
#include "runtime/text.h"

// Pairs (key, stressed vowel from the end) of classes 1-33, one class per line.
const StressClass StressClassTable[kStressClassCount] = {
    {1, {{1, 1}}},  // 1
    {1, {{2, 2}}},  // 2
    {2, {{1, 3}, {2, 3}}},  // 3
    {2, {{3, 2}, {4, 2}}},  // 4
    {4, {{3, 2}, {4, 2}, {5, 2}, {6, 2}}},  // 5
    {2, {{1, 2}, {3, 3}}},  // 6
    {2, {{1, 2}, {2, 3}}},  // 7
    {1, {{2, 3}}},  // 8
    {2, {{2, 2}, {4, 2}}},  // 9
    {2, {{1, 1}, {3, 2}}},  // 10
    {1, {{3, 2}}},  // 11
    {2, {{1, 1}, {3, 1}}},  // 12
    {2, {{1, 1}, {2, 2}}},  // 13
    {2, {{1, 1}, {3, 1}}},  // 14
    {4, {{7, 3}, {8, 3}, {12, 2}, {26, 2}}},  // 15
    {8, {{3, 2}, {4, 2}, {5, 2}, {6, 2}, {10, 2}, {12, 2}, {14, 2}, {16, 2}}},  // 16
    {6, {{3, 2}, {4, 2}, {7, 2}, {8, 2}, {10, 2}, {12, 2}}},  // 17
    {2, {{2, 2}, {4, 2}}},  // 18
    {1, {{2, 4}}},  // 19
    {5, {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}},  // 20
    {4, {{1, 2}, {2, 3}, {3, 3}, {4, 3}}},  // 21
    {3, {{1, 2}, {2, 2}, {5, 2}}},  // 22
    {7, {{1, 2}, {2, 2}, {5, 2}, {7, 2}, {8, 2}, {9, 2}, {10, 2}}},  // 23
    {9, {{7, 3}, {8, 3}, {9, 3}, {12, 3}, {43, 3}, {44, 3}, {45, 3}, {48, 3}, {65, 3}}},  // 24
    {20, {{5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2}, {10, 2}, {11, 2}, {12, 2}, {13, 2}, {14, 2}, {15, 2}, {16, 2}, {17, 3}, {18, 3}, {19, 3}, {20, 3}, {21, 3}, {22, 3}, {23, 3}, {24, 3}}},  // 25
    {8, {{7, 3}, {8, 3}, {9, 3}, {43, 3}, {44, 3}, {45, 3}, {61, 3}, {62, 3}}},  // 26
    {10, {{7, 3}, {8, 3}, {9, 3}, {43, 4}, {44, 4}, {45, 4}, {48, 4}, {61, 3}, {62, 4}, {65, 4}}},  // 27
    {9, {{7, 3}, {8, 3}, {9, 3}, {12, 3}, {43, 3}, {44, 3}, {45, 3}, {61, 3}, {62, 3}}},  // 28
    {9, {{7, 3}, {8, 3}, {43, 3}, {44, 3}, {45, 3}, {48, 3}, {61, 3}, {62, 3}, {65, 3}}},  // 29
    {11, {{7, 3}, {8, 3}, {44, 3}, {45, 3}, {48, 3}, {58, 3}, {59, 3}, {60, 3}, {61, 3}, {62, 3}, {65, 3}}},  // 30
    {10, {{7, 3}, {8, 3}, {9, 3}, {12, 3}, {43, 3}, {44, 3}, {45, 3}, {61, 3}, {62, 3}, {65, 3}}},  // 31
    {8, {{7, 3}, {8, 3}, {9, 3}, {12, 3}, {43, 3}, {44, 3}, {45, 3}, {48, 3}}},  // 32
    {4, {{1, -1}, {2, -1}, {3, 2}, {4, 2}}},  // 33
};

namespace {

// Folds to lower case first, so capitals count too. 0xE0 and 0xFC are vowels here but are missing
// from IsAccentedVowel, so they are counted without drawing the stress.
bool IsVowel(unsigned char c) {
    switch (FoldLower(c)) {
        case 'a': case 'e': case 'i': case 'o': case 'u':
        case 0xE0: case 0xE1: case 0xE2: case 0xE3: case 0xE9: case 0xEA: case 0xED:
        case 0xF3: case 0xF4: case 0xF5: case 0xFA: case 0xFC:
            return true;
        default:
            return false;
    }
}

// The accented vowels that carry the stress of a word without a stress rule.
bool IsAccentedVowel(unsigned char c) {
    // The byte is not folded here, so a capital accented vowel does not match although IsVowel
    // accepts it.
    switch (c) {
        case 0xE1: case 0xE2: case 0xE3: case 0xE9: case 0xEA: case 0xED:
        case 0xF3: case 0xF4: case 0xF5: case 0xFA:
            return true;
        default:
            return false;
    }
}

// Length of a text held in a 30-byte field, at most 29 bytes.
int FieldLength(const char* text) {
    int n = 0;
    while (n < kWordTextSize - 1 && text[n]) ++n;
    return n;
}

// dst is cleared over its full 30 bytes before the copy, so it must be that large and must not
// overlap src. Longer text is cut to 29 bytes, which leaves the last byte zero.
void CopyText(char* dst, const char* src) {
    std::memset(dst, 0, kWordTextSize);
    for (int i = 0; i < kWordTextSize - 1 && src[i]; ++i) dst[i] = src[i];
}

// A candidate with every per-letter string set for a word of L letters.
void InitCandidate(WordCandidate& c, int L) {
    // The cleared bytes from position L on act as terminators of the four strings, so L must not
    // exceed 29.
    std::memset(&c, 0, sizeof c);
    std::memset(c.morphMarks, '0', static_cast<size_t>(L));
    std::memset(c.vowelMarks, '0', static_cast<size_t>(L));
    std::memset(c.zeroMarks, '0', static_cast<size_t>(L));
    // 'u' stands until a node decides the stress; MakeStressMarkString can return without writing,
    // and then it survives.
    std::memset(c.stressMarks, 'u', static_cast<size_t>(L));
}

char MorphTypeMark(int morphType) {
    static const char kMarks[] = "tcdxps";
    // Types 1 to 6 index the string from 0, so type 1 gives 't', type 3 'd' and type 6 's'; other
    // types keep the neutral '0'.
    return morphType >= 1 && morphType <= 6 ? kMarks[morphType - 1] : '0';
}

// The tag rule: the last complete word or type-3 morpheme names the reading, except
// that a particle (tag 8) never overrides one.
bool TakeTag(WordCandidate& c, const MorphNode& n, int index) {
    // A fresh candidate has tag 0, so the first node of a path is taken whatever its type, and a
    // kTagINI tag gives way to whichever node comes next. After that a node needs type 3, or type
    // 6 with a tag other than kTagU, to replace the reading. firstNode therefore ends as the index
    // of the last node taken.
    if (!(n.morphType == 3 || (n.morphType == 6 && n.tag != kTagU) || c.tag == 0 || c.tag == kTagINI)) return false;
    c.tag = n.tag;
    c.firstNode = index;
    CopyText(c.lexicalForm, n.lexicalForm);
    return true;
}

}  // namespace

// Class 3 with key 2 reads row 2 and gives 3, the third vowel from the end; key 3 is not in that
// row and gives 0. Callers must keep 0 apart from -1: 0 means no rule, while -1 (class 33, keys 1
// and 2) is a rule that stresses nothing.
int LookupStressClass(int stressClass, int key) {
    if (stressClass < 1 || stressClass > kStressClassCount || key <= 0) return 0;
    const StressClass& c = StressClassTable[stressClass - 1];
    for (int i = 0; i < c.count && i < kStressPairCapacity; ++i) {
        if (c.pairs[i].key == key) return c.pairs[i].value;
        // Pairs ascend by key, so a larger key proves the wanted one absent; in an unsorted row
        // this would hide entries.
        if (c.pairs[i].key > key) break;
    }
    return 0;
}

int FindMorphFeature(const char* name) {
    if (!name || !name[0]) return -1;
    // The table is sorted and large enough for a binary search to pay.
    int lo = 0;
    int hi = kMorphFeatureNameCount - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        // The table has to be sorted in the order of Str_CaseCmp, or the search discards the half
        // that holds the name.
        const int order = Str_CaseCmp(MorphFeatureNames[mid].name, name);
        if (order == 0) return mid;
        if (order < 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

// Splits the tag names at '_' and looks the parts up as feature names; unknown parts are skipped.
// Codes are stored in three ways: 60-69 are gathered and replace their byte at the end, 140-149
// overwrite their byte at once, and the others go through SetFeatureCode. features is not cleared
// first, so calls for successive nodes build on one another.
int SetMorphFeatureBits(int morphTag, int secondMorphTag, MorphFeatureSet* features) {
    if (morphTag < 0 || morphTag > kMorphTagCount || !features) return -1;
    int gender = 0;
    bool genderSeen = false;
    const int tags[2] = {morphTag, secondMorphTag};
    for (int t : tags) {
        // Index 214 is accepted for the first tag but names nothing.
        if (t < 0 || t >= kMorphTagCount) continue;
        const char* name = MorphTagName(t);
        char part[kWordTextSize * 2];
        while (name && *name) {
            const char* stop = std::strchr(name, '_');
            const size_t n = stop ? static_cast<size_t>(stop - name) : std::strlen(name);
            // Passes over an empty part, as a doubled '_' would give, and one of 60 bytes or more,
            // which would not fit with its terminator.
            if (n > 0 && n < sizeof part) {
                std::memcpy(part, name, n);
                part[n] = 0;
                const int found = FindMorphFeature(part);
                if (found >= 0) {
                    const int code = MorphFeatureNames[found].code;
                    FeatureBit place;
                    if (code >= 60 && code <= 69) {
                        if (FeatureCodePlace(code, &place)) {
                            // Gathered outside features so that two genders named in one call are
                            // both kept while those of earlier calls are dropped.
                            gender |= 1 << place.bit;
                            genderSeen = true;
                        }
                    } else if (code >= 140 && code <= 149) {
                        // The numeral kind is one value, not a set.
                        if (FeatureCodePlace(code, &place)) features->bytes[place.byte] = static_cast<uint8_t>(1 << place.bit);
                    } else {
                        SetFeatureCode(features, code);
                    }
                }
            }
            name = stop ? stop + 1 : nullptr;
        }
    }
    // The gender byte holds the genders of this reading only.
    if (genderSeen) {
        FeatureBit place;
        // The whole mask goes to the byte of code 60, so codes 60-69 must share that byte. A call
        // that met no gender leaves the earlier one in place.
        if (FeatureCodePlace(60, &place)) features->bytes[place.byte] = static_cast<uint8_t>(gender);
    }
    return 1;
}

// Unless the node has type 1, the stressed vowel comes from the first source that applies: the
// class table, the node's stressPosition, then the accented letters. Vowels are counted from the
// end, so "banana" with table value 3 becomes "010000". out must already hold marks for the word,
// because some cases read them or leave them untouched.
int MakeStressMarkString(const MorphNode* node, int classParameter, const char* word, char* out) {
    const size_t length = std::strlen(word);
    if (length >= kWordTextSize) return -1;
    const int L = static_cast<int>(length);
    int stressClass = classParameter;
    int key = node->stressKey;
    // By default the class comes from the node before and the key from this node. A node with
    // stressKey2 above 0 supplies both, its stressKey then serving as the class.
    if (node->stressKey2 > 0) {
        stressClass = node->stressKey;
        key = node->stressKey2;
    } else if (node->start == L) {
        // A node starting at the end of the word covers no letters, so the class of the node
        // before must not apply; -1 makes the lookup return 0.
        stressClass = -1;
        key = -1;
    }
    const int position = node->stressPosition;
    const auto* w = reinterpret_cast<const unsigned char*>(word);
    if (node->morphType == 1) {
        // The stress moves position vowels towards the start from where it was.
        if (position > 0) {
            // The old '1' is cleared and j starts counting there; the vowel met when j equals
            // position gets the new mark. "banana" with "000001" and position 1 becomes "000100".
            // Without an old '1', or with too few vowels before it, no vowel is marked.
            int j = 0;
            bool written = false;
            for (int i = L - 1; i >= 0; --i) {
                if (!IsVowel(w[i])) {
                    out[i] = '0';
                } else if (j == position && !written) {
                    out[i] = '1';
                    written = true;
                } else if (out[i] == '1' || j > 0) {
                    out[i] = '0';
                    ++j;
                } else {
                    out[i] = '0';
                }
            }
            out[L] = 0;
        }
        return 1;
    }
    if (position > 0 && stressClass == 0) {
        int vowel = 0;
        // The && keeps the count from advancing on consonants, so position 2 in "banana" marks
        // index 3.
        for (int i = L - 1; i >= 0; --i) out[i] = IsVowel(w[i]) && ++vowel == position ? '1' : '0';
        out[L] = 0;
        return 1;
    }
    const int f = LookupStressClass(stressClass, key);
    bool accented = false;
    for (int i = 0; i < L; ++i) accented = accented || IsAccentedVowel(w[i]);
    // With no rule, position or accent, the marks stay as they are, so a node without stress data
    // keeps what earlier nodes set.
    if (f == 0 && position == 0 && !accented) return 1;
    int vowel = 0;
    for (int i = L - 1; i >= 0; --i) {
        char mark = '0';
        if (IsVowel(w[i])) {
            ++vowel;
            // An f of -1 equals no count and leaves the word without a '1'. In the accent case
            // each accented vowel is marked, so there may be more than one.
            if (f != 0 ? vowel == f : (position != 0 ? vowel == position : IsAccentedVowel(w[i]))) mark = '1';
        }
        out[i] = mark;
    }
    out[L] = 0;
    return 1;
}

// end serves only to reject a word too short for the node; out is left alone when -1 is returned.
int FillStressMarkString(const char* marks, int start, int end, const char* word, char* out) {
    const int L = static_cast<int>(std::strlen(word));
    if (start < 0 || L < end || L >= kWordTextSize) return -1;
    if (start > L) start = L;
    if (marks && marks[0]) {
        // Marks "12" at start 2 of a six-letter word give "0012", ending right after the marks; a
        // following node at 4 without marks extends that to "001200".
        std::memset(out, '0', static_cast<size_t>(start));
        int i = start;
        for (int k = 0; marks[k] && i < L; ++k, ++i) out[i] = marks[k];
        out[i] = 0;
    } else {
        // Resets just the part from start on, so what earlier nodes wrote before it stays.
        std::memset(out + start, '0', static_cast<size_t>(L - start));
        out[L] = 0;
    }
    return 1;
}

namespace {

// The nodes of one lattice path as one candidate; false when the path names a node
// outside the lattice. The hyphen fallback records no features, letter marks,
// morpheme count or stem length and keeps the stems' stress keys.
bool FillFromPath(AnalysisWorkspace* workspace, const int16_t* path, const char* text, bool hyphen,
                  WordCandidate& c) {
    int previousTag = 0;
    int previousType = 0;
    // The stressKey of the node before, which selects the stress class for the current node; 0
    // while there is none.
    int classParameter = 0;
    for (int k = 0; k < kNodePathLength && path[k] != -1; ++k) {
        const int index = path[k];
        // The callers count a candidate only after success, so giving up here leaves the
        // half-filled item outside the list.
        if (index < 0 || index >= workspace->nodeCount) return false;
        MorphNode& n = workspace->nodes[index];
        // TakeTag has to stand first, since it must also run for hyphen readings and other node
        // types; only a type-6 node that was taken sets the stem length.
        if (TakeTag(c, n, index) && !hyphen && n.morphType == 6) c.stemLength = n.end - n.start;
        if (!hyphen) {
            SetMorphFeatureBits(n.morphTag, previousType == 4 ? 0 : n.ruleMorphTag, &c.features);
            if (n.start >= 0 && n.start < kWordTextSize && n.letterMarks[0]) {
                // Stops before the last byte, so the string keeps its terminator.
                for (int i = 0; n.letterMarks[i] && n.start + i < kWordTextSize - 1; ++i)
                    c.morphMarks[n.start + i] = n.letterMarks[i];
            }
        }
        // Fills only a '0', so explicit letter marks win, as does an earlier node with the same
        // start.
        if (n.start >= 0 && n.start < kWordTextSize && c.morphMarks[n.start] == '0')
            c.morphMarks[n.start] = n.tag == kTagS ? '-' : MorphTypeMark(n.morphType);
        // Drops the class inherited from the part before the kTagS node, so its stress rule does
        // not reach across.
        if (n.tag == kTagS) classParameter = 0;
        // The zero goes into the workspace node itself, so later paths through it see it too. It
        // must precede the stress call, which reads it, and the handover below, which then passes
        // class 0 on.
        if (n.morphType == 5 && !hyphen) n.stressKey = 0;
        MakeStressMarkString(&n, classParameter, text, c.stressMarks);
        // Handed on only after the marks are made, since that call needs the class of the node
        // before.
        classParameter = n.stressKey;
        FillStressMarkString(n.vowelMarks, n.start, n.end, text, c.vowelMarks);
        if (!hyphen) {
            ++c.morphCount;
            // A type-4 node after kTagINI or type 5 counts twice, and so does kTagFIN right after
            // type 6. A path of kTagINI, type 6 and kTagFIN thus gives 1 + 1 + 2 = 4; a higher
            // count ranks the reading lower in SortWordCandidates.
            if ((n.morphType == 4 && (previousTag == kTagINI || previousType == 5)) ||
                (n.tag == kTagFIN && previousType == 6))
                ++c.morphCount;
        }
        previousTag = n.tag;
        previousType = n.morphType;
    }
    return true;
}

bool ValidWord(const AnalysisWorkspace* workspace, int word) {
    // At least one node is required because CollectWordCandidates reads the node at nodeCount - 1.
    return workspace && word >= 0 && word < kAnalysisWordCapacity && workspace->nodeCount >= 1 &&
           workspace->nodeCount <= kLatticeNodeCapacity;
}

}  // namespace

int CollectHyphenCandidates(AnalysisWorkspace* workspace, int word) {
    if (!ValidWord(workspace, word)) return 0;
    char text[kWordTextSize];
    CopyText(text, workspace->words[word].text);
    const int L = FieldLength(text);
    const char* hyphen = std::strchr(text, '-');
    // A hyphen in last place has nothing after it; rejecting it also keeps h + 1 inside the word
    // for the mark written below.
    if (!hyphen || hyphen - text == L - 1) return 0;
    const int h = static_cast<int>(hyphen - text);
    int punct = -1;
    for (int i = workspace->nodeCount - 1; i >= 1; --i) {
        if (workspace->nodes[i].tag == kTagS && workspace->nodes[i].start == h) {
            punct = i;
            break;
        }
    }
    if (punct < 1) return 0;
    CandidateList& list = workspace->candidates[word];
    // The stored count is about to be used as an index, so it is first forced into range.
    list.count = static_cast<int16_t>(std::clamp(static_cast<int>(list.count), 0, kCandidateCapacity));
    const MorphNode& node = workspace->nodes[punct];
    for (int k = 0; k < kNodePathCapacity && node.paths[k][0] != -1 && list.count < kCandidateCapacity; ++k) {
        WordCandidate& c = list.items[list.count];
        InitCandidate(c, L);
        if (!FillFromPath(workspace, node.paths[k], text, true, c)) return 0;
        // Every path begins at the start node, which names the reading first.
        c.morphMarks[h + 1] = 's';
        // Later hyphens are marked from the text alone: in "ab-cd-ef" index 3 is already 's', then
        // 5 becomes '-' and 6 's'. Stopping at L - 2 keeps p + 1 within the word.
        for (int p = h + 2; p <= L - 2; ++p) {
            if (text[p] == '-') {
                c.morphMarks[p] = '-';
                c.morphMarks[p + 1] = 's';
            }
        }
        ++list.count;
    }
    return list.count;
}

// Appends to the list without emptying it, so items already counted stay. Each fallback runs only
// if the stage before it added nothing.
int CollectWordCandidates(AnalysisWorkspace* workspace, int word) {
    if (!ValidWord(workspace, word)) return -1;
    char text[kWordTextSize];
    CopyText(text, workspace->words[word].text);
    const int L = FieldLength(text);
    CandidateList& list = workspace->candidates[word];
    list.count = static_cast<int16_t>(std::clamp(static_cast<int>(list.count), 0, kCandidateCapacity));
    const int before = list.count;
    const MorphNode& last = workspace->nodes[workspace->nodeCount - 1];
    if (last.tag == kTagFIN) {
        for (int k = 0; k < kNodePathCapacity && last.paths[k][0] != -1 && list.count < kCandidateCapacity; ++k) {
            WordCandidate& c = list.items[list.count];
            InitCandidate(c, L);
            if (!FillFromPath(workspace, last.paths[k], text, false, c)) return -1;
            ++list.count;
        }
        // An end node linked through a node that kept no path gives no reading; such
        // a word is treated as one without a complete path.
        if (list.count > before) return 1;
    }
    // The call returns the whole count, so it is compared with before: with 2 items already there,
    // 3 means one was added.
    if (CollectHyphenCandidates(workspace, word) > before) return 1;
    if (list.count < kCandidateCapacity) {
        WordCandidate& c = list.items[list.count];
        // The strings stay empty and the counts 0 in this entry; a full list does not get one.
        std::memset(&c, 0, sizeof c);
        c.tag = kTagUK;
        ++list.count;
    }
    return 1;
}

void SwapCandidates(CandidateList* list, int i, int j) {
    if (!list || i < 0 || j < 0 || i >= kCandidateCapacity || j >= kCandidateCapacity || i == j) return;
    std::swap(list->items[i], list->items[j]);
}

int SortWordCandidates(AnalysisWorkspace* workspace, int word) {
    if (!workspace || word < 0 || word >= kAnalysisWordCapacity) return -1;
    CandidateList& list = workspace->candidates[word];
    const int count = std::clamp(static_cast<int>(list.count), 0, kCandidateCapacity);
    // Strict comparison, so two equal readings are not swapped with each other. Hyphen readings
    // have morphCount and stemLength 0, which leaves firstNode to order them.
    auto better = [](const WordCandidate& a, const WordCandidate& b) {
        if (a.morphCount != b.morphCount) return a.morphCount < b.morphCount;
        if (a.stemLength != b.stemLength) return a.stemLength > b.stemLength;
        return a.firstNode < b.firstNode;
    };
    for (int i = 0; i + 1 < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (better(list.items[j], list.items[i])) SwapCandidates(&list, i, j);
    return 1;
}

int CopySelectedCandidate(const CandidateList* list, MorphFeatureSet* features, char* lexicalForm, char* stressMarks,
                          char* morphMarks, char* vowelMarks, char* segment, char* zeroMarks) {
    static const WordCandidate kEmpty = {};
    const WordCandidate* chosen = &kEmpty;
    if (list) {
        const int count = std::clamp(static_cast<int>(list->count), 0, kCandidateCapacity);
        // A single candidate is used whatever its decision, even -1.
        if (count == 1) {
            chosen = &list->items[0];
        } else {
            int pick = -1;
            for (int i = 0; i < count && pick < 0; ++i)
                if (list->items[i].decision == 1) pick = i;
            // Decisions -1, 0, -1 pick index 1 here, while -1, 0, 1 already picked index 2 above.
            // If all are -1, kEmpty remains and the outputs are cleared.
            if (pick < 0) {
                int i = 0;
                while (i < count && list->items[i].decision == -1) ++i;
                if (i < count) pick = i;
            }
            if (pick >= 0) chosen = &list->items[pick];
        }
    }
    if (features) *features = chosen->features;
    if (lexicalForm) CopyText(lexicalForm, chosen->lexicalForm);
    if (stressMarks) CopyText(stressMarks, chosen->stressMarks);
    if (morphMarks) CopyText(morphMarks, chosen->morphMarks);
    if (vowelMarks) CopyText(vowelMarks, chosen->vowelMarks);
    if (segment) segment[0] = 0;
    if (zeroMarks) {
        // One byte more than the field, so marks filling all 30 bytes still end in a zero.
        std::memset(zeroMarks, 0, kWordTextSize + 1);
        for (int i = 0; i < kWordTextSize && chosen->zeroMarks[i]; ++i) zeroMarks[i] = chosen->zeroMarks[i];
    }
    return list ? chosen->tag : 0;
}
