/*
 * Turns a sentence's words, syllables and phones into small integer feature vectors and runs them
 * through the speaker's decision trees to fill in durations, pitch types and pitch contours. Both
 * predictors walk the channel's sentence front to back, because later results reuse earlier ones:
 * a carried duration, or the previous syllable's pitch type. The feature builders check their
 * indexes first, so a predictor can skip a refused position with nothing half written. Contour
 * smoothing runs last, phrase by phrase, once the syllables hold their raw contours. Without a
 * speaker record the same walks store zeros.
 */
#include "backend/duration_pitch.h"

#include <cstring>

#include "backend/decision_tree.h"
#include "backend/phone_properties.h"
#include "backend/phrase_breaks.h"
#include "backend/prosody_files.h"
#include "backend/sentence_words.h"
#include "engine/records.h"

namespace {

// Predict_Pitch copies sizeof contour bytes and the smoothing indexes by kPitchContourLength, so
// the two sizes must agree.
static_assert(sizeof(SyllableRecord::contour) / sizeof(int16_t) == kPitchContourLength,
              "a syllable holds one contour row");

// One tree per duration class 0-5; this bounds the index into durationTrees, and class -1 falls
// outside it.
constexpr int kDurationTreeCount = 6;
constexpr uint8_t kRoleNucleus = 2;

// Pitch features 3, 4, 6 and 7 where the word has no neighbouring syllable.
constexpr int16_t kNoSyllableStress = 3;
constexpr int16_t kNoPreviousPosition = 0;
constexpr int16_t kNoNextPosition = 4;

// Syllable place (duration feature 8, pitch feature 8).
constexpr int16_t kPlaceAfterBreak = 1;
constexpr int16_t kPlaceInner = 2;
constexpr int16_t kPlaceBeforeBreak = 3;

// The position levels above this share one feature value.
constexpr int kLevelFeatureMax = 3;

// Smoothing: the rewritten values around a joint and the half-width of the window.
constexpr int kSmoothFirst = kPitchContourLength - 3;
// For contour length L the centres run from L - 3 to L + 2 and the windows read L - 6 to L + 5, so
// L must be at least 6 to stay inside the 2L joined values.
constexpr int kSmoothLast = kPitchContourLength + 2;
constexpr int kSmoothHalfWindow = 3;
constexpr int kSmoothWindow = 2 * kSmoothHalfWindow + 1;

// The word's syllables, when it has them.
bool HasSyllable(const SentenceRecord& s, int word, int syllable) {
    if (word < 0 || word >= SentenceWordCount(s)) return false;
    const SentenceWord& w = s.words[word];
    return w.firstSyllable && syllable >= 0 && syllable < w.syllableCount;
}

// The word starts after a phrase-type break: the sentence's start or a comma break.
bool OpensAfterBreak(const SentenceRecord& s, int word) {
    return word == 0 || s.words[word - 1].boundary == kBoundaryComma;
}

// Unlike OpensAfterBreak, this also accepts the statement and question types.
bool ClosesAtBreak(char type) {
    return type == kBoundaryStatement || type == kBoundaryComma || type == kBoundaryQuestion;
}

int16_t SyllablePlace(const SentenceRecord& s, int word, int syllable) {
    const SentenceWord& w = s.words[word];
    // The opening test comes first, so a one-syllable word standing between two breaks counts as
    // after a break, not before one.
    if (syllable == 0 && OpensAfterBreak(s, word)) return kPlaceAfterBreak;
    if (syllable + 1 == w.syllableCount && ClosesAtBreak(w.boundary)) return kPlaceBeforeBreak;
    return kPlaceInner;
}

// Phones of the word that its syllables cover.
int SyllablePhones(const SentenceWord& w) {
    int phones = 0;
    for (int j = 0; j < w.syllableCount; ++j) phones += w.firstSyllable[j].phoneCount;
    // The cap keeps phone indexes within the word's per-phone arrays even when the syllable counts
    // add up to more.
    return phones > kWordMaxPhones ? kWordMaxPhones : phones;
}

int LevelFeature(int level) { return level > kLevelFeatureMax ? kLevelFeatureMax : level; }

// The syllable evaluated just before this one: the word's previous syllable, or the
// last syllable of the nearest earlier word that has one.
const SyllableRecord* PreviousInSentence(const SentenceRecord& s, int word, int syllable) {
    // Must follow the order in which Predict_Pitch visits syllables, since the caller reads a
    // pitchType that has to be stored already.
    if (syllable > 0) return &s.words[word].firstSyllable[syllable - 1];
    for (int i = word - 1; i >= 0; --i) {
        const SentenceWord& w = s.words[i];
        if (w.firstSyllable && w.syllableCount > 0) return &w.firstSyllable[w.syllableCount - 1];
    }
    return nullptr;
}

}  // namespace

