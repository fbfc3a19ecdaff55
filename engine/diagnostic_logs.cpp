#include "engine/diagnostic_logs.h"

#include <cstring>

#include "analysis/phone_inventory.h"
#include "engine/records.h"
#include "engine/sync_info.h"
#include "runtime/db_file.h"
#include "runtime/memory.h"

namespace {

enum class LogKind { kLength, kCorpus, kSampa };

// The stretch of text [start, end] of a word when it lies inside text, else empty.
struct Quote {
    int length;
    const char* at;
};
Quote QuoteOf(const char* text, int32_t start, int32_t end) {
    if (!text || start < 0 || end < start) return {0, ""};
    const size_t size = std::strlen(text);
    if (static_cast<size_t>(end) >= size) return {0, ""};
    return {end - start + 1, text + start};
}

// Logs the word entries written since the last step, from the record's read position
// up to the ring's write index.
void WalkWordEntries(TIB_variable* c, const char* text, LogKind kind) {
    LengthSyncLog* record = c->lengthSyncLog;
    const SyncInfo_New* sync = c->syncInfo;
    if (!record || !sync || !sync->entries) return;
    const int32_t end = sync->writeIndex >= 0 && sync->writeIndex < kSyncCapacity ? sync->writeIndex : 0;
    int32_t k = record->readPosition >= 0 && record->readPosition < kSyncCapacity ? record->readPosition : 0;
    const SyncInfo_Internal* internal = c->corpusSync ? c->syncInternal : nullptr;
    DbFile* log = record->log;
    for (; k != end; k = k + 1 < kSyncCapacity ? k + 1 : 0) {
        const SyncWordEntry& w = sync->entries[k];
        const Quote q = QuoteOf(text, w.textStart, w.textEnd);
        LogPrintf(log, "%d %d %d %.*s\n", w.wordSamples, w.textStart, w.textEnd, q.length, q.at);
        record->wordSamples += w.wordSamples;
        ++record->wordsLogged;
        const SyncInternalEntry* inner = internal && internal->entries ? &internal->entries[k] : nullptr;
        if (kind == LogKind::kCorpus && inner) LogPrintf(log, "boundary %c\n", inner->boundaryType);
        const int items = w.items ? (w.itemCount < 0 ? 0 : w.itemCount > kSyncItemsPerEntry ? kSyncItemsPerEntry
                                                                                              : w.itemCount)
                                  : 0;
        for (int i = 0; i < items; ++i) {
            const SyncPhoneItem& item = w.items[i];
            record->phoneSamples += item.samples;
            if (kind == LogKind::kCorpus && inner && inner->items) {
                const SyncInternalItem& p = inner->items[i];
                LogPrintf(log, "  %s %c %d\n", PhoneName(p.phoneCode), p.stressMark, item.samples);
            } else if (kind == LogKind::kSampa) {
                LogPrintf(log, "  %d %d %d\n", item.phoneId, item.viseme, item.samples);
            } else {
                LogPrintf(log, "  %d %d\n", item.phoneId, item.samples);
            }
        }
    }
    record->readPosition = end;
}

int WordCount(const SentenceRecord& s) { return SentenceWordCount(s); }
int PhoneCount(const SentenceWord& w) { return w.phoneCount > kWordMaxPhones ? kWordMaxPhones : w.phoneCount; }

// The phones of a syllable, when its record points inside its word's phones.
int SyllablePhones(const SentenceWord& w, const SyllableRecord& syl, const uint8_t** phones) {
    if (!syl.phones || syl.phones < w.phones || syl.phones + syl.phoneCount > w.phones + kWordMaxPhones) return 0;
    *phones = syl.phones;
    return syl.phoneCount;
}

int SyllableCount(const SentenceRecord& s, const SentenceWord& w) {
    if (!w.firstSyllable || w.firstSyllable < s.syllables) return 0;
    const ptrdiff_t first = w.firstSyllable - s.syllables;
    if (first + w.syllableCount > kSentenceMaxSyllables) return 0;
    return w.syllableCount;
}

}  // namespace

LengthSyncLog* CreateLengthSyncLog(const char* logName, int speaker) {
    if (!logName || !*logName) return nullptr;
    auto* record = static_cast<LengthSyncLog*>(Mem_Calloc(1, sizeof(LengthSyncLog)));
    record->log = OpenTextLog(logName, "wt");
    record->speaker = speaker;
    return record;
}

void FreeLengthSyncLog(LengthSyncLog* record) {
    if (!record) return;
    CloseTextLog(record->log);
    Mem_Free(record);
}

