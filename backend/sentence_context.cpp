#include "backend/sentence_context.h"

#include <algorithm>
#include <cstring>

#include "analysis/phone_inventory.h"
#include "backend/phone_properties.h"
#include "engine/records.h"
#include "runtime/text.h"
#include "tpp/tpp_record.h"

namespace {

constexpr uint8_t kPauseCode = kMarkerF;  // neighbour of a phone at a phrase edge
constexpr uint8_t kExpressiveUnitClass = 12;
constexpr uint8_t kExpressiveContextByte = 63;

// Left level of a phrase's first phone.
constexpr int kPhraseStartLevel = 4;


// A word's phones as far as its arrays reach, whatever its count says.
int PhonesOf(const SentenceWord& w) { return w.phoneCount < kWordMaxPhones ? w.phoneCount : kWordMaxPhones; }

bool IsVowelCode(uint8_t code) { return PhoneProperties(code).vowel != 0; }

// A code outside 0-18 has no boundary type; the word keeps "no boundary" instead.
int16_t WordBoundaryCode(int32_t code) {
    return static_cast<int16_t>(code >= 0 && code < kTokenBoundaryCodes ? code : 0);
}

// Origin letters 'F', 'P' and 'X' mark phones from the English paths.
uint8_t HasEnglishOrigin(const char* origin) {
    for (int i = 0; i < kPhoneStringSize && origin[i]; ++i) {
        if (origin[i] == 'F' || origin[i] == 'P' || origin[i] == 'X') return 1;
    }
    return 0;
}

// Copies the phone codes of the token's phone string (at most 65 bytes read) and
// marks the word-internal breaks. Returns the number of phones.
int CopyPhones(SentenceWord& w, const char* phoneString) {
    const size_t length = strnlen(phoneString, kWordMaxPhones);
    int n = 0;
    for (size_t i = 0; i < length; ++i) {
        const uint8_t code = static_cast<uint8_t>(phoneString[i]);
        if (code >= 1 && code <= kPhoneUnnamed) {
            w.phones[n] = code;
            w.innerBreaks[n] = '0';
            ++n;
        } else if (code == kMarkerH || code == kMarkerK) {
            if (n > 0) w.innerBreaks[n - 1] = '1';
        } else if (code == kMarkerL) {
            if (n > 0) w.innerBreaks[n - 1] = '2';
        } else if (code != kMarkerI) {
            break;
        }
    }
    return n;
}

// Left level of a word's first phone after a word of the given boundary type.
int LeftLevelAfter(char boundary) {
    switch (boundary) {
        case 'I': return 1;
        case 'K': return 3;
        default: return 2;
    }
}

// Right level added to a word's last phone by its boundary type.
int RightLevelOf(char boundary) {
    switch (boundary) {
        case 'F': return 5;
        case 'J': return 6;
        case 'G': return 4;
        case 'K': return 3;
        case 'I': return 1;
        default: return 2;
    }
}

// The phrase-final boundary type as a context byte. Every context byte must have a
// row in the phone property table; a type byte without one (never written by the
// phrase-break step) is given as 'H', whose levels such a type already takes.
uint8_t BoundaryContextByte(char boundary) {
    const uint8_t code = static_cast<uint8_t>(boundary);
    return code < kPhonePropertyCodes ? code : static_cast<uint8_t>(kMarkerH);
}

// The phones of one phrase as one sequence across its words. The position byte of
// each phone's context (byte 5) is the work area of the level computation: levels
// and own-boundary bits have exactly its layout, so no phrase of any length the
// sentence record can hold needs more room than the words themselves.
class PhrasePhones {
public:
    PhrasePhones(SentenceRecord& s, int firstWord, int endWord) : words_(s.words + firstWord) {
        wordCount_ = endWord - firstWord;
        int n = 0;
        for (int j = 0; j < wordCount_; ++j) {
            start_[j] = n;
            n += PhonesOf(words_[j]);
        }
        start_[wordCount_] = n;
        count_ = n;
    }

    int count() const { return count_; }
    int wordCount() const { return wordCount_; }
    SentenceWord& word(int j) { return words_[j]; }
    int start(int j) const { return start_[j]; }

