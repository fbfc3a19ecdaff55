// Fuzz harnesses: each feeds bytes through the code the engine uses on that kind
// of input and checks the invariant that matters. They return false when an
// invariant is broken; the libFuzzer entry points abort then, and the regression
// test replays committed inputs through the same functions.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qxfuzz {

// The container's directory read and rebasing, and a read of every slice.
bool FuzzContainer(const uint8_t* data, size_t size);
// Wrapped-buffer detection and the three tokenizers.
bool FuzzTokenizers(const uint8_t* data, size_t size);
// The CSV parser in both modes, IsCsv, and the MakeCsv -> parse round trip.
bool FuzzCsv(const uint8_t* data, size_t size);
// A tree file read by Load_Tree for every tree kind and by Load_Tree_Set, the
// English letter-to-sound set included.
bool FuzzTree(const uint8_t* data, size_t size);
// "dblist.idx" over the index files of valid databases, then the class files.
bool FuzzDbList(const uint8_t* data, size_t size);
// A database's index file (either layout) alone and after a valid database.
bool FuzzUnitIndex(const uint8_t* data, size_t size);
// "class.idx" after a valid unit index, then the valid "classhp.idx".
bool FuzzPhoneClass(const uint8_t* data, size_t size);
// "classhp.idx" after a valid unit index and "class.idx".
bool FuzzHalfPhoneClass(const uint8_t* data, size_t size);
// "cepdist.tbl", then the unit index whose spectral codes the table must cover.
bool FuzzDistTable(const uint8_t* data, size_t size);
// A database's ".his" file, from the container and as a plain file.
bool FuzzUnitHistory(const uint8_t* data, size_t size);
// The four files of a lexicon (three int32 lengths, then the parameter, record,
// offset and check files, the last taking the rest) loaded as both dictionaries,
// then lookups of the keys the records hold and of changed ones, each answer
// checked against the file bytes (tests/fuzz/fuzz_lexicon.cpp).
bool FuzzLexicon(const uint8_t* data, size_t size);
// "wab.txt2" loaded in both compare modes, its items checked against the bytes
// and searched.
bool FuzzWordList(const uint8_t* data, size_t size);
// A lexicon entry content through the decoder, both field readers over each of its
// fields, the pronunciation choice for every tag and the class rule
// (tests/fuzz/fuzz_dic_entry.cpp).
bool FuzzDicEntry(const uint8_t* data, size_t size);
// One word through the clean-up, normalisation, syllabification, spell-out and the
// Portuguese letter-to-sound rules: phone strings of at most 64 valid bytes, one
// origin letter per byte, nothing written past the word's record.
bool FuzzWordPronunciation(const uint8_t* data, size_t size);
// Words of any bytes (the first byte chooses tag, spelling and foreign flag) through
// the English trees, the English word detection and the hyphen-part roads, and the
// bytes as English codes and tree outputs, on the pronunciation test data: every
// phone string at most 64 valid bytes, one origin letter per byte.
bool FuzzEnglish(const uint8_t* data, size_t size);
// Up to 100 words of up to 40 bytes through lattice, candidates, their order and the
// disambiguation rules on the morphology test lexicon (tests/fuzz/fuzz_word_analysis.cpp).
bool FuzzWordAnalysis(const uint8_t* data, size_t size);
// Text through the phoneme and transcription exports (the first byte chooses the
// export, options, notation and a too-small buffer size): the two-call protocol and
// the declared capacity hold, and the verification call agrees
// (tests/fuzz/fuzz_analysis_text.cpp).
bool FuzzAnalysisText(const uint8_t* data, size_t size);
// A text (after a byte choosing the output and speed and a byte of information
// type) through the unit dump, corpus, lip-sync and preprocessing-information
// exports on the test data set: 1, or -4 for an empty text; no channel left
// taken; a dump the reader accepts whose header names the speaker's data files,
// and sample files of whole samples (tests/fuzz/fuzz_diagnostics.cpp).
bool FuzzDiagnostics(const uint8_t* data, size_t size);
// Text of any bytes through the append routines of the token list, onto a list
// holding 0-100 tokens (the first bytes choose the routine, class, fill and mark):
// refused only with the overflow flag, nothing written past a field or the list,
// earlier tokens kept (tests/fuzz/fuzz_token_list.cpp).
bool FuzzTokenList(const uint8_t* data, size_t size);
// A unit dump ".bin.dtt" through the reader: refused with a message and nothing
// kept, or read whole, record after record, and encoded back to the same bytes.
bool FuzzUnitDump(const uint8_t* data, size_t size);

