// A test back end for the request machinery: every phrase yields a known number
// of deterministic samples, so frames, coders and files can be checked against
// the sample stream itself.
#pragma once
#include <cstdint>
#include <vector>

struct TIB_variable;

namespace qxtest {

// Samples of a phrase of n words: odd and even counts, one chunk and several.
int PhraseSamples(int words);
// The k-th sample (counted over the whole request) of the stub's stream.
int16_t StubSample(int64_t k);
// The whole 16-bit stream the stub produces for text without markup, as the driver
// cuts its prepared form: the text and the marker pair of the appended pause.
std::vector<int16_t> StubStream(const char* text);

// Installs the stub back end (and the engine's own text stages) while in scope.
class StubBackEnd {
public:
    StubBackEnd();
    ~StubBackEnd();
    StubBackEnd(const StubBackEnd&) = delete;
    StubBackEnd& operator=(const StubBackEnd&) = delete;
};

}  // namespace qxtest
