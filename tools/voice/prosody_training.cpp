/*
 * Turns measured sentences into training rows, the rows into trees and the trees into named files.
 * AnalyseMeasuredSentence loads a sentence into a channel, and the row builders then read the
 * channel's sentence record side by side with the measurements. BuildProsodyTables reuses one
 * channel for its whole run, so rows must be taken before the next sentence is analysed.
 * LearnProsodyTrees fits the type tree of a boundary kind before its contour tree, which needs the
 * type tree's answers as a feature. ProsodyTreeFiles only names and serialises the result.
 */
#include "voice/prosody_training.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "analysis/phone_inventory.h"
#include "backend/duration_pitch.h"
#include "backend/phone_properties.h"
#include "backend/phrase_breaks.h"
#include "backend/prosody_files.h"
#include "backend/sentence_context.h"
#include "backend/sentence_words.h"
#include "engine/records.h"
#include "runtime/memory.h"
#include "tpp/tpp_record.h"

namespace qxvoice {

namespace {

// PitchShapeOf divides its index by 4 to pick one of three sums, so the code relies on this being
// 12.
constexpr int kContourValues = kPitchContourLength;
constexpr int kLongestSample = 32767;  // a duration is an int16 leaf value
constexpr const char* kCommonTreeFile = "data-common/dict-xlu/xlubi.tree3";

// File names of the pitch trees by boundary kind, and of the duration trees by class.
constexpr const char* kPitchTreeStem[kPitchKindCount] = {"nb", "b", "sb", "qb"};
// The position in the list is the duration class, which indexes the tables and trees too;
// reordering the names would store trees under the wrong file.
constexpr const char* kDurationTreeName[kDurationTreeCount] = {"vmono", "cstop", "cfri", "caff", "cnas", "capp"};

// index counts from 0 and the label from 1, so an unnamed sentence at index 0 is "sentence 1".
std::string SentenceLabel(const MeasuredSentence& s, size_t index) {
    return s.name.empty() ? "sentence " + std::to_string(index + 1) : "sentence \"" + s.name + "\"";
}

// Returns false every time, so a check can store its message and leave in one statement; why may
// be null.
bool Refuse(std::string* why, const std::string& message) {
    if (why) *why = message;
    return false;
}

// A zeroed channel record with its sentence and token list, as the analysis steps
// need it; nothing of the engine's slot table is taken.
class AnalysisChannel {
public:
    // The sentence pointer leads into the channel's own allocation, so only the token list and the
    // channel itself have to be released later.
    AnalysisChannel() {
        channel_ = static_cast<TIB_variable*>(Mem_Calloc(1, sizeof(TIB_variable)));
        channel_->sentence = &channel_->sentenceRecord;
        channel_->tpp = CreateTppStruct();
    }
    // The token list goes first, because its pointer is stored in the channel.
    ~AnalysisChannel() {
        FreeTppStruct(channel_->tpp);
        Mem_Free(channel_);
    }
    // A copy would hold the same pointer, and both destructors would free it.
    AnalysisChannel(const AnalysisChannel&) = delete;
    AnalysisChannel& operator=(const AnalysisChannel&) = delete;
    TIB_variable* get() const { return channel_; }

private:
    TIB_variable* channel_;
};

// The syllable's contour from the measured pitch of its voiced phones: pitch points
// at the start, middle and end of each such phone, on the time of the voiced phones
// alone, linearly interpolated (held beyond the first and last point) at the middle
// of each of 12 equal stretches. False when no voiced phone carries a pitch.
bool SyllableContour(const SyllableRecord& syl, const MeasuredPhone* measured, int16_t contour[kContourValues]) {
    struct Point {
        double at;
        double level;
    };
    std::vector<Point> points;
    // Counts voiced samples only. With voiced phones of 400 and 800 samples around an unvoiced
    // one, the second voiced phone starts at 400 and the total is 1200.
    double time = 0.0;
    for (int k = 0; k < syl.phoneCount; ++k) {
        if (!PhoneProperties(syl.phones[k]).voiced) continue;
        const double length = measured[k].samples;
        // A level of 0 means not measured and gives no point, so its neighbours are interpolated
        // across the gap. The phone's length still counts below, which keeps later points at their
        // right time.
        for (int i = 0; i < 3; ++i)
            if (measured[k].pitch[i] > 0) points.push_back({time + length * i / 2.0, static_cast<double>(measured[k].pitch[i])});
        time += length;
    }
    if (points.empty() || time <= 0.0) return false;
    // The sampling times only grow, so next moves forward through the points and is not reset for
    // each value.
    size_t next = 0;
    for (int v = 0; v < kContourValues; ++v) {
        // The middle of stretch v: for a time of 1200 the stretches are 100 long and are read at
        // 50, 150 and so on to 1150.
        const double at = (v + 0.5) * time / kContourValues;
        while (next < points.size() && points[next].at <= at) ++next;
        double level;
        if (next == 0) level = points.front().level;
        else if (next == points.size()) level = points.back().level;
        else {
            const Point& a = points[next - 1];
            const Point& b = points[next];
            // Between level 100 at time 0 and level 120 at time 200, time 50 gives 100 + 20 * 50 /
            // 200 = 105. Where one phone's end and the next one's start share a time, the loop
            // above passes both, so the later point begins the next segment.
            level = b.at > a.at ? a.level + (b.level - a.level) * (at - a.at) / (b.at - a.at) : b.level;
        }
        contour[v] = static_cast<int16_t>(std::clamp(std::lround(level), 0L, 255L));
    }
    return true;
}

// Rows of one sentence, kept apart until the whole sentence has been read.
struct SentenceRows {
    // table is the duration class or the boundary kind, and 0 for breaks, which have a single
    // table. targets holds one value for durations and breaks, but 13 for pitch: the 12 contour
    // values and then their shape.
    struct Row {
        int table;
        std::vector<int16_t> features;
        std::vector<int16_t> targets;
    };
    std::vector<Row> duration, pitch, breaks;
    size_t withoutPitch = 0;
};

// Expects a sentence that passed the checks of BuildProsodyTables: every word is measured and
// every length fits an int16 target.
void DurationRows(const SentenceRecord& s, const MeasuredSentence& m, SentenceRows& rows) {
    const int words = SentenceWordCount(s);
    for (int i = 0; i < words; ++i) {
        const SentenceWord& w = s.words[i];
        if (!w.firstSyllable) continue;
        // The engine's order: syllable by syllable, phone by phone.
        int p = 0;
        for (int j = 0; j < w.syllableCount; ++j) {
            const SyllableRecord& syl = w.firstSyllable[j];
            // k counts within the syllable and p within the word; measured is indexed by p. Both
            // advance in the loop header, so a phone skipped by continue still uses up its
            // measurement and the later phones stay aligned.
            for (int k = 0; k < syl.phoneCount && p < kWordMaxPhones; ++k, ++p) {
                const int cls = PhoneProperties(syl.phones[k]).durationClass;
                // A phone outside classes 0 to 5 has no tree to learn from it and gives no row.
                if (cls < 0 || cls >= kDurationTreeCount) continue;
                std::vector<int16_t> f(kDurationFeatureCount);
                if (!Make_Duration_Features(f.data(), &s, i, j, k, p)) continue;
                rows.duration.push_back({cls, std::move(f), {static_cast<int16_t>(m.words[i].measured[p].samples)}});
            }
        }
    }
}

void PitchRows(const SentenceRecord& s, const MeasuredSentence& m, int shapeStep, SentenceRows& rows) {
    const int words = SentenceWordCount(s);
    for (int i = 0; i < words; ++i) {
        const SentenceWord& w = s.words[i];
        if (!w.firstSyllable) continue;
        int first = 0;  // the syllable's first phone in the word
        // first advances in the loop header, so a syllable skipped by continue still moves it on.
        // After a syllable of two phones the next one reads its measurements from index 2.
        for (int j = 0; j < w.syllableCount; first += w.firstSyllable[j].phoneCount, ++j) {
            const SyllableRecord& syl = w.firstSyllable[j];
            std::vector<int16_t> f(kPitchFeatureCount);
            if (!Make_Pitch_Features(f.data(), &s, i, j)) continue;
            f[11] = 0;  // the type feature is filled in when the type trees are known
            std::vector<int16_t> contour(kContourValues);
            if (!SyllableContour(syl, m.words[i].measured.data() + first, contour.data())) {
                ++rows.withoutPitch;
                continue;
            }
            // The shape becomes value 13, at index kContourValues, computed while the vector still
            // holds just the contour. BuildProsodyTables later gives the type table that one
            // value.
            contour.push_back(PitchShapeOf(contour.data(), shapeStep));
            rows.pitch.push_back({PitchBoundaryKind(w, j), std::move(f), std::move(contour)});
        }
    }
}

// Breaks of the text: inside a stretch between statement or question ends, every
// comma-type or minor break is a break the tree should find.
bool IsTextBreak(char type) {
    return type == kBoundaryComma || type == kBoundaryCommaK || type == kBoundaryMinor;
}

// Cuts the sentence into stretches and visits the inner boundaries of each. With a question end
// after the fourth of six words, the stretches hold four and two words.
void BreakRows(SentenceRecord& s, SentenceRows& rows) {
    const int words = SentenceWordCount(s);
    int start = 0;
    for (int i = 0; i < words; ++i) {
        const char type = s.words[i].boundary;
        // The last word closes a stretch whatever its boundary is, so words after the last
        // statement or question end are not lost.
        if (i + 1 < words && type != kBoundaryStatement && type != kBoundaryQuestion) continue;
        PhraseEntry stretch{};
        stretch.firstWord = static_cast<int16_t>(start);
        stretch.wordCount = static_cast<int16_t>(i + 1 - start);
        stretch.first = &s.words[start];
        struct Collect {
            const PhraseEntry* stretch;
            SentenceRows* rows;
            // Called back for the boundary before word x of the stretch, hence the look at word x
            // - 1, which carries the mark after it. The features are copied into the row, which
            // outlives this call.
            static bool Decide(void* context, int x, const int16_t* features) {
                auto* c = static_cast<Collect*>(context);
                const bool text = IsTextBreak(c->stretch->first[x - 1].boundary);
                c->rows->breaks.push_back({0, std::vector<int16_t>(features, features + kBreakFeatureCount),
                                           {text ? kBreakValue : kNoBreakValue}});
                // Answers with the text's own break rather than a prediction, so the feature
                // counts of the boundaries visited next restart where the text really breaks.
                return text;
            }
        } collect{&stretch, &rows};
        VisitBreakBoundaries(&stretch, &Collect::Decide, &collect);
        start = i + 1;
    }
}

// Kinds are given in feature order: the first belongs to feature 0, and the list must be as long
// as the feature vector.
void FeatureKinds(CartOptions& o, std::initializer_list<CartFeature> kinds) { o.features.assign(kinds); }

}  // namespace

// Each word's measured list stays empty; a caller has to fill it before training, as
// BuildProsodyTables refuses words without measurements.
std::vector<MeasuredWord> WordsOfTokens(const TppToken* tokens, int count) {
    std::vector<MeasuredWord> words;
    for (int i = 0; i < count; ++i) {
        const TppToken& t = tokens[i];
        MeasuredWord w;
        // strnlen stops at the end of the field, so a text that fills it without a terminating
        // zero is read correctly.
        w.text.assign(t.text, strnlen(t.text, sizeof t.text));
        w.phones.assign(t.phones, strnlen(t.phones, sizeof t.phones));
        w.boundary = t.boundary;
        w.pause = t.pause;
        w.tag = t.tag;
        w.wordListByte = static_cast<uint8_t>(t.wordListRow);
        words.push_back(std::move(w));
    }
    return words;
}

// Checks and copies word by word, so a refusal at a later word leaves the earlier tokens already
// overwritten. After false, the channel's contents belong to no one sentence and must not be read.
bool AnalyseMeasuredSentence(const MeasuredSentence& sentence, TIB_fixed* speaker, TIB_variable* channel,
                             std::string* why) {
    const size_t count = sentence.words.size();
    if (count == 0) return Refuse(why, "it has no words");
    if (count > static_cast<size_t>(kSentenceMaxWords) || count > static_cast<size_t>(kTppTokenCapacity))
        return Refuse(why, "it has " + std::to_string(count) + " words, more than a sentence holds (100)");
    TPP& tpp = *channel->tpp;
    for (size_t i = 0; i < count; ++i) {
        const MeasuredWord& w = sentence.words[i];
        const std::string which = "word " + std::to_string(i + 1) + " \"" + w.text + "\"";
        // The text must be shorter than the field so that a zero remains after it; a zero inside
        // would end it early.
        if (w.text.size() >= sizeof tpp.tokens[i].text || w.text.find('\0') != std::string::npos)
            return Refuse(why, which + ": the text does not fit a token (29 bytes)");
        if (w.phones.size() >= sizeof tpp.tokens[i].phones)
            return Refuse(why, which + ": the phone string does not fit a token (64 bytes)");
        // Counts phones without syllable markers, because only phones are measured: a string of
        // six bytes with one marker needs five measurements.
        int phones = 0;
        for (unsigned char b : w.phones) {
            if (b >= 1 && b <= kPhoneUnnamed) ++phones;
            else if (!IsWordPhoneMarker(b))
                return Refuse(why, which + ": byte " + std::to_string(b) + " of the phone string is no phone");
        }
        if (phones == 0) return Refuse(why, which + " has no phone");
        if (w.boundary < 0 || w.boundary >= kTokenBoundaryCodes)
            return Refuse(why, which + ": boundary code " + std::to_string(w.boundary) + " is not 0-18");
        // A word without measurements passes here, so a sentence can be analysed before it has
        // been measured.
        if (!w.measured.empty() && w.measured.size() != static_cast<size_t>(phones))
            return Refuse(why, which + " has " + std::to_string(phones) + " phones but " +
                                   std::to_string(w.measured.size()) + " measured");
        TppToken& t = tpp.tokens[i];
        // Clears what an earlier sentence left in the token and supplies the zeros that end the
        // two strings copied next.
        std::memset(&t, 0, sizeof t);
        std::memcpy(t.text, w.text.data(), w.text.size());
        std::memcpy(t.phones, w.phones.data(), w.phones.size());
        t.start = t.end = 0;
        t.pause = w.pause;
        t.boundary = w.boundary;
        t.tag = w.tag;
        t.wordListRow = w.wordListByte;
        // Resets the per-word values, which would otherwise carry over from the sentence analysed
        // before on this channel.
        channel->wordPause[i] = channel->wordBreak[i] = channel->wordEmotion[i] = -1;
    }
    tpp.tokenCount = static_cast<int32_t>(count);
    tpp.tokenOverflow = 0;
    channel->cutByTokenLimit = 0;
    channel->cutAtComma = 0;
    SentenceRecord& s = *channel->sentence;
    s.wordCount = static_cast<int16_t>(count);
    if (!Make_Word_PhoneList(channel)) return Refuse(why, "the engine finds a word without phones");
    if (!Predict_Phrase_Break(speaker, channel)) return Refuse(why, "the engine cannot cut it into phrases");
    Make_Phone_Context(channel);
    return true;
}

// With step 4 the threshold d is 16. Sums of 400, 460 and 430 are a peak, since 460 - 430 = 30;
// the last third also lies 30 above the first, so peak and dip must be tested before rising and
// falling. The comparisons are strict: sums exactly 16 apart do not count as different.
int16_t PitchShapeOf(const int16_t contour[12], int step) {
    int32_t thirds[3] = {0, 0, 0};
    for (int v = 0; v < kContourValues; ++v) thirds[v / 4] += contour[v];
    // Sums of four values: a step of one level is four.
    const int32_t d = 4 * step;
    const int32_t a = thirds[0], m = thirds[1], e = thirds[2];
    if (m - std::max(a, e) > d) return kPitchShapePeak;
    if (std::min(a, e) - m > d) return kPitchShapeDip;
    if (e - a > d) return kPitchShapeRising;
    if (a - e > d) return kPitchShapeFalling;
    return kPitchShapeLevel;
}

ProsodyTrainingOptions DefaultProsodyTrainingOptions() {
    using K = CartFeature;
    ProsodyTrainingOptions o;
    o.duration.minLeafSize = 20;
    o.duration.maxDepth = 12;
    // group, groups before and after, stress, left and right level, shape, position,
    // place, syllables of the word, role
    FeatureKinds(o.duration, {K::kCategorical, K::kCategorical, K::kCategorical, K::kOrdinal, K::kOrdinal,
                              K::kOrdinal, K::kCategorical, K::kOrdinal, K::kOrdinal, K::kOrdinal, K::kCategorical});
    // duration class of the first phone, nucleus group, stress, stress before and
    // after, positions of the syllable and its neighbours, place, shape, syllables
    // of the word, pitch type
    o.pitchType.minLeafSize = 20;
    o.pitchType.maxDepth = 10;
    FeatureKinds(o.pitchType, {K::kCategorical, K::kCategorical, K::kOrdinal, K::kCategorical, K::kCategorical,
                               K::kOrdinal, K::kOrdinal, K::kOrdinal, K::kOrdinal, K::kCategorical, K::kOrdinal,
                               K::kCategorical});
    // Copied after the type options are complete, so both pitch trees start from the same leaf
    // size, depth and feature kinds. LearnProsodyTrees changes feature 11 for the type tree alone.
    o.pitchContour = o.pitchType;
    // words and syllables before, after and in the phrase, to the next break,
    // capitals, word-list row, tags, the unused last feature
    o.breaks.minLeafSize = 20;
    o.breaks.maxDepth = 10;
    FeatureKinds(o.breaks, {K::kOrdinal, K::kOrdinal, K::kOrdinal, K::kOrdinal, K::kOrdinal, K::kOrdinal, K::kOrdinal,
                            K::kOrdinal, K::kOrdinal, K::kOrdinal, K::kCategorical, K::kCategorical, K::kCategorical,
                            K::kOrdinal});
    return o;
}

// The widths set here must match the rows, since Add receives bare pointers. A contour table takes
// 12 targets although the pitch row carries 13.
ProsodyTables::ProsodyTables() : breaks(kBreakFeatureCount, 1) {
    for (int c = 0; c < kDurationTreeCount; ++c) duration.emplace_back(kDurationFeatureCount, 1);
    for (int k = 0; k < kPitchKindCount; ++k) {
        pitchType.emplace_back(kPitchFeatureCount, 1);
        pitchContour.emplace_back(kPitchFeatureCount, kContourValues);
    }
}

// Adds to tables and stats without clearing them, so several calls can gather one corpus. Each
// sentence counts either as used or as one refusal message.
void BuildProsodyTables(const std::vector<MeasuredSentence>& sentences, const ProsodyTrainingOptions& options,
                        ProsodyTables& tables, ProsodyTrainingStats& stats) {
    AnalysisChannel channel;
    // The reference stays good for the whole run: the record lies inside the channel and is filled
    // anew for each sentence.
    SentenceRecord& s = *channel.get()->sentence;
    for (size_t n = 0; n < sentences.size(); ++n) {
        const MeasuredSentence& m = sentences[n];
        ++stats.sentences;
        std::string why;
        // With no speaker there is no break tree to add predicted breaks, so the boundaries
        // BreakRows reads come from the text.
        bool usable = AnalyseMeasuredSentence(m, nullptr, channel.get(), &why);
        // Both loops stop once usable turns false, so the message names the first problem found.
        // The length limit matters because DurationRows casts the length to int16.
        for (size_t i = 0; usable && i < m.words.size(); ++i) {
            const MeasuredWord& w = m.words[i];
            if (w.measured.empty()) {
                why = "word " + std::to_string(i + 1) + " \"" + w.text + "\" has no measurements";
                usable = false;
            }
            for (size_t p = 0; usable && p < w.measured.size(); ++p) {
                if (w.measured[p].samples < 1 || w.measured[p].samples > kLongestSample) {
                    why = "phone " + std::to_string(p + 1) + " of word " + std::to_string(i + 1) + " \"" + w.text +
                          "\" is " + std::to_string(w.measured[p].samples) + " samples long (1 to 32767 can be used)";
                    usable = false;
                }
            }
        }
        if (!usable) {
            stats.refused.push_back(SentenceLabel(m, n) + ": " + why);
            continue;
        }
        SentenceRows rows;
        DurationRows(s, m, rows);
        PitchRows(s, m, options.pitchShapeStep, rows);
        BreakRows(s, rows);
        for (const SentenceRows::Row& r : rows.duration)
            tables.duration[static_cast<size_t>(r.table)].Add(r.features.data(), r.targets.data());
        // Both pitch tables get the same features in the same order. LearnProsodyTrees depends on
        // this: it uses the row number of the type table to find the matching contour row.
        for (const SentenceRows::Row& r : rows.pitch) {
            tables.pitchContour[static_cast<size_t>(r.table)].Add(r.features.data(), r.targets.data());
            tables.pitchType[static_cast<size_t>(r.table)].Add(r.features.data(), r.targets[kContourValues]);
        }
        for (const SentenceRows::Row& r : rows.breaks) {
            tables.breaks.Add(r.features.data(), r.targets.data());
            stats.breaks += r.targets[0] == kBreakValue;
        }
        ++stats.used;
        // Counts rows, so phones without a duration class are not included.
        stats.phones += rows.duration.size();
        stats.syllables += rows.pitch.size();
        stats.syllablesWithoutPitch += rows.withoutPitch;
        stats.boundaries += rows.breaks.size();
    }
}

namespace {

// Rounded mean of every row of the tables, column by column.
std::vector<int16_t> MeanRow(const std::vector<CartTable>& tables, int width) {
    // Sums over rows, not over table means: one row of 100 in one table and three rows of 200 in
    // another give 700 / 4 = 175, not 150.
    std::vector<int64_t> sums(static_cast<size_t>(width), 0);
    int64_t rows = 0;
    for (const CartTable& t : tables) {
        for (size_t r = 0; r < t.rows(); ++r)
            for (int k = 0; k < width; ++k) sums[static_cast<size_t>(k)] += t.targets(r)[k];
        rows += static_cast<int64_t>(t.rows());
    }
    std::vector<int16_t> mean(static_cast<size_t>(width), 0);
    // Without any rows the result is all zeros, and the division below is not reached.
    if (rows == 0) return mean;
    for (int k = 0; k < width; ++k)
        mean[static_cast<size_t>(k)] =
            static_cast<int16_t>(std::llround(static_cast<double>(sums[static_cast<size_t>(k)]) / static_cast<double>(rows)));
    return mean;
}

// why comes by reference, so the message the learner writes while the call's arguments are
// evaluated is already there when it is read here.
bool Learned(bool ok, const std::string& tree, const std::string& why, std::string* error) {
    if (!ok && error) *error = tree + ": " + why;
    return ok;
}

}  // namespace

// Replaces whatever trees held. The first tree that fails ends the work, so after false trees is
// only partly filled.
bool LearnProsodyTrees(const ProsodyTables& tables, const ProsodyTrainingOptions& options, ProsodyTrees& trees,
                       std::string* error) {
    trees = ProsodyTrees();
    trees.duration.resize(kDurationTreeCount);
    trees.pitchType.resize(kPitchKindCount);
    trees.pitchContour.resize(kPitchKindCount);
    std::string why;

    CartOptions duration = options.duration;
    // One fallback for the six classes: a class without rows gets the mean length over the phones
    // of the other classes.
    duration.emptyLeaf = MeanRow(tables.duration, 1);
    for (int c = 0; c < kDurationTreeCount; ++c)
        if (!Learned(LearnRegressionTree(tables.duration[static_cast<size_t>(c)], duration, trees.duration[static_cast<size_t>(c)], &why),
                     kDurationTreeName[c], why, error))
            return false;

    CartOptions type = options.pitchType;
    // An empty list is written out in full so that there is an entry 11 to mark as unused. A list
    // of another wrong length is passed on unchanged.
    if (type.features.empty()) type.features.assign(kPitchFeatureCount, CartFeature::kOrdinal);
    if (type.features.size() == static_cast<size_t>(kPitchFeatureCount)) type.features[11] = CartFeature::kUnused;
    type.emptyLeaf = {kPitchShapeLevel};
    CartOptions contour = options.pitchContour;
    // Kinds without rows fall back to the mean contour over the other kinds' syllables.
    contour.emptyLeaf = MeanRow(tables.pitchContour, kContourValues);
    for (int k = 0; k < kPitchKindCount; ++k) {
        const size_t kind = static_cast<size_t>(k);
        const std::string stem = kPitchTreeStem[k];
        if (!Learned(LearnClassificationTree(tables.pitchType[kind], type, trees.pitchType[kind], &why), stem + "t",
                     why, error))
            return false;
        // The contour tree sees the type as the engine stores it, in a signed byte.
        CartTable rows = tables.pitchContour[kind];
        // Must follow the type tree's learning: leafOfRow tells which leaf each training row
        // reached, and that leaf's first value replaces the 0 that PitchRows put in feature 11.
        // The work is done on a copy, as tables is const.
        const CartFit& typeFit = trees.pitchType[kind];
        for (size_t r = 0; r < rows.rows(); ++r)
            rows.mutableFeatures(r)[11] =
                static_cast<int8_t>(typeFit.tree.leaves[static_cast<size_t>(typeFit.leafOfRow[r])][0]);
        if (!Learned(LearnRegressionTree(rows, contour, trees.pitchContour[kind], &why), stem + "f", why, error))
            return false;
        // Moved only after the contour tree has been learned from the rows; one entry is added per
        // kind, so the index is the boundary kind.
        trees.contourRows.push_back(std::move(rows));
    }

    CartOptions breaks = options.breaks;
    breaks.emptyLeaf = {kNoBreakValue};
    return Learned(LearnClassificationTree(tables.breaks, breaks, trees.breaks, &why), "xlubi", why, error);
}

// Boundary kind 0 gives "pitch/nbt.tree3" for the type and "pitch/nbf.tree3" for the contour. The
// first loop takes its bound from pitchType alone, so pitchContour must be at least as long, as
// LearnProsodyTrees makes it.
qxdata::VoiceFiles ProsodyTreeFiles(const ProsodyTrees& trees, const std::string& speakerBase) {
    qxdata::VoiceFiles files;
    const std::string folder = speakerBase + "ttsdata/tree3/";
    for (size_t k = 0; k < trees.pitchType.size() && k < static_cast<size_t>(kPitchKindCount); ++k) {
        files[folder + "pitch/" + kPitchTreeStem[k] + "t.tree3"] = qxdata::SerializeTree(trees.pitchType[k].tree);
        files[folder + "pitch/" + kPitchTreeStem[k] + "f.tree3"] = qxdata::SerializeTree(trees.pitchContour[k].tree);
    }
    for (size_t c = 0; c < trees.duration.size() && c < static_cast<size_t>(kDurationTreeCount); ++c)
        files[folder + "duration/" + kDurationTreeName[c] + ".tree3"] = qxdata::SerializeTree(trees.duration[c].tree);
    // This name does not include speakerBase, so the trees of two voices produce the same key for
    // it.
    files[kCommonTreeFile] = qxdata::SerializeTree(trees.breaks.tree);
    return files;
}

}  // namespace qxvoice