// Analyser output lines (one per input line) parsed, mapped and assembled into the
// demo lexicon's files; every line also as a UTF-8 word, the input as running text
// (tests/fuzz/fuzz_voice_lexicon.cpp).
bool FuzzVoiceLexicon(const uint8_t* data, size_t size);
// Bytes as a fortune file and as a sentence file of the demo voice's text pool:
// every kept sentence clean and cleaned already, the pool's counts adding up, and
// the first kept sentences and the raw text analysed by the engine into one phone
// context and two items per phone (tests/fuzz/fuzz_voice_corpus.cpp).
bool FuzzVoiceCorpus(const uint8_t* data, size_t size);
// Lines in pairs, a word and the recording tool's transcription of it, through the
// phoneme reading, alignment and learning of the English trees; the engine parses
// the learned trees and reads every word as the builder does
// (tests/fuzz/fuzz_voice_english.cpp).
bool FuzzVoiceEnglish(const uint8_t* data, size_t size);
// Up to three sentence lines of any bytes through the demo voice builder: refusals
// name their sentence, a build fails only without a usable sentence, and a finished
// one is a complete data set (tests/fuzz/fuzz_voice_build.cpp).
bool FuzzVoiceBuild(const uint8_t* data, size_t size);
// Up to three lines of any bytes through the held-out evaluation of a voice built
// from two sentences: lines evaluated, left out or refused by name, the served
// phones adding up, finite distortions along whole alignment paths
// (tests/fuzz/fuzz_voice_evaluation.cpp).
bool FuzzVoiceEvaluation(const uint8_t* data, size_t size);

// A sentence of any bytes as the recording tool's phoneme input of the demo voice,
// and phoneme events of any names and positions as its phone spans
// (tests/fuzz/fuzz_voice_labels.cpp).
bool FuzzVoiceLabels(const uint8_t* data, size_t size);
// A table of rows of any content (the first bytes choose the feature count, the
// target width, regression or classification, the leaf size, the depth limit and the
// feature kinds) through the CART learner: the tree keeps the limits, asks only
// allowed features with the question of their kind, and the engine's parser reads it
// and gives the learner's value on every row (tests/fuzz/fuzz_prosody_training.cpp).
bool FuzzCart(const uint8_t* data, size_t size);
// Measured sentences of any content through the prosody training: refused or used
// whole, rows counted, and all fifteen learned trees read by the engine's parser with
// the learner's values on every training row.
bool FuzzProsodyTraining(const uint8_t* data, size_t size);

