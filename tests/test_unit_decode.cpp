// Unit samples from the speaker's Opus-coded data: the decoding loop and its bounds,
// the part of the run each phone mode takes, volume, pitch periods and neighbour
// units; decoded units match the samples they were encoded from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "backend/unit_decode.h"
#include "backend/unit_list.h"
#include "engine/records.h"
#include "test_support.h"
#include "waveform_support.h"
#include "writer/opus_units.h"
#include "writer/voice_builder.h"

using namespace qxtest;

namespace {

// Compares two sides of one synthetic voice: the samples and periods it was written from, and what
// the engine reads back after a load. A test first calls the fixture's Load, which sets the shared
// voice, then turns a unit number and a phone mode into a list entry and hands that entry to the
// sample or period reader. Fault tests change bytes in a copy of the voice files before loading,
// at offsets worked out from the recording. The decoding loop is driven directly through the
// channel's work buffers.
const std::string kBase = qxdata::SpeakerBaseOf("lunara");

// Every unit of the synthetic voice, in speaker-wide order.
std::vector<const qxdata::RecordedUnit*> AllUnits(const qxdata::SyntheticVoice& v) {
    // The pointers lead into v's own vectors, so v must outlive the result. A position in this
    // list is also the unit number Read_Unit_Record takes and the index into v.speech.
    std::vector<const qxdata::RecordedUnit*> out;
    for (const auto& db : v.recording.databases)
        for (const auto& u : db.units) out.push_back(&u);
    return out;
}

// Byte offset of unit u of db in its ".dat" file: units follow each other per file.
size_t CodedOffset(const qxdata::RecordedDatabase& db, size_t u) {
    // Units of other data files are skipped, since offsets start again in each file. With data
    // files 0, 1, 0 and coded sizes 5, 7, 9, unit 2 starts at byte 5 of file 0, not at byte 12.
    size_t at = 0;
    for (size_t j = 0; j < u; ++j)
        if (db.units[j].dataFile == db.units[u].dataFile) at += db.units[j].codedBytes.size();
    return at;
}

// The same walk as CodedOffset, counting pitch marks at one byte each, so the result is a byte
// offset into the pitch mark file of the unit's data file.
size_t MarkOffset(const qxdata::RecordedDatabase& db, size_t u) {
    size_t at = 0;
    for (size_t j = 0; j < u; ++j)
        if (db.units[j].dataFile == db.units[u].dataFile) at += db.units[j].pitchMarks.size();
    return at;
}

// Load has to come first in a test, because Entry and Read dereference voice without checking it.
class UnitDecodeTest : public ::testing::Test {
protected:
    // ASSERT_TRUE needs a function that returns void, and on failure it leaves Load, not the
    // calling test.
    void Load(const FileSet& files) {
        voice = std::make_unique<LoadedVoice>(files);
        ASSERT_TRUE(voice->ok()) << voice->status();
    }
    // An entry of unit u in the given mode, at volume 100.
    UnitListEntry Entry(int32_t u, uint8_t mode, UnitRecord* record) {
        // EXPECT_EQ rather than ASSERT_EQ, since this function returns a value. The record is
        // handed back to the caller as well, and a later call with the same record overwrites it.
        EXPECT_EQ(Read_Unit_Record(record, u, voice->channel(), voice->speaker()), 1);
        UnitListEntry e{};
        Fill_Unit_Fields(&e, record, mode);
        // Volume 100 leaves samples as decoded, so entries from here can be compared directly with
        // a reference. Tests of other volumes change this field afterwards.
        e.volumeRate = 100;
        e.typeFlag = kEntryUnit;
        return e;
    }
    std::vector<int16_t> Read(const UnitListEntry& e, int* result = nullptr) {
        // The full buffer is offered whatever the entry's size, and the fill value is not zero, so
        // a sample the reader leaves unwritten cannot pass for silence.
        std::vector<int16_t> out(kUnitSampleBufferSize, 0x5555);
        const int r = Read_Unit_PCM(out.data(), &e, voice->channel(), voice->speaker());
        if (result) *result = r;
        // Cut to the entry's size after the call, so callers compare the used samples and not the
        // rest of the buffer.
        out.resize(static_cast<size_t>(e.pcmSize));
        return out;
    }
    std::unique_ptr<LoadedVoice> voice;
};

TEST_F(UnitDecodeTest, EveryUnitDecodesToTheSamplesItWasEncodedFrom) {
    const qxdata::SyntheticVoice& v = SyntheticTestVoice();
    Load(v.files);
    const auto units = AllUnits(v);
    // v.speech, units and the loaded index are walked with one number, so their totals have to
    // agree before the loop starts.
    ASSERT_EQ(static_cast<int32_t>(units.size()), voice->speaker()->unitIndex.unitTotal);
    // 1 is the highest value a correlation can take, so the first unit already replaces it unless
    // it matches perfectly.
    double worst = 1;
    for (size_t u = 0; u < units.size(); ++u) {
        SCOPED_TRACE(u);
        UnitRecord record{};
        const UnitListEntry whole = Entry(static_cast<int32_t>(u), kWholePhone, &record);
        const std::vector<int16_t>& original = v.speech[u].samples;
        // Stops here on a mismatch, because the correlation below reads original.size() samples
        // from both buffers.
        ASSERT_EQ(whole.pcmSize, static_cast<int>(original.size()));
        int result = 0;
        const std::vector<int16_t> samples = Read(whole, &result);
        ASSERT_EQ(result, 1);
        // The codec keeps the waveform: a correlation above 0.9 for pulses and noise.
        const double r = qxdata::SampleCorrelation(original.data(), samples.data(), original.size());
        EXPECT_GT(r, 0.9);
        worst = std::min(worst, r);
        // Each half is exactly its part of the whole unit.
        const UnitListEntry first = Entry(static_cast<int32_t>(u), kFirstHalf, &record);
        const UnitListEntry second = Entry(static_cast<int32_t>(u), kSecondHalf, &record);
        const std::vector<int16_t> a = Read(first), b = Read(second);
        // The first half is aligned with the start of the whole unit and the second half with its
        // end. Their sizes may add up to more than the whole, since both contain the middle pitch
        // period.
        EXPECT_TRUE(std::equal(a.begin(), a.end(), samples.begin()));
        EXPECT_TRUE(std::equal(b.begin(), b.end(), samples.end() - static_cast<long>(b.size())));
    }
    RecordProperty("worst_correlation", std::to_string(worst));
}

// Gives a real unit made-up half sizes and checks where each mode starts, counted back from the
// end of the run. The run itself is unchanged, so the writer's own decoding serves as the
// reference.
TEST_F(UnitDecodeTest, TheUsedPartIsCutFromTheEndOfTheRun) {
    const qxdata::SyntheticVoice& v = SyntheticTestVoice();
    Load(v.files);
    const auto units = AllUnits(v);
    // A unit whose run decodes to at least 1640 samples.
    size_t u = 0;
    std::vector<int16_t> decoded;
    for (; u < units.size(); ++u) {
        // After the break, decoded still holds the run of unit u. If no run is long enough, u ends
        // at units.size() and the assertion after the loop stops the test.
        ASSERT_TRUE(qxdata::DecodeUnitRun(units[u]->codedBytes, decoded));
        if (decoded.size() >= 1640) break;
    }
    ASSERT_LT(u, units.size());
    const long g = static_cast<long>(decoded.size());
    UnitRecord record{};
    ASSERT_EQ(Read_Unit_Record(&record, static_cast<int32_t>(u), voice->channel(), voice->speaker()), 1);
    // Only the sizes and the middle period are replaced. The data file, offset and coded size stay
    // those of unit u, so Read still decodes the same run.
    record.halfSizes[0] = 1000;
    record.halfSizes[1] = 800;
    record.pitchBytes[1] = 40;  // middle period 160
    struct Case {
        uint8_t mode;
        int size;
        long from;  // samples before the run's end
    };
    // The whole is 1000 + 800 - 160 = 1640 samples, as the middle period belongs to both halves.
    // The first half covers 1640 to 640 samples before the end and the second half the last 800,
    // so they share 160. A run of at least 1640 samples keeps every start inside decoded.
    const Case cases[] = {{kSecondHalf, 800, 800}, {kFirstHalf, 1000, 1640}, {kWholePhone, 1640, 1640}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        UnitListEntry e{};
        Fill_Unit_Fields(&e, &record, c.mode);
        e.volumeRate = 100;
        ASSERT_EQ(e.pcmSize, c.size);
        const std::vector<int16_t> out = Read(e);
        EXPECT_TRUE(std::equal(out.begin(), out.end(), decoded.begin() + (g - c.from)));
    }
}

// A run is a row of packets, each behind one length byte. The loop takes its input from the
// channel's coded buffer and returns the number of samples, or kDecodeRefused for the run as a
// whole.
TEST_F(UnitDecodeTest, TheDecodingLoop) {
    Load(SyntheticTestVoice().files);
    struct Case {
        const char* label;
        std::vector<uint8_t> run;
        int samples;
    };
    // In the first case length 3 takes three bytes and gives 480 samples, then length 5 takes five
    // bytes and gives 240, which ends the ten bytes exactly. One bad packet refuses the run even
    // when an earlier one decoded, and an empty run counts as 0 samples.
    const Case cases[] = {
        {"two items of 3 and 5 bytes: 20 ms and 10 ms", {3, 0xF8, 0x12, 0x34, 5, 0xF0, 1, 2, 3, 4}, 480 + 240},
        {"a packet of two frames", {3, 0xF9, 1, 2}, 960},
        {"empty run", {}, 0},
        {"a packet the decoder rejects", {2, 0xFB, 0x00}, kDecodeRefused},
        {"a packet of more than 960 samples", {8, 0xFB, 0x03, 1, 2, 3, 4, 5, 6}, kDecodeRefused},
        {"a rejected packet after a good one", {3, 0xF8, 0x12, 0x34, 2, 0xFB, 0x00}, kDecodeRefused},
        {"a packet running past the run", {5, 0xF8, 0x12, 0x34}, kDecodeRefused},
    };
    WaveformWork& w = voice->channel()->waveform;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Bytes of the previous case stay in the buffer behind a shorter run. The last case
        // declares 5 bytes with 3 left in the run, while older bytes still follow, so the refusal
        // has to come from the size passed in.
        std::copy(c.run.begin(), c.run.end(), w.coded);
        EXPECT_EQ(Decode_Unit_Opus(static_cast<int>(c.run.size()), voice->channel()), c.samples);
    }
}

