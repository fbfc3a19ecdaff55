#include "backend/phrase_breaks.h"

#include "analysis/phone_inventory.h"
#include "backend/decision_tree.h"
#include "backend/phone_properties.h"
#include "backend/prosody_files.h"
#include "backend/sentence_words.h"
#include "backend/unit_index.h"
#include "engine/records.h"
#include "tpp/tpp_record.h"

namespace {

constexpr uint8_t kRoleOnset = 1;
constexpr uint8_t kRoleNucleus = 2;
constexpr uint8_t kRoleCoda = 3;

constexpr uint8_t kPositionFirst = 1;
constexpr uint8_t kPositionInner = 2;
constexpr uint8_t kPositionLast = 3;

// Markup break levels after a word (the channel's wordBreak array).
constexpr int kMarkupBreakNone = 0;
constexpr int kMarkupBreakMinor = 1;
constexpr int kMarkupBreakComma = 2;
constexpr int kMarkupBreakStatement = 3;

// Token boundary codes that decide how a sentence cut at the token limit goes on.
constexpr int kBoundaryCodeComma = 1;
constexpr int kBoundaryCodeStatement = 2;
constexpr int kBoundaryCodeQuestion = 3;

// A closed syllable needs a phone and a marker, so a 65-byte phone string gives at
// most 33 syllables and a sentence of 100 words stays inside the syllable table.
static_assert(kSentenceMaxWords * (kWordMaxPhones / 2 + 1) <= kSentenceMaxSyllables,
              "the syllables of a full sentence fit the syllable table");

bool EndsPhrase(char type) { return type != kBoundaryNone && type != kBoundaryMinor; }

bool IsStrongBreak(char type) {
    return type == kBoundaryStatement || type == kBoundaryComma || type == kBoundaryQuestion;
}

// Bytes of the phone string the syllables are built from: up to the first byte that
// is neither a phone nor a marker (its 0 included), and never more than the word's
// phone table holds.
int SyllableStringLength(const uint8_t* bytes) {
    if (!bytes) return 0;
    int length = 0;
    while (length < kWordMaxPhones) {
        const uint8_t b = bytes[length];
        if (!(b >= 1 && b <= kPhoneUnnamed) && !IsWordPhoneMarker(b)) break;
        ++length;
    }
    return length;
}

// Roles, stress and shape of a syllable whose phones are in place.
void FinishSyllable(SyllableRecord& syl) {
    syl.stress = 0;
    bool vowelSeen = false;
    for (int k = 0; k < syl.phoneCount; ++k) {
        const PhonePropertyRow row = PhoneProperties(syl.phones[k]);
        if (row.vowel == 1) {
            syl.roles[k] = kRoleNucleus;
            syl.stress = row.stressed;  // the last vowel of the syllable wins
            vowelSeen = true;
        } else {
            syl.roles[k] = vowelSeen ? kRoleCoda : kRoleOnset;
        }
    }
    // A syllable without phones has no nucleus at either end.
    const bool firstIsNucleus = syl.phoneCount > 0 && syl.roles[0] == kRoleNucleus;
    const bool lastIsNucleus = syl.phoneCount > 0 && syl.roles[syl.phoneCount - 1] == kRoleNucleus;
    if (firstIsNucleus && lastIsNucleus) syl.shape = 0;
    else if (lastIsNucleus) syl.shape = 1;
    else if (firstIsNucleus) syl.shape = 2;
    else syl.shape = 3;
}

// Phrases end after every word whose type is neither 'I' nor 'H', and after the last.
void SplitPhrases(SentenceRecord& s) {
    const int words = SentenceWordCount(s);
    int phrases = 0;
    int syllablesBefore = 0;
    int start = 0;
    for (int i = 0; i < words; ++i) {
        if (i + 1 < words && !EndsPhrase(s.words[i].boundary)) continue;
        PhraseEntry& p = s.phrases[phrases++];
        p.firstWord = static_cast<int16_t>(start);
        p.wordCount = static_cast<int16_t>(i + 1 - start);
        p.first = &s.words[start];
        p.firstSyllable = &s.syllables[syllablesBefore];
        int count = 0;
        for (int k = start; k <= i; ++k) count += s.words[k].syllableCount;
        p.syllableCount = static_cast<int16_t>(count);
        syllablesBefore += count;
        start = i + 1;
    }
    s.phraseCount = static_cast<int16_t>(phrases);
}

// Token pauses and markup break levels onto the words' types.
void ApplyBreakMarkup(TIB_variable* channel) {
    SentenceRecord& s = *channel->sentence;
    const int words = SentenceWordCount(s);
    for (int i = 0; i < words; ++i) s.words[i].markupBreak = 0;

    // The pause field of token j is the pause before word j + 1; only the tokens of
    // the sentence are read.
    const TPP* tpp = channel->tpp;
    int tokens = tpp && tpp->tokens ? tpp->tokenCount : 0;
    if (tokens > kTppTokenCapacity) tokens = kTppTokenCapacity;
    for (int j = 0; j + 1 < words && j < tokens; ++j) {
        const int32_t pause = tpp->tokens[j].pause;
        if (pause == kTokenPauseDefault) channel->wordPause[j + 1] = kTokenDefaultPauseMs;
        else if (pause >= 0) channel->wordPause[j + 1] = pause;
    }
    // A pause before a word makes the previous word end a phrase.
    for (int j = 1; j < words; ++j)
        if (channel->wordPause[j] >= 0) channel->wordBreak[j - 1] = kMarkupBreakComma;

    for (int j = 0; j + 1 < words; ++j) {
        SentenceWord& w = s.words[j];
        switch (channel->wordBreak[j]) {
        case kMarkupBreakNone: w.boundary = kBoundaryNone; w.markupBreak = 1; break;
        case kMarkupBreakMinor: w.boundary = kBoundaryMinor; w.markupBreak = 1; break;
        case kMarkupBreakComma: w.boundary = kBoundaryComma; break;
        case kMarkupBreakStatement: w.boundary = kBoundaryStatement; break;
        default: break;  // no markup, or a level the markup does not define
        }
    }
    if (words > 0) {
        const int32_t level = channel->wordBreak[words - 1];
        if (level >= kMarkupBreakNone && level <= kMarkupBreakComma) s.words[words - 1].boundary = kBoundaryComma;
    }
}

// A sentence cut because the token list was full goes on in the next piece of text:
// the cut ends it with a comma break unless the cut fell on a sentence end.
void ApplyContinuation(TIB_variable* channel) {
    if (!channel->cutByTokenLimit) {
        channel->cutAtComma = 0;
        return;
    }
    SentenceRecord& s = *channel->sentence;
    const int words = SentenceWordCount(s);
    SentenceWord* last = words > 0 ? &s.words[words - 1] : nullptr;
    const int code = last ? last->boundaryCode : -1;
    if (code == kBoundaryCodeComma) {
        channel->cutAtComma = 1;
        channel->cutByTokenLimit = 0;
        last->boundary = kBoundaryComma;
    } else if (code == kBoundaryCodeStatement || code == kBoundaryCodeQuestion) {
        channel->cutAtComma = 0;
        channel->cutByTokenLimit = 0;
    } else if (last) {
        last->boundary = kBoundaryComma;
    }
}

// Cuts the words into phrases whose doubled phone count stays at or below
// kPhraseSizeLimit by turning the word before the overflow into a comma break.
// False when a word alone is too long for a phrase; a word holds at most 65 phones,
// so only a record filled by other means can get there.
bool CutLongPhrases(SentenceRecord& s) {
    const int words = SentenceWordCount(s);
    int phraseStart = 0;
    int size = 0;
    for (int i = 0; i < words; ++i) {
        SentenceWord& w = s.words[i];
        size += 2 * w.phoneCount;
        if (size > kPhraseSizeLimit) {
            if (i == phraseStart) return false;
            s.words[i - 1].boundary = kBoundaryComma;
            phraseStart = i;
            size = 2 * w.phoneCount;
            if (size > kPhraseSizeLimit) return false;
        }
        if (IsStrongBreak(w.boundary)) {
            phraseStart = i + 1;
            size = 0;
        }
    }
    return true;
}

const DecisionTree* BreakTreeOf(const TIB_fixed* speaker) {
    if (!speaker || !speaker->common) return nullptr;
    return &speaker->common->breakTree;
}

}  // namespace

