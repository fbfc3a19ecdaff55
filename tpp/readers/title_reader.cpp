/*
 * Reads a run of titles, initials and "de"-like connectors, or a junior/senior word, at the start
 * of a text and writes its spoken form to the caller's output. ReadTitleBeforeName collects the
 * run word by word into items, with a parallel string of kind letters. ReadRomanNumeralInTitle
 * then judges that string against the words around the run and may shorten it. After that the end
 * position is settled, titles that depend on the next word are replaced, and the items are
 * appended. The order matters, since the replacement looks at the text behind the final end.
 */
#include "tpp/readers/title_reader.h"

#include <cstring>

#include "analysis/string_utils.h"
#include "runtime/text.h"
#include "tpp/norm_hooks.h"
#include "tpp/numbers/agreement.h"
#include "tpp/numbers/context_agreement.h"
#include "tpp/pattern_lists.h"
#include "tpp/text_helpers.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"

namespace {

// A word of a run is shorter than this; a longer one ends the run.
constexpr int kRunWordLimit = 30;
// Longest text an item can hold, leaving one byte for the terminator.
constexpr int kItemTextMax = kTitleItemSize - 1;
// At most this many initials words join one item.
constexpr int kInitialsWordLimit = 4;

bool IsLetter(char c) { return (CharClassOf(static_cast<unsigned char>(c)) & (kClassLower | kClassUpper)) != 0; }
bool IsUpper(char c) { return (CharClassOf(static_cast<unsigned char>(c)) & kClassUpper) != 0; }
bool IsBlankOrNoBreak(char c) { return c == ' ' || static_cast<unsigned char>(c) == 0xA0; }
// The second byte is looked at only after the first has matched, so a pointer at the terminator is
// not read past.
bool IsControlPair(const char* p) {
    return static_cast<unsigned char>(p[0]) == 0x9D &&
           (static_cast<unsigned char>(p[1]) == 0x8F || static_cast<unsigned char>(p[1]) == 0x8D);
}
bool IsNameByte(char c) { return IsLetter(c) || c == '\'' || c == '-' || c == '.'; }

// Cuts a longer text silently and terminates the copy in either case, so out needs most + 1 bytes.
void CopyBounded(char* out, const char* text, size_t most) {
    const size_t n = strnlen(text, most);
    std::memcpy(out, text, n);
    out[n] = '\0';
}

// The title row of a word: the exact table first, then the caseless one.
bool FindTitle(const char* word, const KeyRow300** table, int* row, int* count) {
    // The output parameters are set just on a hit; callers must not use them after false.
    int found = SearchKeyTable300(TitleExactTable, word, kTitleExactCount, 0);
    if (found >= 0) {
        *table = TitleExactTable;
        *count = kTitleExactCount;
        *row = found;
        return true;
    }
    found = SearchKeyTable300(TitleCaselessTable, word, kTitleCaselessCount, 'I');
    if (found >= 0) {
        *table = TitleCaselessTable;
        *count = kTitleCaselessCount;
        *row = found;
        return true;
    }
    return false;
}

// J. or J.R.R.: pairs of a capital and a full stop, nothing else.
bool IsInitialsWord(const char* word, int length) {
    // An odd length cannot consist of letter and full stop pairs: "J.R." has four bytes and
    // passes, "J.R" has three and fails.
    if (length < 2 || length % 2 != 0) return false;
    for (int i = 0; i < length; i += 2)
        if (!IsUpper(word[i]) || word[i + 1] != '.') return false;
    // The hook can still veto a word that has the right form.
    return NormInitialExtraHook() == 0;
}

bool IsFullJuniorSenior(const char* word) {
    // The accented spellings are single-byte text, matching the byte-wise character classes used
    // here. The count passed below must follow the size of this list.
    static const char* const kWords[] = {"junior", "senior", "j\xFAnior", "s\xEAnior"};
    return FindStringCaseless(word, kWords, 4) >= 0;
}

// A lone letter of a Roman numeral, with or without its full stop.
bool IsRomanLetterInitial(const char* text) {
    // The empty text is tested first because strchr also finds the terminator, which would make an
    // empty initial count as a Roman letter.
    if (!text[0] || !std::strchr("IVXLCDM", text[0])) return false;
    return text[1] == '\0' || (text[1] == '.' && text[2] == '\0');
}

// The word a name check reads behind the run: one whitespace byte skipped, then the
// letters, apostrophes, hyphens and full stops that follow (at most size - 1 bytes).
void NameAfterRun(const char* following, char* out, size_t size) {
    const char* p = following ? following : "";
    if (IsTextStageWhitespace(*p)) ++p;
    size_t n = 0;
    while (n + 1 < size && IsNameByte(p[n])) {
        out[n] = p[n];
        ++n;
    }
    out[n] = '\0';
}

// The token before the run confirms it: it ends where the run starts or one byte
// before, carries no punctuation and is a known word or name.
bool TokenBeforeConfirms(TPP* tpp, int32_t offset) {
    // Without a token there is nothing to confirm the run, for instance at the beginning of the
    // text.
    if (!tpp || !tpp->tokens || tpp->tokenCount <= 0) return false;
    const TppToken& last = tpp->tokens[tpp->tokenCount - 1];
    // Punctuation after the token separates it from the run, so "Silva, Jr." gets no support from
    // "Silva" if the comma was stored as its boundary.
    if (last.boundary != kTokenBoundaryNone) return false;
    // The one-byte gap allows for a single blank between the token and the run.
    if (last.end != offset && last.end != offset - 1) return false;
    char text[kTppTokenTextSize];
    CopyBounded(text, last.text, kTppTokenTextMax);
    char gender = 0;
    return NormWordGender(tpp, nullptr, &gender, text) == 1;
}

// A capitalised word with a vowel that the word analysis knows as a name.
bool NameConfirms(TPP* tpp, const char* following) {
    char name[kWorkTextSize];
    NameAfterRun(following, name, sizeof name);
    // The cheap tests come before the word analysis. A single letter or a word without a vowel
    // does not count as a name.
    if (std::strlen(name) < 2 || !IsUpper(name[0]) || CountVowels(name) == 0) return false;
    char gender = 0;
    return NormWordGender(tpp, nullptr, &gender, name) == 1;
}

}  // namespace

