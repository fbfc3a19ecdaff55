/*
 * Walks the prepared text sentence by sentence and fills output chunks from it. BeginTextProcess
 * resets the position and finds the first sentence with words; SynthesizeChunk then renders phrase
 * by phrase and fetches the next sentence when the phrases run out. Both go through
 * ProcessSentence, which has PrepareSentence cut the text, apply markup and map positions, and
 * then runs the prediction stages. The channel carries all state between calls: sentenceStart is
 * the read position, textDone ends the loops, and the mark lists keep cursors that only move
 * forward.
 */
#include "engine/sentence_driver.h"

#include <cstring>

#include "engine/diagnostic_logs.h"
#include "engine/pipeline_stages.h"
#include "engine/records.h"
#include "runtime/text.h"
#include "tpp/tpp_record.h"

namespace {

constexpr int kMaxPauseMs = 65535;

struct Limits {
    int lower, upper;
};
constexpr Limits kPitchLimits = {50, 200};
constexpr Limits kSpeedLimits = {50, 400};
constexpr Limits kVolumeLimits = {0, 500};
constexpr Limits kEmotionLimits = {0, 500};

int Clamp(int value, Limits l) { return value < l.lower ? l.lower : value > l.upper ? l.upper : value; }
// Takes 64 bits so that the sum of two 32-bit pauses cannot overflow before it is limited.
int ClampPause(int64_t value) { return value < 0 ? 0 : value > kMaxPauseMs ? kMaxPauseMs : static_cast<int>(value); }
int16_t Saturate(int32_t value) {
    return static_cast<int16_t>(value < -32767 ? -32767 : value > 32766 ? 32766 : value);
}

// Markup values that run from one change point to the next, over the words that
// start inside that stretch.
void ApplyRunningValues(const ProsodyMarkList& list, const SentenceRecord& s, int32_t* values, Limits limits,
                        bool emotion) {
    // A value is written only when the next change point closes its stretch. With points at 0 and
    // 20 and a first value of 150, words starting before 20 get 150; words from the last point on
    // keep what they had.
    int j = 0;
    int assignedEnd = 0;
    for (int k = 0; k < list.count; ++k) {
        while (j < s.wordCount && s.words[j].textStart < list.positions[k]) ++j;
        if (k > 0) {
            int32_t v = list.values[k - 1];
            for (int w = assignedEnd; w < j; ++w) {
                // A negative mark value sets nothing new: the word keeps its present value,
                // limited to the range. For emotion, -1 means none and must survive, since
                // limiting it would turn it into 0.
                if (v >= 0) values[w] = Clamp(v, limits);
                else if (!(emotion && values[w] == -1)) values[w] = Clamp(values[w], limits);
            }
        }
        assignedEnd = j;
    }
}

// Sums the pause points inside [from, to] starting at the list's cursor; -1 when none.
int32_t SumPausesIn(ProsodyMarkList& list, int32_t from, int32_t to) {
    // -1 keeps "no pause point" apart from a real pause of 0. Points of 300 and 200 in the range
    // give 500, and a negative first value gives 0, not -1.
    int32_t sum = -1;
    int lastUsed = -1;
    for (int i = list.cursor; i < list.count; ++i) {
        if (list.positions[i] < from || list.positions[i] > to) continue;
        sum = ClampPause(sum < 0 ? static_cast<int64_t>(list.values[i]) : static_cast<int64_t>(sum) + list.values[i]);
        lastUsed = i;
    }
    // Moving past the last point used keeps one that lies on a boundary shared by two ranges from
    // being counted twice.
    if (lastUsed >= 0) list.cursor = lastUsed + 1;
    return sum;
}

// Without a map the position is returned as it is; otherwise it is first limited to the map's
// entries, so the lookup stays in range.
int32_t MapPosition(const TIB_variable* c, int32_t position, const int32_t* map) {
    if (!map || c->positionMaps.mappedLength <= 0) return position;
    if (position >= c->positionMaps.mappedLength) position = c->positionMaps.mappedLength - 1;
    return position < 0 ? 0 : map[position];
}

// The character index has an entry for every byte of the caller's text and one for
// its length, where bytes written after its end map.
int32_t CharacterIndex(const TIB_variable* c, int32_t sourcePosition) {
    const TextPositionMaps& maps = c->positionMaps;
    // callerLength itself is a valid index because of the extra entry; positions outside the index
    // come back unchanged.
    if (!maps.charIndex || sourcePosition < 0 || sourcePosition > maps.callerLength) return sourcePosition;
    return maps.charIndex[sourcePosition];
}

}  // namespace