TEST_F(UnitDecodeTest, DecodedSamplesNeverPassTheDecodedBuffer) {
    const qxdata::SyntheticVoice& v = SyntheticTestVoice();
    Load(v.files);
    // One 20 ms packet of a real unit, repeated.
    const std::vector<uint8_t>& run = v.recording.databases[0].units[0].codedBytes;
    // The length byte is copied along with its packet, so repeating this piece gives a well-formed
    // run.
    const std::vector<uint8_t> packet(run.begin(), run.begin() + 1 + run[0]);
    struct Case {
        int packets;
        int samples;
    };
    // 75 packets give 75 * 480 = 36000 samples, the most that is accepted here. A 76th would need
    // 36480.
    const Case cases[] = {{75, 75 * 480}, {76, kDecodeRefused}, {80, kDecodeRefused}};
    WaveformWork& w = voice->channel()->waveform;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packets);
        std::vector<uint8_t> bytes;
        for (int k = 0; k < c.packets; ++k) bytes.insert(bytes.end(), packet.begin(), packet.end());
        ASSERT_LE(bytes.size(), static_cast<size_t>(kCodedByteBufferSize));
        std::copy(bytes.begin(), bytes.end(), w.coded);
        // Marks the tail again for each case. A single write at or after sample 36000 changes a
        // mark, even when the run is refused in the end.
        std::fill(w.decoded + 36000, w.decoded + kDecodedSampleBufferSize, 0x2A2A);
        EXPECT_EQ(Decode_Unit_Opus(static_cast<int>(bytes.size()), voice->channel()), c.samples);
        EXPECT_TRUE(std::all_of(w.decoded + 36000, w.decoded + kDecodedSampleBufferSize,
                                [](int16_t s) { return s == 0x2A2A; }))
            << "no packet writes past 36000 when the next would not fit";
    }
}

