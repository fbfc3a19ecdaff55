// Text logs of the diagnostic outputs: the timing logs written after each chunk and
// the sentence dumps of the preprocessing information. Their text goes through the
// engine's text-log hook (OpenTextLog / LogPrintf), which writes nothing in this
// build; they only read the channel's records and change nothing that a request
// returns or writes.
#pragma once
#include <cstdint>

struct DbFile;
struct TIB_fixed;
struct TIB_variable;

// The timing log of a request: the word entries of the channel's SyncInfo_New are
// walked once each, in ring order, and their sample counts summed here.
struct LengthSyncLog {
    DbFile* log;           // the text log of the hook
    int32_t speaker;
    int32_t readPosition;  // next word entry to log, 0..599
    int32_t wordsLogged;
    int64_t wordSamples;   // wordSamples of the entries logged
    int64_t phoneSamples;  // samples of their phone items
};

// A record with its text log opened under logName, or NULL when no name is given
// (NULL or empty): the buffer and file requests give none, so their log steps do
// nothing at all.
LengthSyncLog* CreateLengthSyncLog(const char* logName, int speaker);
// Closes the record's text log and frees it; NULL is ignored.
void FreeLengthSyncLog(LengthSyncLog* log);

// The per-chunk log steps, on the channel's lengthSyncLog (nothing without one):
// each logs the word entries written since the last step. text is the caller's
// text, whose words the logs quote. The corpus step adds the boundary types, phone
// codes and stress marks of the channel's SyncInfo_Internal, the SAMPA step the
// sync phone ids and visemes.
void WriteLengthSyncLog(TIB_variable* channel, const char* text);
void WriteCorpusLog(TIB_variable* channel, const char* text);
void WriteSampaLipSyncLog(TIB_variable* channel, const char* text);

// The sentence dumps, to the channel's diagnosticLog: words and their positions,
// phone names, phones with their stress, syllables, the unit keys (phone contexts)
// of every phone, and each word with its phones.
void Dump_Words(TIB_fixed* speaker, TIB_variable* channel);
void Dump_Phones(TIB_fixed* speaker, TIB_variable* channel);
void Dump_Phone_Stress(TIB_fixed* speaker, TIB_variable* channel);
void Dump_Syllables(TIB_fixed* speaker, TIB_variable* channel);
void Dump_Unit_Numbers(TIB_fixed* speaker, TIB_variable* channel);
void Dump_Word_Phones(TIB_fixed* speaker, TIB_variable* channel);

// Runs the dump the channel's diagOutputType asks for: 3 or 4 unit numbers,
// 5 syllables, 6 or 7 word phones, 10 words, 11 phones, 12 phone stress; none for
// the other types.
void Run_Sentence_Dump(TIB_fixed* speaker, TIB_variable* channel);
