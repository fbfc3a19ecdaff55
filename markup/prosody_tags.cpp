/*
 * Turns the pitch, speed, volume, emotion, pause and break tags of marked-up text into short byte
 * markers in the output, each with an entry in the channel's mark list. The Tag_ functions only
 * choose a mark kind and a pattern; ReadProsodyTag handles tags that open and close a span,
 * ReadPointTag those that stand at one point. A reader first checks the whole tag, then appends
 * the mark, then calls Consume, which alone moves the two positions. So a return of 0 leaves both
 * positions and the list as they were, and 1 means the tag was taken.
 */
#include "markup/prosody_tags.h"

#include <cstring>

#include "engine/records.h"
#include "markup/initial_text.h"
#include "markup/mark_list.h"
#include "markup/regex/attribute_patterns.h"
#include "markup/tag_call.h"
#include "markup/tag_parser.h"
#include "runtime/text.h"
#include "runtime/tokenizer.h"

// The index of a name is the number stored in the mark, from 0 for "happiness" to 16 for
// "support", so reordering the names changes the meaning of stored values. ReadEmotion adds 100
// times the strength to it, which leaves room for indexes up to 99.
const char* const EmotionCategoryNames[kEmotionCategoryCount] = {
    "happiness",
    "anger",
    "disgust",
    "fear",
    "sadness",
    "surprise",
    "expression",
    "apology",
    "approval",
    "check",
    "complement",
    "greeting",
    "question",
    "request",
    "puzzle",
    "suspicion",
    "support",
};

