// The text pool of the demo voice's recording script: the project's own sentences
// and Portuguese text that Debian ships (the fortunes of fortunes-br), cut into
// sentences and cleaned to what the engine reads as plain sentences.
//
// A kept sentence is Windows-1252; its words are runs of letters (a hyphen or an
// apostrophe only between two letters), single blanks between words, commas after
// words, and one '.', '!' or '?' at its end; it has 4 to 25 words, none longer than
// 29 bytes (the lattice refuses longer words), no word of two or more letters that
// is all capitals (acronyms and shouting read as spelled letters), and starts with a
// capital letter. Typographic marks are mended where their reading is plain:
// quotation marks are dropped, dashes, colons and semicolons become commas (the
// engine's phrase break inside a sentence), an ellipsis ends the sentence like a
// full stop, "?!" like a question mark. Anything else is refused, with the reason.
#pragma once
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qxvoice {

constexpr int kSentenceMinWords = 4;
constexpr int kSentenceMaxWords = 25;
constexpr size_t kSentenceWordMaxBytes = 29;

enum class SentenceVerdict {
    kKept,
    kNotWindows1252,  // not UTF-8, or a character Windows-1252 lacks
    kDigit,           // numbers are left to sentences that spell them
    kNoEnd,           // no '.', '!' or '?' at the end
    kInnerStop,       // a '.', '!' or '?' inside: the engine would cut it in two
    kCharacter,       // a character that is neither a letter nor basic punctuation
    kTooShort,
    kTooLong,
    kLongWord,
    kCapitals,
    kLowerStart,      // starts with a small letter: a piece of a longer sentence
};

// A short name of a verdict for reports ("kept", "digit", ...).
const char* VerdictName(SentenceVerdict verdict);

// Cleans one candidate sentence given in UTF-8; on kKept, out holds the
// Windows-1252 sentence (otherwise it is unspecified).
SentenceVerdict CleanSentence(const std::string& utf8, std::string& out);

// Candidate sentences of a fortune file (UTF-8): entries between lines of a single
// '%', their attribution lines ("-- Author") left out, a dialogue dash at a line's
// start opening a new paragraph, the lines of a paragraph joined, and paragraphs cut
// after '.', '!', '?' or an ellipsis that is followed by a blank or the end, except
// after a single letter or a common abbreviation ("Sr.", "Dr.", "etc."), so that an
// abbreviation stays inside its sentence (which CleanSentence then refuses). A
// paragraph's last piece that ends in a letter (a saying without its full stop) is
// given a full stop.
std::vector<std::string> FortuneSentences(const std::string& utf8);

// The sentences of the project's sentence file (UTF-8): one per line; blank lines and
// lines whose first non-blank character is '#' are skipped.
std::vector<std::string> SentenceFileLines(const std::string& utf8);

struct PoolStats {
    size_t candidates = 0;
    size_t kept = 0;
    size_t duplicates = 0;  // kept by the cleaning but already in the pool
    std::map<SentenceVerdict, size_t> refused;
};

// Cleans each candidate and appends the kept sentences that are not yet in seen.
void AddToPool(const std::vector<std::string>& candidates, std::vector<std::string>& pool,
               std::set<std::string>& seen, PoolStats& stats);

}  // namespace qxvoice
