#include "analysis/morph_lattice.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "analysis/coded_number.h"
#include "analysis/dic_entry.h"
#include "analysis/ending_table.h"
#include "analysis/lexicon.h"
#include "analysis/morph_tags.h"

namespace {

constexpr int kUninflectedClass = 266;

// The seven bytes that make punctuation nodes when the one-letter table has no row.
bool IsLatticePunct(char c) { return c != 0 && std::strchr("!',-.;?", c) != nullptr; }

void CopyField(char* dst, const char* src) {
    std::memset(dst, 0, kWordTextSize);
    if (!src) return;
    for (int i = 0; i < kWordTextSize - 1 && src[i]; ++i) dst[i] = src[i];
}

int16_t ToInt16(int value) {
    return static_cast<int16_t>(std::clamp(value, static_cast<int>(INT16_MIN), static_cast<int>(INT16_MAX)));
}

void FillNode(MorphNode& node, int start, int end, int tag, int morphType, int connClass, int morphTag,
              int formCode, const char* lexicalForm, int stressPosition, int stressKey, const char* vowelMarks) {
    node.start = ToInt16(start);
    node.end = ToInt16(end);
    node.tag = ToInt16(tag);
    node.morphType = ToInt16(morphType);
    node.connClass = ToInt16(connClass);
    node.morphTag = ToInt16(morphTag);
    node.ruleMorphTag = 0;
    node.formCode = ToInt16(formCode);
    CopyField(node.lexicalForm, lexicalForm);
    node.stressPosition = ToInt16(stressPosition);
    node.stressKey = ToInt16(stressKey);
    node.stressKey2 = 0;
    CopyField(node.vowelMarks, vowelMarks);
    CopyField(node.letterMarks, nullptr);
    // Only the list's terminator is written: walks never look past it.
    node.paths[0][0] = -1;
}

// Entries of a path before its -1, at most a whole path.
int PathLength(const int16_t* path) {
    int n = 0;
    while (n < kNodePathLength && path[n] != -1) ++n;
    return n;
}

const MorphTableRow* FirstStemRule(int connClass) {
    for (const MorphTableRow& row : StemConnectionRules)
        if (row.connClass == connClass) return &row;
    return nullptr;
}

void OutputRule(const MorphTableRow& row, ConnectionOutputs* out, bool withForm) {
    out->morphTag = row.morphTag;
    out->stressPosition = row.stressPosition;
    out->stressKey = row.stressKey;
    if (withForm) CopyField(out->form, row.lexicalForm);
}

}  // namespace

int SetMorphNode(AnalysisWorkspace* workspace, int start, int end, int tag, int morphType, int connClass,
                 int morphTag, int formCode, const char* lexicalForm, int stressPosition, int stressKey,
                 const char* vowelMarks) {
    const int index = workspace->nodeCount;
    if (index < 0 || index >= kLatticeNodeCapacity) return kLatticeFailed;
    FillNode(workspace->nodes[index], start, end, tag, morphType, connClass, morphTag, formCode, lexicalForm,
             stressPosition, stressKey, vowelMarks);
    return kLatticeOk;
}

int SetMorphNodeFromEntry(AnalysisWorkspace* workspace, int index, int start, int end, const char* field) {
    if (index < 0 || index >= kLatticeNodeCapacity || !field) return 0;
    char content[kEntryAnalysisFieldLimit] = {};
    const int length = ExtractEntryField(content, sizeof content, reinterpret_cast<const uint8_t*>(field),
                                         kFieldAnalysis, nullptr);
    // A longer field could not keep its lexical form and vowel marks inside the node.
    if (length <= 0 || length >= kEntryAnalysisFieldLimit) return 0;
    const auto* p = reinterpret_cast<const uint8_t*>(content);
    const uint8_t* fieldEnd = p + length;
    const int tag = *p++ & 127;
    // A tag outside the tag table would index the tag names out of range later on.
    if (tag >= kPosTagCount) return 0;
    // Numbers missing at the end of the field read as 0.
    int32_t numbers[6] = {};
    for (int32_t& n : numbers) {
        const int taken = DecodeCodedNumber(p, static_cast<size_t>(fieldEnd - p), &n);
        if (taken == 0) {
            n = 0;
            p = fieldEnd;
        }
        p += taken;
    }
    char lexicalForm[kWordTextSize] = {};
    char vowelMarks[kWordTextSize] = {};
    if (p < fieldEnd) {
        ++p;  // separator
        const char* form = reinterpret_cast<const char*>(p);
        const int copied = CopyEntryField(lexicalForm, sizeof lexicalForm, form, '/');
        if (form[copied] == '/') CopyEntryField(vowelMarks, sizeof vowelMarks, form + copied + 1, 0);
    }
    FillNode(workspace->nodes[index], start, end, tag, numbers[0], numbers[1], numbers[2], numbers[3], lexicalForm,
             numbers[4], numbers[5], vowelMarks);
    return 1;
}