namespace {

using namespace markup_tags;

// Attribute values of 512 bytes or more make a tag invalid.
constexpr size_t kMaxValueBytes = 511;

// Replaces kClosePair for a break of level 3. Both are written as two bytes, so the entry's
// position is the same for either.
const unsigned char kStrongBreakPair[] = {0x9D, 0x8D};
// Four bytes, where the other markers have two; the count passed to Consume and the + 4 in
// ReadEmotion both depend on this length.
const unsigned char kEmotionOpening[] = {0x9D, 0x8F, 0x8D, 0x8F};

// Word number index (from 0) of body split at the delimiter bytes, copied into out
// (kTagBodyCapacity bytes); false when the body has fewer words.
bool BodyWord(const char* body, const char* delimiters, int index, char* out) {
    // The tokenizer works on a copy, so body stays whole and TagNumber can split it a second time
    // for the next word.
    char copy[kTagBodyCapacity];
    Str_Copy(copy, sizeof copy, body);
    char* cursor = nullptr;
    char* word = GetNextToken(copy, delimiters, &cursor);
    // Each step fetches one more word, and a null word ends the loop early. For the words "level"
    // and "3", index 1 takes one step and yields "3"; index 2 runs out and returns false.
    for (int k = 0; word != nullptr && k < index; ++k) word = GetNextToken(nullptr, delimiters, &cursor);
    if (word == nullptr) return false;
    // The word is copied out because copy is gone once this function returns.
    Str_Copy(out, kTagBodyCapacity, word);
    return true;
}

// The number of a value tag: the long form names its attribute first ("value",
// "time", "level"), the short form is "=" and the number alone.
bool TagNumber(const char* body, const char* delimiters, const char* name, bool shortForm, int32_t* number) {
    // Holds the attribute name first and is then overwritten by the number word.
    char word[kTagBodyCapacity];
    if (shortForm) {
        if (!BodyWord(body, delimiters, 0, word)) return false;
    } else {
        // The name is compared without regard to case. A missing second word fails the tag, but a
        // word without digits does not: ReadTagNumber gives 0 for it.
        if (!BodyWord(body, delimiters, 0, word) || Str_CaseCmp(word, name) != 0) return false;
        if (!BodyWord(body, delimiters, 1, word)) return false;
    }
    *number = ReadTagNumber(word);
    return true;
}

// Needs low <= high. With 1 and 4, a 9 becomes 4 and a 0 becomes 1.
int32_t Clamp(int32_t value, int32_t low, int32_t high) { return value < low ? low : value > high ? high : value; }

// Writes the marker bytes at the output position (filling run only), each mapped to
// the whole tag's source span, and moves both positions past tag and marker.
void Consume(const TagCall& call, const MarkupTagBody& body, const unsigned char* bytes, int32_t count) {
    // Read before the position moves. The span includes both ends: a tag of 8 bytes at 10 covers
    // 10 to 17, and reading goes on at 18. Without filling nothing is written, but both positions
    // move just the same, so the two kinds of run agree on every later output position.
    const int32_t from = *call.position;
    const int32_t to = from + body.tagLength - 1;
    if (call.filling)
        for (int32_t k = 0; k < count; ++k)
            WritePassByte(call.channel, call.output, *call.outputPosition + k, static_cast<char>(bytes[k]), from, to);
    *call.outputPosition += count;
    *call.position += body.tagLength;
}

// Reads the opening emotion tag after ReadProsodyTag has matched its pattern. Category and level
// are both required, and the two are packed into one number: "anger" at level 3 gives 1 + 100 * 3
// = 301.
int32_t ReadEmotion(const TagCall& call, const MarkupTagBody& body) {
    char category[kTagBodyCapacity];
    char level[kTagBodyCapacity];
    const char* delimiters = call.row->delimiters;
    if (!GetTagAttrValue(category, sizeof category, body.text, "category", delimiters)) return 0;
    if (std::strlen(category) > kMaxValueBytes) return 0;
    if (!Passes(kPatternEmotionLevel, body.text)) return 0;
    if (!GetTagAttrValue(level, sizeof level, body.text, "level", delimiters)) return 0;
    if (std::strlen(level) > kMaxValueBytes) return 0;
    // The name must be exact apart from case: blanks inside the quotes reject it.
    int number = -1;
    for (int k = 0; k < kEmotionCategoryCount && number < 0; ++k)
        if (Str_CaseCmp(category, EmotionCategoryNames[k]) == 0) number = k;
    if (number < 0) return 0;
    // Out-of-range levels are pulled in, not rejected. With strength 1 to 4 the packed value lies
    // between 100 and 416, so it cannot be mistaken for the -1 of a closing tag.
    const int32_t strength = Clamp(ReadTagNumber(level), 1, 4);
    // The entry points just behind the four marker bytes. It has to be made before Consume, which
    // moves the output position this sum starts from.
    AppendProsodyMark(call.channel, kMarkEmotion, call.filling, *call.outputPosition + 4, number + 100 * strength);
    Consume(call, body, kEmotionOpening, 4);
    return 1;
}

// The shared part of pause and break tags: a point marker and one list entry.
int32_t ReadPointTag(const TagCall& call, int32_t pattern, bool shortForm, const char* name, int kind) {
    // Has to pass before the positions in call are read through their pointers.
    if (!Usable(call)) return 0;
    MarkupTagBody body;
    if (!ReadMarkupTagBody(call.text, *call.position, call.row, &body)) return 0;
    if (Passes(kPatternBlankBody, body.text)) return 0;
    // The short forms allow a "/" before the ">".
    char checked[kTagBodyCapacity];
    // The + 1 copies the terminating zero too. Cutting the slash changes this copy only;
    // body.tagLength still counts it, so Consume steps over the whole tag.
    std::memcpy(checked, body.text, static_cast<size_t>(body.length) + 1);
    if (shortForm && body.length > 0 && checked[body.length - 1] == '/') checked[body.length - 1] = '\0';
    if (!Passes(pattern, checked)) return 0;
    int32_t number = 0;
    if (!TagNumber(checked, call.row->delimiters, name, shortForm, &number)) return 0;
    // The limits are looked up by kind, so kind must be a valid index of both arrays.
    const int32_t value = Clamp(number, ProsodyValueMin[kind], ProsodyValueMax[kind]);
    // The entry's position is the pair's second byte.
    AppendProsodyMark(call.channel, kind, call.filling, *call.outputPosition + 1, value);
    // Tested on the clamped value, and for breaks only; a pause of 3 keeps the ordinary pair.
    const bool strongest = kind == kMarkBreak && value == 3;
    Consume(call, body, strongest ? kStrongBreakPair : kClosePair, 2);
    return 1;
}

}  // namespace

