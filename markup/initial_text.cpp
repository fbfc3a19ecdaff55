#include "markup/initial_text.h"

#include <cstring>
#include <initializer_list>

#include "engine/records.h"
#include "markup/element_tags.h"
#include "markup/tag_parser.h"
#include "markup/tag_table.h"
#include "runtime/memory.h"
#include "runtime/text.h"
#include "tpp/userdict/user_dict.h"

namespace {

int64_t g_ceiling = kPreparedTextCeiling;

int64_t Ceiling() { return g_ceiling; }

int32_t* NewMap(int64_t entries) {
    return static_cast<int32_t*>(Mem_Alloc(static_cast<size_t>(entries > 0 ? entries : 1) * sizeof(int32_t)));
}

void FreeMaps(TextPositionMaps& m) {
    Mem_Free(m.charIndex);
    Mem_Free(m.firstSource);
    Mem_Free(m.lastSource);
    Mem_Free(m.previousFirstSource);
    Mem_Free(m.previousLastSource);
    m.charIndex = m.firstSource = m.lastSource = nullptr;
    m.previousFirstSource = m.previousLastSource = nullptr;
}

bool IsMarkerPair(const unsigned char* p) { return p[0] == 0x9D && (p[1] == 0x8F || p[1] == 0x8D); }

// Where a byte written at or past the end of the running pass's source maps: just
// behind the last caller's byte that source came from, never past the caller's text.
int32_t PastSourceEnd(const TextPositionMaps& m) {
    if (m.sourceLength <= 0 || m.previousLastSource == nullptr) return m.callerLength;
    const int32_t after = m.previousLastSource[m.sourceLength - 1] + 1;
    return after < m.callerLength ? after : m.callerLength;
}

// Counts the bytes of a pass and writes them when the pass fills. Counting is in 64
// bits: a pass that grows the text (long replacements of short sources) can pass
// any int32 length before the ceiling refuses it.
struct PassOutput {
    TIB_variable* channel;
    char* output;
    int64_t count = 0;

    void Put(char byte, int32_t from, int32_t to) {
        if (output != nullptr && count < channel->positionMaps.outputLength)
            WritePassByte(channel, output, static_cast<int32_t>(count), byte, from, to);
        ++count;
    }
};

// Ends a run of a pass: the count goes into the output length (or the ceiling
// refusal), and a filling run ends its text with a NUL inside the measured size.
void FinishPass(TIB_variable* channel, char* output, int64_t count) {
    TextPositionMaps& m = channel->positionMaps;
    if (output != nullptr) {
        const int64_t end = count < m.outputLength ? count : m.outputLength;
        output[end] = '\0';
    }
    m.outputLength = count > Ceiling() ? kPassOverCeiling : static_cast<int32_t>(count);
}

// Finds the partner of every paired entry (-1 when unpaired). Every opening, taken
// from the last to the first, pairs with the nearest closing after it that no
// later opening took: a stack of the closings met while walking backwards gives
// exactly that one, so nested spans pair from the inside out.
void FindPartners(const int32_t* values, int32_t count, int32_t* partner, int32_t* stack) {
    int32_t top = 0;
    for (int32_t i = 0; i < count; ++i) partner[i] = -1;
    for (int32_t i = count - 1; i >= 0; --i) {
        if (values[i] < 0) {
            stack[top++] = i;
        } else if (top > 0) {
            const int32_t closing = stack[--top];
            partner[i] = closing;
            partner[closing] = i;
        }
    }
}

void ClearLists(TIB_variable* channel) {
    for (ProsodyMarkList& list : channel->prosodyMarks) {
        FreeProsodyMarkList(&list);
        list.count = 0;
    }
    if (channel->markList != nullptr) {
        Mem_Free(channel->markList->records);
        channel->markList->records = nullptr;
        channel->markList->count = 0;
    }
    channel->positionMaps.markCapacity = 0;
}

// A failed preparation leaves no maps, lists or marks that describe another text.
char* FailPreparation(TIB_variable* channel, char* text) {
    Mem_Free(text);
    TextPositionMaps& m = channel->positionMaps;
    FreeMaps(m);
    m.mappedLength = m.callerLength = m.sourceLength = 0;
    m.outputLength = -1;
    m.appendedPauseStart = -1;
    ClearLists(channel);
    return nullptr;
}

}  // namespace

