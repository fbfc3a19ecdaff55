/*
 * Finds a speaker's constant row by a linear search on its id, and the exports hand out strings
 * taken from that row. A miss yields the default row, whose strings are empty rather than null, so
 * callers can test or copy them directly.
 */
#include "engine/speaker_table.h"

#include <cstring>

#include "engine/data_paths.h"
#include "qxtts.h"
#include "runtime/text.h"

namespace {

struct SpeakerTableRows {
    SpeakerInfo rows[kSpeakerCapacity];
};

// Rows 2-99 are empty (id 0); row 0 is found first for id 0, so only speakers 0 and 1 are named.
constexpr SpeakerTableRows MakeSpeakerTable() {
    SpeakerTableRows t{};
    t.rows[0] = {0, "xlu", "lunara", "d:/xlu/db/perin/pcm/", "lunara"};
    t.rows[1] = {1, "xlu", "tovami", "d:/xlu/db/saduvio/pcm/", "tovami"};
    return t;
}

constexpr SpeakerTableRows SpeakerTable = MakeSpeakerTable();
constexpr SpeakerInfo DefaultSpeakerRow = {-1, "", "", "", ""};

}  // namespace

const SpeakerInfo& Find_Speaker_Info(int speaker) {
    for (const SpeakerInfo& row : SpeakerTable.rows)
        if (row.id == speaker && row.displayName) return row;
    return DefaultSpeakerRow;
}

extern "C" {

QX_API char* QX_GetPathKey_XLU(int speaker) {
    static char key[kDataPathSize];
    const SpeakerInfo& row = Find_Speaker_Info(speaker);
    // Only the default row has an empty name here, so speaker 5 gets null and no key.
    if (!*row.displayName) return nullptr;
    Str_Format(key, sizeof key, "SOFTWARE\\KQ\\QX\\%s\\P%s", row.displayName, "22");
    return key;
}

// An out-of-range number such as -1 or 100 names speaker 0, while an unused one such as 5 gives
// "". The text is a constant, so callers must not write to it.
QX_API char* QX_GetSpeakerName_XLU(int speaker) {
    return const_cast<char*>(Find_Speaker_Info(ClampSpeaker(speaker)).displayName);
}

QX_API int QX_SpeakersInfo_XLU(int speaker, char* directory, char* path) {
    const SpeakerInfo& row = Find_Speaker_Info(speaker);
    if (directory) std::strcpy(directory, row.directoryName);
    if (path) std::strcpy(path, row.developmentPath);
    return kSpeakerCapacity;
}

}  // extern "C"
