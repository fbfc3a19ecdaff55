#include "markup/initial_text.h"

#include <cstring>

#include "engine/records.h"
#include "runtime/memory.h"

// PLACEHOLDER (replaced by the markup and input preparation stage): the prepared
// text is a plain copy of the caller's text with identity position maps; no
// substitutions, markup or appended pause.
char* InitialTextProcess(TIB_variable* channel, const char* text, int /*inPlace*/, int /*unused*/) {
    if (!text || !*text) return nullptr;
    size_t length = std::strlen(text);
    char* prepared = static_cast<char*>(Mem_Alloc(length + 1));
    std::memcpy(prepared, text, length + 1);
    Mem_Free(channel->firstSourceOfPrepared);
    Mem_Free(channel->lastSourceOfPrepared);
    Mem_Free(channel->charIndexOfSource);
    channel->firstSourceOfPrepared = static_cast<int32_t*>(Mem_Calloc(length + 1, sizeof(int32_t)));
    channel->lastSourceOfPrepared = static_cast<int32_t*>(Mem_Calloc(length + 1, sizeof(int32_t)));
    channel->charIndexOfSource = static_cast<int32_t*>(Mem_Calloc(length + 1, sizeof(int32_t)));
    channel->preparedMapLength = static_cast<int32_t>(length + 1);
    channel->sourceMapLength = static_cast<int32_t>(length + 1);
    for (size_t i = 0; i <= length; ++i) {
        channel->firstSourceOfPrepared[i] = static_cast<int32_t>(i);
        channel->lastSourceOfPrepared[i] = static_cast<int32_t>(i);
        channel->charIndexOfSource[i] = static_cast<int32_t>(i);
    }
    return prepared;
}