// The row is checked against the count of the table it came from, so table, row and count must
// come from the same FindTitle call.
int NormAbbrevExpansion(char* item, const AgreementRecord* agreement, const KeyRow300* table, int row, int count) {
    if (!item || !table || row < 0 || row >= count) return 0;
    const char* first = table[row].text[0];
    const char* second = table[row].text[1];
    // The second text serves the feminine and also steps in for an empty first one. If the second
    // is empty the first is used, so the item may end up empty when both are.
    const bool wantSecond = (agreement && agreement->gender == kGenderFeminine) || first[0] == '\0';
    CopyBounded(item, wantSecond && second[0] != '\0' ? second : first, kItemTextMax);
    return 1;
}

// A full word keeps the spelling of the source, while "jr" and "sr" are expanded. The word must
// come without its full stop, since "jr." matches neither.
int NormJuniorSenior(char* item, const char* word) {
    if (!item || !word) return 0;
    if (IsFullJuniorSenior(word)) {
        CopyBounded(item, word, kItemTextMax);
        return 1;
    }
    if (Str_CaseCmp(word, "jr") == 0) {
        std::strcpy(item, "junior");
        return 1;
    }
    if (Str_CaseCmp(word, "sr") == 0) {
        std::strcpy(item, "senior");
        return 1;
    }
    return 0;
}

