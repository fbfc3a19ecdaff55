#include "markup/tag_table.h"

const char MarkupDelimitersA[] = " \f\n\r\t\v=\"";
const char MarkupDelimitersW[] = " \f\n\r\t\v";
const char MarkupDelimitersS[] = " \f\n\r\t\v=";
const char MarkupDelimitersE[] = "";

namespace {
const char* const A = MarkupDelimitersA;
const char* const W = MarkupDelimitersW;
const char* const S = MarkupDelimitersS;
const char* const E = MarkupDelimitersE;
}  // namespace

const MarkupTagRow MarkupTagTable[kMarkupTagRowCount + 1] = {
    {"<qxml_break", 11, "/>", 2, Tag_Break, A},
    {"<qxml_emotion", 13, ">", 1, Tag_Emotion, A},
    {"</qxml_emotion", 14, ">", 1, Tag_Emotion, W},
    {"<qxml_mark", 10, "/>", 2, Tag_Mark, A},
    {"<qxml_partofsp", 14, ">", 1, Tag_PartOfSpeech, A},
    {"</qxml_partofsp", 15, ">", 1, Tag_PartOfSpeech, W},
    {"<qxml_pause", 11, "/>", 2, Tag_Pause, A},
    {"<qxml_phoneme", 13, ">", 1, Tag_Phoneme, A},
    {"</qxml_phoneme", 14, ">", 1, Tag_Phoneme, W},
    {"<qxml_pitch", 11, ">", 1, Tag_Pitch, A},
    {"</qxml_pitch", 12, ">", 1, Tag_Pitch, W},
    {"<qxml_sayas", 11, ">", 1, Tag_SayAs, A},
    {"</qxml_sayas", 12, ">", 1, Tag_SayAs, W},
    {"<qxml_skip", 10, ">", 1, Tag_Skip, E},
    {"</qxml_skip", 11, ">", 1, Tag_Skip, E},
    {"<qxml_speed", 11, ">", 1, Tag_Speed, A},
    {"</qxml_speed", 12, ">", 1, Tag_Speed, W},
    {"<qxml_sub", 9, ">", 1, Tag_Sub, A},
    {"</qxml_sub", 10, ">", 1, Tag_Sub, W},
    {"<qxml_volume", 12, ">", 1, Tag_Volume, A},
    {"</qxml_volume", 13, ">", 1, Tag_Volume, W},
    {"<qx_pitch", 9, ">", 1, Tag_ShortPitch, S},
    {"</qx_pitch", 10, ">", 1, Tag_ShortPitch, W},
    {"<qx_speed", 9, ">", 1, Tag_ShortSpeed, S},
    {"</qx_speed", 10, ">", 1, Tag_ShortSpeed, W},
    {"<qx_volume", 10, ">", 1, Tag_ShortVolume, S},
    {"</qx_volume", 11, ">", 1, Tag_ShortVolume, W},
    {"<qx_pause", 9, ">", 1, Tag_ShortPause, S},
    {"<qx_break", 9, ">", 1, Tag_ShortBreak, S},
    {"<say-as", 7, ">", 1, Tag_SayAsSub, A},
    {"</say-as", 8, ">", 1, Tag_SayAsSub, W},
    {nullptr, 0, nullptr, 0, nullptr, nullptr},
};
