/*
 * Builds the WAVE and AU headers field by field, in file order, through a small byte cursor. A
 * table row chosen by the WAVE code supplies the fields that differ between codings. Values are
 * split by shifts, so the bytes come out the same on any host.
 */
#include "engine/audio_headers.h"

#include <cstring>

namespace {

struct WaveLayout {
    int code;
    uint16_t formatTag;
    uint32_t bytesPerSecond;
    uint16_t blockAlign;
    uint16_t bitsPerSample;
    uint32_t fmtBytes;  // 18 when the fmt chunk carries the extra-size field
    bool hasFact;
};

// In each row bytesPerSecond is 22050 times blockAlign. The 8-bit PCM code is only a lookup key;
// the tag written for it is 1.
constexpr WaveLayout kWaveLayouts[] = {
    {kWavePcm16, 1, 44100, 2, 16, 16, false},
    {kWavePcm8, 1, 22050, 1, 8, 16, false},
    {kWaveAlaw, 6, 22050, 1, 8, 18, true},
    {kWaveUlaw, 7, 22050, 1, 8, 18, true},
};

// "RIFF" size field + "WAVE" + "fmt " + fmt size field + "data" + data size field.
constexpr uint32_t kRiffFixedBytes = 20;
constexpr uint32_t kFactChunkBytes = 12;  // "fact", its size, the sample count

constexpr uint32_t kAuMagic = 0x2E736E64;  // ".snd"
constexpr uint32_t kAuUlawEncoding = 1;

const WaveLayout* FindLayout(int code) {
    for (const auto& layout : kWaveLayouts)
        if (layout.code == code) return &layout;
    return nullptr;
}

// Keeps no bound, so the caller's array must hold everything written.
class ByteWriter {
public:
    explicit ByteWriter(uint8_t* out) : out_(out) {}
    void Tag(const char* fourCharacters) {
        std::memcpy(out_ + at_, fourCharacters, 4);
        at_ += 4;
    }
    void Le16(uint16_t v) {
        for (int i = 0; i < 2; ++i) out_[at_++] = static_cast<uint8_t>(v >> (8 * i));
    }
    // Lowest byte first: 44100, which is 0xAC44, becomes 44 AC 00 00.
    void Le32(uint32_t v) {
        for (int i = 0; i < 4; ++i) out_[at_++] = static_cast<uint8_t>(v >> (8 * i));
    }
    void Be32(uint32_t v) {
        for (int i = 3; i >= 0; --i) out_[at_++] = static_cast<uint8_t>(v >> (8 * i));
    }
    int Length() const { return at_; }

private:
    uint8_t* out_;
    int at_ = 0;
};

}  // namespace

int WaveHeaderBytes(int waveCode) {
    const WaveLayout* layout = FindLayout(waveCode);
    if (!layout) return 0;
    return layout->hasFact ? kWaveFactHeaderBytes : kWavePcmHeaderBytes;
}

int BuildWaveHeader(int waveCode, uint32_t dataBytes, uint32_t sampleCount, uint8_t out[kWaveHeaderMaxBytes]) {
    const WaveLayout* layout = FindLayout(waveCode);
    if (!layout) return 0;
    ByteWriter w(out);
    w.Tag("RIFF");
    // Counts everything after this field. Without data, PCM gives 16 + 20 = 36, which with the 8
    // bytes up to here makes the 44-byte header; A-law gives 18 + 20 + 12 = 50, making 58.
    w.Le32(dataBytes + layout->fmtBytes + kRiffFixedBytes + (layout->hasFact ? kFactChunkBytes : 0));
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.Le32(layout->fmtBytes);
    w.Le16(layout->formatTag);
    w.Le16(1);  // channels
    w.Le32(kAudioSampleRate);
    w.Le32(layout->bytesPerSecond);
    w.Le16(layout->blockAlign);
    w.Le16(layout->bitsPerSample);
    // The extra-size field is the two bytes by which an 18-byte fmt chunk exceeds 16, so hasFact
    // and fmtBytes must change together.
    if (layout->hasFact) {
        w.Le16(0);  // extra size
        w.Tag("fact");
        w.Le32(4);
        w.Le32(sampleCount);
    }
    w.Tag("data");
    w.Le32(dataBytes);
    return w.Length();
}

// Seven 4-byte words make up the 28 bytes, which is also the data offset stored in the second one.
void BuildAuHeader(uint32_t dataBytes, uint8_t out[kAuHeaderBytes]) {
    ByteWriter w(out);
    w.Be32(kAuMagic);
    w.Be32(kAuHeaderBytes);  // data offset
    w.Be32(dataBytes);
    w.Be32(kAuUlawEncoding);
    w.Be32(kAudioSampleRate);
    w.Be32(1);  // channels
    w.Be32(0);
}