void WriteLengthSyncLog(TIB_variable* c, const char* text) { WalkWordEntries(c, text, LogKind::kLength); }
void WriteCorpusLog(TIB_variable* c, const char* text) { WalkWordEntries(c, text, LogKind::kCorpus); }
void WriteSampaLipSyncLog(TIB_variable* c, const char* text) { WalkWordEntries(c, text, LogKind::kSampa); }

void Dump_Words(TIB_fixed*, TIB_variable* c) {
    const SentenceRecord& s = *c->sentence;
    for (int i = 0; i < WordCount(s); ++i) {
        const SentenceWord& w = s.words[i];
        LogPrintf(c->diagnosticLog, "%d %d %d %d %c\n", i, w.textStart, w.textEnd, w.posTag,
                  w.boundary ? w.boundary : '-');
    }
}

void Dump_Phones(TIB_fixed*, TIB_variable* c) {
    const SentenceRecord& s = *c->sentence;
    for (int i = 0; i < WordCount(s); ++i) {
        const SentenceWord& w = s.words[i];
        for (int p = 0; p < PhoneCount(w); ++p) LogPrintf(c->diagnosticLog, "%s ", PhoneName(w.phones[p]));
        LogPrintf(c->diagnosticLog, "\n");
    }
}

void Dump_Phone_Stress(TIB_fixed*, TIB_variable* c) {
    const SentenceRecord& s = *c->sentence;
    for (int i = 0; i < WordCount(s); ++i) {
        const SentenceWord& w = s.words[i];
        for (int p = 0; p < PhoneCount(w); ++p)
            LogPrintf(c->diagnosticLog, "%s%s ", IsStressedVowel(w.phones[p]) ? "'" : "", PhoneName(w.phones[p]));
        LogPrintf(c->diagnosticLog, "\n");
    }
}

void Dump_Syllables(TIB_fixed*, TIB_variable* c) {
    const SentenceRecord& s = *c->sentence;
    for (int i = 0; i < WordCount(s); ++i) {
        const SentenceWord& w = s.words[i];
        const int syllables = SyllableCount(s, w);
        for (int j = 0; j < syllables; ++j) {
            const SyllableRecord& syl = w.firstSyllable[j];
            const uint8_t* phones = nullptr;
            const int n = SyllablePhones(w, syl, &phones);
            LogPrintf(c->diagnosticLog, "[%d %d %d]", syl.stress, syl.shape, syl.position);
            for (int p = 0; p < n; ++p) LogPrintf(c->diagnosticLog, " %s", PhoneName(phones[p]));
            LogPrintf(c->diagnosticLog, j + 1 < syllables ? " -" : "\n");
        }
    }
}

void Dump_Unit_Numbers(TIB_fixed*, TIB_variable* c) {
    const SentenceRecord& s = *c->sentence;
    for (int i = 0; i < WordCount(s); ++i) {
        const SentenceWord& w = s.words[i];
        for (int p = 0; p < PhoneCount(w); ++p) {
            const uint8_t* k = w.contexts[p];
            LogPrintf(c->diagnosticLog, "%d %d %s %d %d %d %d %d %d %d\n", i, p, PhoneName(k[2]), k[0], k[1], k[2],
                      k[3], k[4], k[5], k[6]);
        }
    }
}

void Dump_Word_Phones(TIB_fixed*, TIB_variable* c) {
    const SentenceRecord& s = *c->sentence;
    for (int i = 0; i < WordCount(s); ++i) {
        const SentenceWord& w = s.words[i];
        LogPrintf(c->diagnosticLog, "%d %d :", w.textStart, w.textEnd);
        for (int p = 0; p < PhoneCount(w); ++p) LogPrintf(c->diagnosticLog, " %s", PhoneName(w.phones[p]));
        LogPrintf(c->diagnosticLog, "\n");
    }
}

void Run_Sentence_Dump(TIB_fixed* speaker, TIB_variable* c) {
    switch (c->diagOutputType) {
        case 3:
        case 4:
            Dump_Unit_Numbers(speaker, c);
            break;
        case 5:
            Dump_Syllables(speaker, c);
            break;
        case 6:
        case 7:
            Dump_Word_Phones(speaker, c);
            break;
        case 10:
            Dump_Words(speaker, c);
            break;
        case 11:
            Dump_Phones(speaker, c);
            break;
        case 12:
            Dump_Phone_Stress(speaker, c);
            break;
        default:
            break;
    }
}
