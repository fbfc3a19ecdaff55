// Whether a word of a Portuguese sentence is to be read as English: English clitic
// endings, the lexicon's English entries (the word, its stem without a final s or an
// English prefix, its neighbours), and context rules for twenty-one short English
// words, which also give those words a fixed English reading.
#pragma once
#include <cstdint>

#include "analysis/analysis_workspace.h"
#include "analysis/phone_inventory.h"
#include "analysis/word_pron_state.h"

// A neighbouring word that points to English before or after a word of the table.
struct EnglishCue {
    const char* word;    // lower case, unless exact
    bool exact = false;  // compared with the neighbour as written
};

struct EnglishCueList {
    const EnglishCue* cues;
    int count;
};

// How a word of the table is recognised.
enum EnglishWordMatch : uint8_t {
    kMatchAnyCase,      // the word, without regard to case
    kMatchExact,        // the word exactly as written
    kMatchAnyCaseNotCapitals,  // without regard to case, but not written all in capitals
};

// Which evidence the fixed reading needs.
enum EnglishEvidence : uint8_t {
    kEvidenceEither,    // the previous or the next word
    kEvidenceBoth,      // the previous and the next word
    kEvidencePrevious,  // the previous word
};

struct EnglishContextRow {
    const char* word;
    EnglishWordMatch match;
    PhoneCode phones[8];  // the fixed reading, 0-terminated
    EnglishCueList previous;
    EnglishCueList next;
    EnglishEvidence evidence;
    // The previous-word cues count only for the word written exactly as in the row.
    bool cuesOnlyExact;
};

constexpr int kEnglishContextRowCount = 21;
extern const EnglishContextRow EnglishContextRows[kEnglishContextRowCount];

// 1 when words[index] (its token text as written is word; count words in the
// sentence) is to be read as English; it has then set the state's ForeignFlag, and a
// fixed reading is left in the state's phones, which are otherwise untouched. The
// flag may also be set with a result of 0 (a three-letter word ending in 's or 't).
int DetectEnglishWord(const char* word, const WordRecord* words, int index, int count, WordPronState* state);
