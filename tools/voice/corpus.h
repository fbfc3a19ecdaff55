// The demo voice's recording script: sentences of a text pool analysed by the engine
// itself, and a greedy pass that picks the sentences worth recording.
//
// The engine finds its units by phone context: a whole-phone class key holds the
// left class of the left neighbour, the phone and the right class of the right
// neighbour, and each half-phone key holds the phone and the class of the neighbour
// on its own side. A context item is one (side, phone, neighbour class) triple, read
// from the engine's own half-phone keys of the phone's context, so a phone makes two
// items: its left half with the left neighbour's class, its right half with the right
// neighbour's class. Phrase edges show as the boundary classes.
//
// The pass wants every frequent item (one seen at least minPoolCount times in the
// pool) `depth` times, or as often as the pool has it when that is less. Each step
// takes the sentence that adds the most still-wanted item occurrences per phone
// (ties: the earlier sentence of the pool), and the pass ends when no sentence adds
// anything, or before the first sentence that would go past the phone budget.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qxvoice {

// A context item packed as side << 16 | phone << 8 | neighbour class; side is 1 for
// the left half (left neighbour) and 2 for the right half (right neighbour). Items
// order by side, then phone, then class.
using ContextItem = uint32_t;
constexpr ContextItem MakeContextItem(int side, int phone, int neighbourClass) {
    return static_cast<ContextItem>(side) << 16 | static_cast<ContextItem>(phone & 0xFF) << 8 |
           static_cast<ContextItem>(neighbourClass & 0xFF);
}
constexpr int ItemSide(ContextItem i) { return static_cast<int>(i >> 16); }
constexpr int ItemPhone(ContextItem i) { return static_cast<int>((i >> 8) & 0xFF); }
constexpr int ItemClass(ContextItem i) { return static_cast<int>(i & 0xFF); }

// The two items of a 7-byte phone context, left half first, taken from the class key
// and the half-phone keys that unit selection looks units up with.
std::array<ContextItem, 2> ContextItemsOf(const uint8_t* phoneContext);

// Writes a data set for the analyser into dataDir: the common data of the writer's
// test set, its dictionaries replaced by the files under lexiconDir/data-common/
// (the output of `qxvoice lexicon`) when lexiconDir is not empty, and the writer's
// synthetic voice as speaker 0. Only the common data shapes the analysis; the voice
// is there because a load needs a speaker. False with a message.
bool WriteAnalysisDataSet(const std::string& lexiconDir, const std::string& dataDir, std::string* error = nullptr);

// A phone as the engine placed it: its 7-byte context and the word it belongs to
// (counted over the whole text).
struct AnalysedPhone {
    std::array<uint8_t, 7> context;
    int word;
};

struct AnalysedSentence {
    std::string text;  // Windows-1252, as handed to the engine
    int words = 0;     // words with phones
    int englishWords = 0;  // words the analysis read as English
    // Words of two or more letters looked up in the main lexicon (a word with a capital
    // letter after the text's first word is a name and is not), and those it lacks,
    // lower-cased.
    int checkedWords = 0;
    std::vector<std::string> unknownWords;
    // Those of them that the lexicon knows with one letter accented (or a c made
    // c-cedilla): words written without their accents ("nao", "voce").
    std::vector<std::string> unaccentedWords;
    std::vector<AnalysedPhone> phones;
    std::vector<ContextItem> items;  // two per phone, in phone order
};

// How the words of an analysed sentence stand with the main lexicon: kUnaccented when
// one is written without its accents, else kForeign when the lexicon lacks more than
// half of the words it was asked about (a sentence of another language; the demo
// lexicon lacks many clitic and rare forms, so a smaller share would refuse plain
// Portuguese), else kPlain.
enum class Spelling { kPlain, kUnaccented, kForeign };
Spelling SpellingOf(const AnalysedSentence& sentence);

// The engine loaded with one data set (a container folder with the common data and a
// speaker 0), reading sentences the way speech reads them up to the phone contexts.
// The engine's state is process-wide: one analyser at a time, and nothing else may
// load or unload while it lives.
class CorpusAnalyser {
public:
    CorpusAnalyser() = default;
    ~CorpusAnalyser();
    CorpusAnalyser(const CorpusAnalyser&) = delete;
    CorpusAnalyser& operator=(const CorpusAnalyser&) = delete;

    // Loads the data set under dataDir as speaker 0; false with the load code.
    bool Load(const std::string& dataDir, std::string* error = nullptr);
    // Analyses a Windows-1252 text (every sentence of it) into out. False when nothing
    // is loaded or the engine refuses the text; a text with no word that has phones
    // gives true and no phones.
    bool Analyse(const std::string& cp1252, AnalysedSentence& out, std::string* error = nullptr);

private:
    bool loaded_ = false;
};

struct CoverageOptions {
    int minPoolCount = 3;    // an item seen this often in the pool is frequent
    int depth = 2;           // occurrences wanted of each frequent item
    int64_t maxPhones = 0;   // phone budget of the chosen sentences; 0 none
};

struct CoverageResult {
    std::vector<size_t> chosen;        // pool indices, in the order picked
    std::vector<ContextItem> frequent; // ascending
    std::vector<int> wanted;           // per frequent item: min(depth, pool count)
    std::vector<int> got;              // per frequent item: occurrences in the chosen sentences
    size_t itemsCovered = 0;           // frequent items that occur at least once
    size_t itemsFull = 0;              // frequent items with all wanted occurrences
    int64_t occurrencesWanted = 0;     // sum of wanted
    int64_t occurrencesGot = 0;        // sum of min(got, wanted)
    int64_t phones = 0;                // phones of the chosen sentences
    bool budgetReached = false;        // ended by maxPhones, not for want of gain
};

// Every item of the pool with its number of occurrences, ascending by item.
std::vector<std::pair<ContextItem, int>> PoolItemCounts(const std::vector<AnalysedSentence>& pool);

// The greedy pass over the pool.
CoverageResult SelectCoverage(const std::vector<AnalysedSentence>& pool, const CoverageOptions& options);

// Estimated length of speech of a number of phones at a mean phone length.
double SpeechMinutes(int64_t phones, double meanPhoneMs);

}  // namespace qxvoice
