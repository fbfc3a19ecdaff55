// The back-end step that hands the sentence driver chunks of speech phrase by phrase:
// unit selection, the unit list, the sync information and the waveform of each unit
// entry, cut into chunks of at most 8268 bytes.
#pragma once
#include <cstdint>

struct TIB_fixed;
struct TIB_variable;
struct UnitList;

// Sets the channel's backEndStatus: 1 a chunk is full and the phrase goes on,
// 0 the current phrase is finished.
void Synthesize_Frame(TIB_fixed* speaker, TIB_variable* channel);

// Writes the current phrase's samples into the channel's chunk from its unit-list
// position on. 1 when the phrase is finished; 0 when it stopped because the chunk is
// full, or in unit-dump mode.
int Make_Wave_Chunk(TIB_variable* channel, TIB_fixed* speaker);

// Opens the sync word entries and phone items of the unit list's entries in the
// channel's SyncInfo_New ring and sets each entry's syncWord and syncItem. Returns 1.
int Fill_Unit_SyncInfo(TIB_variable* channel, UnitList* list);

// The sync phone id (both id fields) and viseme of a phone code; the pause code 70
// gives 50 / 0, codes without a sync phone 0 / 0.
struct SyncPhoneIds {
    int16_t phoneId;
    int16_t viseme;
};
SyncPhoneIds Sync_Phone_Ids(int phoneCode);
