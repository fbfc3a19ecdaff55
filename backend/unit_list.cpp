/*
 * Turns the targets chosen by the selection into the phrase's flat list of units and pauses, and
 * can write that list to a dump. Make_Unit_List walks the targets in order, asks Get_Pause_Length
 * for the pause at each word start, and lets Fill_Unit_Fields derive sizes and positions from the
 * unit record. The pause length travels through the sentence's pauseSamples, so it must be read
 * right after the call. Entries point at the selection's records rather than copying them, so the
 * list holds only until the next selection refills those slots.
 */
#include "backend/unit_list.h"

#include <cstring>

#include "analysis/phone_inventory.h"
#include "engine/records.h"
#include "runtime/db_file.h"

namespace {

// A pause's samples at the speed of its word: a word spoken twice as fast gets
// half the pause. Pauses reach 65535 ms x 22 samples, and the factor 200 keeps
// the product well inside 32 bits.
int32_t PauseAtSpeed(int32_t samples, int speed) { return (samples * Speed_Factor(speed) + 50) / 100; }

int WordSpeed(const TIB_variable* channel, int word) {
    return word >= 0 && word < kWordArraySize ? channel->wordSpeed[word] : 100;
}

// Appends a pause entry of word that lasts samples at the speed of speedWord; false
// when the list is full afterwards.
bool AddPause(UnitList* list, const TIB_variable* channel, const TIB_fixed* speaker, int word, int speedWord,
              int32_t samples) {
    // Writes without testing for room, so the list must have a free entry on arrival. Callers keep
    // this by stopping as soon as a full list is reported.
    UnitListEntry& e = list->entries[list->count++];
    std::memset(&e, 0, sizeof e);
    e.pitchRate = speaker ? speaker->pitch : 100;
    e.durationRate = 100;
    e.volumeRate = speaker ? speaker->volume : 100;
    // The default sentence pause of 15159 samples before a word at speed 200 has factor 50 and
    // becomes (757950 + 50) / 100 = 7580 samples.
    e.pcmSize = PauseAtSpeed(samples, WordSpeed(channel, speedWord));
    e.unitNumber = -1;
    e.typeFlag = kEntryPause;
    e.word = static_cast<int16_t>(word);
    e.phone = -1;
    e.phoneCode = kPausePhoneCode;
    return list->count < kUnitListCapacity;
}

// Little-endian writer of one dump record.
struct RecordBytes {
    // A unit record takes up to 29 bytes besides the name, so a name with its terminator has to
    // fit in 35. New fields reduce that room.
    uint8_t bytes[64];
    int size = 0;
    void Put8(int v) { bytes[size++] = static_cast<uint8_t>(v); }
    void Put16(int v) {
        Put8(v & 0xFF);
        Put8((v >> 8) & 0xFF);
    }
    void Put32(int32_t v) {
        // The shifts work on the unsigned value, so a negative number is written as its two's
        // complement bytes.
        const uint32_t u = static_cast<uint32_t>(v);
        for (int b = 0; b < 4; ++b) Put8(static_cast<int>((u >> (8 * b)) & 0xFF));
    }
    void PutText(const char* text) {
        const size_t n = std::strlen(text);
        // The terminating zero is copied too, since no length is written and a reader needs it to
        // find the next field.
        std::memcpy(bytes + size, text, n + 1);
        size += static_cast<int>(n + 1);
    }
};

}  // namespace

// Adding half the rate rounds to the nearest percent: 150 gives (75 + 10000) / 150 = 67. Rates
// above 20000 give 0.
int Speed_Factor(int durationRate) {
    if (durationRate <= 0) return 100;
    return (durationRate / 2 + 10000) / durationRate;
}

void Fill_Unit_Fields(UnitListEntry* entry, const UnitRecord* r, uint8_t phoneMode) {
    // The record keeps its three pitch periods divided by four so that each fits a byte; a stored
    // 50 is a period of 200 samples.
    const int start = 4 * r->pitchBytes[0];
    const int middle = 4 * r->pitchBytes[1];
    const int end = 4 * r->pitchBytes[2];
    const int half1 = r->halfSizes[0];
    const int half2 = r->halfSizes[1];
    const int marks1 = r->pitchMarkCounts[0];
    const int marks2 = r->pitchMarkCounts[1];
    entry->unit = r;
    entry->fileIndex = r->dataFile;
    entry->phoneMode = phoneMode;
    entry->pcmPos = r->codedPcmOffset;
    entry->pmPos = r->pitchMarkOffset;
    int marks;
    switch (phoneMode) {
        case kFirstHalf:
            entry->pitchFirst = static_cast<int16_t>(start);
            entry->pitchLast = static_cast<int16_t>(middle);
            entry->pcmSize = half1;
            marks = marks1;
            break;
        case kSecondHalf:
            // The halves overlap by the middle period and share the middle mark.
            entry->pitchFirst = static_cast<int16_t>(middle);
            entry->pitchLast = static_cast<int16_t>(end);
            entry->pcmSize = half2;
            // With halves of 1000 and 900 and a middle period of 200, the second half starts at
            // 1000 - 200 = 800, and the whole unit below has 1000 + 900 - 200 = 1700 samples.
            entry->pcmPos = r->codedPcmOffset + static_cast<int16_t>(half1 - middle);
            // The shared mark is the last one of the first half, hence the step back by one.
            // Halves with 6 and 5 marks make a whole unit of 10.
            entry->pmPos = r->pitchMarkOffset + marks1 - 1;
            marks = marks2;
            break;
        default:
            entry->pitchFirst = static_cast<int16_t>(start);
            entry->pitchLast = static_cast<int16_t>(end);
            entry->pcmSize = half1 + half2 - middle;
            marks = marks1 + marks2 - 1;
            break;
    }
    // A whole unit's count would wrap a byte past 255 marks; it keeps the 255 the
    // period buffers hold.
    entry->pmSize = static_cast<uint8_t>(marks < 0 ? 0 : marks > kMaxUnitPeriods ? kMaxUnitPeriods : marks);
}