bool CheckMorphConnection(const MorphNode& p, int tag, int morphType, int connClass, int formCode, int start,
                          const char* text, ConnectionOutputs* out) {
    const int T = tag, Y = morphType, M = connClass, F = formCode, S = start;
    // 1. Neighbours only, except for type-1 morphemes.
    if (p.end != S && Y != 1) return false;
    // 2. Type-1 morphemes after an ending of their form or after a complete word.
    if (Y == 1) {
        if (p.morphType == 4 && F != 0 && p.end == S && F == p.formCode) return true;
        if (p.morphType == 6) {
            for (const MorphTableRow& row : EndingConnectionRules) {
                if (row.connClass == p.connClass && row.morphType == 4 && InfFormCode(row.formName) == F) {
                    OutputRule(row, out, false);
                    return true;
                }
            }
        }
    }
    // 3. The same class continues a stem or a complete word.
    if (M != 0 && M == p.connClass) {
        if (p.morphType == 6 && Y == 6) return false;
        if (p.morphType == 4 && (Y == 4 || Y == 6)) return false;
        return true;
    }
    // 4. Stems and complete words begin a word or follow punctuation.
    if ((p.tag == kTagINI || p.tag == kTagS) && (Y == 5 || Y == 6)) return true;
    // 5. A complete word of the stem's tag after a stem.
    if (p.morphType == 5 && Y == 6 && p.tag == T && F != 55) return true;
    // 6. The end node or a punctuation mark after a complete word, an ending or a type-1 morpheme.
    if (T == kTagFIN || T == kTagS) {
        if (p.morphType == 6 || p.morphType == 3) {
            for (const MorphTableRow& row : EndingConnectionRules) {
                if (row.morphType != 4 || row.connClass != p.connClass) continue;
                if (F == 0 && InfFormCode(row.formName) == 0) {
                    OutputRule(row, out, false);
                    return true;
                }
                break;
            }
        }
        if (p.morphType == 4 || p.morphType == 1) return true;
    }
    bool toRuleNine = false;
    // 7. An ending at the start of a word or after punctuation takes a stem rule's reading.
    if (p.tag == kTagINI || p.tag == kTagS) {
        if (Y == 4) {
            if (const MorphTableRow* row = FirstStemRule(M)) {
                out->tag = PosTagIndex(row->tagName);
                OutputRule(*row, out, true);
                return true;
            }
            toRuleNine = true;
        }
    }
    // 8. An ending of a stem rule's class after a stem of the rule's tag.
    if (!toRuleNine && p.morphType == 5 && Y == 4 && (T == 0 || T == p.tag)) {
        const MorphTableRow* row = FirstStemRule(M);
        if (row && PosTagIndex(row->tagName) == p.tag) {
            OutputRule(*row, out, true);
            return true;
        }
    }
    // 9. The end of the word after a stem or word whose class may end without an ending.
    bool finalText = false;
    for (const MorphTableRow& row : FinalConnectionRules)
        if (text && std::strcmp(text, row.text) == 0) finalText = true;
    if (finalText) {
        for (const MorphTableRow& row : EndingConnectionRules)
            if (row.morphType == 4 && row.connClass == p.connClass && InfFormCode(row.formName) == F) return true;
    }
    // 10.
    return false;
}

