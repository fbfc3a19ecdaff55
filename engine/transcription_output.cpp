/*
 * Appends a sentence to an analysis text as words, phones and prosody values, one line each. The
 * word and phone lines share one routine that walks the sentence phrase by phrase, while the
 * prosody line walks its words straight through. The same append calls run whether the text is
 * kept or only counted, so both cases arrive at the same length.
 */
#include "engine/transcription_output.h"

#include <cstring>

#include "analysis/phone_inventory.h"
#include "backend/phrase_breaks.h"
#include "engine/analysis_text.h"
#include "engine/phoneme_output.h"
#include "engine/records.h"

namespace {

// The two word lines share one layout; the field name picks what stands for a word.
constexpr const char* kNormTextLine = "norm_text";
constexpr const char* kPhoneStringLine = "phone_string";

// Every syllable's phone names, each followed by a blank; a syllable whose last
// phone closes a hyphen part or a spelled letter adds "- ", one that closes an
// English hyphen part "^ ".
void AppendWordPhones(AnalysisText* out, const SentenceWord& word) {
    for (int y = 0; word.firstSyllable && y < word.syllableCount; ++y) {
        const SyllableRecord& syllable = word.firstSyllable[y];
        const int count = syllable.phones ? syllable.phoneCount : 0;
        for (int k = 0; k < count; ++k) {
            AppendAnalysisText(out, PhoneName(syllable.phones[k]));
            AppendAnalysisText(out, " ");
        }
        if (count == 0) continue;
        // The subtraction needs the syllable's phones to lie inside the word's own phone array. A
        // syllable of 2 phones starting at word phone 3 gives 4, so innerBreaks[4] decides the
        // sign.
        const long last = (syllable.phones + count - 1) - word.phones;
        if (last < 0 || last >= kWordMaxPhones) continue;
        if (word.innerBreaks[last] == '1') AppendAnalysisText(out, "- ");
        else if (word.innerBreaks[last] == '2') AppendAnalysisText(out, "^ ");
    }
}

void AppendWordLine(AnalysisText* out, const SentenceRecord& s, const char* field) {
    const bool phones = std::strcmp(field, kPhoneStringLine) == 0;
    const int phrases = SentencePhraseCount(s);
    // The count is summed from the phrase ranges, so it matches the words the loop below writes.
    int total = 0;
    for (int p = 0; p < phrases; ++p) {
        const PhraseWordRange r = PhraseWordsOf(s, p);
        total += r.end - r.first;
    }
    AppendAnalysisFormat(out, "[%d] ", total);
    for (int p = 0; p < phrases; ++p) {
        const PhraseWordRange r = PhraseWordsOf(s, p);
        for (int w = r.first; w < r.end; ++w) {
            const SentenceWord& word = s.words[w];
            if (phones) {
                AppendWordPhones(out, word);
            } else {
                AppendAnalysisText(out, word.text ? word.text : "");
                AppendAnalysisText(out, " ");
            }
            // Break signs stand only between words of one phrase; the phrase's last word is
            // followed by a comma or the end sign instead. Phrases "a b" and "c" without a minor
            // boundary or question give "[3] a - b , c .".
            if (w + 1 < r.end) AppendAnalysisText(out, word.boundary == kBoundaryMinor ? "/ " : "- ");
        }
        if (p + 1 < phrases) {
            AppendAnalysisText(out, ", ");
        } else {
            const int words = SentenceWordCount(s);
            const bool question = words > 0 && s.words[words - 1].boundary == kBoundaryQuestion;
            AppendAnalysisText(out, question ? "?" : ".");
        }
    }
    AppendAnalysisText(out, "\n");
}

void AppendProsodyLine(AnalysisText* out, const TIB_variable& c) {
    const SentenceRecord& s = *c.sentence;
    const int words = SentenceWordCount(s);
    AppendAnalysisFormat(out, "[%d] ", words);
    // The channel's prosody arrays run parallel to the sentence's words, so one index serves both.
    for (int w = 0; w < words; ++w) {
        if (w > 0) AppendAnalysisText(out, " - ");
        AppendAnalysisFormat(out, "%d/%d/%d", c.wordPitch[w], c.wordSpeed[w], c.wordVolume[w]);
        AppendAnalysisFormat(out, "/%d", c.wordPause[w]);
        AppendAnalysisFormat(out, "/%d/%d", s.words[w].textStart, s.words[w].textEnd);
    }
    AppendAnalysisText(out, "\n");
}

}  // namespace

int Make_Transcription_String(TIB_variable* channel, AnalysisText* output, int bufferMode) {
    if (!channel || !channel->sentence) return 0;
    AnalysisText counter = MakeAnalysisText(nullptr, 0);
    AnalysisText* out = output && bufferMode > 0 ? output : &counter;
    // The output may already hold earlier text, so the result is measured from this starting
    // length.
    const int64_t before = out->length;

    AppendWordLine(out, *channel->sentence, kNormTextLine);
    AppendWordLine(out, *channel->sentence, kPhoneStringLine);
    AppendProsodyLine(out, *channel);

    const int64_t appended = out->length - before;
    // Counting went to the local counter, so the caller's length is moved on by hand: 10 before
    // and 40 counted gives 50. When output was written directly, the appends have already advanced
    // it.
    if (out != output && output) output->length += appended;
    return static_cast<int>(appended);
}