    uint8_t phone(int k) const {
        int j = WordOf(k);
        return words_[j].phones[k - start_[j]];
    }
    bool vowel(int k) const { return IsVowelCode(phone(k)); }
    uint8_t* context(int k) {
        int j = WordOf(k);
        return words_[j].contexts[k - start_[j]];
    }
    SentenceWord& wordOfPhone(int k) { return words_[WordOf(k)]; }

    int left(int k) { return PositionLeftLevel(context(k)[5]); }
    int right(int k) { return PositionRightLevel(context(k)[5]); }
    void setLeft(int k, int level) {
        uint8_t& b = context(k)[5];
        b = static_cast<uint8_t>((b & ~(7 << kPositionLeftLevelShift)) | (level << kPositionLeftLevelShift));
    }
    void setRight(int k, int level) {
        uint8_t& b = context(k)[5];
        b = static_cast<uint8_t>((b & ~kPositionRightLevelMask) | level);
    }

private:
    // The word holding phrase phone k: the last word whose first phone is at or
    // before k (words without phones share their start with the next word).
    int WordOf(int k) const {
        int lo = 0, hi = wordCount_;  // start_[lo] <= k < start_[hi]
        while (hi - lo > 1) {
            int mid = (lo + hi) / 2;
            if (start_[mid] <= k) lo = mid;
            else hi = mid;
        }
        return lo;
    }

    SentenceWord* words_;
    int wordCount_ = 0;
    int count_ = 0;
    int start_[kSentenceMaxWords + 1] = {};
};

// Step 1 and 2: raw levels from the word boundaries and inner breaks, with the
// phone's own-boundary bits.
void RawLevels(PhrasePhones& ph) {
    const int n = ph.count();
    const char finalBoundary = ph.word(ph.wordCount() - 1).boundary;
    for (int j = 0; j < ph.wordCount(); ++j) {
        SentenceWord& w = ph.word(j);
        const int m = PhonesOf(w);
        for (int p = 0; p < m; ++p) {
            const int k = ph.start(j) + p;
            int left = 0;
            int right = 0;
            if (p == 0) {
                // A word without phones before the phrase's first phone does not
                // move the phrase start.
                left = k == 0 ? kPhraseStartLevel : LeftLevelAfter(ph.word(j - 1).boundary);
            } else if (w.innerBreaks[p - 1] != '0') {
                left = 1;
            }
            if (p < m - 1) {
                if (w.innerBreaks[p] != '0') right = 1;
            } else {
                // The phrase's last phone carries the phrase-final boundary even when
                // words without phones follow its word.
                right = RightLevelOf(k == n - 1 ? finalBoundary : w.boundary);
            }
            uint8_t b = static_cast<uint8_t>((left << kPositionLeftLevelShift) | right);
            if (left) b |= kPositionOwnLeft;
            if (right) b |= kPositionOwnRight;
            w.contexts[p][5] = b;
        }
    }
}

// Step 3: a consonant with a left level hands it on to the following phones
// through the next vowel.
void SpreadForward(PhrasePhones& ph) {
    const int n = ph.count();
    int i = 1;
    while (i < n) {
        const int m = i - 1;
        const int level = ph.left(m);
        if (level == 0 || ph.vowel(m)) {
            ++i;
            continue;
        }
        int j = i;
        while (j < n) {
            ph.setLeft(j, level);
            const bool vowel = ph.vowel(j);
            ++j;
            if (vowel) break;
        }
        i = j;
    }
}

// Step 4: a consonant with a right level hands it back to the preceding phones
// through the previous vowel, stopping at a phone with a right level of its own.
void SpreadBackward(PhrasePhones& ph) {
    int t = ph.count() - 1;
    while (t >= 1) {
        const int level = ph.right(t);
        if (level == 0 || ph.vowel(t)) {
            --t;
            continue;
        }
        int k = t - 1;
        for (;;) {
            if (k < 0) return;
            if (ph.right(k) != 0) {
                t = k - 1;
                break;
            }
            ph.setRight(k, level);
            if (ph.vowel(k)) {
                t = k - 1;
                break;
            }
            --k;
        }
    }
}

bool IsWeakLevel(int level) { return level == 1 || level == 2; }

// Step 6: around a break the markup set, the phones from the last vowel of the word
// before and up to the first vowel of the word after are marked.
void AdjustForMarkupBreaks(PhrasePhones& ph) {
    for (int j = 0; j + 1 < ph.wordCount(); ++j) {
        SentenceWord& w = ph.word(j);
        if (w.markupBreak != 1) continue;
        for (int p = PhonesOf(w) - 1; p >= 0; --p) {
            if (IsWeakLevel(PositionRightLevel(w.contexts[p][5]))) w.breakAdjust[p] += 1;
            if (IsVowelCode(w.phones[p])) break;
        }
        SentenceWord& next = ph.word(j + 1);
        const int m = PhonesOf(next);
        for (int p = 0; p < m; ++p) {
            if (IsWeakLevel(PositionLeftLevel(next.contexts[p][5]))) next.breakAdjust[p] += 10;
            if (IsVowelCode(next.phones[p])) break;
        }
    }
}

// Step 7: the neighbour bytes and the unit-class byte.
void WriteNeighbours(PhrasePhones& ph) {
    const int n = ph.count();
    const uint8_t final = BoundaryContextByte(ph.word(ph.wordCount() - 1).boundary);
    for (int k = 0; k < n; ++k) {
        uint8_t* c = ph.context(k);
        c[0] = k >= 2 ? ph.phone(k - 2) : kPauseCode;
        c[1] = k >= 1 ? ph.phone(k - 1) : kPauseCode;
        c[2] = ph.phone(k);
        c[3] = k + 1 < n ? ph.phone(k + 1) : final;
        c[4] = k + 2 < n ? ph.phone(k + 2) : final;
        c[6] = ph.wordOfPhone(k).unitClass == kExpressiveUnitClass ? kExpressiveContextByte : 0;
    }
}

}  // namespace

