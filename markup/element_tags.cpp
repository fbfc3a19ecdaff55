#include "markup/element_tags.h"

#include <cstdio>
#include <cstring>

#include "engine/records.h"
#include "markup/initial_text.h"
#include "markup/phoneme/phoneme_input.h"
#include "markup/prosody_tags.h"
#include "markup/regex/attribute_patterns.h"
#include "markup/sayas/say_as_block.h"
#include "markup/sayas/say_as_interpret.h"
#include "markup/tag_call.h"
#include "markup/tag_parser.h"
#include "runtime/text.h"

static_assert(kElementTextKept + 1 == kSayAsFieldSize, "a say-as element text fits the interpreter's fields");
static_assert(kElementOutputSize == kSayAsOutputSize, "the say-as out area is the interpreter's");

namespace {

using namespace markup_tags;

// The two spellings of each kind's closing prefix, by ElementKind; the say-as
// substitution has one.
struct ClosingPrefixes {
    const char* lower;
    const char* upper;  // NULL: none
};
constexpr ClosingPrefixes kClosingPrefixes[kElementKindCount] = {
    {"</qxml_sub", "</QXML_SUB"},
    {"</say-as", nullptr},
    {"</qxml_partofsp", "</QXML_PARTOFSP"},
    {"</qxml_phoneme", "</QXML_PHONEME"},
    {"</qxml_sayas", "</QXML_SAYAS"},
    {"</qxml_skip", "</QXML_SKIP"},
};

// Whether prefix stands at at, byte for byte; stops at the first byte that differs,
// so nothing past the text's NUL is read.
bool PrefixAt(const char* at, const char* prefix) {
    for (; *prefix != '\0'; ++at, ++prefix)
        if (*at != *prefix) return false;
    return true;
}

// The value of attribute name, or an empty value when it is missing. false when the
// value has kElementValueLimit bytes or more, which rejects the tag.
bool ReadValue(const TagCall& call, const MarkupTagBody& body, const char* name, char (&value)[kTagBodyCapacity]) {
    if (!GetTagAttrValue(value, sizeof value, body.text, name, call.row->delimiters)) value[0] = '\0';
    return std::strlen(value) < static_cast<size_t>(kElementValueLimit);
}

// Writes bytes for the source span from..to at the output position (filling run
// only) and moves the output position past them.
void Put(const TagCall& call, const char* bytes, int32_t count, int32_t from, int32_t to) {
    if (call.filling)
        for (int32_t k = 0; k < count; ++k)
            WritePassByte(call.channel, call.output, *call.outputPosition + k, bytes[k], from, to);
    *call.outputPosition += count;
}

// A marker pair mapped to the tag's whole span.
void PutMarker(const TagCall& call, const MarkupTagBody& body, const unsigned char* pair) {
    const int32_t from = *call.position;
    Put(call, reinterpret_cast<const char*>(pair), 2, from, from + body.tagLength - 1);
}

// Inserted text maps to the span of the element text; an element without text has
// no span of its own, and its inserted text maps to the opening tag.
void PutInserted(const TagCall& call, const MarkupTagBody& body, const char* bytes, int32_t count, int32_t n) {
    const int32_t start = *call.position + body.tagLength;
    if (n > 0)
        Put(call, bytes, count, start, start + n - 1);
    else
        Put(call, bytes, count, *call.position, start - 1);
}

// The element text copied unchanged: every byte keeps its own maps.
void PutElementText(const TagCall& call, const MarkupTagBody& body, int32_t n) {
    const int32_t start = *call.position + body.tagLength;
    if (call.filling)
        for (int32_t k = 0; k < n; ++k)
            WritePassByte(call.channel, call.output, *call.outputPosition + k, call.text[start + k], start + k,
                          start + k);
    *call.outputPosition += n;
}

// The closing tag of an element kind: accepted only while its element is open; it
// writes 0x9D 0x8F and closes the element.
int32_t CloseElement(const TagCall& call, const MarkupTagBody& body, uint8_t* flag) {
    if (!IsClosingTag(call) || *flag == 0) return 0;
    PutMarker(call, body, kClosePair);
    *flag = 0;
    *call.position += body.tagLength;
    return 1;
}

// The length of the element text behind the opening tag, up to the kind's closing
// tag; -1 when none follows.
int32_t ElementTextLength(const TagCall& call, const MarkupTagBody& body, ElementKind kind) {
    const int32_t start = *call.position + body.tagLength;
    const int32_t closing = FindElementClosing(&call.channel->closingTags, kind, call.text, start);
    return closing < 0 ? -1 : closing - start;
}

// The element text's first kElementTextKept bytes, NUL-ended, into a buffer of
// kSayAsFieldSize bytes.
void KeptElementText(const TagCall& call, const MarkupTagBody& body, int32_t n, char (&kept)[kSayAsFieldSize]) {
    const int32_t length = n < kElementTextKept ? n : kElementTextKept;
    std::memcpy(kept, call.text + *call.position + body.tagLength, static_cast<size_t>(length));
    kept[length] = '\0';
}

bool IsTagBlank(char c) {
    return c == ' ' || c == '\f' || c == '\n' || c == '\r' || c == '\t' || c == '\v';
}

// The pause time of a say-as element as decimal digits, clamped to 0..65535; the
// pattern allows white space around the digits inside the quotes.
void ClampedPause(const char* value, char (&pause)[kSayAsFieldSize]) {
    while (IsTagBlank(*value)) ++value;
    int32_t number = ReadTagNumber(value);
    if (number < 0) number = 0;
    if (number > kSayAsMaxPause) number = kSayAsMaxPause;
    std::snprintf(pause, sizeof pause, "%d", static_cast<int>(number));
}

}  // namespace

