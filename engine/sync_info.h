// Sync information: moving the read position of a channel's SyncInfo_New record over
// each delivered frame, and reporting the marks that fall between the frame's words.
#pragma once
#include <cstdint>

#include "qxtts.h"

// Fixed sizes of every record made by QX_AllocSyncInfo_New_XLU. The walks below use
// these and never the record's own capacity / itemsPerEntry words, so a record whose
// header words were overwritten cannot send them outside the arrays.
constexpr int32_t kSyncCapacity = 600;
constexpr int32_t kSyncItemsPerEntry = 65;

// Results of AdvanceSyncPosition.
constexpr int kSyncAdvanced = 1;
constexpr int kSyncNoRecord = -1;

// Moves the ten position words over the frame just delivered: its start follows the
// previous frame's end, and its end is the sample bytesDelivered / 2 (format 0, 16-bit)
// or bytesDelivered (formats 1 and 2, one byte per sample) samples further on.
// A frame of no samples moves nothing. Returns kSyncAdvanced, or kSyncNoRecord for NULL.
int AdvanceSyncPosition(SyncInfo_New* record, int bytesDelivered, int format);

// Results of ResolveFrameMarks.
constexpr int kMarksReported = 1;
constexpr int kNoMarksReported = -1;

// Sets marks->firstPending / lastPending to the marks that the frame described by the
// record's position words reaches, and gives them their outputPosition and frameOffset.
// requestFlag is 0 for the first frame of the request and 1 for every later frame.
// Returns kMarksReported when at least one mark was reported, else kNoMarksReported
// (also for a NULL list or record).
int ResolveFrameMarks(MarkList* marks, SyncInfo_New* record, int requestFlag);