// Mark positions are compared with the words' prepared-text positions, so this has to run before
// PrepareSentence maps those to the caller's text and before it advances sentenceStart.
int ApplyProsodyMarks(TIB_variable* c) {
    SentenceRecord& s = *c->sentence;
    ApplyRunningValues(c->prosodyMarks[kMarkPitch], s, c->wordPitch, kPitchLimits, false);
    ApplyRunningValues(c->prosodyMarks[kMarkSpeed], s, c->wordSpeed, kSpeedLimits, false);
    ApplyRunningValues(c->prosodyMarks[kMarkVolume], s, c->wordVolume, kVolumeLimits, false);
    ApplyRunningValues(c->prosodyMarks[kMarkEmotion], s, c->wordEmotion, kEmotionLimits, true);

    ProsodyMarkList& pauses = c->prosodyMarks[kMarkPause];
    for (int k = 0; k < s.wordCount; ++k) {
        // The range runs from the end of the previous word to the start of this one, so a pause
        // belongs to the word after it. The first word also takes unused points from anywhere
        // earlier in the text.
        int32_t from = k == 0 ? 0 : s.words[k - 1].textEnd;
        int32_t sum = SumPausesIn(pauses, from, s.words[k].textStart);
        if (sum >= 0) c->wordPause[k] = sum;
    }
    int32_t sentenceEnd = c->sentenceStart + c->tpp->consumedLength;
    // Pauses behind the last word have no following word to carry them, so at the end of the text
    // they go to finalPause, which stays -1 if there are none.
    if (s.wordCount > 0 && sentenceEnd == c->preparedLength) {
        c->finalPause = -1;
        c->finalPause = SumPausesIn(pauses, s.words[s.wordCount - 1].textEnd, c->preparedLength);
    }

    ProsodyMarkList& breaks = c->prosodyMarks[kMarkBreak];
    for (int k = 0; k < s.wordCount; ++k) {
        int32_t from = s.words[k].textEnd;
        int32_t to = k + 1 < s.wordCount ? s.words[k + 1].textStart : sentenceEnd;
        // Breaks belong to the word before them, and the last one in the gap wins instead of being
        // summed. The loop stops at the first position beyond the gap, which relies on ascending
        // positions.
        int last = -1;
        for (int i = breaks.cursor; i < breaks.count && breaks.positions[i] <= to; ++i)
            if (breaks.positions[i] >= from) last = i;
        if (last >= 0) {
            c->wordBreak[k] = breaks.values[last];
            breaks.cursor = last + 1;
        }
    }
    return 1;
}