// Looks at the expanded item, not at the source word, and returns 0 with out untouched unless both
// the item and the word behind the run fit. out needs room for the short replacement and its
// terminator.
int NormSaintViaAbbrev(char* out, const TitleItem* items, int index, AgreementRecord* agreement, TPP*,
                       const char* following) {
    if (!out || !items || index < 0 || index >= kTitleItemCapacity) return 0;
    const char* title = items[index].text;
    const bool saint = std::strcmp(title, "S") == 0;
    if (!saint && std::strcmp(title, "V") != 0) return 0;
    const char* p = following ? following : "";
    if (IsTextStageWhitespace(*p)) ++p;
    // A second blank: the word is not the item's.
    if (IsTextStageWhitespace(*p)) return 0;
    char word[kWorkTextSize];
    size_t n = 0;
    // The word also ends before a control pair, so in-band marks do not become part of the
    // comparison.
    while (n + 1 < sizeof word && IsNameByte(p[n]) && !IsControlPair(p + n)) {
        word[n] = p[n];
        ++n;
    }
    word[n] = '\0';
    if (n == 0) return 0;
    if (saint) {
        // Case does not matter for this word, whereas the street names below must match exactly.
        if (Str_CaseCmp(word, "paulo") != 0) return 0;
        std::strcpy(out, "S\xE3o");
        return 1;
    }
    for (const char* street : ViaStreetList) {
        if (std::strcmp(word, street) != 0) continue;
        std::strcpy(out, "Via");
        // The feminine is recorded for the caller; item texts that are already expanded do not
        // change.
        if (agreement) agreement->gender = kGenderFeminine;
        return 1;
    }
    return 0;
}

// Returns 1 when the run may be read. *count is lowered only on success, and the caller must then
// move its end position back to match.
int ReadRomanNumeralInTitle(const char* kinds, int32_t* count, TitleItem* items, TPP* tpp, const char* following,
                            AgreementRecord*, int32_t offset) {
    if (!kinds || !count || !items) return 0;
    const int n = *count;
    // A run cannot begin with a connector, which also ensures that cutting at a connector further
    // down leaves at least one item.
    if (n <= 0 || n > kTitleItemCapacity || kinds[0] == kTitleKindConnector) return 0;
    const char last = kinds[n - 1];
    // A title followed by initials, as in "Dr. J.", is evidence enough and needs no name behind
    // it.
    if (n >= 2 && kinds[n - 2] == kTitleKindTitle && last == kTitleKindInitials) return 1;
    if (last == kTitleKindJuniorSenior || (last == kTitleKindInitials && n == 1)) {
        // Junior or senior after other items is refused; it must be the whole run.
        if (n != 1) return 0;
        // A known word before the run confirms it, except for a lone letter such as "V.", which
        // could be a numeral after that word.
        if (TokenBeforeConfirms(tpp, offset) && !(last == kTitleKindInitials && IsRomanLetterInitial(items[0].text)))
            return 1;
        // Junior and senior depend on the preceding token alone, while a lone initial may still be
        // confirmed by the name that follows.
        if (last == kTitleKindJuniorSenior) return 0;
    } else if (last != kTitleKindTitle && last != kTitleKindConnector && last != kTitleKindInitials) {
        return 0;
    }
    if (!NameConfirms(tpp, following)) return 0;
    if (n == 1 && last == kTitleKindInitials && NormRomanOneHook(tpp) != 0) return 0;
    // Drops everything from the first connector on: title, connector, title is cut to the first
    // title.
    for (int i = 0; i < n; ++i)
        if (kinds[i] == kTitleKindConnector) {
            *count = i;
            break;
        }
    return 1;
}

