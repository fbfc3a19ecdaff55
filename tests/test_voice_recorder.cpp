// Recording phone strings with the recording tool: every phone comes back as its own
// phoneme event with samples of its own, the labels follow the events, recordings
// depend on their sentence alone, and what cannot be labelled is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"
#include "voice/recorder.h"
#include "voice_support.h"

using qxtest::Record;
using qxtest::SentenceOf;

namespace {

// Root mean square over the half-open range [start, end), on the scale of the 16-bit samples. The
// indices are used unchecked, so both must lie between 0 and samples.size().
double Rms(const std::vector<int16_t>& samples, int start, int end) {
    double sum = 0;
    // The cast makes the product and the sum floating point. In int, two samples at -32768 would
    // already overflow: each square is 1073741824, and two of them make 2147483648.
    for (int i = start; i < end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    // An empty or reversed range counts as silence, which avoids a division by zero and makes a
    // phone without samples fail the loudness checks below.
    return end > start ? std::sqrt(sum / (end - start)) : 0;
}

// A word that holds the phone between vowels (consonants) or between consonants
// (vowels), where the tool speaks every phoneme of the table.
std::string CarrierWord(int code) {
    const std::string name = PhoneName(code);
    // Stressed vowels have to be taken first, so that the next line sees just the remaining
    // vowels. Those go into the second syllable, after an A1 that carries the word's stress.
    if (IsStressedVowel(code)) return "P " + name + " . P A0";
    if (IsVowelPhone(code)) return "P A1 . P " + name;
    // These two close a syllable after the nasal vowel AN1, and J and W below do so after the oral
    // A1. No dot separates them from the vowel, unlike the consonants of the last line, which open
    // the second syllable: Z gives "A1 . Z A0".
    if (code == kPhoneJN || code == kPhoneWN) return "M AN1 " + name;
    if (code == kPhoneJ || code == kPhoneW) return "P A1 " + name;
    return "A1 . " + name + " A0";
}

TEST(Recorder, EveryPhoneIsRecordedAsItsOwnPhoneme) {
    // Codes count from 1 and kPhoneCount is itself a phone, hence the inclusive bound.
    for (int code = 1; code <= kPhoneCount; ++code) {
        const std::string word = CarrierWord(code);
        SCOPED_TRACE(word);
        const qxvoice::PhoneSentence sentence = SentenceOf(word, {{word.c_str(), 'F'}});
        qxvoice::PhoneRecording r;
        std::string error;
        // A refusal ends the whole test at this phone, as ASSERT returns from the function; the
        // trace names the carrier word it happened on.
        ASSERT_TRUE(qxvoice::RecordPhoneSentence(sentence, qxvoice::RecorderOptions{}, r, &error)) << error;
        // Without this flag a recording that never returns the phone would pass, because the
        // expectations in the loop run just for matching codes.
        bool found = false;
        for (const qxvoice::RecordedPhone& p : r.phones) {
            if (p.code != code) continue;
            found = true;
            // At least 10 ms of the phone, and sound in it.
            EXPECT_GE(p.end - p.start, 220);
            EXPECT_GT(Rms(r.samples, p.start, p.end), 100);
        }
        EXPECT_TRUE(found);
    }
}

// Phrases where the tool, spoken the phones' own rows, would have glided a reduced
// final vowel into the next word's vowel or vocalised an l: each phone still comes
// back as an event of its own, with sound of its own.
TEST(Recorder, ReducedVowelsBeforeVowelsAndLsBeforeNonVowelsKeepTheirSamples) {
    // A word given without a second member runs on into the next one. 'F' ends the sentence and
    // 'G' stands for the comma.
    struct Case {
        const char* label;
        std::vector<qxtest::WordText> words;
    };
    // The first four phrases put UH0 before a vowel of the next word; "o unico o ouro" does so
    // three times, before U1, UH0 and O1. "Brasilia" and "exilio" have L before the glide J. The
    // three "mal" rows end a word in L: at the end of the sentence, before a comma and directly
    // before a consonant.
    const Case cases[] = {
        {"como um", {{"K O1 . M UH0"}, {"UN1", 'F'}}},
        {"tudo e", {{"T U1 . D UH0"}, {"EH1"}, {"B O1 . N UH0", 'F'}}},
        {"como a casa", {{"K O1 . M UH0"}, {"A0"}, {"K A1 . Z AH0", 'F'}}},
        {"o unico o ouro", {{"UH0"}, {"U1 . N I0 . K UH0"}, {"UH0"}, {"O1 . R UH0", 'F'}}},
        {"Brasilia", {{"B R AH0 . Z I1 . L J AH0", 'F'}}},
        {"exilio", {{"E0 . Z I1 . L J UH0", 'F'}}},
        {"mal", {{"M A1 L", 'F'}}},
        {"mal, casa", {{"M A1 L", 'G'}, {"K A1 . Z AH0", 'F'}}},
        {"mal casa", {{"M A1 L"}, {"K A1 . Z AH0", 'F'}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const qxvoice::PhoneSentence sentence = SentenceOf(c.label, c.words);
        std::string input;
        std::vector<qxvoice::SentencePhone> expected;
        // Builds the tool's input and the list of phones without recording anything. That list is
        // the reference the labels of the real recording are compared with below.
        ASSERT_TRUE(qxvoice::RecorderPhonemeInput(sentence, input, expected));
        qxvoice::PhoneRecording r;
        std::string error;
        // A failure is noted and the loop goes on, so one refused phrase does not hide the results
        // of the others. An ASSERT here would leave the test.
        if (!qxvoice::RecordPhoneSentence(sentence, qxvoice::RecorderOptions{}, r, &error)) {
            ADD_FAILURE() << error;
            continue;
        }
        // The comparison below indexes both lists with the same i, so lists of different length
        // must not reach it.
        if (r.phones.size() != expected.size()) {
            ADD_FAILURE() << r.phones.size() << " phones labelled for " << expected.size() << ": " << r.input;
            continue;
        }
        for (size_t i = 0; i < r.phones.size(); ++i) {
            const qxvoice::RecordedPhone& p = r.phones[i];
            SCOPED_TRACE(PhoneName(p.code));
            EXPECT_EQ(p.code, expected[i].code);
            // 220 samples are the 10 ms of the test above, which puts the recordings at about 22
            // kHz.
            EXPECT_GE(p.end - p.start, 220) << r.input;
            EXPECT_GT(Rms(r.samples, p.start, p.end), 100) << r.input;
        }
    }
}

TEST(Recorder, PhonesFollowEachOtherInsideTheSamples) {
    const qxvoice::PhoneSentence sentence = qxtest::ShortSentence();
    const qxvoice::PhoneRecording r = Record(sentence);
    // Must stop the test on a mismatch, as phones 8 and 9 are indexed below. The 20 are 9 phones
    // before the comma (k a z & v e * dZ y) and 11 after it.
    ASSERT_EQ(r.phones.size(), 20u);
    // Pins the notation handed to the tool: bars join the phonemes of a word, a space parts words,
    // an apostrophe precedes a stressed vowel, and every phrase has its own double brackets with
    // the punctuation outside them.
    EXPECT_EQ(r.input, "[[k|'a|z|& v|'e|*|dZ|y]], [[m|'u~|I|t|U b|o|n|'i|t|&]].");
    // Starting from 0 makes the first pass check that neither the first start nor the first word
    // index is negative.
    int previousEnd = 0;
    int previousWord = 0;
    for (size_t i = 0; i < r.phones.size(); ++i) {
        const qxvoice::RecordedPhone& p = r.phones[i];
        SCOPED_TRACE(i);
        // Allows a gap but no overlap. Where a gap may lie is settled by the second loop.
        EXPECT_GE(p.start, previousEnd);
        EXPECT_LT(p.start, p.end);
        EXPECT_LE(p.end, static_cast<int>(r.samples.size()));
        EXPECT_GE(p.word, previousWord);
        previousEnd = p.end;
        previousWord = p.word;
    }
    // Within a phrase each phone ends where the next starts; the comma's pause lies
    // between the phrases and belongs to neither.
    for (size_t i = 0; i + 1 < r.phones.size(); ++i) {
        // Phone 8 is the last one before the comma, so the gap is expected between 8 and 9 alone.
        // More than 1000 samples is upwards of 45 ms at the rate of about 22 kHz.
        if (i == 8) EXPECT_GT(r.phones[i + 1].start - r.phones[i].end, 1000);
        else EXPECT_EQ(r.phones[i].end, r.phones[i + 1].start) << i;
    }
    EXPECT_EQ(r.phones[8].code, kPhoneIH0);
    EXPECT_EQ(r.phones[9].code, kPhoneM);
    // The gap must be quieter than the whole first phrase. An empty gap would give 0 and pass, so
    // it is the length check in the loop that proves there is a pause.
    EXPECT_LT(Rms(r.samples, r.phones[8].end, r.phones[9].start), Rms(r.samples, r.phones[0].start, r.phones[8].end));
}

TEST(Recorder, ARecordingDependsOnItsSentenceAlone) {
    const qxvoice::PhoneSentence a = qxtest::ShortSentence();
    const qxvoice::PhoneSentence b = SentenceOf("fala", {{"F A1 . L AH0", 'F'}});
    const qxvoice::PhoneRecording first = Record(a);
    // The result is dropped on purpose: another sentence in between would bring out anything the
    // tool carries over from one recording to the next.
    Record(b);
    const qxvoice::PhoneRecording again = Record(a);
    // Sample for sample equality, with no tolerance, so any random element in the synthesis would
    // fail here.
    EXPECT_EQ(first.samples, again.samples);
    ASSERT_EQ(first.phones.size(), again.phones.size());
    for (size_t i = 0; i < first.phones.size(); ++i) {
        EXPECT_EQ(first.phones[i].start, again.phones[i].start);
        EXPECT_EQ(first.phones[i].end, again.phones[i].end);
    }
    // Guards the equalities above against passing trivially, as they would if every sentence gave
    // the same samples.
    EXPECT_NE(first.samples, Record(b).samples);
}

TEST(Recorder, OptionsReachTheTool) {
    const qxvoice::PhoneSentence s = SentenceOf("casa", {{"K A1 . Z AH0", 'F'}});
    qxvoice::RecorderOptions slow;
    // The two option sets differ in speed alone, so a difference in length can come from nothing
    // else.
    slow.wordsPerMinute = 100;
    qxvoice::RecorderOptions fast;
    fast.wordsPerMinute = 300;
    qxvoice::PhoneRecording a, b;
    ASSERT_TRUE(qxvoice::RecordPhoneSentence(s, slow, a));
    ASSERT_TRUE(qxvoice::RecordPhoneSentence(s, fast, b));
    // Measured from the first phone's start to the last one's end, which leaves out silence around
    // the speech. The slower rate must give the longer span.
    EXPECT_GT(a.phones.back().end - a.phones.front().start, b.phones.back().end - b.phones.front().start);
}

TEST(Recorder, RefusalsNameTheSentence) {
    struct Case {
        const char* label;
        qxvoice::PhoneSentence sentence;
        qxvoice::RecorderOptions options;
        const char* why;
    };
    qxvoice::RecorderOptions noVoice;
    noVoice.voice = "no-such-voice";
    qxvoice::PhoneSentence unnamed = SentenceOf("slot", {{"K A1", 'F'}});
    // The phones of a word are a string with one code per char, so the bad phone is appended as a
    // raw code behind the valid K A1. RecordPhoneSentence then has to find it inside an otherwise
    // good word.
    unnamed.words[0].phones += static_cast<char>(kPhoneUnnamed);
    const Case cases[] = {
        {"a phone without a row", unnamed, {}, "no row"},
        {"a voice the tool lacks", SentenceOf("voz", {{"K A1", 'F'}}), noVoice, "no voice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        qxvoice::PhoneRecording r;
        // A marker in the output: a refused sentence must leave the caller's recording as it was,
        // which the last expectation of the loop checks through this field.
        r.input = "unchanged";
        std::string error;
        EXPECT_FALSE(qxvoice::RecordPhoneSentence(c.sentence, c.options, r, &error));
        // The name is looked for with its quotation marks, so a message that merely contains the
        // same letters does not count.
        EXPECT_NE(error.find("\"" + c.sentence.name + "\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(r.input, "unchanged");
    }
}

// The labelling rules on events written by hand, for "casa" (k a z &).
TEST(RecorderLabels, EventsToPhoneSpans) {
    const qxvoice::PhoneSentence sentence = SentenceOf("casa", {{"K A1 . Z AH0", 'F'}});
    std::string input;
    std::vector<qxvoice::SentencePhone> phones;
    // The four phones come from the real input builder, so the hand-written events are matched
    // against the list that a recording would use.
    ASSERT_TRUE(qxvoice::RecorderPhonemeInput(sentence, input, phones));
    using E = std::vector<qxvoice::RecorderEvent>;
    struct Case {
        const char* label;
        E events;
        int samples;
        // Doubles as the expected verdict: rows with spans must be labelled, rows without must be
        // refused with a message containing why.
        std::vector<std::pair<int, int>> spans;  // empty: refused
        const char* why;
    };
    // An event is a phoneme name and its first sample; a span ends where the next event starts, or
    // at the sample count. The glide ";" at 250 is absorbed, so "a" keeps 200 to 300. A pause at
    // 250 instead cuts "a" to 200 to 250 and leaves 250 to 300 to no phone. A pause starting at
    // 400 together with "&" leaves that phone empty, which is refused.
    const Case cases[] = {
        {"one event per phone, then the pause",
         E{{"k", 100}, {"a", 200}, {"z", 300}, {"&", 400}, {"_:", 500}, {"_", 600}}, 600,
         {{100, 200}, {200, 300}, {300, 400}, {400, 500}}, ""},
        {"no closing pause: the last phone runs to the end",
         E{{"k", 100}, {"a", 200}, {"z", 300}, {"&", 400}}, 650, {{100, 200}, {200, 300}, {300, 400}, {400, 650}}, ""},
        {"a hiatus glide stays with the phone before it",
         E{{"k", 100}, {"a", 200}, {";", 250}, {"z", 300}, {"&", 400}, {"_", 500}}, 500,
         {{100, 200}, {200, 300}, {300, 400}, {400, 500}}, ""},
        {"a pause inside ends the phone before it",
         E{{"k", 100}, {"a", 200}, {"_", 250}, {"z", 300}, {"&", 400}, {"_", 500}}, 500,
         {{100, 200}, {200, 250}, {300, 400}, {400, 500}}, ""},
        {"fewer events than phones", E{{"k", 100}, {"a", 200}, {"z", 300}, {"_:", 400}, {"_", 500}}, 500, {},
         "3 phoneme events for 4 phones"},
        {"pauses do not count as events", E{{"k", 100}, {"a", 200}, {"_", 250}, {"z", 300}, {"_:", 400}}, 500, {},
         "3 phoneme events for 4 phones"},
        {"another phoneme than the phone's", E{{"k", 100}, {"a", 200}, {"s", 300}, {"&", 400}}, 500, {},
         "phoneme \"s\" at sample 300 where phone Z of word 1 was due"},
        {"a glide after a pause", E{{"k", 100}, {"_", 150}, {";", 160}, {"a", 200}, {"z", 300}, {"&", 400}}, 500,
         {}, "phoneme \";\""},
        {"an extra phoneme after the last phone", E{{"k", 1}, {"a", 2}, {"z", 3}, {"&", 4}, {"_", 5}, {"a", 6}}, 9,
         {}, "where no further phone was due"},
        {"a phone with no samples", E{{"k", 100}, {"a", 200}, {"z", 300}, {"&", 400}, {"_:", 400}}, 500, {},
         "no samples of phone AH0 of word 1"},
        {"events out of order", E{{"k", 100}, {"a", 300}, {"z", 200}, {"&", 400}}, 500, {}, "outside its samples"},
        {"an event past the samples", E{{"k", 100}, {"a", 200}, {"z", 300}, {"&", 400}}, 350, {},
         "outside its samples"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<qxvoice::RecordedPhone> labelled;
        std::string error;
        const bool ok = qxvoice::LabelPhones(sentence, phones, c.events, c.samples, labelled, &error);
        // Has to be fatal: after a wrong verdict the spans below would be compared with labels
        // that do not belong to them.
        ASSERT_EQ(ok, !c.spans.empty()) << error;
        if (!ok) {
            EXPECT_NE(error.find("\"casa\""), std::string::npos) << error;
            EXPECT_NE(error.find(c.why), std::string::npos) << error;
            continue;
        }
        ASSERT_EQ(labelled.size(), c.spans.size());
        for (size_t i = 0; i < labelled.size(); ++i) {
            EXPECT_EQ(labelled[i].code, phones[i].code);
            EXPECT_EQ(labelled[i].start, c.spans[i].first) << i;
            EXPECT_EQ(labelled[i].end, c.spans[i].second) << i;
        }
    }
}

// A phone written with a context row is labelled from the event that row names: "como
// um" writes its UH0 as the tool's "u", "mal" its final L as "l/", whose event is "l".
TEST(RecorderLabels, ContextRowsNameTheEventOfTheirPhone) {
    using E = std::vector<qxvoice::RecorderEvent>;
    struct Case {
        const char* label;
        std::vector<qxtest::WordText> words;
        E events;
        bool labelled;
    };
    // The three "como um" rows differ in their fourth event alone, "u", "w" or "U" at sample 40,
    // so the verdict hangs on that name.
    const Case cases[] = {
        {"como um: the unstressed u", {{"K O1 . M UH0"}, {"UN1", 'F'}},
         E{{"k", 10}, {"o", 20}, {"m", 30}, {"u", 40}, {"u~", 50}, {"_", 60}}, true},
        {"como um: the glide is no boundary", {{"K O1 . M UH0"}, {"UN1", 'F'}},
         E{{"k", 10}, {"o", 20}, {"m", 30}, {"w", 40}, {"u~", 50}, {"_", 60}}, false},
        {"como um: nor the reduced vowel", {{"K O1 . M UH0"}, {"UN1", 'F'}},
         E{{"k", 10}, {"o", 20}, {"m", 30}, {"U", 40}, {"u~", 50}, {"_", 60}}, false},
        {"mal: the lateral comes back as l", {{"M A1 L", 'F'}}, E{{"m", 10}, {"a", 20}, {"l", 30}, {"_", 40}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const qxvoice::PhoneSentence sentence = SentenceOf(c.label, c.words);
        std::string input;
        std::vector<qxvoice::SentencePhone> phones;
        ASSERT_TRUE(qxvoice::RecorderPhonemeInput(sentence, input, phones));
        std::vector<qxvoice::RecordedPhone> labelled;
        std::string error;
        // The 70 samples reach past the last event of every row, at 60 or 40, so no row is refused
        // for its range.
        EXPECT_EQ(qxvoice::LabelPhones(sentence, phones, c.events, 70, labelled, &error), c.labelled) << error;
        if (c.labelled) {
            EXPECT_EQ(labelled.size(), phones.size());
        }
    }
}

}  // namespace