// A non-negative wordPause wins, even 0; otherwise the boundary of the preceding word decides.
// Handling word 0 also clears firstSentence, so the call is not repeatable: without an explicit
// pause, word 0 gets 0 samples the first time and the sentence pause afterwards.
void Get_Pause_Length(TIB_variable* channel, int word) {
    SentenceRecord& s = *channel->sentence;
    int32_t samples = 0;
    const int32_t e = word >= 0 && word < kWordArraySize ? channel->wordPause[word] : -1;
    if (e >= 0) {
        if (word == 0 && channel->firstSentence) {
            // The pause of the text's first sentence belongs to the text before the
            // first word: pause entries of the sync information point there.
            if (e != 0) {
                channel->waveform.lastTextStart = s.words[0].textStart;
                channel->waveform.lastTextEnd = s.words[0].textStart;
            }
            channel->firstSentence = 0;
        }
        samples = e * kPauseSamplesPerMs;
    } else if (word > 0) {
        // A word index past the sentence's array is not looked up; it takes a code that ends in
        // the default case, without a pause.
        switch (word <= kSentenceMaxWords ? s.words[word - 1].boundary : 'I') {
            case 'F':
            case 'J':
                samples = kSentencePauseSamples;
                break;
            case 'G': {
                const TIB_fixed* speaker = channel->speaker < 100 ? SpeakerSlot(channel->speaker) : nullptr;
                // The channel's own comma pause comes before the speaker's. Zero counts as a
                // setting and gives no pause; only a negative value falls through.
                if (channel->channelCommaPause >= 0) samples = channel->channelCommaPause * kPauseSamplesPerMs;
                else if (speaker) samples = speaker->commaPause * kPauseSamplesPerMs;
                else samples = kDefaultCommaPauseSamples;
                break;
            }
            default:
                samples = 0;
                break;
        }
    } else if (channel->firstSentence) {
        channel->firstSentence = 0;
        samples = 0;
    } else {
        samples = kSentencePauseSamples;
    }
    s.pauseSamples = samples;
}

// Returns 0 as soon as the last entry is filled, even if no target was left over. The entries made
// so far stay in the list, but the final pause and the dump are skipped.
int Make_Unit_List(UnitList* list, TIB_variable* channel, int firstWord, TIB_fixed* speaker) {
    SentenceRecord& s = *channel->sentence;
    const SelectionWork& sel = channel->selection;
    list->count = 0;
    const int targets = sel.targetCount < kMaxUnitTargets ? sel.targetCount : kMaxUnitTargets;
    for (int c = 0; c < targets; ++c) {
        const UnitTarget& t = sel.targets[c];
        if (t.word >= kSentenceMaxWords || t.phone >= kWordMaxPhones) continue;
        // Compares with the previous target, not the previous list entry, so targets skipped for
        // lack of a record don't hide or repeat a word start.
        const bool wordStarts = c == 0 ? t.word == firstWord : t.word != sel.targets[c - 1].word;
        if (wordStarts) {
            Get_Pause_Length(channel, t.word);
            // A word that gets a pause always begins a phrase; the pause lasts by
            // the speed of the word it comes before.
            if (s.pauseSamples > 0 && !AddPause(list, channel, speaker, firstWord, t.word, s.pauseSamples)) return 0;
        }
        // Tested after the pause, so a word whose first target has no record still gets the pause
        // before it.
        const UnitRecord* record = sel.records[c];
        if (!record) continue;
        UnitListEntry& e = list->entries[list->count++];
        // Clears the fields that nothing below sets, such as syncWord and syncItem, and so has to
        // come before Fill_Unit_Fields.
        std::memset(&e, 0, sizeof e);
        Fill_Unit_Fields(&e, record, t.phoneMode);
        e.typeFlag = kEntryUnit;
        e.unitNumber = static_cast<int16_t>(c);
        e.word = t.word;
        e.phone = t.phone;
        e.phoneCode = s.words[t.word].contexts[t.phone][2];
        e.pitchRate = channel->wordPitch[t.word];
        e.durationRate = channel->wordSpeed[t.word];
        e.volumeRate = channel->wordVolume[t.word];
        if (list->count >= kUnitListCapacity) return 0;
    }
    // The markup pause after the text's last word, converted here without touching
    // finalPause, so building the list again gives the same pause.
    if (channel->finalPause > 0 && s.currentPhrase == s.phraseCount - 1) {
        const int32_t samples = channel->finalPause * kPauseSamplesPerMs;
        // The final pause belongs to the word of the last entry and follows that word's speed;
        // with an empty list it falls to the phrase's first word.
        const int word = list->count > 0 ? list->entries[list->count - 1].word : firstWord;
        if (!AddPause(list, channel, speaker, word, word, samples)) return 0;
    }
    if (channel->waveform.unitDumpFlag) Dump_Unit_List(channel, speaker);
    return 1;
}