// Text of any bytes (after a byte choosing the work-text fill and two bytes for the
// range connector) through the normaliser's language hooks: character and word
// tests in range and agreeing, and the text writers appending their own words or
// refusing at the work-text size (tests/fuzz/fuzz_norm_hooks.cpp).
bool FuzzNormHooks(const uint8_t* data, size_t size);
// Text of any bytes (after a byte of pattern class and one of group room and fill)
// through the text stage's string and number-string helpers: every write inside
// its work text, results in range and consistent (tests/fuzz/fuzz_text_helpers.cpp).
bool FuzzTextHelpers(const uint8_t* data, size_t size);
// Text of any bytes (after a byte choosing the pattern list and whether the text is
// repeated past the span's limit, and a byte choosing the pattern class) through the
// token pattern matcher and its trimming: a match of at most 2899 bytes whose span
// text has exactly that length, never written past (tests/fuzz/fuzz_text_match.cpp).
bool FuzzTokenPattern(const uint8_t* data, size_t size);
// A key of any bytes (after a byte choosing the mode) through the nine keyed-table
// searches on sorted tables: every row found matches, and a miss of an exact search
// means no row matches.
bool FuzzKeyedTables(const uint8_t* data, size_t size);
// Text of any bytes (after bytes choosing the writer, mode, ending, form row, record,
// token class and work-text fill) through the number and ordinal writers: only the
// writers' words, marked only at a word's start, a filled text receiving whole words
// of the same reading and 1 exactly when all fitted (tests/fuzz/fuzz_number_words.cpp).
bool FuzzNumberWords(const uint8_t* data, size_t size);
// Text of any bytes (after a byte choosing the delimiter set and a small out size)
// and an attribute name through the markup tag parser at every position, the
// tag-body step and the attribute readers: the longest prefix's row gets the tag,
// bodies end at the first end string under 1536 bytes, names are found as a
// reference split finds them, values never pass their buffers
// (tests/fuzz/fuzz_tag_parser.cpp).
bool FuzzTagParser(const uint8_t* data, size_t size);

// A pattern and a text of any bytes (after a byte choosing whether the text is
// repeated past the longest tag body) through the regular-expression compiler and
// matcher, and the text as a body through the 26 attribute patterns: a null entry
// or a well-formed program of at most 32766 bytes, at most 5121 steps per call, the
// same answer twice, and the plain recursive matcher's answer wherever that one
// stays inside the budget (tests/fuzz/fuzz_regex.cpp).
bool FuzzRegex(const uint8_t* data, size_t size);

// Text of any bytes (after a byte choosing a long run, woven control pairs and marks,
// or a dictionary being loaded) through the text-preprocessing step as the sentence
// driver runs it: at most 100 tokens per call, every field ended inside its size,
// offsets inside the text, and a byte or more consumed by every call until the end
// (tests/fuzz/fuzz_tpp_text.cpp).
bool FuzzTppText(const uint8_t* data, size_t size);

// Text of any bytes after a number through the agreement with the words after it:
// the word scan within its bounds, records and form rows inside their ranges
// (tests/fuzz/fuzz_agreement.cpp).
bool FuzzAgreement(const uint8_t* data, size_t size);
// A user dictionary loaded from any bytes: none, or sorted indexes whose row arrays
// match their entries, fields that pass the checks again, every surviving source
// found by its own search (tests/fuzz/fuzz_user_dict.cpp).
bool FuzzUserDict(const uint8_t* data, size_t size);
// UTF-8 lines "source TAB target TAB type" through qxdb userdict's reading and the
// user-dictionary writer: a refusal names a line, and a written file loads whole,
// each line found by its own search (tests/fuzz/fuzz_user_dict_writer.cpp).
bool FuzzUserDictTsv(const uint8_t* data, size_t size);
// Text of any bytes through the number and ordinal readers after a chosen token:
// declines leave the list alone, reads append tokens of their class spanning what
// was consumed, stops only on a full list or a long text
// (tests/fuzz/fuzz_number_reader.cpp).
bool FuzzNumberReader(const uint8_t* data, size_t size);
// Text of any bytes through the symbol, fraction and arithmetic readers at every
// position after a few words: answers in range, nothing appended on -1, new tokens
// of the reader's class spanning the bytes read (tests/fuzz/fuzz_symbols.cpp).
bool FuzzSymbols(const uint8_t* data, size_t size);
// Text of any bytes after a chosen token list through the English ordinal reader
// and its writers, and through the Roman-numeral context test and the plain-word
// reader: answers in range, the list unchanged when nothing is read, tokens inside
// their fields (tests/fuzz/fuzz_english_roman.cpp).
bool FuzzEnglishRoman(const uint8_t* data, size_t size);
// Text of any bytes (after a byte choosing the URL mode and what the token list
// holds) through the telephone-number and URL/e-mail readers, the piece cutter,
// the piece speaker and the pronounceability test: answers in range, refusals that
// append nothing, stops only with a full list, tokens inside their fields and the
// bytes consumed (tests/fuzz/fuzz_phone_url.cpp).
bool FuzzPhoneUrl(const uint8_t* data, size_t size);