// Never fails: null, an empty word or one without digits gives 0, and reading stops at the first
// other character, so "12ab" gives 12. Numbers that do not fit are held at the int32_t limits.
int32_t ReadTagNumber(const char* word) {
    if (word == nullptr) return 0;
    const char* p = word;
    while (*p == ' ') ++p;
    bool negative = false;
    // Takes one sign at most, so "--5" stops at the second sign and gives 0.
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    constexpr int64_t kLimit = int64_t{1} << 31;  // |INT32_MIN|
    int64_t magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // magnitude is at most 2^31 before this step, so the product fits easily in 64 bits.
        // Capping it after each digit keeps that true for a word of any length.
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude > kLimit) magnitude = kLimit;
    }
    // The cap of 2^31 negated is exactly INT32_MIN. The positive side holds one less, hence the
    // separate test below.
    if (negative) return static_cast<int32_t>(-magnitude);
    return magnitude >= kLimit ? INT32_MAX : static_cast<int32_t>(magnitude);
}

int32_t ReadProsodyTag(const char* text, int32_t* position, char* output, int32_t* outputPosition, int32_t filling,
                       const MarkupTagRow* row, TIB_variable* channel, int32_t kind, int32_t pattern) {
    const TagCall call{text, position, output, outputPosition, filling, row, channel};
    if (!Usable(call)) return 0;
    // Relies on the kinds from kMarkPitch to kMarkVolume being consecutive. It also guards the
    // lookups of ProsodyValueMin and ProsodyValueMax; emotion may pass because it uses limits of
    // its own.
    if (kind != kMarkEmotion && (kind < kMarkPitch || kind > kMarkVolume)) return 0;
    MarkupTagBody body;
    if (!ReadMarkupTagBody(text, *position, row, &body)) return 0;

    // A blank body: the closing tag of the row's kind; the pairing decides which
    // opening it ends.
    if (Passes(kPatternBlankBody, body.text)) {
        if (!IsClosingTag(call)) return 0;
        // -1 stands in place of a value. Emotion closes here as well, so its closing marker has
        // two bytes although its opening has four.
        AppendProsodyMark(channel, kind, filling, *outputPosition + 2, -1);
        Consume(call, body, kClosePair, 2);
        return 1;
    }
    if (!Passes(pattern, body.text)) return 0;
    if (kind == kMarkEmotion) return ReadEmotion(call, body);

    int32_t number = 0;
    // The pattern also selects the form: with kPatternShortValue the first word is the number,
    // otherwise the word after "value".
    if (!TagNumber(body.text, row->delimiters, "value", pattern == kPatternShortValue, &number)) return 0;
    const int32_t value = Clamp(number, ProsodyValueMin[kind], ProsodyValueMax[kind]);
    // Points at the first byte after the pair, while pause and break entries point at the pair's
    // second byte.
    AppendProsodyMark(channel, kind, filling, *outputPosition + 2, value);
    Consume(call, body, kOpenPair, 2);
    return 1;
}

int32_t ReadPauseTag(const char* text, int32_t* position, char* output, int32_t* outputPosition, int32_t filling,
                     const MarkupTagRow* row, TIB_variable* channel, int32_t pattern) {
    // Other patterns are refused because the pattern decides below whether a name is expected
    // before the number.
    if (pattern != kPatternPauseTime && pattern != kPatternShortValue) return 0;
    const TagCall call{text, position, output, outputPosition, filling, row, channel};
    return ReadPointTag(call, pattern, pattern == kPatternShortValue, "time", kMarkPause);
}

int32_t ReadBreakTag(const char* text, int32_t* position, char* output, int32_t* outputPosition, int32_t filling,
                     const MarkupTagRow* row, TIB_variable* channel, int32_t pattern) {
    // Break has a short pattern of its own, where pause shares kPatternShortValue with pitch,
    // speed and volume.
    if (pattern != kPatternBreakLevel && pattern != kPatternShortBreakLevel) return 0;
    const TagCall call{text, position, output, outputPosition, filling, row, channel};
    return ReadPointTag(call, pattern, pattern == kPatternShortBreakLevel, "level", kMarkBreak);
}