void ResetClosingTagSearch(ClosingTagSearch* search) {
    if (search == nullptr) return;
    for (int32_t k = 0; k < kElementKindCount; ++k) {
        search->text[k] = nullptr;
        search->searchedFrom[k] = -1;
        search->found[k] = -1;
    }
}

int32_t FindElementClosing(ClosingTagSearch* search, ElementKind kind, const char* text, int32_t from) {
    if (text == nullptr || from < 0 || kind < 0 || kind >= kElementKindCount) return -1;
    // A remembered answer holds for every later start up to the closing it found:
    // between its start and that closing there is none.
    if (search != nullptr && search->text[kind] == text && search->searchedFrom[kind] >= 0 &&
        search->searchedFrom[kind] <= from && (search->found[kind] < 0 || search->found[kind] >= from))
        return search->found[kind];
    const ClosingPrefixes& prefixes = kClosingPrefixes[kind];
    int32_t found = -1;
    for (int32_t i = from; text[i] != '\0'; ++i) {
        if (text[i] != '<') continue;
        if (PrefixAt(text + i, prefixes.lower) || (prefixes.upper != nullptr && PrefixAt(text + i, prefixes.upper))) {
            found = i;
            break;
        }
    }
    if (search != nullptr) {
        search->text[kind] = text;
        search->searchedFrom[kind] = from;
        search->found[kind] = found;
    }
    return found;
}

int32_t ReadSubstituteTag(const char* text, int32_t* position, char* output, int32_t* outputPosition,
                          int32_t filling, const MarkupTagRow* row, TIB_variable* channel, int32_t pattern) {
    const TagCall call{text, position, output, outputPosition, filling, row, channel};
    if (!Usable(call) || (pattern != kPatternSubAlias && pattern != kPatternSayAsSub)) return 0;
    MarkupTagBody body;
    if (!ReadMarkupTagBody(text, *position, row, &body)) return 0;
    uint8_t* flag = &channel->elementFlags.substitution;
    if (Passes(kPatternBlankBody, body.text)) return CloseElement(call, body, flag);
    if (!Passes(pattern, body.text)) return 0;

    const bool sub = pattern == kPatternSubAlias;
    const int32_t n = ElementTextLength(call, body, sub ? kElementSub : kElementSayAsSub);
    if (n < 0) return 0;
    char substitute[kTagBodyCapacity];
    if (!ReadValue(call, body, sub ? "alias" : "sub", substitute)) return 0;
    if (sub && Passes(kPatternSubPartOfSpeech, body.text)) {
        // The part of speech of the substitute is checked but has no effect.
        char pos[kTagBodyCapacity];
        if (!ReadValue(call, body, "pos", pos)) return 0;
    }

    PutMarker(call, body, kOpenPair);
    PutInserted(call, body, substitute, static_cast<int32_t>(std::strlen(substitute)), n);
    // The element text is dropped; its closing tag is parsed next.
    *position += body.tagLength + n;
    *flag = 1;
    return 1;
}

int32_t Tag_Sub(const char* text, int32_t* position, char* output, int32_t* outputPosition, int32_t filling,
                const MarkupTagRow* row, TIB_variable* channel) {
    return ReadSubstituteTag(text, position, output, outputPosition, filling, row, channel, kPatternSubAlias);
}