int LinkMorphNode(AnalysisWorkspace* workspace, int tag, int morphType, int connClass, int formCode, int start,
                  const char* text, int* linked) {
    *linked = 0;
    const int index = workspace->nodeCount;
    if (index < 0 || index >= kLatticeNodeCapacity) return kLatticeFailed;
    MorphNode& node = workspace->nodes[index];
    int written = 0;
    node.paths[0][0] = -1;
    ConnectionOutputs out;
    out.tag = 0;
    for (int p = 0; p < index; ++p) {
        MorphNode& pred = workspace->nodes[p];
        out.morphTag = 0;
        out.stressPosition = 0;
        out.stressKey = 0;
        out.form[0] = 0;
        if (!CheckMorphConnection(pred, tag, morphType, connClass, formCode, start, text, &out)) continue;
        *linked = 1;
        if (tag == 0 && out.tag != 0) node.tag = ToInt16(out.tag);
        if (node.ruleMorphTag == 0 && out.morphTag != 0) node.ruleMorphTag = ToInt16(out.morphTag);
        if (out.stressPosition > 0) {
            node.stressKey2 = node.stressKey;
            node.stressPosition = ToInt16(out.stressPosition);
            node.stressKey = ToInt16(out.stressKey);
        } else if (out.stressKey > 0) {
            pred.stressKey2 = ToInt16(out.stressKey);
        }
        if (pred.morphType == 5) node.stressPosition = ToInt16(node.stressPosition + pred.stressKey);
        if (out.form[0]) CopyField(node.lexicalForm, out.form);
        for (int k = 0; k < kNodePathCapacity; ++k) {
            const int16_t* path = pred.paths[k];
            if (path[0] == -1) break;
            const int length = PathLength(path);
            // The path, this node and the terminator must fit one path's entries.
            if (length + 2 > kNodePathLength) {
                node.paths[written][0] = -1;
                return kLatticeFailed;
            }
            int16_t* copy = node.paths[written];
            std::memcpy(copy, path, sizeof(int16_t) * length);
            copy[length] = static_cast<int16_t>(index);
            copy[length + 1] = -1;
            if (++written == kNodePathCapacity) return kLatticeOk;
        }
        node.paths[written][0] = -1;
    }
    return kLatticeOk;
}

int AddEndingNodes(AnalysisWorkspace* workspace, int firstRow, int lastRow, int start, int end, const char* s) {
    for (int row = firstRow; row <= lastRow; ++row) {
        if (workspace->nodeCount > kLatticeNodeCapacity - 2) return kLatticeFailed;
        EndingInfo info;
        if (GetEndingInfo(row, &info) != 1) continue;
        SetMorphNode(workspace, start, end, info.tag, info.morphType, info.connClass, info.morphTag, info.formCode,
                     info.lexicalForm, info.stressPosition, info.stressKey, info.vowelMarks);
        MorphNode& node = workspace->nodes[workspace->nodeCount];
        if (node.lexicalForm[0] == 0 && info.morphType == 6) CopyField(node.lexicalForm, s);
        int linked = 0;
        if (LinkMorphNode(workspace, info.tag, info.morphType, info.connClass, info.formCode, start, s, &linked) != 1)
            return kLatticeFailed;
        if (linked) ++workspace->nodeCount;
    }
    return kLatticeOk;
}

int AddLexiconNodes(AnalysisWorkspace* workspace, const DicLookupRecord* record, int start, int end, const char* s,
                    int tokenValue) {
    DicEntry entry;
    DecodeDicEntry(&entry, record);
    // The fields are walked over a terminated copy of the content.
    char content[kDicContentSize + 1];
    const int length = std::clamp(static_cast<int>(record->length), 0, kDicContentSize - 1);
    std::memcpy(content, record->content, static_cast<size_t>(length));
    content[length] = 0;
    for (int at = 0; at < length && content[at] != 0;) {
        const char* field = content + at;
        int consumed = 0;
        ExtractEntryField(nullptr, 0, reinterpret_cast<const uint8_t*>(field), kFieldAnalysis, &consumed);
        at += consumed > 0 ? consumed : 1;
        if (field[0] != kFieldAnalysis) continue;
        if (workspace->nodeCount > kLatticeNodeCapacity - 2) return kLatticeFailed;
        const int index = workspace->nodeCount;
        if (!SetMorphNodeFromEntry(workspace, index, start, end, field)) continue;
        MorphNode& node = workspace->nodes[index];
        // A number word keeps only its numeral whole-word analyses.
        if (tokenValue == 1 && node.morphType == 6 && node.tag != kTagNU) continue;
        if (node.lexicalForm[0] == 0 && node.morphType == 6) CopyField(node.lexicalForm, s);
        int linked = 0;
        // A path too long is no error here: the node keeps the whole paths copied so far.
        LinkMorphNode(workspace, node.tag, node.morphType, node.connClass, node.formCode, start, s, &linked);
        if (linked) {
            CopyField(node.letterMarks, entry.mString);
            ++workspace->nodeCount;
        }
    }
    return kLatticeOk;
}