int32_t Tag_Pitch(const char* text, int32_t* position, char* output, int32_t* outputPosition, int32_t filling,
                  const MarkupTagRow* row, TIB_variable* channel) {
    return ReadProsodyTag(text, position, output, outputPosition, filling, row, channel, kMarkPitch,
                          kPatternProsodyValue);
}

int32_t Tag_Speed(const char* text, int32_t* position, char* output, int32_t* outputPosition, int32_t filling,
                  const MarkupTagRow* row, TIB_variable* channel) {
    return ReadProsodyTag(text, position, output, outputPosition, filling, row, channel, kMarkSpeed,
                          kPatternProsodyValue);
}

int32_t Tag_Volume(const char* text, int32_t* position, char* output, int32_t* outputPosition, int32_t filling,
                   const MarkupTagRow* row, TIB_variable* channel) {
    return ReadProsodyTag(text, position, output, outputPosition, filling, row, channel, kMarkVolume,
                          kPatternProsodyValue);
}

// Differs from Tag_Pitch in the pattern only; marker, limits and closing tag are handled alike, as
// for speed and volume.
int32_t Tag_ShortPitch(const char* text, int32_t* position, char* output, int32_t* outputPosition, int32_t filling,
                       const MarkupTagRow* row, TIB_variable* channel) {
    return ReadProsodyTag(text, position, output, outputPosition, filling, row, channel, kMarkPitch,
                          kPatternShortValue);
}

int32_t Tag_ShortSpeed(const char* text, int32_t* position, char* output, int32_t* outputPosition, int32_t filling,
                       const MarkupTagRow* row, TIB_variable* channel) {
    return ReadProsodyTag(text, position, output, outputPosition, filling, row, channel, kMarkSpeed,
                          kPatternShortValue);
}

int32_t Tag_ShortVolume(const char* text, int32_t* position, char* output, int32_t* outputPosition, int32_t filling,
                        const MarkupTagRow* row, TIB_variable* channel) {
    return ReadProsodyTag(text, position, output, outputPosition, filling, row, channel, kMarkVolume,
                          kPatternShortValue);
}

// The pattern given here covers only the first check; ReadEmotion tests the level with a second
// one.
int32_t Tag_Emotion(const char* text, int32_t* position, char* output, int32_t* outputPosition, int32_t filling,
                    const MarkupTagRow* row, TIB_variable* channel) {
    return ReadProsodyTag(text, position, output, outputPosition, filling, row, channel, kMarkEmotion,
                          kPatternEmotionCategory);
}

int32_t Tag_Pause(const char* text, int32_t* position, char* output, int32_t* outputPosition, int32_t filling,
                  const MarkupTagRow* row, TIB_variable* channel) {
    return ReadPauseTag(text, position, output, outputPosition, filling, row, channel, kPatternPauseTime);
}

// Shares its pattern with the short pitch, speed and volume tags, but kMarkPause gives it its own
// limits and the point marker.
int32_t Tag_ShortPause(const char* text, int32_t* position, char* output, int32_t* outputPosition, int32_t filling,
                       const MarkupTagRow* row, TIB_variable* channel) {
    return ReadPauseTag(text, position, output, outputPosition, filling, row, channel, kPatternShortValue);
}

int32_t Tag_Break(const char* text, int32_t* position, char* output, int32_t* outputPosition, int32_t filling,
                  const MarkupTagRow* row, TIB_variable* channel) {
    return ReadBreakTag(text, position, output, outputPosition, filling, row, channel, kPatternBreakLevel);
}

int32_t Tag_ShortBreak(const char* text, int32_t* position, char* output, int32_t* outputPosition, int32_t filling,
                       const MarkupTagRow* row, TIB_variable* channel) {
    return ReadBreakTag(text, position, output, outputPosition, filling, row, channel, kPatternShortBreakLevel);
}