TEST(UnitVolume, ScalesAndLimits) {
    struct Case {
        int volume;
        int16_t in, out;
    };
    // The result is sample * volume / 100, cut toward zero: -7 at 150 gives -10.5 and then -10.
    // Scaled values are limited to -32767 and 32766: 32443 at 101 gives 32767 and ends at 32766,
    // while 32441 gives 32765 and stays. At 100 the sample 32767 passes unchanged although it lies
    // above that limit.
    const Case cases[] = {
        {200, 20000, 32766}, {200, -20000, -32767}, {50, 3, 1},        {50, -3, -1},      {100, 32767, 32767},
        {0, -32768, 0},      {101, 32441, 32765},   {101, 32443, 32766}, {101, -32443, -32767}, {500, 6553, 32765},
        {500, 6554, 32766},  {150, -7, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.volume) + " x " + std::to_string(c.in));
        int16_t s = c.in;
        Apply_Unit_Volume(&s, 1, c.volume);
        EXPECT_EQ(s, c.out);
    }
}

TEST_F(UnitDecodeTest, VolumeAppliesToTheUsedPart) {
    const qxdata::SyntheticVoice& v = SyntheticTestVoice();
    Load(v.files);
    UnitRecord record{};
    UnitListEntry e = Entry(3, kWholePhone, &record);
    const std::vector<int16_t> plain = Read(e);
    e.volumeRate = 50;
    const std::vector<int16_t> half = Read(e);
    ASSERT_EQ(plain.size(), half.size());
    // Integer division here cuts toward zero just as the volume step does, so odd and negative
    // samples agree exactly. At 50 no 16-bit sample can reach the limits.
    for (size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(half[i], plain[i] * 50 / 100) << i;
}

TEST_F(UnitDecodeTest, FaultyUnitsAreRefused) {
    const qxdata::SyntheticVoice& v = SyntheticTestVoice();
    const qxdata::RecordedDatabase& db = v.recording.databases[0];
    // The database is the speaker's first one, so its unit 2 is also unit 2 of the speaker and can
    // be passed to Entry unchanged.
    const size_t u = 2;
    const std::string dat = qxdata::SpeechDataName(kBase, db.dataFiles[db.units[u].dataFile]);
    const std::string idx = qxdata::IndexFileName(kBase, db.name);
    const size_t record = qxdata::IndexLayoutOf(db).records + u * qxdata::kRecordSize2013;
    struct Case {
        const char* label;
        std::string file;
        size_t at;
        std::vector<uint8_t> bytes;
    };
    // The offset one past CodedOffset skips the length byte, so the packet keeps its length and
    // only its content is bad. The index values are stored low byte first: 0x7F00 claims 32512
    // samples, and 5 leaves five coded bytes.
    const Case cases[] = {
        // A first packet of code 3 with no frames: the decoder rejects it.
        {"rejected packet", dat, CodedOffset(db, u) + 1, {0xFB, 0x00}},
        // Halves that claim more samples than the run decodes to.
        {"halves longer than the run", idx, record + 4, {0x00, 0x7F}},
        // A coded size that cuts the run inside a packet.
        {"run cut inside a packet", idx, record + 8, {0x05, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FileSet files = v.files;
        std::vector<uint8_t>& bytes = files[c.file];
        // A wrong file name would make the map add an empty entry, and this check stops the test
        // before the copy writes outside it.
        ASSERT_LE(c.at + c.bytes.size(), bytes.size());
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<long>(c.at));
        Load(files);
        UnitRecord r{};
        const UnitListEntry e = Entry(static_cast<int32_t>(u), kWholePhone, &r);
        int result = 1;
        const std::vector<int16_t> out = Read(e, &result);
        // The load and the record read have both succeeded by now, so these faults show up only
        // when the unit is decoded. The reader then reports 0 and still fills the entry's whole
        // size.
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t s) { return s == 0; })) << "silence instead";
        // The unfaulted neighbour still reads.
        const UnitListEntry other = Entry(static_cast<int32_t>(u + 1), kWholePhone, &r);
        Read(other, &result);
        EXPECT_EQ(result, 1);
        // Load builds the new voice before it releases the old one. Releasing it here keeps two
        // voices from existing at once.
        voice.reset();
    }
}