int Make_Word_PhoneList(TIB_variable* channel) {
    if (!channel || !channel->sentence || !channel->tpp || !channel->tpp->tokens) return 0;
    SentenceRecord& s = *channel->sentence;
    const TPP& tpp = *channel->tpp;
    const int tokens = std::clamp<int>(tpp.tokenCount, 0, kTppTokenCapacity);
    const int count = std::clamp<int>(s.wordCount, 0, tokens < kSentenceMaxWords ? tokens : kSentenceMaxWords);
    s.wordCount = static_cast<int16_t>(count);

    int result = 1;
    for (int i = 0; i < count; ++i) {
        const TppToken& token = tpp.tokens[i];
        SentenceWord& w = s.words[i];
        w.boundaryCode = WordBoundaryCode(token.boundary);
        w.text = token.text;
        w.phoneString = token.phones;
        w.english = HasEnglishOrigin(token.origin);
        w.posTag = token.tag;
        w.wordListRow = static_cast<uint8_t>(token.wordListRow);  // the phrase-break features read one byte
        w.capital = (CharClassOf(static_cast<unsigned char>(token.text[0])) & kClassUpper) ? 1 : 0;
        w.breakFeature = 0;
        const int n = CopyPhones(w, token.phones);
        w.phoneCount = static_cast<uint8_t>(n);
        if (n == 0) result = 0;
    }
    return result;
}

int Make_Phone_Context(TIB_variable* channel) {
    if (!channel || !channel->sentence) return 1;
    SentenceRecord& s = *channel->sentence;
    const int wordCount = SentenceWordCount(s);
    for (int i = 0; i < wordCount; ++i) {
        SentenceWord& w = s.words[i];
        std::memset(w.breakAdjust, 0, static_cast<size_t>(PhonesOf(w)));
    }
    const int phraseCount = SentencePhraseCount(s);
    for (int f = 0; f < phraseCount; ++f) {
        const PhraseEntry& phrase = s.phrases[f];
        const int first = std::clamp<int>(phrase.firstWord, 0, wordCount);
        const int end = std::clamp<int>(first + phrase.wordCount, first, wordCount);
        if (end == first) continue;
        PhrasePhones ph(s, first, end);
        if (ph.count() == 0) continue;
        RawLevels(ph);
        SpreadForward(ph);
        SpreadBackward(ph);
        AdjustForMarkupBreaks(ph);
        WriteNeighbours(ph);
    }
    return 1;
}
