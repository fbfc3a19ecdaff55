// Text of any bytes through the input preparation of a channel.
//   byte 0: bits 0-1 the text type (0, 4, 6, 1); bit 2 the highlight type (bytes or
//           characters); bit 3 a small user dictionary of replacements, some of
//           which write markup; bit 4 a low ceiling on the prepared length
//   then:   the text, up to a zero byte
// The prepared text and the channel's maps, lists and marks are checked against what
// the engine core relies on: maps of exactly the prepared length whose first and
// last sources lie in order inside the caller's text, a character index of the
// caller's length and one, lists in text order whose entries sit at their marker
// bytes and are paired, values inside their limits, and the appended pause last.
// Then the recogniser chain reads the prepared text sentence by sentence as the
// sentence driver does, with the pronunciation test data loaded: every call leaves
// tokens whose fields end inside them and whose offsets lie inside the text of the
// call, and consumes at least a byte until the text is used up, so the driver
// reaches its end.
#include <cstring>
#include <string>
#include <vector>

#include "engine/records.h"
#include "fuzz/fuzz_harness.h"
#include "fuzz/fuzz_pron_data.h"
#include "fuzz/fuzz_tpp.h"
#include "markup/initial_text.h"
#include "markup/mark_list.h"
#include "markup/regex/attribute_patterns.h"
#include "markup/regex/regex_engine.h"
#include "runtime/memory.h"
#include "tpp/recogniser_chain.h"
#include "tpp/tpp_record.h"
#include "tpp/userdict/user_dict.h"