char BoundaryTypeOf(int boundaryCode) {
    if (boundaryCode < 0 || boundaryCode >= kTokenBoundaryCodes) return kBoundaryNone;
    return BoundaryTypeTable[boundaryCode];
}

int Make_Syllables(SentenceRecord* sentence) {
    SentenceRecord& s = *sentence;
    s.syllableTotal = 0;
    const int words = SentenceWordCount(s);
    for (int i = 0; i < words; ++i) {
        SentenceWord& w = s.words[i];
        SyllableRecord* syllables = &s.syllables[s.syllableTotal];
        w.firstSyllable = syllables;
        syllables[0].phones = w.phones;
        syllables[0].roles = w.roles;

        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(w.phoneString);
        const int length = SyllableStringLength(bytes);
        int count = 0;       // syllables closed so far
        int phones = 0;      // phones of the word counted so far
        int open = 0;        // phones of the current syllable
        for (int b = 0; b < length; ++b) {
            if (!IsWordPhoneMarker(bytes[b])) {
                ++phones;
                ++open;
                continue;
            }
            // A marker before any phone of the syllable, or at the string's end,
            // opens no syllable.
            if (open == 0 || b == length - 1) continue;
            syllables[count].phoneCount = static_cast<uint8_t>(open);
            ++count;
            syllables[count].phones = w.phones + phones;
            syllables[count].roles = w.roles + phones;
            open = 0;
        }
        syllables[count].phoneCount = static_cast<uint8_t>(open);  // closed even when empty
        ++count;
        w.syllableCount = static_cast<uint8_t>(count);
        s.syllableTotal = static_cast<int16_t>(s.syllableTotal + count);

        for (int j = 0; j < count; ++j) {
            FinishSyllable(syllables[j]);
            syllables[j].position = j == 0 ? kPositionFirst : j + 1 == count ? kPositionLast : kPositionInner;
        }
    }
    return 1;
}

