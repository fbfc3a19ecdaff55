// The mark tag: a named place in the text that the host is told about when speech
// reaches it. Each accepted tag becomes the point marker 0x9D 0x8F in the prepared
// text and one mark record of the channel; its handler, Tag_Mark, is declared with
// the other handlers of the tag table.
#pragma once
#include <cstdint>

// Bytes of a mark name a record keeps; a longer name is cut to its first
// kMarkNameKept bytes, and the record says so.
constexpr int32_t kMarkNameKept = 511;

// The status byte of a mark record.
enum MarkRecordStatus : uint8_t {
    kMarkNameComplete = 1,
    kMarkWithoutName = 2,  // the tag had a blank body: the name is empty
    kMarkNameCut = 3,
};