// Appends one binary record per entry and the same values as text. Once a write has failed, later
// calls do nothing until unitDumpFailed is cleared.
void Dump_Unit_List(TIB_variable* channel, TIB_fixed* /*speaker*/) {
    WaveformWork& w = channel->waveform;
    DbFile* file = w.unitDumpFile;
    if (!file || w.unitDumpFailed) return;
    DbFile* text = w.unitDumpText;
    const UnitList& list = channel->unitList;
    for (int i = 0; i < list.count; ++i) {
        const UnitListEntry& e = list.entries[i];
        if (e.pcmSize == 0) continue;
        RecordBytes r;
        if (e.typeFlag == kEntryPause) {
            r.Put8(kEntryPause);
            // Four bytes, because a pause can exceed 16 bits: 65535 ms at normal speed is 1441770
            // samples.
            r.Put32(e.pcmSize);
            LogPrintf(text, "TypeFlag : %d\n", kEntryPause);
            LogPrintf(text, "Size : %d\n", e.pcmSize);
        } else {
            const char* name = PhoneName(e.phoneCode);
            // The position written is the start of the whole unit even for a second half, whose
            // own start is given by the shift: 1000 - 200 = 800 in the example above.
            const int32_t pcmPos = e.unit ? e.unit->codedPcmOffset : e.pcmPos;
            const int codedSize = e.unit ? e.unit->codedSize : 0;
            const int shift = (e.unit ? e.unit->halfSizes[0] : 0) - e.pitchFirst;
            // The dump holds the converted factor, not the entry's rate: a word at speed 200 is
            // written as 50.
            const int durationRate = Speed_Factor(e.durationRate);
            r.Put8(kEntryUnit);
            r.PutText(name);
            r.Put8(e.fileIndex);
            r.Put32(pcmPos);
            r.Put16(e.pcmSize);
            r.Put16(codedSize);
            r.Put8(e.phoneMode);
            // Present only for second halves, so a reader must check the phone mode just before it
            // to know where the following fields begin.
            if (e.phoneMode == kSecondHalf) r.Put16(shift);
            r.Put16(e.pitchFirst);
            r.Put16(e.pitchLast);
            r.Put32(e.pmPos);
            r.Put16(e.pmSize);
            r.Put16(e.pitchRate);
            r.Put16(durationRate);
            r.Put16(e.volumeRate);
            LogPrintf(text, "TypeFlag : %d\n", kEntryUnit);
            LogPrintf(text, "PhoneString : %s\n", name);
            LogPrintf(text, "File Index : %d\n", e.fileIndex);
            LogPrintf(text, "PCM Pos : %d\n", pcmPos);
            LogPrintf(text, "PCM Size : %d\n", e.pcmSize);
            LogPrintf(text, "PCM Coded Size : %d\n", codedSize);
            LogPrintf(text, "Phone Mode : %d\n", e.phoneMode);
            if (e.phoneMode == kSecondHalf) LogPrintf(text, "Shift Size : %d\n", shift);
            LogPrintf(text, "Pitch_first : %d\n", e.pitchFirst);
            LogPrintf(text, "Pitch_last : %d\n", e.pitchLast);
            LogPrintf(text, "PM Pos : %d\n", e.pmPos);
            LogPrintf(text, "PM Size : %d\n", e.pmSize);
            LogPrintf(text, "Pitch_rate : %d\n", e.pitchRate);
            LogPrintf(text, "Duration_rate : %d\n", durationRate);
            LogPrintf(text, "Volume_rate : %d\n", e.volumeRate);
        }
        // The record is gathered in memory and written in one call, so a single size comparison
        // covers all of it.
        if (WritePlainFile(r.bytes, 1, r.size, file) != r.size) {
            // A short write leaves a record cut in two; the request reports the
            // failure and nothing more is appended after it.
            w.unitDumpFailed = 1;
            return;
        }
    }
}