int64_t SetPreparedTextCeiling(int64_t bytes) {
    const int64_t before = g_ceiling;
    g_ceiling = bytes > 0 && bytes < kPreparedTextCeiling ? bytes : kPreparedTextCeiling;
    return before;
}

void WritePassByte(TIB_variable* channel, char* output, int32_t out, char byte, int32_t from, int32_t to) {
    if (channel == nullptr || output == nullptr) return;
    TextPositionMaps& m = channel->positionMaps;
    if (out < 0 || out >= m.outputLength || m.firstSource == nullptr || m.lastSource == nullptr) return;
    output[out] = byte;
    const bool fromInside = from >= 0 && from < m.sourceLength && m.previousFirstSource != nullptr;
    const bool toInside = to >= 0 && to < m.sourceLength && m.previousLastSource != nullptr;
    m.firstSource[out] = fromInside ? m.previousFirstSource[from] : PastSourceEnd(m);
    m.lastSource[out] = toInside ? m.previousLastSource[to] : PastSourceEnd(m);
}

char* RunTextPass(TIB_variable* channel, char* text, TextPass pass) {
    if (channel == nullptr || text == nullptr || pass == nullptr) {
        Mem_Free(text);
        return nullptr;
    }
    TextPositionMaps& m = channel->positionMaps;
    const size_t length = std::strlen(text);
    if (static_cast<int64_t>(length) > Ceiling()) {
        Mem_Free(text);
        return nullptr;
    }
    m.sourceLength = static_cast<int32_t>(length);
    m.outputLength = -1;
    pass(channel, text, nullptr);
    const int32_t measured = m.outputLength;
    if (measured < 0) {
        m.outputLength = -1;
        Mem_Free(text);
        return nullptr;
    }

    // The current maps become the previous ones for the filling run.
    Mem_Free(m.previousFirstSource);
    Mem_Free(m.previousLastSource);
    m.previousFirstSource = m.firstSource;
    m.previousLastSource = m.lastSource;
    m.firstSource = NewMap(measured);
    m.lastSource = NewMap(measured);
    auto* output = static_cast<char*>(Mem_Alloc(static_cast<size_t>(measured) + 1));
    m.outputLength = measured;
    pass(channel, text, output);
    const bool agree = m.outputLength == measured;

    Mem_Free(m.previousFirstSource);
    Mem_Free(m.previousLastSource);
    m.previousFirstSource = m.previousLastSource = nullptr;
    Mem_Free(text);
    m.outputLength = -1;
    m.mappedLength = measured;
    if (!agree) {
        Mem_Free(output);
        return nullptr;
    }
    return output;
}

char* UserDictionaryPass(TIB_variable* channel, const char* source, char* output) {
    const int32_t n = channel->positionMaps.sourceLength;
    const auto* s = reinterpret_cast<const unsigned char*>(source);
    const UserDict* dict = channel->userDict;
    PassOutput put{channel, output};
    for (int32_t i = 0; i < n;) {
        if (dict != nullptr && dict->exactEntries != nullptr) {
            const int e = SearchUserDictSubstitution(dict, source + i);
            if (e >= 0 && e < dict->exactCount) {
                const UserDictEntry& entry = dict->exactEntries[e];
                const int32_t sourceLength = entry.sourceLength;
                if (entry.substitution == 1 && sourceLength > 0 && sourceLength <= n - i) {
                    // The replacement is not searched again: the scan goes on behind
                    // the matched source.
                    for (int32_t k = 0; k < entry.targetLength; ++k) put.Put(entry.target[k], i, i + sourceLength - 1);
                    i += sourceLength;
                    continue;
                }
            }
        }
        if (i + 1 < n && IsMarkerPair(s + i)) {
            put.Put(source[i], i, i + 1);
            put.Put(source[i + 1], i, i + 1);
            i += 2;
            continue;
        }
        put.Put(source[i], i, i);
        ++i;
    }
    FinishPass(channel, output, put.count);
    return output;
}