int32_t PrepareSentence(TIB_fixed* speaker, TIB_variable* c) {
    SentenceRecord& s = *c->sentence;
    for (;;) {
        // Worked out anew for each sentence: a value given by the request wins over the speaker's,
        // and either is limited to the range.
        c->effectivePitch = Clamp(c->pitchGiven ? c->requestPitch : speaker->pitch, kPitchLimits);
        c->effectiveSpeed = Clamp(c->speedGiven ? c->requestSpeed : speaker->speed, kSpeedLimits);
        c->effectiveVolume = Clamp(c->volumeGiven ? c->requestVolume : speaker->volume, kVolumeLimits);

        TPP* tpp = c->tpp;
        Stages().processTppText(c->preparedText + c->sentenceStart, tpp, 0, c->sentenceStart);
        int32_t consumed = tpp->consumedLength;
        int count = tpp->tokenCount < kSentenceMaxWords ? tpp->tokenCount : kSentenceMaxWords;
        s.wordCount = static_cast<int16_t>(count);
        for (int i = 0; i < count; ++i) {
            const TppToken& t = tpp->tokens[i];
            s.words[i].textStart = t.start + c->sentenceStart;
            // Token ends are exclusive and word ends inclusive. A token 5 to 9 in a sentence
            // starting at 100 becomes 105 to 108; an empty token ends where it starts.
            s.words[i].textEnd = t.end > t.start ? t.end + c->sentenceStart - 1 : s.words[i].textStart;
        }
        c->cutByTokenLimit = tpp->tokenOverflow ? 1 : 0;
        Stages().makeWordPhoneList(c);
        // The defaults must be in place before the marks are applied, because marks overwrite only
        // the words they reach.
        for (int i = 0; i < count; ++i) {
            c->wordPitch[i] = c->effectivePitch;
            c->wordSpeed[i] = c->effectiveSpeed;
            c->wordVolume[i] = c->effectiveVolume;
            c->wordPause[i] = c->wordBreak[i] = c->wordEmotion[i] = -1;
        }
        // Nothing consumed: the text is used up.
        if (consumed <= 0) {
            c->textDone = 1;
            // The return value is not negative here, so callers have to test textDone to notice
            // the end.
            return c->sentenceStart;
        }
        if (count == 0) {
            // Text that gave no words is stepped over, and the loop tries the text behind it.
            c->sentenceStart += consumed;
            continue;
        }
        ApplyProsodyMarks(c);
        for (int i = 0; i < count; ++i) {
            int32_t e = c->wordEmotion[i];
            // One number holds both parts: 203 becomes category 3 and level 2. -1 is kept apart as
            // "no emotion" in both fields.
            s.words[i].emotionCategory = static_cast<int16_t>(e == -1 ? -1 : e % 100);
            s.words[i].emotionLevel = static_cast<int16_t>(e == -1 ? -1 : e / 100);
        }
        bool characters = CommonTIB && CommonTIB->highlightTextType == 1;
        for (int i = 0; i < count; ++i) {
            SentenceWord& w = s.words[i];
            int32_t last = c->preparedLength > 0 ? c->preparedLength - 1 : 0;
            int32_t start = w.textStart < 0 ? 0 : w.textStart > last ? last : w.textStart;
            int32_t end = w.textEnd < 0 ? 0 : w.textEnd > last ? last : w.textEnd;
            w.textStart = MapPosition(c, start, c->positionMaps.firstSource);
            w.textEnd = MapPosition(c, end, c->positionMaps.lastSource);
            if (characters) {
                w.textStart = CharacterIndex(c, w.textStart);
                w.textEnd = CharacterIndex(c, w.textEnd);
            }
        }
        c->sentenceStart += consumed;
        return c->sentenceStart;
    }
}

