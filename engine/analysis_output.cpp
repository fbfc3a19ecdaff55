#include "engine/analysis_output.h"

#include <climits>

#include "engine/analysis_text.h"
#include "engine/phoneme_output.h"
#include "engine/records.h"
#include "engine/sentence_driver.h"
#include "engine/transcription_output.h"

int RunAnalysisOutput(TIB_fixed* speaker, TIB_variable* channel, char* out, int* length, int bufferMode,
                      int capacity, const AnalysisOutputOptions& o) {
    AnalysisText text = MakeAnalysisText(bufferMode > 0 ? out : nullptr, capacity);
    BeginTextProcess(speaker, channel, channel->preparedText);
    const SentenceRecord& s = *channel->sentence;
    while (!channel->textDone) {
        if (o.kind == kAnalysisTranscription)
            Make_Transcription_String(channel, &text, bufferMode);
        else
            Make_Phoneme_String(channel, &text, bufferMode, o.stressOption, o.syllableOption, o.notation);
        // In speech the back end ends the first sentence when it places the pause
        // before the first word; no back end runs here, so the loop does it, and the
        // sentences after the first get the sentence pause that speech would give them.
        channel->firstSentence = 0;
        // The next sentence with words; sentences whose prosody failed are dropped.
        for (;;) {
            const int result = ProcessSentence(speaker, channel);
            if (channel->textDone || (result >= 0 && s.wordCount > 0)) break;
        }
    }
    DestroyVariableTIB(channel);
    const int64_t needed = text.length + 1;
    *length = needed > INT_MAX ? INT_MAX : static_cast<int>(needed);
    return bufferMode > 0 && !AnalysisTextFits(text) ? kAnalysisBuffer : kAnalysisDone;
}