char* TrailingPausePass(TIB_variable* channel, const char* source, char* output) {
    const int32_t n = channel->positionMaps.sourceLength;
    PassOutput put{channel, output};
    for (int32_t i = 0; i < n; ++i) put.Put(source[i], i, i);
    for (int32_t k = 0; k < kAppendedPauseLength; ++k) put.Put(kAppendedPauseTag[k], n, n);
    channel->positionMaps.appendedPauseStart = n;
    FinishPass(channel, output, put.count);
    return output;
}

char* MarkupExtractPass(TIB_variable* channel, const char* source, char* output) {
    TextPositionMaps& m = channel->positionMaps;
    const int32_t n = m.sourceLength;
    const int32_t filling = output != nullptr ? 1 : 0;
    std::memset(&channel->elementFlags, 0, sizeof channel->elementFlags);
    ResetClosingTagSearch(&channel->closingTags);
    MarkList* marks = channel->markList;

    // The filling run allocates what the measuring run counted.
    if (filling) {
        for (ProsodyMarkList& list : channel->prosodyMarks) {
            const int32_t counted = list.count;
            FreeProsodyMarkList(&list);
            if (counted > 0) {
                list.positions = static_cast<int32_t*>(Mem_Calloc(static_cast<size_t>(counted), sizeof(int32_t)));
                list.values = static_cast<int32_t*>(Mem_Calloc(static_cast<size_t>(counted), sizeof(int32_t)));
                list.capacity = counted;
            }
        }
        if (marks != nullptr) {
            Mem_Free(marks->records);
            marks->records = nullptr;
            const int32_t counted = marks->count;
            m.markCapacity = counted > 0 ? counted : 0;
            if (counted > 0) {
                marks->records = static_cast<MarkRecord*>(Mem_Calloc(static_cast<size_t>(counted), sizeof(MarkRecord)));
                for (int32_t k = 0; k < counted; ++k) marks->records[k].textPosition = -1;
            }
        }
    }
    for (ProsodyMarkList& list : channel->prosodyMarks) list.count = 0;
    if (marks != nullptr) marks->count = 0;

    // A tag that starts before the appended pause must end before it: tags there are
    // read from a copy that ends where the pause begins.
    const int32_t pauseStart = m.appendedPauseStart;
    char* callerPart = nullptr;
    if (pauseStart >= 0 && pauseStart < n) {
        callerPart = static_cast<char*>(Mem_Alloc(static_cast<size_t>(pauseStart) + 1));
        std::memcpy(callerPart, source, static_cast<size_t>(pauseStart));
        callerPart[pauseStart] = '\0';
    }

    const auto* s = reinterpret_cast<const unsigned char*>(source);
    PassOutput put{channel, output};
    int32_t pos = 0;
    while (pos < n) {
        // Every tag of the table begins with "<", so no other byte is offered to the
        // parser (white space never is).
        if (s[pos] == '<') {
            const char* view = callerPart != nullptr && pos < pauseStart ? callerPart : source;
            int32_t tagPosition = pos;
            int32_t out = static_cast<int32_t>(put.count);
            if (ParseMarkupTag(MarkupTagTable, view, &tagPosition, output, &out, filling, channel) == 1 &&
                tagPosition > pos) {
                pos = tagPosition;
                put.count = out;
                continue;
            }
        }
        put.Put(source[pos], pos, pos);
        ++pos;
    }
    Mem_Free(callerPart);
    FinishPass(channel, output, put.count);

    if (filling) {
        for (int kind : {kMarkPitch, kMarkSpeed, kMarkVolume, kMarkEmotion})
            PairProsodyMarks(&channel->prosodyMarks[kind]);
    }
    return output;
}