int Make_Break_Features(int16_t* out, const PhraseEntry* phrase, int x, int segmentWords,
                        int segmentSyllables) {
    const int b = phrase->wordCount;
    if (x < 1 || x >= b || b > kSentenceMaxWords) return 0;
    const SentenceWord* w = phrase->first;
    int before = 0;
    int after = 0;
    for (int k = 0; k < x; ++k) before += w[k].syllableCount;
    for (int k = x; k < b; ++k) after += w[k].syllableCount;
    out[0] = static_cast<int16_t>(x);
    out[1] = static_cast<int16_t>(b - x);
    out[2] = static_cast<int16_t>(b);
    out[3] = static_cast<int16_t>(before);
    out[4] = static_cast<int16_t>(after);
    out[5] = static_cast<int16_t>(before + after);
    out[6] = static_cast<int16_t>(segmentWords);
    out[7] = static_cast<int16_t>(segmentSyllables);
    out[8] = w[x - 1].capital;
    out[9] = w[x].capital;
    out[10] = w[x].wordListRow;
    out[11] = w[x - 1].posTag;
    out[12] = w[x].posTag;
    out[13] = w[x - 1].breakFeature;
    return 1;
}

int VisitBreakBoundaries(const PhraseEntry* phrase, BreakDecision decide, void* context) {
    const PhraseEntry& p = *phrase;
    // Features 6 and 7 count the words from the boundary up to the nearest break
    // put in to its right.
    int segmentWords = 0;
    int segmentSyllables = 0;
    for (int x = p.wordCount - 1; x >= 1; --x) {
        ++segmentWords;
        segmentSyllables += p.first[x].syllableCount;
        int16_t features[kBreakFeatureCount];
        if (!Make_Break_Features(features, &p, x, segmentWords, segmentSyllables)) break;
        if (decide(context, x, features)) {
            segmentWords = 0;
            segmentSyllables = 0;
        }
    }
    return 1;
}

int Predict_Break(TIB_fixed* speaker, TIB_variable* channel) {
    const DecisionTree* tree = BreakTreeOf(speaker);
    if (!tree) return 1;
    SentenceRecord& s = *channel->sentence;
    const int phrases = SentencePhraseCount(s);
    struct TreeDecision {
        const DecisionTree* tree;
        SentenceWord* words;
        static bool Decide(void* context, int x, const int16_t* features) {
            auto* d = static_cast<TreeDecision*>(context);
            if (Eval_Tree(d->tree, features) <= kBreakTreeInsertAbove) return false;
            d->words[x - 1].boundary = kBoundaryMinor;
            return true;
        }
    };
    for (int n = 0; n < phrases; ++n) {
        TreeDecision decision{tree, s.phrases[n].first};
        VisitBreakBoundaries(&s.phrases[n], &TreeDecision::Decide, &decision);
    }
    return 1;
}

int Predict_Phrase_Break(TIB_fixed* speaker, TIB_variable* channel) {
    SentenceRecord& s = *channel->sentence;
    const int words = SentenceWordCount(s);
    Make_Syllables(&s);
    for (int i = 0; i < words; ++i) {
        SentenceWord& w = s.words[i];
        w.unitClass = channel->wordEmotion[i] != -1 ? kDbClassExpressive : 0;
        w.boundary = BoundaryTypeOf(w.boundaryCode);
    }
    if (words > 0 && s.words[words - 1].boundary != kBoundaryQuestion) s.words[words - 1].boundary = kBoundaryStatement;

    SplitPhrases(s);
    Predict_Break(speaker, channel);
    ApplyBreakMarkup(channel);
    ApplyContinuation(channel);
    if (!CutLongPhrases(s)) return 0;
    SplitPhrases(s);
    return 1;
}
