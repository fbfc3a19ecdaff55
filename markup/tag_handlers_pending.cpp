// Tag handlers that are not built yet. Each rejects every tag, so a tag of its
// rows stays in the text as ordinary characters until its real handler lands.
#include "markup/tag_table.h"

// PLACEHOLDER: replaced by the mark, substitution, skip, part-of-speech, phoneme and say-as tag handlers.
int32_t Tag_PartOfSpeech(const char*, int32_t*, char*, int32_t*, int32_t, const MarkupTagRow*, TIB_variable*) {
    return 0;
}

// PLACEHOLDER: replaced by the mark, substitution, skip, part-of-speech, phoneme and say-as tag handlers.
int32_t Tag_Phoneme(const char*, int32_t*, char*, int32_t*, int32_t, const MarkupTagRow*, TIB_variable*) {
    return 0;
}

// PLACEHOLDER: replaced by the mark, substitution, skip, part-of-speech, phoneme and say-as tag handlers.
int32_t Tag_SayAs(const char*, int32_t*, char*, int32_t*, int32_t, const MarkupTagRow*, TIB_variable*) {
    return 0;
}

// PLACEHOLDER: replaced by the mark, substitution, skip, part-of-speech, phoneme and say-as tag handlers.
int32_t Tag_Skip(const char*, int32_t*, char*, int32_t*, int32_t, const MarkupTagRow*, TIB_variable*) {
    return 0;
}

// PLACEHOLDER: replaced by the mark, substitution, skip, part-of-speech, phoneme and say-as tag handlers.
int32_t Tag_Sub(const char*, int32_t*, char*, int32_t*, int32_t, const MarkupTagRow*, TIB_variable*) {
    return 0;
}

// PLACEHOLDER: replaced by the mark, substitution, skip, part-of-speech, phoneme and say-as tag handlers.
int32_t Tag_SayAsSub(const char*, int32_t*, char*, int32_t*, int32_t, const MarkupTagRow*, TIB_variable*) {
    return 0;
}