void PairProsodyMarks(ProsodyMarkList* list) {
    if (list == nullptr || list->count <= 0 || list->positions == nullptr || list->values == nullptr) return;
    const int32_t count = list->count;
    auto* partner = static_cast<int32_t*>(Mem_Alloc(static_cast<size_t>(count) * sizeof(int32_t)));
    auto* stack = static_cast<int32_t*>(Mem_Alloc(static_cast<size_t>(count) * sizeof(int32_t)));
    FindPartners(list->values, count, partner, stack);

    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (partner[i] < 0) continue;
        list->positions[kept] = list->positions[i];
        list->values[kept] = list->values[i];
        ++kept;
    }
    list->count = kept;

    // Each closing returns to the value in force before its opening: the value of
    // the entry just before the opening, or the request's default (-1) when the
    // opening is the first entry.
    FindPartners(list->values, kept, partner, stack);
    for (int32_t i = 0; i < kept; ++i) {
        if (list->values[i] >= 0) continue;
        const int32_t opening = partner[i];
        list->values[i] = opening <= 0 ? -1 : list->values[opening - 1];
    }
    Mem_Free(partner);
    Mem_Free(stack);
}

void ResolveMarkTextPositions(TIB_variable* channel) {
    if (channel == nullptr || channel->markList == nullptr) return;
    const TextPositionMaps& m = channel->positionMaps;
    MarkList& marks = *channel->markList;
    const bool characters = CommonTIB != nullptr && CommonTIB->highlightTextType == 1;
    for (int32_t k = 0; k < marks.count && marks.records != nullptr; ++k) {
        MarkRecord& record = marks.records[k];
        const int32_t at = record.textPosition;
        if (m.firstSource == nullptr || at < 0 || at >= m.mappedLength) {
            record.textPosition = -1;
            continue;
        }
        int32_t p = m.firstSource[at];
        if (characters && m.charIndex != nullptr && p >= 0 && p <= m.callerLength) p = m.charIndex[p];
        record.textPosition = p;
    }
}

char* InitialTextProcess(TIB_variable* channel, const char* text, int /*inPlace*/, int /*unused*/) {
    if (channel == nullptr || text == nullptr || text[0] == '\0') return nullptr;
    const size_t length = std::strlen(text);
    if (static_cast<int64_t>(length) > Ceiling()) return nullptr;
    const auto n = static_cast<int32_t>(length);

    auto* copy = static_cast<char*>(Mem_Alloc(length + 1));
    std::memcpy(copy, text, length + 1);

    TextPositionMaps& m = channel->positionMaps;
    FreeMaps(m);
    m.firstSource = NewMap(n);
    m.lastSource = NewMap(n);
    m.charIndex = NewMap(static_cast<int64_t>(n) + 1);
    for (int32_t i = 0; i < n; ++i) m.firstSource[i] = m.lastSource[i] = i;
    const auto* s = reinterpret_cast<const unsigned char*>(copy);
    int32_t characters = 0;
    for (int32_t i = 0; i < n; ++characters) {
        m.charIndex[i] = characters;
        if (i + 1 < n && IsMarkerPair(s + i)) {
            m.charIndex[i + 1] = characters;
            i += 2;
        } else {
            ++i;
        }
    }
    m.charIndex[n] = characters;
    m.callerLength = n;
    m.mappedLength = n;
    m.sourceLength = n;
    m.outputLength = -1;
    m.appendedPauseStart = -1;

    char* prepared = RunTextPass(channel, copy, UserDictionaryPass);
    if (prepared != nullptr && channel->requestTextType != 4 && channel->requestTextType != 6)
        prepared = RunTextPass(channel, prepared, TrailingPausePass);
    if (prepared != nullptr) prepared = RunTextPass(channel, prepared, MarkupExtractPass);
    m.appendedPauseStart = -1;
    if (prepared == nullptr) return FailPreparation(channel, nullptr);

    ResolveMarkTextPositions(channel);
    Debug_Log("InitialTextProcess");
    return prepared;
}