namespace qxfuzz {

namespace {

constexpr int32_t kLowCeiling = 64;
// The chain reads prepared texts up to this length: a word that does not fit a token
// is cut again from each byte the driver retries it from, so the time of a text
// grows with the square of its length (longer words are left to the tests).
constexpr size_t kChainTextBytes = 2048;

// One channel-like record for every input: only the fields the preparation uses
// are set up, and each preparation has to replace what the previous one left.
TIB_variable* Channel() {
    static TIB_variable* const channel = [] {
        auto* c = static_cast<TIB_variable*>(Mem_Calloc(1, sizeof(TIB_variable)));
        for (ProsodyMarkList& list : c->prosodyMarks) InitProsodyMarkList(&list);
        CreateMarkList(c);
        c->positionMaps.outputLength = -1;
        c->positionMaps.appendedPauseStart = -1;
        return c;
    }();
    return channel;
}

UserDict* Dictionary() {
    static UserDict* const dict = [] {
        const std::string csv =
            "ab,X,T\n"
            "Sr,Senhor,T\n"
            "!!,<qx_pause=30>,T\n"
            "qq,<qx_pitch=120>,T\n"
            "QQ,</qx_pitch>,T\n"
            "zz,zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz,T\n"
            "casa,K A1 Z A0,P\n";
        return LoadUserDict(nullptr, csv.data(), static_cast<int>(csv.size()), 0);
    }();
    return dict;
}

const RegexList* Patterns() {
    static RegexList* const list = CompileRegexList(MarkupAttributePatterns);
    return list;
}

// A common record with the compiled patterns for the time of one input, unless the
// process has one already.
class CommonForInput {
public:
    explicit CommonForInput(uint8_t highlight) {
        if (CommonTIB == nullptr) {
            CommonTIB = &own_;
            own_.attributePatterns = const_cast<RegexList*>(Patterns());
            installed_ = true;
        }
        saved_ = CommonTIB->highlightTextType;
        CommonTIB->highlightTextType = highlight;
    }
    ~CommonForInput() {
        CommonTIB->highlightTextType = saved_;
        if (installed_) CommonTIB = nullptr;
    }
    CommonForInput(const CommonForInput&) = delete;
    CommonForInput& operator=(const CommonForInput&) = delete;

private:
    TIB_Mcommon own_{};
    bool installed_ = false;
    uint8_t saved_ = 0;
};

bool IsPair(const std::string& t, int32_t at, unsigned char second) {
    return at >= 0 && at + 1 < static_cast<int32_t>(t.size()) && static_cast<unsigned char>(t[at]) == 0x9D &&
           static_cast<unsigned char>(t[at + 1]) == second;
}

bool IsOpening(const std::string& t, int32_t at) {
    return at >= 0 && at + 1 < static_cast<int32_t>(t.size()) && static_cast<unsigned char>(t[at]) == 0x8D &&
           static_cast<unsigned char>(t[at + 1]) == 0x8F;
}

bool MapsHold(const TIB_variable* c, const std::string& caller, const std::string& prepared) {
    const TextPositionMaps& m = c->positionMaps;
    const auto n = static_cast<int32_t>(caller.size());
    if (m.mappedLength != static_cast<int32_t>(prepared.size()) || m.callerLength != n) return false;
    if (m.outputLength != -1 || m.previousFirstSource != nullptr || m.previousLastSource != nullptr) return false;
    for (int32_t i = 0; i < m.mappedLength; ++i) {
        const int32_t first = m.firstSource[i];
        const int32_t last = m.lastSource[i];
        if (first < 0 || first > last || last > n) return false;
        if (i > 0 && (first < m.firstSource[i - 1] || last < m.lastSource[i - 1])) return false;
    }
    // The character index, counted again: a pair 0x9D 0x8F or 0x9D 0x8D is one.
    int32_t characters = 0;
    for (int32_t i = 0; i < n; ++characters) {
        if (m.charIndex[i] != characters) return false;
        const bool pair = i + 1 < n && static_cast<unsigned char>(caller[i]) == 0x9D &&
                          (static_cast<unsigned char>(caller[i + 1]) == 0x8F ||
                           static_cast<unsigned char>(caller[i + 1]) == 0x8D);
        if (pair && m.charIndex[i + 1] != characters) return false;
        i += pair ? 2 : 1;
    }
    return m.charIndex[n] == characters;
}

// The list of a span kind is paired: an entry behind 0x9D 0x8F is a closing, one
// behind 0x8D 0x8F an opening; matched as brackets, every opening has its closing,
// and each closing holds the value of the entry before its opening (-1 when the
// opening comes first).
bool SpanListHolds(const ProsodyMarkList& list, const std::string& prepared, int kind) {
    std::vector<int32_t> open;
    for (int32_t i = 0; i < list.count; ++i) {
        const int32_t value = list.values[i];
        const int32_t at = list.positions[i];
        if (IsPair(prepared, at - 2, 0x8F)) {
            if (open.empty()) return false;
            const int32_t partner = open.back();
            open.pop_back();
            if (value != (partner == 0 ? -1 : list.values[partner - 1])) return false;
            continue;
        }
        if (!IsOpening(prepared, at - 2)) return false;
        if (kind == kMarkEmotion) {
            if (value < 100 || value > 416 || value % 100 >= 17 || !IsPair(prepared, at - 4, 0x8F)) return false;
        } else {
            const int32_t low[] = {50, 50, 0};
            const int32_t high[] = {200, 400, 500};
            if (value < low[kind] || value > high[kind]) return false;
        }
        open.push_back(i);
    }
    return open.empty();
}

bool ListsHold(const TIB_variable* c, const std::string& prepared) {
    for (int kind = 0; kind < kProsodyMarkListCount; ++kind) {
        const ProsodyMarkList& list = c->prosodyMarks[kind];
        if (list.cursor != 0 || list.count < 0 || list.count > list.capacity) return false;
        if ((kind == 5 || kind == 6) && list.count != 0) return false;
        for (int32_t i = 0; i < list.count; ++i) {
            const int32_t at = list.positions[i];
            if (at < 0 || at > static_cast<int32_t>(prepared.size())) return false;
            if (i > 0 && at < list.positions[i - 1]) return false;
            const int32_t value = list.values[i];
            if (kind == kMarkPause && (value < 0 || value > 65535 || !IsPair(prepared, at - 1, 0x8F))) return false;
            if (kind == kMarkBreak && (value < 0 || value > 3 || !IsPair(prepared, at - 1, value == 3 ? 0x8D : 0x8F)))
                return false;
        }
        if ((kind <= kMarkVolume || kind == kMarkEmotion) && !SpanListHolds(list, prepared, kind)) return false;
    }
    return true;
}

bool MarksHold(const TIB_variable* c) {
    const MarkList* marks = c->markList;
    if (marks == nullptr || marks->count < 0 || marks->count > c->positionMaps.markCapacity) return false;
    for (int32_t k = 0; k < marks->count; ++k) {
        const MarkRecord& record = marks->records[k];
        const int32_t p = record.textPosition;
        if (p < -1 || p > c->positionMaps.callerLength) return false;
        if (k > 0 && p < marks->records[k - 1].textPosition) return false;
        // A name of at most 511 bytes; empty exactly for a mark without one, 511
        // bytes when it was cut.
        const void* end = std::memchr(record.name, '\0', sizeof record.name);
        if (end == nullptr) return false;
        const size_t length = static_cast<size_t>(static_cast<const char*>(end) - record.name);
        if (record.status < 1 || record.status > 3 || (record.status == 2) != (length == 0)) return false;
        if (record.status == 3 && length != 511) return false;
    }
    return true;
}

// The sentences of the prepared text through the recogniser chain, each call from
// where the last one ended, as the sentence driver makes them.
bool ChainReadsToTheEnd(const std::string& prepared) {
    PronunciationTestData pronunciation;
    if (!pronunciation.loaded()) return false;
    TppOwner owner(CreateTppStruct());
    TPP* tpp = owner.get();
    if (tpp == nullptr) return false;
    size_t position = 0;
    for (;;) {
        const size_t rest = prepared.size() - position;
        const int16_t result = ProcessTppText(prepared.c_str() + position, tpp, 0, static_cast<int>(position));
        if (result != 1 && result != -1) return false;
        const bool fit = TokensHold(tpp, 0, [&](const TppToken& t) {
            return FieldsEndWithin(t) && t.start >= 0 && t.start <= t.end && static_cast<size_t>(t.end) <= rest;
        });
        if (!fit) return false;
        const int32_t consumed = tpp->consumedLength;
        if (consumed < 0 || static_cast<size_t>(consumed) > rest) return false;
        // Nothing consumed ends the request's text: only at its end.
        if ((consumed == 0) != (rest == 0)) return false;
        if (consumed == 0) return tpp->tokenCount == 0;
        position += static_cast<size_t>(consumed);
    }
}

}  // namespace

bool FuzzPrepare(const uint8_t* data, size_t size) {
    if (size < 1) return true;
    const int textTypes[] = {0, 4, 6, 1};
    const int textType = textTypes[data[0] & 3];
    const uint8_t highlight = (data[0] >> 2) & 1;
    const bool withDictionary = (data[0] & 8) != 0;
    const bool lowCeiling = (data[0] & 16) != 0;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const std::string caller(bytes, strnlen(bytes, size - 1));

    CommonForInput common(highlight);
    TIB_variable* c = Channel();
    c->userDict = withDictionary ? Dictionary() : nullptr;
    if (withDictionary && c->userDict == nullptr) return false;
    c->requestTextType = static_cast<uint8_t>(textType);
    SetPreparedTextCeiling(lowCeiling ? kLowCeiling : 0);

    std::string runs[2];
    for (std::string& run : runs) {
        char* out = InitialTextProcess(c, caller.c_str(), 0, 0);
        if (out == nullptr) {
            SetPreparedTextCeiling(0);
            // Only an empty text, or one whose preparation passes the low ceiling. A
            // caller's text over it is refused before the channel is touched; one that
            // grows past it leaves no maps or lists behind.
            if (!caller.empty() && !lowCeiling) return false;
            if (caller.empty() || static_cast<int64_t>(caller.size()) > kLowCeiling) return true;
            return c->positionMaps.firstSource == nullptr && c->prosodyMarks[kMarkPause].count == 0;
        }
        run.assign(out);
        Mem_Free(out);
        if (!MapsHold(c, caller, run) || !ListsHold(c, run) || !MarksHold(c)) {
            SetPreparedTextCeiling(0);
            return false;
        }
    }
    SetPreparedTextCeiling(0);
    if (runs[0] != runs[1]) return false;
    const std::string& prepared = runs[0];
    if (lowCeiling && static_cast<int64_t>(prepared.size()) > kLowCeiling) return false;

    // The appended pause is never lost: the text ends with its marker, the last
    // pause entry at its second byte.
    const bool pause = textType != 4 && textType != 6;
    const ProsodyMarkList& pauses = c->prosodyMarks[kMarkPause];
    if (pause) {
        const auto end = static_cast<int32_t>(prepared.size());
        if (!IsPair(prepared, end - 2, 0x8F) || pauses.count < 1) return false;
        if (pauses.positions[pauses.count - 1] != end - 1 || pauses.values[pauses.count - 1] != 200) return false;
        if (c->positionMaps.firstSource[end - 1] != static_cast<int32_t>(caller.size())) return false;
    }
    // Without a "<" and a dictionary nothing but the pause changes the text.
    if (!withDictionary && caller.find('<') == std::string::npos &&
        prepared != caller + (pause ? "\x9D\x8F" : ""))
        return false;
    return prepared.size() > kChainTextBytes || ChainReadsToTheEnd(prepared);
}

}  // namespace qxfuzz
