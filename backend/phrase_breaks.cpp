#include "backend/phrase_breaks.h"

#include "engine/records.h"

// PLACEHOLDER (replaced by the phrase-break prediction): the whole sentence is one
// phrase ending in a statement end, and no syllables are built.
int Predict_Phrase_Break(TIB_fixed* /*speaker*/, TIB_variable* channel) {
    SentenceRecord& s = *channel->sentence;
    s.phraseCount = s.wordCount > 0 ? 1 : 0;
    s.phrases[0].firstWord = 0;
    s.phrases[0].wordCount = s.wordCount;
    s.phrases[0].syllableCount = 0;
    s.phrases[0].first = &s.words[0];
    s.phrases[0].firstSyllable = &s.syllables[0];
    for (int i = 0; i < s.wordCount; ++i) s.words[i].boundary = i + 1 == s.wordCount ? 'F' : 'I';
    return 1;
}
