#include "backend/sentence_context.h"

#include "engine/records.h"
#include "runtime/text.h"
#include "tpp/tpp_record.h"

// PLACEHOLDER (replaced by the sentence-word builder): words take their token's
// text, tag and boundary code; phones are not copied yet.
int Make_Word_PhoneList(TIB_variable* channel) {
    SentenceRecord& s = *channel->sentence;
    for (int i = 0; i < s.wordCount; ++i) {
        const TppToken& token = channel->tpp->tokens[i];
        SentenceWord& w = s.words[i];
        w.boundaryCode = static_cast<int16_t>(token.boundary);
        w.text = token.text;
        w.phoneString = token.phones;
        w.posTag = token.tag;
        w.wordListRow = token.wordListByte;
        w.capital = (CharClassOf(static_cast<unsigned char>(token.text[0])) & kClassUpper) ? 1 : 0;
        w.phoneCount = 0;
    }
    return 1;
}

// PLACEHOLDER (replaced by the phone-context builder): words carry no phones yet.
int Make_Phone_Context(TIB_variable* /*channel*/) { return 1; }