// The text must begin with word, because the position advances by the word's length. *consumed is
// written just when a run is found; the other results leave it alone.
int ReadTitleBeforeName(TPP* tpp, char* output, int32_t* consumed, const char* word, const char* text,
                        int32_t offset) {
    if (!output || !consumed || !word || !text) return kTitleNoRun;
    const size_t firstLength = std::strlen(word);
    // The limit guarantees that the word and its terminator fit the candidate buffer.
    if (firstLength == 0 || firstLength >= static_cast<size_t>(kRunWordLimit)) return kTitleNoRun;

    TitleItem items[kTitleItemCapacity] = {};
    // One byte more than the items, so a full run still has room for the terminator.
    char kinds[kTitleItemCapacity + 1] = {};
    int32_t count = 0;
    int titles = 0;
    int initialsWords = 0;
    int32_t pos = 0;
    int lastBlank = 0;
    AgreementRecord agreement{};
    TokenSpan span;

    char candidate[kRunWordLimit];
    std::memcpy(candidate, word, firstLength + 1);
    int length = static_cast<int>(firstLength);
    int blank = 0;  // whether a blank stands before the candidate

    for (bool first = true;; first = false) {
        if (!first) {
            blank = IsBlankOrNoBreak(text[pos]) ? 1 : 0;
            const char next = text[pos + blank];
            // Two blanks in a row, or a full stop that is the last byte of the text, end the run
            // before pos moves.
            if (IsBlankOrNoBreak(next) || (next == '.' && text[pos + blank + 1] == '\0')) break;
            // The blank is stepped over before the candidate is known to belong to the run; if it
            // does not, the step is undone after the loop.
            pos += blank;
            lastBlank = blank;
            const int32_t n =
                MatchTokenPattern(&span, text + pos, offset + pos, AbbreviationPatternList, kPatternAbbreviation);
            // The matched text must be as long as the bytes it covers, since its length is used to
            // advance in the source.
            if (n <= 0 || n >= kRunWordLimit || std::strlen(span.text) != static_cast<size_t>(n)) break;
            std::memcpy(candidate, span.text, static_cast<size_t>(n) + 1);
            length = n;
        }
        const bool endsInDot = candidate[length - 1] == '.';
        // A longer word whose final full stop follows something other than a letter ends the run.
        if (endsInDot && length > 2 && !IsLetter(candidate[length - 2])) break;
        char w[kRunWordLimit];
        std::memcpy(w, candidate, static_cast<size_t>(length) + 1);
        int wLength = length;
        // The lookups use the word without its full stop, while pos still advances by the full
        // length.
        if (endsInDot) w[--wLength] = '\0';
        // The part before a full stop inside the word that a letter follows (Dr.Silva).
        int prefixLength = -1;
        for (int i = 0; i + 1 < wLength; ++i)
            if (w[i] == '.' && IsLetter(w[i + 1])) {
                prefixLength = i;
                break;
            }

        TitleItem& item = items[count];
        const char previous = count > 0 ? kinds[count - 1] : '\0';
        bool added = false;

        // Once a title has been read, another is accepted only right after a title.
        if (titles == 0 || previous == kTitleKindTitle) {
            const KeyRow300* table = nullptr;
            int row = -1;
            int rows = 0;
            if (FindTitle(w, &table, &row, &rows)) {
                pos += length;
                added = true;
            } else if (prefixLength > 0) {
                // For "Dr.Silva" the prefix is "Dr" and pos advances by 3, so "Silva" comes next
                // with no blank before it.
                char prefix[kRunWordLimit];
                std::memcpy(prefix, w, static_cast<size_t>(prefixLength));
                prefix[prefixLength] = '\0';
                if (FindTitle(prefix, &table, &row, &rows)) {
                    // The rest of the word is read as the next candidate.
                    pos += prefixLength + 1;
                    added = true;
                }
            }
            if (added) {
                NormAbbrevExpansion(item.text, &agreement, table, row, rows);
                kinds[count] = kTitleKindTitle;
                ++titles;
            }
        }
        if (!added && IsInitialsWord(candidate, length)) {
            const bool joins = previous == kTitleKindInitials;
            // One group of initials is allowed in a run. Further words join it while it is the
            // latest item, up to the limit.
            if (initialsWords == 0 || (joins && initialsWords < kInitialsWordLimit)) {
                if (joins) {
                    // Joined initials extend the item already held instead of making a new one:
                    // "J." and "R." become "J. R.", with the blank kept if there was one. The loop
                    // continues without raising count.
                    TitleItem& held = items[count - 1];
                    const size_t heldLength = std::strlen(held.text);
                    // A word that would not fit the item ends the run before it.
                    if (heldLength + static_cast<size_t>(blank) + static_cast<size_t>(length) >
                        static_cast<size_t>(kItemTextMax))
                        break;
                    if (blank) held.text[heldLength] = ' ';
                    std::memcpy(held.text + heldLength + blank, candidate, static_cast<size_t>(length) + 1);
                    pos += length;
                    held.end = pos;
                    ++initialsWords;
                    continue;
                }
                std::memcpy(item.text, candidate, static_cast<size_t>(length) + 1);
                kinds[count] = kTitleKindInitials;
                pos += length;
                ++initialsWords;
                added = true;
            } else if (joins) {
                break;
            }
        }
        if (!added && NormJuniorSenior(item.text, w)) {
            kinds[count] = kTitleKindJuniorSenior;
            // "Junior." leaves its full stop for the next reader, since it may close the sentence.
            // In "Jr." the full stop belongs to the abbreviation and is consumed, though the item
            // ends before it.
            if (endsInDot && IsFullJuniorSenior(w)) {
                // The full word leaves its full stop in the text.
                pos += wLength;
                item.end = pos;
            } else {
                pos += length;
                item.end = endsInDot ? pos - 1 : pos;
            }
            ++count;
            // Nothing can follow junior or senior, so the run ends here.
            break;
        }
        // Tried last, so a word that is also a title, initials or junior/senior keeps that
        // reading.
        if (!added && NormIsDeOrDi(tpp, text, pos, candidate)) {
            CopyBounded(item.text, candidate, kItemTextMax);
            kinds[count] = kTitleKindConnector;
            pos += length;
            added = true;
        }
        if (!added) break;
        item.end = pos;
        ++count;
        // Leaving now keeps items[count] inside the array on the next pass.
        if (count >= kTitleItemCapacity) break;
    }
    kinds[count] = '\0';

    // Nothing was accepted, or the run is too long for a work text.
    if (pos <= 0 || pos >= kWorkTextSize) return kTitleNoRun;
    const int32_t before = count;
    // Here pos may stand behind a blank that was stepped over, directly at the word that has to be
    // a name.
    if (ReadRomanNumeralInTitle(kinds, &count, items, tpp, text + pos, &agreement, offset) != 1) return kTitleNoRun;
    // Items behind the cut go back to the text, so the position returns to the end of the last one
    // kept.
    if (count < before) {
        kinds[count] = '\0';
        pos = items[count - 1].end;
    }
    TitleItem& last = items[count - 1];
    const size_t lastLength = std::strlen(last.text);
    // In "J. Silva" pos is 3 and drops to 2, giving back the blank. With "J." at the end of the
    // text it drops from 2 to 1 and the full stop stays unread. The spoken item loses its full
    // stop in both cases.
    if (kinds[count - 1] == kTitleKindInitials && lastLength > 0 && last.text[lastLength - 1] == '.' &&
        (text[pos] == '\0' || IsUpper(text[pos]))) {
        // The full stop may end the sentence or stand before a name; the item's end
        // stays where it was.
        --pos;
        last.text[lastLength - 1] = '\0';
    }
    // Gives back the blank before a word that did not join: "Dr. Silva" ends at 3, not 4. The
    // comparison is needed because lastBlank may still describe a blank inside the run.
    if (lastBlank && last.end == pos - 1) pos = last.end;

    // Waits until pos is final, because the replacement is chosen by the word behind the whole
    // run.
    for (int i = 0; i < count && i < kTitleItemCapacity; ++i) {
        if (kinds[i] != kTitleKindTitle) continue;
        char replacement[kTitleItemSize];
        if (NormSaintViaAbbrev(replacement, items, i, &agreement, tpp, text + pos))
            CopyBounded(items[i].text, replacement, kItemTextMax);
    }
    // Remembers the old length so that a failed append can remove the part of the run already
    // written.
    const size_t held = strnlen(output, kWorkTextSize);
    for (int i = 0; i < count && i < kTitleItemCapacity; ++i) {
        // A title whose table row holds no text is consumed without being spoken.
        if (items[i].text[0] == '\0') continue;
        if (AppendWord(output, items[i].text) != 1) {
            output[held] = '\0';
            return kTitleOutputFull;
        }
    }
    *consumed = pos;
    return kTitleRunFound;
}
