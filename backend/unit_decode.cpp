/*
 * Turns a unit entry into samples and pitch periods. Samples come from the speaker's cache when it
 * holds the unit; otherwise the coded run is read into the channel's work buffers, decoded there
 * and offered to the cache. Those buffers and the decoder belong to the channel and are
 * overwritten by each decoding, so results are copied out before the next one. Volume is applied
 * last, to the caller's copy only.
 */
#include "backend/unit_decode.h"

#include <opus/opus.h>

#include <cstring>

#include "backend/unit_cache.h"
#include "engine/records.h"
#include "runtime/db_file.h"

namespace {

constexpr int kNoFec = 0;

DbFile* DataFile(DbFile* const* files, const TIB_fixed* speaker, int index) {
    if (!files || index < 0 || index >= speaker->unitIndex.dataFileCount) return nullptr;
    return files[index];
}

// Samples of the used part that an entry may ask for: never more than the unit buffer.
int UsedSamples(const UnitListEntry* entry) {
    const int n = entry->pcmSize;
    return n < 0 ? 0 : n > kUnitSampleBufferSize ? kUnitSampleBufferSize : n;
}

// Returns 0 so that a failing reader can clear its output and report the failure in one statement.
int Silence(int16_t* out, const UnitListEntry* entry) {
    std::memset(out, 0, sizeof(int16_t) * static_cast<size_t>(UsedSamples(entry)));
    return 0;
}

}  // namespace

int Decode_Unit_Opus(int codedBytes, TIB_variable* channel) {
    WaveformWork& w = channel->waveform;
    if (codedBytes > kCodedByteBufferSize) codedBytes = kCodedByteBufferSize;
    // Opus carries state from packet to packet; without the reset the samples would also depend on
    // the run decoded before.
    opus_decoder_ctl(channel->decoder, OPUS_RESET_STATE);
    int p = 0;
    int total = 0;
    while (p < codedBytes) {
        const int length = w.coded[p];
        // A length byte of 60 at p = 0 covers bytes 1 to 60, and the next length byte is at 61.
        if (p + 1 + length > codedBytes) return kDecodeRefused;
        const unsigned char* packet = w.coded + p + 1;
        const int room = kDecodedSampleBufferSize - total;
        int n;
        if (room >= kOpusFrameLimit) {
            n = opus_decode(channel->decoder, packet, length, w.decoded + total, kOpusFrameLimit, kNoFec);
        } else {
            // Near the end of the buffer a packet is decoded aside, so that not even
            // the decoder writes past it.
            n = opus_decode(channel->decoder, packet, length, w.packetSamples, kOpusFrameLimit, kNoFec);
            if (n > room) return kDecodeRefused;
            if (n > 0) std::memcpy(w.decoded + total, w.packetSamples, sizeof(int16_t) * static_cast<size_t>(n));
        }
        // Catches errors of both branches: a negative n is never above room and is not copied.
        if (n < 0) return kDecodeRefused;
        total += n;
        p += length + 1;
    }
    return total;
}

void Apply_Unit_Volume(int16_t* samples, int count, int volume) {
    // At 100 the samples stay exactly as they are, without the limits below.
    if (volume == 100) return;
    for (int i = 0; i < count; ++i) {
        const int32_t v = volume * static_cast<int32_t>(samples[i]);
        // The limits are tested before the division: at volume 150, 20000 gives 3000000 and
        // becomes 30000, while 30000 gives 4500000 and becomes 32766.
        samples[i] = v > 3276699 ? 32766 : v < -3276799 ? -32767 : static_cast<int16_t>(v / 100);
    }
}