// Text of any bytes (after a byte choosing the tokens before it and a full output)
// through the abbreviation reader at every position, the table search and the title
// reader: no token for a refusal, answers inside the text, tokens inside their
// expression and fields, lengths that only shrink (tests/fuzz/fuzz_abbreviations.cpp).
bool FuzzAbbreviations(const uint8_t* data, size_t size);

// Text of any bytes (after a byte choosing text type, highlight type, a small
// dictionary and a low ceiling) through the input preparation: maps of exactly the
// prepared length inside the caller's text, lists in order, paired and at their
// marker bytes, marks in range, the appended pause kept, the same result twice
// (tests/fuzz/fuzz_prepare.cpp).
bool FuzzPrepare(const uint8_t* data, size_t size);
// Text of any bytes through the money and measure readers after a chosen token
// list: -1 with the list unchanged, 0, or a length within the text, and new tokens
// of the reader's class for what it read (tests/fuzz/fuzz_money.cpp).
bool FuzzMoney(const uint8_t* data, size_t size);
// Text of any bytes through the date and clock-time readers after a previous token
// of any text, class and boundary, with an empty and a nearly full token list: a
// refusal changes nothing, an answer stays inside the text and its tokens cover
// what it consumed (tests/fuzz/fuzz_dates.cpp).
bool FuzzDates(const uint8_t* data, size_t size);

// A phoneme element's ph text of any bytes (after a byte choosing the converter and
// language and two bytes of area size) through the four phoneme converters: nothing
// written past the area; 1 leaves well-formed phoneme blocks, -1 the element text
// (tests/fuzz/fuzz_phoneme.cpp).
bool FuzzPhonemeInput(const uint8_t* data, size_t size);

// A say-as block of a chosen type, pause field and case with a body of any bytes
// (possibly past the longest body, twice, after words) through the block reader
// alone and the whole text stage: -1 with the list unchanged, 0 only after earlier
// tokens, or a whole block; its tokens on the body, the pause on its own last token
// only; every chain call consuming bytes to the end (tests/fuzz/fuzz_say_as_reader.cpp).
bool FuzzSayAsReader(const uint8_t* data, size_t size);
// A say-as element of any text, format, detail and pause time under each of the 22
// interpret-as names, and a phoneme element's text and ph through the four
// converters, into an output area of any size: nothing written past it; 1 leaves
// well-formed blocks of the types the name gives, -1 the element text
// (tests/fuzz/fuzz_sayas.cpp).
bool FuzzSayAs(const uint8_t* data, size_t size);
// Text of any bytes (after six bytes choosing the road, the voice, the request's
// pitch, speed, volume and pauses, the highlight type, the parenthesis number and the
// emphasis) through the whole text path: the internal entry of the buffer and file
// exports at a chosen processing depth, the buffer exports pulled into exactly-sized
// frames and aborted at a chosen frame, or the file export; output bounded by the
// text, sync entries and marks inside the text, the channels free afterwards and a
// fixed text speaking as before (tests/fuzz/fuzz_text_path.cpp).
bool FuzzTextPath(const uint8_t* data, size_t size);

struct Target {
    const char* name;
    bool (*run)(const uint8_t* data, size_t size);
};
// The input cut at line feeds into at most maxLines lines of at most maxLineBytes
// bytes each (longer lines are cut; bytes after the last line are dropped).
inline std::vector<std::string> FuzzInputLines(const uint8_t* data, size_t size, size_t maxLines,
                                               size_t maxLineBytes) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            if (lines.size() == maxLines) break;
            lines.emplace_back();
        } else if (lines.back().size() < maxLineBytes) {
            lines.back() += static_cast<char>(data[i]);
        }
    }
    return lines;
}

// Every harness, by the name of its corpus and regression folders.
const std::vector<Target>& Targets();

// A scratch folder for harnesses that need files (on tmpfs when available).
const std::string& ScratchDir();

}  // namespace qxfuzz