int PitchBoundaryKind(const SentenceWord& w, int syllable) {
    // Only the last syllable carries the word's boundary; a boundary type not listed below also
    // falls back to kind N.
    if (syllable + 1 != w.syllableCount) return kBoundaryKindN;
    switch (w.boundary) {
    case kBoundaryQuestion: return kBoundaryKindQ;
    case kBoundaryStatement: return kBoundaryKindS;
    case kBoundaryComma: return kBoundaryKindB;
    default: return kBoundaryKindN;
    }
}

int Make_Duration_Features(int16_t* out, const SentenceRecord* sentence, int word, int syllable,
                           int phoneInSyllable, int phoneInWord) {
    const SentenceRecord& s = *sentence;
    if (!HasSyllable(s, word, syllable)) return 0;
    const SentenceWord& w = s.words[word];
    const SyllableRecord& syl = w.firstSyllable[syllable];
    const int wordPhones = SyllablePhones(w);
    // The two phone indexes are checked separately, not against each other; the caller must
    // advance them together.
    if (phoneInSyllable < 0 || phoneInSyllable >= syl.phoneCount) return 0;
    if (phoneInWord < 0 || phoneInWord >= wordPhones) return 0;

    const uint8_t phone = syl.phones[phoneInSyllable];
    const PhonePropertyRow own = PhoneProperties(phone);
    // The syllables lie back to back in the word's phones, so the neighbours inside
    // the word are the phones beside it there, across syllable joints.
    int16_t before;
    // The first phone of word 0, or of a word after a comma, gets 50; the first phone of another
    // word gets 51, even though a real phone precedes it in the sentence.
    if (phoneInWord == 0) before = OpensAfterBreak(s, word) ? kNeighbourAtBreak : kNeighbourInPhrase;
    else before = PhoneProperties(w.phones[phoneInWord - 1]).group;
    int16_t after;
    if (phoneInWord + 1 == wordPhones) after = ClosesAtBreak(w.boundary) ? kNeighbourAtBreak : kNeighbourInPhrase;
    else after = PhoneProperties(w.phones[phoneInWord + 1]).group;
    // One context byte packs both position levels, which are unpacked and capped at 3 below, so a
    // level of 5 reads as 3.
    const uint8_t position = w.contexts[phoneInWord][5];

    out[0] = own.group;
    out[1] = before;
    out[2] = after;
    out[3] = own.stressed;
    out[4] = static_cast<int16_t>(LevelFeature(PositionLeftLevel(position)));
    out[5] = static_cast<int16_t>(LevelFeature(PositionRightLevel(position)));
    out[6] = syl.shape;
    out[7] = syl.position;
    out[8] = SyllablePlace(s, word, syllable);
    out[9] = w.syllableCount;
    out[10] = w.roles[phoneInWord];
    return 1;
}

int Make_Pitch_Features(int16_t* out, const SentenceRecord* sentence, int word, int syllable) {
    const SentenceRecord& s = *sentence;
    if (!HasSyllable(s, word, syllable)) return 0;
    const SentenceWord& w = s.words[word];
    const SyllableRecord& syl = w.firstSyllable[syllable];
    const bool first = syllable == 0;
    const bool last = syllable + 1 == w.syllableCount;

    int16_t firstClass = kDurationNone;
    int16_t nucleusGroup = PhoneProperties(0).group;
    if (syl.phoneCount > 0) {
        firstClass = PhoneProperties(syl.phones[0]).durationClass;
        // When no phone has the nucleus role, the syllable's last phone stands in; otherwise the
        // first one with that role wins.
        int nucleus = syl.phoneCount - 1;
        for (int k = 0; k < syl.phoneCount; ++k) {
            if (syl.roles[k] == kRoleNucleus) {
                nucleus = k;
                break;
            }
        }
        nucleusGroup = PhoneProperties(syl.phones[nucleus]).group;
    }
    // This neighbour may lie in an earlier word, whereas the stress and position neighbours below
    // stop at the word's edges.
    const SyllableRecord* previous = PreviousInSentence(s, word, syllable);

    out[0] = firstClass;
    out[1] = nucleusGroup;
    out[2] = syl.stress;
    out[3] = first ? kNoSyllableStress : w.firstSyllable[syllable - 1].stress;
    out[4] = last ? kNoSyllableStress : w.firstSyllable[syllable + 1].stress;
    out[5] = syl.position;
    out[6] = first ? kNoPreviousPosition : w.firstSyllable[syllable - 1].position;
    out[7] = last ? kNoNextPosition : w.firstSyllable[syllable + 1].position;
    out[8] = SyllablePlace(s, word, syllable);
    out[9] = syl.shape;
    out[10] = w.syllableCount;
    out[11] = previous ? previous->pitchType : 0;
    return 1;
}