int32_t Tag_SayAsSub(const char* text, int32_t* position, char* output, int32_t* outputPosition, int32_t filling,
                     const MarkupTagRow* row, TIB_variable* channel) {
    return ReadSubstituteTag(text, position, output, outputPosition, filling, row, channel, kPatternSayAsSub);
}

int32_t Tag_Skip(const char* text, int32_t* position, char* output, int32_t* outputPosition, int32_t filling,
                 const MarkupTagRow* row, TIB_variable* channel) {
    const TagCall call{text, position, output, outputPosition, filling, row, channel};
    if (!Usable(call)) return 0;
    MarkupTagBody body;
    if (!ReadMarkupTagBody(text, *position, row, &body)) return 0;
    if (!Passes(kPatternBlankBody, body.text)) return 0;
    uint8_t* flag = &channel->elementFlags.skip;
    if (IsClosingTag(call)) return CloseElement(call, body, flag);

    const int32_t n = ElementTextLength(call, body, kElementSkip);
    if (n < 0) return 0;
    PutMarker(call, body, kOpenPair);
    *position += body.tagLength + n;
    *flag = 1;
    return 1;
}

int32_t Tag_PartOfSpeech(const char* text, int32_t* position, char* output, int32_t* outputPosition,
                         int32_t filling, const MarkupTagRow* row, TIB_variable* channel) {
    const TagCall call{text, position, output, outputPosition, filling, row, channel};
    if (!Usable(call)) return 0;
    MarkupTagBody body;
    if (!ReadMarkupTagBody(text, *position, row, &body)) return 0;
    uint8_t* flag = &channel->elementFlags.partOfSpeech;
    if (Passes(kPatternBlankBody, body.text)) return CloseElement(call, body, flag);
    if (!Passes(kPatternPartOfSpeech, body.text)) return 0;

    const int32_t n = ElementTextLength(call, body, kElementPartOfSpeech);
    if (n < 0) return 0;
    char part[kTagBodyCapacity];
    if (!GetTagAttrValue(part, sizeof part, body.text, "part", row->delimiters)) return 0;
    if (std::strlen(part) >= static_cast<size_t>(kElementValueLimit)) return 0;

    // The part of speech has no further effect; the whole element text is spoken
    // as it stands, so nothing of a long element is lost.
    PutMarker(call, body, kOpenPair);
    PutElementText(call, body, n);
    *position += body.tagLength + n;
    *flag = 1;
    return 1;
}

int32_t DispatchPhonemeAlphabet(const char* elementText, char* out, int32_t outSize, const char* ph,
                                const char* alphabet, const char* lang) {
    if (out == nullptr || outSize <= 0) return -1;
    if (elementText == nullptr) elementText = "";
    if (ph == nullptr) ph = "";
    if (alphabet == nullptr) alphabet = "";
    if (lang == nullptr) lang = "";
    const auto size = static_cast<size_t>(outSize);

    int result = 0;
    if (Str_CaseCmp(alphabet, "x-sapi") == 0) {
        result = ConvertSapiPhonemeTag(ph, elementText, out, size);
    } else if (*alphabet == '\0' || Str_CaseCmp(alphabet, "ipa") == 0) {
        result = ConvertIpaPhonemeTag(ph, elementText, out, size);
    } else if (Str_CaseCmp(alphabet, "x-sampa") == 0 || Str_CaseCmp(alphabet, "x-ntsampa") == 0 ||
               Str_CaseCmp(alphabet, "x-tasampa") == 0) {
        if (*lang == '\0' || Str_CaseCmp(lang, "xlu") == 0)
            result = ConvertSampaPhonemeTag(alphabet, ph, elementText, out, size);
        else if (Str_CaseCmp(alphabet, "x-ntsampa") == 0)
            result = ConvertForeignSampaPhonemeTag(lang, ph, elementText, out, size);
        else
            return -1;  // these dialects are read for this language only
    } else {
        // An alphabet without a converter: the element text is the result.
        Str_Copy(out, size, elementText);
        return 1;
    }
    // A converter that fails leaves a copy of the element text in out, which is
    // then the text to use.
    return result == 0 ? -1 : 1;
}

