// The element tags of the markup: substitutions, skipped text, words with a given
// part of speech, words with a given pronunciation (phoneme elements) and say-as
// elements. Each is an opening tag, the element's text and a closing tag. The
// opening tag's handler consumes the element text too and writes in its place,
// behind the opening marker 0x8D 0x8F, what the text stage is to read: a substitute,
// the text itself, a phoneme block or a say-as block. The closing tag writes
// 0x9D 0x8F. The handlers (Tag_Sub, Tag_SayAsSub, Tag_Skip, Tag_PartOfSpeech,
// Tag_Phoneme, Tag_SayAs) are declared with the others of the tag table.
#pragma once
#include <cstdint>

#include "markup/tag_table.h"

// The element texts a part-of-speech, phoneme or say-as element hands on: at most
// this many bytes (and a NUL).
constexpr int32_t kElementTextKept = 511;
// The out area a phoneme or say-as element is converted into.
constexpr int32_t kElementOutputSize = 1536;
// Attribute values of this many bytes or more make an element tag invalid.
constexpr int32_t kElementValueLimit = 512;
// The element kinds, by the closing tag that ends their text.
enum ElementKind : int32_t {
    kElementSub = 0,       // "</qxml_sub" or "</QXML_SUB"
    kElementSayAsSub,      // "</say-as" only
    kElementPartOfSpeech,  // "</qxml_partofsp" or "</QXML_PARTOFSP"
    kElementPhoneme,       // "</qxml_phoneme" or "</QXML_PHONEME"
    kElementSayAs,         // "</qxml_sayas" or "</QXML_SAYAS"
    kElementSkip,          // "</qxml_skip" or "</QXML_SKIP"
    kElementKindCount,
};

// Where the next closing tag of each kind lies, as the last search found it: from
// searchedFrom on, the first one starts at found (-1: none follows at all). The
// markup pass meets opening tags in text order, so a later search of a kind starts
// where the last one could not answer it, and all searches of a kind together read
// the text once: an element-heavy text costs linear time, not a scan to the end of
// the text per opening tag. The markup pass resets it at the start of each run; an
// answer belongs to the text it was found in.
struct ClosingTagSearch {
    const char* text[kElementKindCount];
    int32_t searchedFrom[kElementKindCount];
    int32_t found[kElementKindCount];
};

void ResetClosingTagSearch(ClosingTagSearch* search);

// The position of the first closing tag of the kind at or after from in text, in
// one of the two spellings of its kind (exact bytes: a mixed-case closing tag is
// not one), or -1 when none follows. With search NULL nothing is remembered.
int32_t FindElementClosing(ClosingTagSearch* search, ElementKind kind, const char* text, int32_t from);

// The core of Tag_Sub (pattern 18, the "alias" attribute anywhere in the body) and
// Tag_SayAsSub (pattern 22, the body is the "sub" attribute alone): the substitute
// replaces the element text. 1 consumed / 0 rejected.
int32_t ReadSubstituteTag(const char* text, int32_t* position, char* output, int32_t* outputPosition,
                          int32_t filling, const MarkupTagRow* row, TIB_variable* channel, int32_t pattern);

// Chooses the converter of a phoneme element by its alphabet (and language) and
// runs it: 1 when out holds the text to use (phoneme blocks, or a copy of the
// element text), -1 when the caller is to use the element text itself. Alphabet
// names: "x-sapi"; "ipa" or empty; "x-sampa", "x-ntsampa", "x-tasampa" with lang
// empty or "xlu" (with another lang only "x-ntsampa" is converted, by the foreign
// converter; the other two answer -1); any other alphabet copies the element text.
// Names are compared without regard to case; a NULL name counts as empty.
int32_t DispatchPhonemeAlphabet(const char* elementText, char* out, int32_t outSize, const char* ph,
                                const char* alphabet, const char* lang);
