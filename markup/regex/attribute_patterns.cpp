#include "markup/regex/attribute_patterns.h"

#include "markup/regex/regex_engine.h"

// The texts are kept byte for byte, the unused patterns included, so that the
// numbers stay those the handlers use. The C escapes \f \n \r \t \v are the raw
// bytes 0x0C 0x0A 0x0D 0x09 0x0B.
const char* const MarkupAttributePatterns[] = {
    // 0: blank body, every handler
    "^[ \f\n\r\t\v]*$",
    // 1: not used by any tag
    "[ \f\n\r\t\v]*([Ss][Rr][Cc])[ \f\n\r\t\v]*=[ \f\n\r\t\v]*\"(.)*\"[ \f\n\r\t\v]*",
    // 2: not used by any tag (pattern 15 has the same text)
    "[ \f\n\r\t\v]*([Ff][Oo][Rr][Mm][Aa][Tt])[ \f\n\r\t\v]*=[ \f\n\r\t\v]*\"(.)*\"[ \f\n\r\t\v]*",
    // 3: break level, Tag_Break
    "^[ \f\n\r\t\v]*([Ll][Ee][Vv][Ee][Ll])[ \f\n\r\t\v]*=[ \f\n\r\t\v]*\"[ \f\n\r\t\v]*([0]|[1]|[2]|[3])[ \f\n\r\t\v]*\"[ \f\n\r\t\v]*$",
    // 4: mark name, Tag_Mark
    "^[ \f\n\r\t\v]*([Nn][Aa][Mm][Ee])[ \f\n\r\t\v]*=[ \f\n\r\t\v]*\"(.)*\"[ \f\n\r\t\v]*$",
    // 5: part of speech, Tag_PartOfSpeech
    "^[ \f\n\r\t\v]*([Pp][Aa][Rr][Tt])[ \f\n\r\t\v]*=[ \f\n\r\t\v]*\"[ \f\n\r\t\v]*(([Nn][Oo][Uu][Nn])|([Vv][Ee][Rr][Bb])|([Mm][Oo][Dd][Ii][Ff][Ii][Ee][Rr])|([Ff][Uu][Nn][Cc][Tt][Ii][Oo][Nn])|([Ii][Nn][Tt][Ee][Rr][Jj][Ee][Cc][Tt][Ii][Oo][Nn])|([Uu][Nn][Kk][Nn][Oo][Ww][Nn]))[ \f\n\r\t\v]*\"[ \f\n\r\t\v]*$",
    // 6: pause time, Tag_Pause
    "^[ \f\n\r\t\v]*([Tt][Ii][Mm][Ee])[ \f\n\r\t\v]*=[ \f\n\r\t\v]*\"[ \f\n\r\t\v]*[0-9]+[ \f\n\r\t\v]*\"[ \f\n\r\t\v]*$",
    // 7: phoneme string, Tag_Phoneme
    "[ \f\n\r\t\v]*([Pp][Hh])[ \f\n\r\t\v]*=[ \f\n\r\t\v]*\"(.)*\"[ \f\n\r\t\v]*",
    // 8: phoneme alphabet, Tag_Phoneme
    "[ \f\n\r\t\v]*([Aa][Ll][Pp][Hh][Aa][Bb][Ee][Tt])[ \f\n\r\t\v]*=[ \f\n\r\t\v]*\"(.)*\"[ \f\n\r\t\v]*",
    // 9: phoneme language, Tag_Phoneme
    "[ \f\n\r\t\v]*([Ll][Aa][Nn][Gg])[ \f\n\r\t\v]*=[ \f\n\r\t\v]*\"(.)*\"[ \f\n\r\t\v]*",
    // 10: not used by any tag
    "[ \f\n\r\t\v]*([Pp][Ii][Tt][Cc][Hh])[ \f\n\r\t\v]*=[ \f\n\r\t\v]*\"[ \f\n\r\t\v]*[0-9]+[ \f\n\r\t\v]*\"[ \f\n\r\t\v]*",
    // 11: not used by any tag
    "[ \f\n\r\t\v]*([Ss][Pp][Ee][Ee][Dd])[ \f\n\r\t\v]*=[ \f\n\r\t\v]*\"[ \f\n\r\t\v]*[0-9]+[ \f\n\r\t\v]*\"[ \f\n\r\t\v]*",
    // 12: not used by any tag
    "[ \f\n\r\t\v]*([Vv][Oo][Ll][Uu][Mm][Ee])[ \f\n\r\t\v]*=[ \f\n\r\t\v]*\"[ \f\n\r\t\v]*[0-9]+[ \f\n\r\t\v]*\"[ \f\n\r\t\v]*",
    // 13: prosody value, Tag_Pitch, Tag_Speed, Tag_Volume
    "^[ \f\n\r\t\v]*([Vv][Aa][Ll][Uu][Ee])[ \f\n\r\t\v]*=[ \f\n\r\t\v]*\"[ \f\n\r\t\v]*[0-9]+[ \f\n\r\t\v]*\"[ \f\n\r\t\v]*$",
    // 14: say-as kind, Tag_SayAs
    "[ \f\n\r\t\v]*([Ii][Nn][Tt][Ee][Rr][Pp][Rr][Ee][Tt]-[Aa][Ss])[ \f\n\r\t\v]*=[ \f\n\r\t\v]*\"(.)*\"[ \f\n\r\t\v]*",
    // 15: say-as format, Tag_SayAs
    "[ \f\n\r\t\v]*([Ff][Oo][Rr][Mm][Aa][Tt])[ \f\n\r\t\v]*=[ \f\n\r\t\v]*\"(.)*\"[ \f\n\r\t\v]*",
    // 16: say-as detail, Tag_SayAs
    "[ \f\n\r\t\v]*([Dd][Ee][Tt][Aa][Ii][Ll])[ \f\n\r\t\v]*=[ \f\n\r\t\v]*\"(.)*\"[ \f\n\r\t\v]*",
    // 17: say-as pause time, Tag_SayAs
    "[ \f\n\r\t\v]*([Pp][Aa][Uu][Ss][Ee][Tt][Ii][Mm][Ee])[ \f\n\r\t\v]*=[ \f\n\r\t\v]*\"[ \f\n\r\t\v]*[0-9]+[ \f\n\r\t\v]*\"[ \f\n\r\t\v]*",
    // 18: substitute text, Tag_Sub
    "[ \f\n\r\t\v]*([Aa][Ll][Ii][Aa][Ss])[ \f\n\r\t\v]*=[ \f\n\r\t\v]*\"(.)*\"[ \f\n\r\t\v]*",
    // 19: part of speech of the substitute, Tag_Sub
    "[ \f\n\r\t\v]*([Pp][Oo][Ss])[ \f\n\r\t\v]*=[ \f\n\r\t\v]*\"(.)*\"[ \f\n\r\t\v]*",
    // 20: signed short value, Tag_ShortPitch, Tag_ShortSpeed, Tag_ShortVolume, Tag_ShortPause
    "^=([+-]?[0-9]+)$",
    // 21: short break level, Tag_ShortBreak
    "^=([0]|[1]|[2]|[3])$",
    // 22: say-as substitute, Tag_SayAsSub
    "^[ \f\n\r\t\v]*([Ss][Uu][Bb])[ \f\n\r\t\v]*=[ \f\n\r\t\v]*\".+[ \f\n\r\t\v]*\"[ \f\n\r\t\v]*$",
    // 23: not used by any tag
    "^[ \f\n\r\t\v]*([Ll][Ee][Vv][Ee][Ll])[ \f\n\r\t\v]*=[ \f\n\r\t\v]*\"[ \f\n\r\t\v]*([0]|[1]|[2]|[3]|[4]|[5]|[6]|[7]|[8]|[9])[ \f\n\r\t\v]*\"[ \f\n\r\t\v]*$",
    // 24: emotion category, Tag_Emotion
    "[ \f\n\r\t\v]*([Cc][Aa][Tt][Ee][Gg][Oo][Rr][Yy])[ \f\n\r\t\v]*=[ \f\n\r\t\v]*\"[ \f\n\r\t\v]*(([Hh][Aa][Pp][Pp][Ii][Nn][Ee][Ss][Ss])|([Aa][Nn][Gg][Ee][Rr])|([Dd][Ii][Ss][Gg][Uu][Ss][Tt])|([Ff][Ee][Aa][Rr])|([Ss][Aa][Dd][Nn][Ee][Ss][Ss])|([Ss][Uu][Rr][Pp][Rr][Ii][Ss][Ee])|([Ee][Xx][Pp][Rr][Ee][Ss][Ss][Ii][Oo][Nn])|([Aa][Pp][Oo][Ll][Oo][Gg][Yy])|([Aa][Pp][Pp][Rr][Oo][Vv][Aa][Ll])|([Cc][Hh][Ee][Cc][Kk])|([Cc][Oo][Mm][Pp][Ll][Ee][Mm][Ee][Nn][Tt])|([Gg][Rr][Ee][Ee][Tt][Ii][Nn][Gg])|([Qq][Uu][Ee][Ss][Tt][Ii][Oo][Nn])|([Rr][Ee][Qq][Uu][Ee][Ss][Tt])|([Pp][Uu][Zz][Zz][Ll][Ee])|([Ss][Uu][Ss][Pp][Ii][Cc][Ii][Oo][Nn])|([Ss][Uu][Pp][Pp][Oo][Rr][Tt]))[ \f\n\r\t\v]*\"[ \f\n\r\t\v]*",
    // 25: emotion level, Tag_Emotion
    "[ \f\n\r\t\v]*([Ll][Ee][Vv][Ee][Ll])[ \f\n\r\t\v]*=[ \f\n\r\t\v]*\"[ \f\n\r\t\v]*([1]|[2]|[3]|[4])[ \f\n\r\t\v]*\"[ \f\n\r\t\v]*",
    "",
};

static_assert(sizeof MarkupAttributePatterns / sizeof MarkupAttributePatterns[0] == kMarkupAttributePatternCount + 1,
              "26 patterns and the empty string that ends the list");

bool AttributePatternPasses(const RegexList* list, int32_t index, const char* body) {
    if (!list || !body || index < 0 || index >= list->count || !list->programs[index]) return false;
    if (!body[0]) return MatchRegexProgram(list->programs[index], body, nullptr) == kRegexMatch;
    return MatchRegexInList(body, list, index) == kRegexMatch;
}