TEST_F(UnitDecodeTest, PitchPeriods) {
    const qxdata::SyntheticVoice& v = SyntheticTestVoice();
    Load(v.files);
    for (int32_t u : {0, 7, 40}) {
        SCOPED_TRACE(u);
        const qxdata::UnitSpeech& s = v.speech[static_cast<size_t>(u)];
        struct Case {
            uint8_t mode;
            std::vector<int> periods;
        };
        // The period that ends the first half also starts the second. With 9 periods and 4 in the
        // first half, the modes give 9, periods 0 to 3, and periods 3 to 8, so 4 + 6 is one more
        // than 9.
        const long fh = s.firstHalfPeriods;
        const Case cases[] = {
            {kWholePhone, s.periods},
            {kFirstHalf, std::vector<int>(s.periods.begin(), s.periods.begin() + fh)},
            {kSecondHalf, std::vector<int>(s.periods.begin() + fh - 1, s.periods.end())},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.mode);
            UnitRecord r{};
            const UnitListEntry e = Entry(u, c.mode, &r);
            int16_t periods[kMaxUnitPeriods];
            const int n = Read_Unit_Periods(periods, &e, voice->speaker());
            EXPECT_EQ(std::vector<int>(periods, periods + n), c.periods);
        }
    }
}

TEST_F(UnitDecodeTest, PeriodsLongerThanTheSamplesAreCutToThem) {
    const qxdata::SyntheticVoice& v = SyntheticTestVoice();
    Load(v.files);
    const std::vector<int>& periods = v.speech[5].periods;
    struct Case {
        int shorter;    // samples taken off the entry
        int count;      // periods left
        int lastPeriod;
    };
    const int last = periods.back();
    const int n = static_cast<int>(periods.size());
    // With final periods 90 and 100, taking off 4 samples leaves 96 as the last one. Taking off
    // 100 drops it and ends with 90, and taking off 108 also shortens the 90 to 82.
    const Case cases[] = {
        {0, n, last},
        {4, n, last - 4},
        {last, n - 1, periods[periods.size() - 2]},
        {last + 8, n - 1, periods[periods.size() - 2] - 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shorter);
        UnitRecord r{};
        UnitListEntry e = Entry(5, kWholePhone, &r);
        e.pcmSize -= c.shorter;
        int16_t out[kMaxUnitPeriods];
        const int k = Read_Unit_Periods(out, &e, voice->speaker());
        // A wrong count stops the case before out[k - 1] is read.
        ASSERT_EQ(k, c.count);
        int sum = 0;
        for (int i = 0; i < k; ++i) sum += out[i];
        EXPECT_EQ(sum, e.pcmSize);
        EXPECT_EQ(out[k - 1], c.lastPeriod);
    }
}

