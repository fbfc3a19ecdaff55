/*
 * Turns a unit's samples and pitch periods into the bytes stored for it, and decodes such runs
 * again so the result can be measured. SetUnitSpeech ties the steps together: it checks that the
 * periods fit the samples, gets the marks from PitchMarkBytes and the packets from an
 * OpusUnitEncoder, and only then writes to the unit. The encoder object keeps one libopus state
 * and one scratch stream for its whole life and resets the state for each unit. DecodeUnitRun
 * reads the same length-prefixed packets back, and the two measures at the end compare sample runs
 * of equal length.
 */
#include "writer/opus_units.h"

#include <opus/opus.h>

#include <cmath>
#include <algorithm>
#include <numeric>

namespace qxdata {
namespace {

// Silence encoded before a unit, beyond what the look-ahead and the packet grid add,
// so the unit never starts inside the codec's first frame after its reset.
constexpr int kPreRollSamples = 120;

// Returns false so that a caller can report and leave in one statement; a null error just drops
// the message.
bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

}  // namespace

OpusUnitEncoder::OpusUnitEncoder() {
    int status = OPUS_OK;
    // The low-delay application keeps the codec in its transform mode for every
    // signal, which follows the waveform closely at this bitrate.
    encoder_ = opus_encoder_create(kOpusNominalRate, 1, OPUS_APPLICATION_RESTRICTED_LOWDELAY, &status);
    // A null encoder_ is the one sign of failure: ok() reports it, Encode refuses to run on it and
    // the destructor skips it.
    if (status != OPUS_OK) {
        if (encoder_) opus_encoder_destroy(encoder_);
        encoder_ = nullptr;
        return;
    }
    opus_encoder_ctl(encoder_, OPUS_SET_BITRATE(kOpusBitrate));
    // With variable bitrate off, a 20 ms packet at 64000 bit/s takes 64000 * 0.02 / 8 = 160 bytes,
    // which fits the single length byte.
    opus_encoder_ctl(encoder_, OPUS_SET_VBR(0));
    opus_encoder_ctl(encoder_, OPUS_SET_COMPLEXITY(10));
    opus_int32 lookahead = 0;
    opus_encoder_ctl(encoder_, OPUS_GET_LOOKAHEAD(&lookahead));
    lookahead_ = static_cast<int>(lookahead);
}

OpusUnitEncoder::~OpusUnitEncoder() {
    if (encoder_) opus_encoder_destroy(encoder_);
}

bool OpusUnitEncoder::Encode(const int16_t* samples, size_t count, std::vector<uint8_t>& run, std::string* error) {
    if (!encoder_) return Fail(error, "no Opus encoder");
    if (count == 0) return Fail(error, "a unit needs samples");
    if (count > static_cast<size_t>(kMaxUnitSamples)) return Fail(error, "unit longer than the engine's unit buffer");
    const int n = static_cast<int>(count);
    // Rounds up to whole packets. With n = 1000 and a look-ahead of 60, (1000 + 60 + 120 + 479) /
    // 480 gives 3 packets, so total is 1440.
    const int packets = (n + lookahead_ + kPreRollSamples + kOpusPacketSamples - 1) / kOpusPacketSamples;
    const int total = packets * kOpusPacketSamples;
    if (total > kMaxDecodedSamples) return Fail(error, "decoded unit would not fit the engine's decoded buffer");
    // The decoder's output lags its input by the look-ahead, so the unit ends that
    // many samples before the stream does and its decoded samples end the run.
    stream_.assign(static_cast<size_t>(total), 0);
    // In the same example start is 1440 - 60 - 1000 = 380. Because packets was rounded up, start
    // is never below kPreRollSamples, and the samples before and after the unit stay zero.
    const int start = total - lookahead_ - n;
    std::copy(samples, samples + n, stream_.begin() + start);
    // Without the reset a run would depend on the unit coded before it, while decoding starts from
    // a clean state. The reset clears the signal history but keeps the bitrate and the other
    // settings made in the constructor.
    opus_encoder_ctl(encoder_, OPUS_RESET_STATE);
    std::vector<uint8_t> out;
    unsigned char packet[kMaxPacketBytes];
    for (int k = 0; k < packets; ++k) {
        const opus_int32 bytes =
            opus_encode(encoder_, stream_.data() + static_cast<size_t>(k) * kOpusPacketSamples, kOpusPacketSamples,
                        packet, kMaxPacketBytes);
        // Has to come before the casts below, since a negative error code would otherwise be
        // stored as a length. Packets are gathered in out, so run keeps its old content on
        // failure.
        if (bytes < 0) return Fail(error, std::string("Opus encoder: ") + opus_strerror(bytes));
        out.push_back(static_cast<uint8_t>(bytes));
        out.insert(out.end(), packet, packet + bytes);
    }
    if (out.size() > static_cast<size_t>(kMaxCodedRunBytes)) return Fail(error, "coded run longer than 32767 bytes");
    run = std::move(out);
    return true;
}

bool DecodeUnitRun(const std::vector<uint8_t>& run, std::vector<int16_t>& samples, std::string* error) {
    int status = OPUS_OK;
    OpusDecoder* decoder = opus_decoder_create(kOpusNominalRate, 1, &status);
    if (status != OPUS_OK || !decoder) return Fail(error, "no Opus decoder");
    opus_decoder_ctl(decoder, OPUS_RESET_STATE);
    samples.clear();
    int16_t pcm[kOpusDecodeLimit];
    bool ok = true;
    for (size_t p = 0; p < run.size();) {
        const size_t length = run[p];
        // The length byte itself counts too: a 161-byte run starting with 160 gives 0 + 1 + 160 =
        // 161 and just fits.
        if (p + 1 + length > run.size()) {
            ok = Fail(error, "packet runs past the end of the run");
            break;
        }
        const int n = opus_decode(decoder, run.data() + p + 1, static_cast<opus_int32>(length), pcm,
                                  kOpusDecodeLimit, 0);
        if (n < 0) {
            // Leaves by break rather than return so that the decoder is still destroyed. The
            // samples of the packets before the bad one stay in samples.
            ok = Fail(error, std::string("Opus decoder: ") + opus_strerror(n));
            break;
        }
        samples.insert(samples.end(), pcm, pcm + n);
        p += length + 1;
    }
    opus_decoder_destroy(decoder);
    return ok;
}

bool PitchMarkBytes(const std::vector<int>& periods, std::vector<uint8_t>& marks, std::string* error) {
    std::vector<uint8_t> out;
    for (int period : periods) {
        // These limits keep period / 4 within 1..255: 4 becomes 1, 160 becomes 40 and 1020 becomes
        // 255, so no mark is zero and none overflows its byte.
        if (period < kMinPeriodSamples || period > kMaxPeriodSamples || period % 4 != 0)
            return Fail(error, "pitch period " + std::to_string(period) + " is not a multiple of 4 in 4..1020");
        out.push_back(static_cast<uint8_t>(period / 4));
    }
    marks = std::move(out);
    return true;
}

bool SetUnitSpeech(RecordedUnit& unit, const UnitSpeech& speech, OpusUnitEncoder& encoder, std::string* error) {
    const std::vector<int>& p = speech.periods;
    const int k = static_cast<int>(p.size());
    if (k == 0 || speech.firstHalfPeriods < 1 || speech.firstHalfPeriods > k)
        return Fail(error, "a unit needs periods and a middle period among them");
    if (k > 255 || k - speech.firstHalfPeriods + 1 > 255) return Fail(error, "more pitch marks than a byte counts");
    // The int64_t start value makes accumulate add in 64 bits, so long period lists cannot
    // overflow an int.
    const int64_t covered = std::accumulate(p.begin(), p.end(), int64_t{0});
    if (covered != static_cast<int64_t>(speech.samples.size()))
        return Fail(error, "the pitch periods do not cover the unit's samples");
    const int64_t half1 = std::accumulate(p.begin(), p.begin() + speech.firstHalfPeriods, int64_t{0});
    // Starts one period early because the middle period belongs to both halves. Periods 160, 160,
    // 200 with firstHalfPeriods 2 give half1 = 320 and half2 = 360, although the unit has only 520
    // samples.
    const int64_t half2 = std::accumulate(p.begin() + speech.firstHalfPeriods - 1, p.end(), int64_t{0});
    if (half1 > 32767 || half2 > 32767) return Fail(error, "a half longer than 32767 samples");
    std::vector<uint8_t> marks, run;
    // Both results go to locals first, so a bad period or a failed encoding leaves the unit as it
    // was.
    if (!PitchMarkBytes(p, marks, error)) return false;
    if (!encoder.Encode(speech.samples.data(), speech.samples.size(), run, error)) return false;
    unit.halfSizes[0] = static_cast<int16_t>(half1);
    unit.halfSizes[1] = static_cast<int16_t>(half2);
    unit.pitchMarks = std::move(marks);
    unit.firstHalfMarks = static_cast<uint8_t>(speech.firstHalfPeriods);
    unit.codedBytes = std::move(run);
    return true;
}

// No mean is subtracted, and a change of level does not count: {1, 2} against {2, 4} gives 10 /
// sqrt(5 * 20) = 1.
double SampleCorrelation(const int16_t* a, const int16_t* b, size_t count) {
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < count; ++i) {
        ab += static_cast<double>(a[i]) * b[i];
        aa += static_cast<double>(a[i]) * a[i];
        bb += static_cast<double>(b[i]) * b[i];
    }
    if (aa == 0 || bb == 0) return 0;
    return ab / std::sqrt(aa * bb);
}

double SignalToNoiseDb(const int16_t* original, const int16_t* decoded, size_t count) {
    double signal = 0, noise = 0;
    for (size_t i = 0; i < count; ++i) {
        const double d = static_cast<double>(original[i]) - decoded[i];
        signal += static_cast<double>(original[i]) * original[i];
        noise += d * d;
    }
    // Tested before the signal, so two silent runs, or a count of zero, give 200. The two fixed
    // values also avoid dividing by zero and taking the logarithm of zero. An original of 100
    // decoded as 90 gives 10 * log10(10000 / 100) = 20 dB.
    if (noise == 0) return 200;
    if (signal == 0) return -200;
    return 10 * std::log10(signal / noise);
}

}  // namespace qxdata