int Read_Unit_PCM(int16_t* out, const UnitListEntry* entry, TIB_variable* channel, const TIB_fixed* speaker) {
    const UnitRecord* r = entry->unit;
    if (!r) return Silence(out, entry);
    DbFile* file = DataFile(speaker->speechDataFiles, speaker, entry->fileIndex);
    if (!file || r->codedSize < 0 || entry->pcmSize < 0 || entry->pcmSize > kUnitSampleBufferSize)
        return Silence(out, entry);
    // The unit is the last f decoded samples; a run that decodes to fewer is refused,
    // and so is a used part longer than the unit.
    const int f = r->halfSizes[0] + r->halfSizes[1] - 4 * r->pitchBytes[1];
    // Halves of 800 and 900 with a middle pitch byte of 25 give f = 1700 - 100 = 1600. A second
    // half of 900 samples then starts at 700.
    if (f <= 0 || entry->pcmSize > f) return Silence(out, entry);
    const int first = entry->phoneMode == kSecondHalf ? f - entry->pcmSize : 0;
    const UnitCacheKey key{entry->fileIndex, r->codedPcmOffset, r->codedSize, f};
    if (!Unit_Cache_Fetch(speaker->unitCache, key, first, entry->pcmSize, out)) {
        WaveformWork& w = channel->waveform;
        const int read = ReadDbFileAt(file, r->codedPcmOffset, kFromStart, w.coded, 1, r->codedSize);
        // A failed read decodes as an empty run of 0 samples, which is below f and ends in
        // silence.
        const int g = Decode_Unit_Opus(read > 0 ? read : 0, channel);
        if (g == kDecodeRefused || g < f) return Silence(out, entry);
        // Skips the lead-in: with 1920 decoded samples and f = 1600 the unit starts at 320.
        const int16_t* unit = w.decoded + (g - f);
        // Only a whole run is kept: a short read may not happen again.
        if (read == r->codedSize) Unit_Cache_Store(speaker->unitCache, key, unit);
        std::memcpy(out, unit + first, sizeof(int16_t) * static_cast<size_t>(entry->pcmSize));
    }
    // The cache holds unscaled whole units, so one copy serves both halves and any volume rate.
    Apply_Unit_Volume(out, entry->pcmSize, entry->volumeRate);
    return 1;
}

int Read_Unit_Periods(int16_t* periods, const UnitListEntry* entry, const TIB_fixed* speaker) {
    const int count = entry->pmSize;
    DbFile* file = DataFile(speaker->pitchMarkFiles, speaker, entry->fileIndex);
    if (count == 0 || !file) return 0;
    uint8_t bytes[kMaxUnitPeriods];
    if (ReadDbFileAt(file, entry->pmPos, kFromStart, bytes, 1, count) != count) return 0;
    // A period of 0 would keep the overlap-add from advancing.
    for (int i = 0; i < count; ++i)
        if (bytes[i] == 0) return 0;
    const int samples = UsedSamples(entry);
    int sum = 0;
    int n = 0;
    // With 500 samples and bytes 50, 50, 50 the periods are 200, 200 and 100. As sum is below
    // samples on entry, a cut period is never 0.
    while (n < count && sum < samples) {
        int period = 4 * bytes[n];
        if (sum + period > samples) period = samples - sum;
        periods[n++] = static_cast<int16_t>(period);
        sum += period;
    }
    return n;
}

int Read_Neighbour_Unit(UnitListEntry* entry, UnitRecord* record, int16_t* out, int16_t* periods,
                        int32_t unitNumber, TIB_variable* channel, const TIB_fixed* speaker) {
    if (unitNumber < 0 || unitNumber >= speaker->unitIndex.unitTotal) return 0;
    if (Read_Unit_Record(record, unitNumber, channel, speaker) != 1) return 0;
    // Must precede the two reads, which take their file number, sizes and positions from the
    // entry.
    Fill_Unit_Fields(entry, record, entry->phoneMode);
    if (entry->pcmSize < 0 || entry->pcmSize > kUnitSampleBufferSize) return 0;
    if (Read_Unit_PCM(out, entry, channel, speaker) != 1) return 0;
    return Read_Unit_Periods(periods, entry, speaker);
}