TEST_F(UnitDecodeTest, APeriodOfZeroIsRefused) {
    const qxdata::SyntheticVoice& v = SyntheticTestVoice();
    const qxdata::RecordedDatabase& db = v.recording.databases[0];
    const size_t u = 4;
    FileSet files = v.files;
    // Offset + 1 is the second mark of the unit. One zero among its marks refuses all of the
    // unit's periods, while the next unit in the index still reads.
    files[qxdata::PitchMarkName(kBase, db.dataFiles[db.units[u].dataFile])][MarkOffset(db, u) + 1] = 0;
    Load(files);
    UnitRecord r{};
    const UnitListEntry e = Entry(static_cast<int32_t>(u), kWholePhone, &r);
    int16_t out[kMaxUnitPeriods];
    EXPECT_EQ(Read_Unit_Periods(out, &e, voice->speaker()), 0);
    const UnitListEntry other = Entry(static_cast<int32_t>(u + 1), kWholePhone, &r);
    EXPECT_GT(Read_Unit_Periods(out, &other, voice->speaker()), 0);
}

TEST_F(UnitDecodeTest, NeighbourUnits) {
    const qxdata::SyntheticVoice& v = SyntheticTestVoice();
    Load(v.files);
    const int32_t total = voice->speaker()->unitIndex.unitTotal;
    struct Case {
        int32_t unit;
        uint8_t mode;
        bool exists;
    };
    // Unit numbers run from 0 to total - 1, so -1 and total are the nearest numbers outside and 0
    // and total - 1 the outermost inside.
    const Case cases[] = {
        {-1, kWholePhone, false}, {total, kSecondHalf, false}, {total + 1000, kWholePhone, false},
        {0, kSecondHalf, true},   {total - 1, kWholePhone, true}, {total / 2, kFirstHalf, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        UnitListEntry e{};
        // The mode goes in through the entry, which then receives the unit's sizes and positions.
        // The pitch rate of 123 is there to show that the rates survive.
        e.phoneMode = c.mode;
        e.volumeRate = 100;
        e.pitchRate = 123;
        UnitRecord record{};
        record.codedSize = -77;
        std::vector<int16_t> out(kUnitSampleBufferSize, 0), periods(kMaxUnitPeriods, 0);
        const int n = Read_Neighbour_Unit(&e, &record, out.data(), periods.data(), c.unit, voice->channel(),
                                          voice->speaker());
        if (!c.exists) {
            EXPECT_EQ(n, 0);
            EXPECT_EQ(record.codedSize, -77) << "no record read for a unit that does not exist";
            continue;
        }
        // The expected values come from the Entry and Read path, so a neighbour has to load
        // exactly like a unit of the list itself.
        UnitRecord expectedRecord{};
        const UnitListEntry expected = Entry(c.unit, c.mode, &expectedRecord);
        EXPECT_EQ(e.pcmSize, expected.pcmSize);
        EXPECT_EQ(e.pmPos, expected.pmPos);
        EXPECT_EQ(e.pmSize, expected.pmSize);
        EXPECT_EQ(e.pitchFirst, expected.pitchFirst);
        EXPECT_EQ(e.pitchLast, expected.pitchLast);
        EXPECT_EQ(e.pitchRate, 123) << "the entry keeps its rates";
        EXPECT_EQ(n, expected.pmSize);
        const std::vector<int16_t> samples = Read(expected);
        EXPECT_TRUE(std::equal(samples.begin(), samples.end(), out.begin()));
    }
}

}  // namespace