int AddPunctNode(AnalysisWorkspace* workspace, int start, int end, const char* s, const char* word) {
    int linked = 0;
    if (SetMorphNode(workspace, start, end, kTagS, 0, 0, 0, 0, "", 0, 0, "") != 1) return kLatticeFailed;
    if (LinkMorphNode(workspace, kTagS, 0, 0, 0, start, s, &linked) != 1) return kLatticeFailed;
    if (linked) {
        ++workspace->nodeCount;
        return kLatticeOk;
    }
    // The stretch since the last hyphen (at least two bytes back) has no analysis.
    int stretch = 0;
    if (start == 0) {
        stretch = -1;
    } else {
        for (int h = start - 2; h >= 0; --h) {
            if (word[h] == '-') {
                stretch = h + 1;
                break;
            }
        }
    }
    char text[kWordTextSize] = {};
    if (stretch >= 0) std::memcpy(text, word + stretch, static_cast<size_t>(std::min(start - stretch, kWordTextSize - 1)));
    // The stretch takes the class of words without inflection, whose rule lets a
    // punctuation mark follow it.
    if (SetMorphNode(workspace, stretch, start, kTagUK, 6, kUninflectedClass, 0, 0, text, 0, 0, "") != 1)
        return kLatticeFailed;
    if (LinkMorphNode(workspace, kTagUK, 6, kUninflectedClass, 0, stretch, text, &linked) != 1) return kLatticeFailed;
    if (linked) ++workspace->nodeCount;
    if (SetMorphNode(workspace, start, end, kTagS, 0, 0, 0, 0, "", 0, 0, "") != 1) return kLatticeFailed;
    if (LinkMorphNode(workspace, kTagS, 0, 0, 0, start, s, &linked) != 1) return kLatticeFailed;
    if (linked) ++workspace->nodeCount;
    return kLatticeOk;
}

int BuildMorphLattice(const char* word, AnalysisWorkspace* workspace, int tokenValue) {
    // Nodes above nodeCount are never left written, so clearing the used ones (and the
    // slot a refused node took) clears the whole lattice.
    const int used = std::clamp(workspace->nodeCount + 1, 1, kLatticeNodeCapacity);
    std::memset(workspace->nodes, 0, sizeof(MorphNode) * used);
    MorphNode& first = workspace->nodes[0];
    first.tag = kTagINI;
    first.paths[0][0] = 0;
    first.paths[0][1] = -1;
    first.paths[1][0] = -1;
    workspace->nodeCount = 1;
    if (!word) word = "";
    const size_t length = std::strlen(word);
    if (length >= kWordTextSize) return kLatticeFailed;
    const int L = static_cast<int>(length);
    char s[kWordTextSize];
    for (int j = 0; j < L; ++j) {
        for (int n = 1; n <= L - j; ++n) {
            std::memcpy(s, word + j, static_cast<size_t>(n));
            s[n] = 0;
            int result = kLatticeOk;
            if (n == 1) {
                int last = -1;
                const int firstRow = FindEndingRange(static_cast<uint8_t>(s[0]), &last);
                if (firstRow >= 0)
                    result = AddEndingNodes(workspace, firstRow, last, j, j + 1, s);
                else if (IsLatticePunct(s[0]))
                    result = AddPunctNode(workspace, j, j + 1, s, word);
            } else {
                DicLookupRecord record;
                if (SearchTextAnalDic(s, &record) == 1)
                    result = AddLexiconNodes(workspace, &record, j, j + n, s, tokenValue);
            }
            if (result != kLatticeOk) return kLatticeFailed;
        }
    }
    if (SetMorphNode(workspace, L, L, kTagFIN, 0, 0, 0, 0, "", 0, 0, "") != 1) return kLatticeFailed;
    int linked = 0;
    if (LinkMorphNode(workspace, kTagFIN, 0, 0, 0, L, "", &linked) != 1) return kLatticeFailed;
    if (linked) ++workspace->nodeCount;
    return kLatticeOk;
}
