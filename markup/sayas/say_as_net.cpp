// The say-as handler for URLs and e-mail addresses and its two SAPI wrappers. The
// text must be made of the bytes of an address; its first pieces decide whether it
// is one: an "@", a numeric address, or a known domain name at the end.
#include <cstring>

#include "markup/sayas/say_as_body.h"
#include "markup/sayas/say_as_interpret.h"
#include "markup/sayas/say_as_steps.h"
#include "tpp/pattern_lists.h"
#include "tpp/readers/url_reader.h"
#include "tpp/string_table.h"
#include "tpp/token_pattern.h"

namespace {

using sayas::IsEmpty;

// The pieces looked at before the text is taken or refused.
constexpr int kNetPieces = 5;

struct NetPiece {
    int start;
    int length;
    bool allDigits;
    char before;  // the separator that ended the previous piece (NUL for the first)
};

bool InNameList(int list, const char* name) {
    const UrlNameList& names = UrlNameLists[list];
    return SearchStringTable(names.names, name, names.count, kStringTableIgnoreCase) >= 0;
}

}  // namespace

int32_t InterpretSayAsNet(char* text, char* out, int32_t outSize, char* format, char* detail, const char* pause) {
    if (!IsEmpty(format) && std::strcmp(format, "url") != 0 && std::strcmp(format, "email") != 0) return -1;
    if (!IsEmpty(detail)) return -1;
    if (!SayAsPauseValid(pause) || !SayAsTrimText(text)) return -1;
    const int length = static_cast<int>(strnlen(text, kSayAsWorkSize));
    if (length >= kSayAsWorkSize) return -1;
    TokenSpan span;
    if (MatchTokenPattern(&span, text, 0, UrlPatternList, kPatternUrl) != length) return -1;

    NetPiece pieces[kNetPieces];
    int count = 0;
    int dots = 0;
    int digitPieces = 0;
    bool accept = false;  // an "@", or a path after a host name with two dots
    char before = '\0';
    char piece[kUrlPieceMax + 1];
    int at = 0;
    while (at < length && count < kNetPieces) {
        char separator = '\0';
        int allDigits = 0;
        const int used = SplitUrlPart(text + at, piece, &separator, &allDigits);
        pieces[count] = {at, static_cast<int>(std::strlen(piece)), allDigits != 0, before};
        ++count;
        if (allDigits) ++digitPieces;
        at += used;
        if (separator == '@') accept = true;
        if (separator == '.') ++dots;
        if (separator == '/') {
            if (count == 1) return -1;
            if (dots >= 2) {
                accept = true;
                break;
            }
            if (!accept) return -1;
        }
        if (separator == '\0') break;
        before = separator;
    }

    // Digit pieces joined by full stops, the first of three digits or more.
    if (digitPieces == count && count >= 3 && pieces[0].length >= 3) accept = dots == count - 1;
    if (count < 2) return -1;
    if (!accept && pieces[count - 1].length < 2) return -1;

    // The domain is the last piece, or the one before a port number.
    int domain = count - 1;
    if (pieces[domain].before == ':' && pieces[domain].allDigits) --domain;
    char name[kUrlPieceMax + 1];
    std::memcpy(name, text + pieces[domain].start, static_cast<size_t>(pieces[domain].length));
    name[pieces[domain].length] = '\0';
    bool known = false;
    if (dots >= 2) known = InNameList(kUrlCountryCodeList, name) || InNameList(kUrlGenericDomainList, name);
    else if (dots == 1) known = InNameList(kUrlGenericDomainList, name);
    if (!known && !accept) return -1;

    return SayAsWriteBlock(out, outSize, SayAsType::kNet, pause, text, static_cast<size_t>(length));
}

int32_t InterpretSapiEmail(char* text, char* out, int32_t outSize, char* format, char* detail, const char* pause) {
    return InterpretSayAsNet(text, out, outSize, format, detail, pause);
}

int32_t InterpretSapiWeb(char* text, char* out, int32_t outSize, char* format, char* detail, const char* pause) {
    return InterpretSayAsNet(text, out, outSize, format, detail, pause);
}
