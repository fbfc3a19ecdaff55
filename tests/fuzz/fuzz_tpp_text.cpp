// Text of any bytes through the text-preprocessing step, sentence after sentence as
// the sentence driver runs it, with the pronunciation test data loaded: every call
// leaves at most 100 tokens whose texts, phones and origin letters end inside their
// fields and whose offsets lie inside the text of the call, and consumes at least a
// byte unless the text is used up, so the driver always reaches the end. The plain
// tokeniser of a dictionary being loaded gets the same checks on its one call.
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/fuzz_harness.h"
#include "fuzz/fuzz_tpp.h"
#include "fuzz/fuzz_pron_data.h"
#include "tpp/recogniser_chain.h"
#include "tpp/tpp_record.h"
#include "tpp/userdict/user_dict.h"

namespace qxfuzz {

namespace {

// Long enough for words of far more pieces than a list holds and sentences past the
// token list. A word that does not fit is measured and cut again from each byte the
// driver retries it from, so the time of a text grows with the square of its length;
// words past the 2899 bytes of a span are left to the tests.
constexpr size_t kTextBytes = 2048;

// The tokens of one call over a text of length bytes.
bool TokensFit(const TPP* tpp, size_t length) {
    return TokensHold(tpp, 0, [&](const TppToken& t) {
        return FieldsEndWithin(t) && t.start >= 0 && t.start <= t.end && static_cast<size_t>(t.end) <= length;
    });
}

// The text the control byte asks for: the input as it stands, repeated into one
// long run, with a control pair or mark woven in every few bytes, or both.
std::string BuildText(uint8_t control, const std::string& base) {
    std::string text = base;
    if ((control & 1) && !base.empty())
        while (text.size() < kTextBytes) text += base;
    if (control & 2) {
        // The three control pairs, the pause mark and the number-word mark.
        static const char* const kMarks[] = {"\x9D\x8F", "\x8D\x8F", "\x9D\x8D", "\x0F", "\x90"};
        const char* mark = kMarks[((control >> 3) & 7) % 5];
        const size_t every = 1 + ((control >> 6) & 3) * 4;
        std::string woven;
        for (size_t i = 0; i < text.size(); ++i) {
            woven += text[i];
            if (i % every == every - 1) woven += mark;
        }
        text = woven.substr(0, kTextBytes);
    }
    return text;
}

}  // namespace

// Byte 0: bit 0 repeats the text into a long run, bit 1 weaves in a control pair or
// mark (bits 3-5 choose it, bits 6-7 how often), bit 2 gives the record a
// dictionary that is being loaded. The rest, NUL bytes left out, is the text.
bool FuzzTppText(const uint8_t* data, size_t size) {
    const TppFuzzCase in(data, size, kTextBytes);
    if (!in.ready()) return false;
    TPP* tpp = in.tpp;
    const uint8_t control = in.control;
    const std::string text = BuildText(control, in.text);

    if (control & 4) {
        UserDict loading{};
        tpp->userDict = &loading;
        const int16_t result = ProcessTppText(text.c_str(), tpp, 0, 0);
        tpp->userDict = nullptr;
        if (result != 1 && result != -1) return false;
        if (tpp->consumedLength != 0 || !TokensFit(tpp, text.size())) return false;
        // Plain words, the pieces a long one is cut into, and spelled words.
        return TokensHold(tpp, 0, [](const TppToken& t) {
            return t.classCode == kTokenClassPlainWord || t.classCode == kTokenClassWordPiece ||
                   t.classCode == kTokenClassSpelled;
        });
    }

    size_t position = 0;
    for (;;) {
        const size_t rest = text.size() - position;
        const int16_t result = ProcessTppText(text.c_str() + position, tpp, 0, static_cast<int>(position));
        if (result != 1 && result != -1) return false;
        if (!TokensFit(tpp, rest)) return false;
        const int32_t consumed = tpp->consumedLength;
        if (consumed < 0 || static_cast<size_t>(consumed) > rest) return false;
        // Nothing consumed means the text is used up, and only then.
        if ((consumed == 0) != (rest == 0)) return false;
        if (consumed == 0) return tpp->tokenCount == 0;
        position += static_cast<size_t>(consumed);
    }
}

}  // namespace qxfuzz