int32_t Tag_Phoneme(const char* text, int32_t* position, char* output, int32_t* outputPosition, int32_t filling,
                    const MarkupTagRow* row, TIB_variable* channel) {
    const TagCall call{text, position, output, outputPosition, filling, row, channel};
    if (!Usable(call)) return 0;
    MarkupTagBody body;
    if (!ReadMarkupTagBody(text, *position, row, &body)) return 0;
    uint8_t* flag = &channel->elementFlags.phoneme;
    if (Passes(kPatternBlankBody, body.text)) return CloseElement(call, body, flag);
    if (!Passes(kPatternPhonemeString, body.text)) return 0;

    // A body that ends with "/" closes its element at once: it has no text.
    const bool selfClosing = body.length > 0 && body.text[body.length - 1] == '/';
    int32_t n = 0;
    if (!selfClosing) {
        n = ElementTextLength(call, body, kElementPhoneme);
        if (n < 0) return 0;
    }
    char ph[kTagBodyCapacity];
    char alphabet[kTagBodyCapacity];
    char lang[kTagBodyCapacity];
    alphabet[0] = lang[0] = '\0';
    if (!ReadValue(call, body, "ph", ph)) return 0;
    if (Passes(kPatternPhonemeAlphabet, body.text) && !ReadValue(call, body, "alphabet", alphabet)) return 0;
    if (Passes(kPatternPhonemeLanguage, body.text) && !ReadValue(call, body, "lang", lang)) return 0;

    // The element text is only the block's display text (ph carries the
    // pronunciation), so its first kElementTextKept bytes suffice.
    char kept[kSayAsFieldSize];
    KeptElementText(call, body, n, kept);
    char converted[kElementOutputSize];
    converted[0] = '\0';
    const int32_t r = DispatchPhonemeAlphabet(kept, converted, sizeof converted, ph, alphabet, lang);

    PutMarker(call, body, kOpenPair);
    if (r == 1)
        PutInserted(call, body, converted, static_cast<int32_t>(strnlen(converted, sizeof converted - 1)), n);
    else
        PutElementText(call, body, n);
    if (selfClosing) {
        PutMarker(call, body, kClosePair);
        *flag = 0;
    } else {
        *flag = 1;
    }
    *position += body.tagLength + n;
    return 1;
}

int32_t Tag_SayAs(const char* text, int32_t* position, char* output, int32_t* outputPosition, int32_t filling,
                  const MarkupTagRow* row, TIB_variable* channel) {
    const TagCall call{text, position, output, outputPosition, filling, row, channel};
    if (!Usable(call)) return 0;
    MarkupTagBody body;
    if (!ReadMarkupTagBody(text, *position, row, &body)) return 0;
    uint8_t* flag = &channel->elementFlags.sayAs;
    if (Passes(kPatternBlankBody, body.text)) return CloseElement(call, body, flag);
    if (!Passes(kPatternSayAsKind, body.text)) return 0;

    const int32_t n = ElementTextLength(call, body, kElementSayAs);
    if (n < 0) return 0;
    char name[kTagBodyCapacity];
    char value[kTagBodyCapacity];
    // The interpreter may write defaults into the format and detail, so they are
    // writable buffers of its field size.
    char format[kSayAsFieldSize] = "";
    char detail[kSayAsFieldSize] = "";
    char pause[kSayAsFieldSize] = "";
    if (!ReadValue(call, body, "interpret-as", name)) return 0;
    if (Passes(kPatternSayAsFormat, body.text)) {
        if (!ReadValue(call, body, "format", value)) return 0;
        Str_Copy(format, sizeof format, value);
    }
    if (Passes(kPatternSayAsDetail, body.text)) {
        if (!ReadValue(call, body, "detail", value)) return 0;
        Str_Copy(detail, sizeof detail, value);
    }
    if (Passes(kPatternSayAsPauseTime, body.text)) {
        if (!ReadValue(call, body, "pausetime", value)) return 0;
        if (value[0] != '\0') ClampedPause(value, pause);
    }

    // A text longer than the interpreter takes is not interpreted from a part of
    // it: the whole element stays plain text.
    char converted[kElementOutputSize];
    int32_t r = -1;
    if (n <= kElementTextKept) {
        char kept[kSayAsFieldSize];
        KeptElementText(call, body, n, kept);
        converted[0] = '\0';
        r = InterpretSayAs(kept, converted, sizeof converted, name, format, detail, pause, channel->tpp);
    }
    PutMarker(call, body, kOpenPair);
    if (r == 1)
        PutInserted(call, body, converted, static_cast<int32_t>(strnlen(converted, sizeof converted - 1)), n);
    else
        PutElementText(call, body, n);
    *position += body.tagLength + n;
    *flag = 1;
    return 1;
}