int Predict_Duration(TIB_fixed* speaker, TIB_variable* channel) {
    SentenceRecord& s = *channel->sentence;
    const int words = SentenceWordCount(s);
    // Declared outside the word loop so that a phone without a class can repeat a value from the
    // previous word.
    int16_t last = 0;  // the value stored for the sentence's previous phone
    for (int i = 0; i < words; ++i) {
        SentenceWord& w = s.words[i];
        if (!w.firstSyllable) continue;
        int p = 0;
        for (int j = 0; j < w.syllableCount; ++j) {
            const SyllableRecord& syl = w.firstSyllable[j];
            // k restarts in each syllable while p runs on through the word: syllables of 2 and 3
            // phones give p 0-1, then 2-4.
            for (int k = 0; k < syl.phoneCount && p < kWordMaxPhones; ++k, ++p) {
                int16_t features[kDurationFeatureCount];
                if (!Make_Duration_Features(features, &s, i, j, k, p)) continue;
                const int cls = PhoneProperties(syl.phones[k]).durationClass;
                if (speaker && cls >= 0 && cls < kDurationTreeCount)
                    last = Eval_Tree(&speaker->durationTrees[cls], features);
                w.durations[p] = last;
            }
        }
    }
    return 1;
}

int Predict_Pitch(TIB_fixed* speaker, TIB_variable* channel) {
    SentenceRecord& s = *channel->sentence;
    const int words = SentenceWordCount(s);
    for (int i = 0; i < words; ++i) {
        SentenceWord& w = s.words[i];
        for (int j = 0; j < w.syllableCount && w.firstSyllable; ++j) {
            SyllableRecord& syl = w.firstSyllable[j];
            int16_t features[kPitchFeatureCount];
            if (!Make_Pitch_Features(features, &s, i, j)) continue;
            const int kind = PitchBoundaryKind(w, j);
            // A leaf row is read whole into a buffer as wide as any row can be, so a
            // contour tree of another width cannot write past the syllable.
            int16_t row[256] = {};
            if (speaker) {
                syl.pitchType = static_cast<int8_t>(Eval_Tree(&speaker->pitchTypeTrees[kind], features));
                // The type tree saw the previous syllable's type here; the contour tree needs this
                // syllable's own, so the overwrite must sit between the two evaluations.
                features[11] = syl.pitchType;
                Eval_Tree_Vector(&speaker->pitchContourTrees[kind], features, row);
            } else {
                syl.pitchType = 0;
            }
            std::memcpy(syl.contour, row, sizeof syl.contour);
        }
    }
    // Smoothing waits until the loop above is done, because a joint needs the raw contours on both
    // its sides.
    const int phrases = SentencePhraseCount(s);
    for (int n = 0; n < phrases; ++n) Smooth_Pitch_Contour(n, channel);
    return 1;
}

int Smooth_Pitch_Contour(int phrase, TIB_variable* channel) {
    SentenceRecord& s = *channel->sentence;
    if (phrase < 0 || phrase >= SentencePhraseCount(s)) return 0;
    const PhraseEntry& p = s.phrases[phrase];
    SyllableRecord* syl = p.firstSyllable;
    if (!syl) return 1;
    // Starts at 1 since a joint needs a left neighbour; a phrase of one syllable stays unchanged.
    // Joints go left to right, so a syllable's start is already smoothed when its end is handled.
    for (int k = 1; k < p.syllableCount; ++k) {
        SyllableRecord& left = syl[k - 1];
        SyllableRecord& right = syl[k];
        // Every mean of a joint is taken over the values before the joint is written.
        int16_t v[2 * kPitchContourLength];
        std::memcpy(v, left.contour, sizeof left.contour);
        std::memcpy(v + kPitchContourLength, right.contour, sizeof right.contour);
        for (int c = kSmoothFirst; c <= kSmoothLast; ++c) {
            int32_t sum = 0;
            // A window sum of 10 gives (20 + 7) / 14 = 1, and 11 gives (22 + 7) / 14 = 2.
            for (int t = c - kSmoothHalfWindow; t <= c + kSmoothHalfWindow; ++t) sum += v[t];
            // Rounded mean of the window; the division truncates toward zero.
            const int16_t mean = static_cast<int16_t>((2 * sum + kSmoothWindow) / (2 * kSmoothWindow));
            // Centres below the contour length belong to the left syllable's last three values;
            // the rest map to indexes 0-2 of the right one.
            if (c < kPitchContourLength) left.contour[c] = mean;
            else right.contour[c - kPitchContourLength] = mean;
        }
    }
    return 1;
}