// Returns -1 when a stage fails. The read position has already moved on by then, so calling again
// continues with the next sentence instead of repeating the failed one.
int ProcessSentence(TIB_fixed* speaker, TIB_variable* c) {
    SentenceRecord& s = *c->sentence;
    c->backEndStatus = 0;
    c->stagedBytes = 0;
    s.currentPhrase = 0;
    s.unitListPos = 0;
    for (;;) {
        int32_t position = PrepareSentence(speaker, c);
        if (position < 0 || c->textDone) return 0;
        // Depth 0 only runs the text preparation over the whole text, and depth 1 stops after one
        // prepared sentence; the prediction stages need 2 or more.
        if (c->processingDepth == 0) continue;
        if (c->processingDepth == 1) return 0;
        break;
    }
    if (!Stages().predictPhraseBreak(speaker, c) || !Stages().makePhoneContext(c)) return -1;

    // The pause before the first word: a pause tag there wins; otherwise none at
    // the start of the text or after a cut at the token limit, the comma pause
    // after a cut at a comma, else the request's or the speaker's sentence pause.
    int32_t& pause = c->wordPause[0];
    if (pause >= 0) {
        pause = ClampPause(pause);
    } else {
        int32_t base = c->requestPause >= 0 ? c->requestPause : speaker->sentencePause;
        if (c->firstSentence || c->prevCutByTokenLimit) pause = 0;
        else if (c->prevCutAtComma) pause = speaker->commaPause;
        else pause = base;
        pause = ClampPause(pause);
    }
    // Saved only after the pause is chosen, since that choice depends on how the previous sentence
    // was cut, not this one.
    c->prevCutByTokenLimit = c->cutByTokenLimit;
    c->prevCutAtComma = c->cutAtComma;
    Run_Sentence_Dump(speaker, c);

    if (!Stages().predictDuration(speaker, c) || !Stages().predictPitch(speaker, c)) return -1;
    return 0;
}

// Returns 0 with the first sentence that has words loaded in the channel, or -1 when the text runs
// out first. Sentences that fail or are empty are skipped.
int BeginTextProcess(TIB_fixed* speaker, TIB_variable* c, char* preparedText) {
    c->sentenceStart = 0;
    c->preparedText = preparedText;
    c->preparedLength = static_cast<int32_t>(std::strlen(preparedText));
    c->textDone = 0;
    for (;;) {
        int result = ProcessSentence(speaker, c);
        if (c->textDone) return -1;
        if (result >= 0 && c->sentence->wordCount > 0) return 0;
    }
}

// Returns the bytes put into out, and 0 when the text was already used up before the call.
int SynthesizeChunk(TIB_fixed* speaker, TIB_variable* c, int16_t* out) {
    SentenceRecord& s = *c->sentence;
    c->chunkOut = out;
    c->chunkBytes = 0;
    while (!c->textDone) {
        Stages().synthesizeFrame(speaker, c);
        // Status 1 ends this chunk without advancing the phrase, so the next call resumes in the
        // same one.
        if (c->backEndStatus == 1) break;
        c->stagedBytes = 0;
        s.unitListPos = 0;
        ++s.currentPhrase;
        if (s.wordCount == 0 || s.currentPhrase >= s.phraseCount || c->processingDepth < 2) {
            for (;;) {
                int result = ProcessSentence(speaker, c);
                if (c->textDone || (result >= 0 && s.wordCount > 0)) break;
            }
        }
    }
    int n = c->chunkBytes / 2;
    // The filter builds its result in emphasisWork, so the sample count must not exceed that
    // array.
    if (n > kEmphasisWorkSamples) n = kEmphasisWorkSamples;
    ApplyEmphasisFilter(out, n, speaker->emphasis, &c->emphasisLast, c->emphasisWork);
    return c->chunkBytes;
}

// Filters x in place, and last carries the filter's memory from one chunk to the next so that no
// step appears at the seam. With f = 50 and last = 0, the input 1000, 0, 0 becomes 1000, 500, 250.
// With f = -50, the input 1000, 1000 becomes 1000, 501, as the division truncates toward zero.
void ApplyEmphasisFilter(int16_t* x, int n, int f, int16_t* last, int16_t* work) {
    if (f == 0 || n <= 0) return;
    if (f > 0) {
        // Recursive: each output feeds the next.
        int32_t previous = *last;
        for (int i = 0; i < n; ++i) {
            previous = Saturate(x[i] + (f * previous + 50) / 100);
            work[i] = static_cast<int16_t>(previous);
        }
        *last = work[n - 1];
    } else {
        // One tap on the input.
        int32_t previous = *last;
        for (int i = 0; i < n; ++i) {
            work[i] = Saturate(x[i] + (f * previous + 50) / 100);
            previous = x[i];
        }
        *last = x[n - 1];
    }
    std::memcpy(x, work, sizeof(int16_t) * static_cast<size_t>(n));
}
