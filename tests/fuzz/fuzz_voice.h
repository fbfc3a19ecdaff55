// The small valid voices the unit-database harnesses load around a fuzzed file, and
// the seed corpus: valid files of every format made by the data writer. The seed
// program writes the corpus for the fuzzers and the normal suite replays it through
// the harnesses; the seeds come from the same voices the harnesses load, so every
// seed is a file that the harness's surroundings accept.
#pragma once
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "analysis/phone_inventory.h"
#include "markup/regex/attribute_patterns.h"
#include "test_support.h"
#include "writer/container_writer.h"
#include "writer/english_trees.h"
#include "writer/lexicon_writer.h"
#include "writer/tree_writer.h"
#include "writer/unit_dump_reader.h"
#include "writer/voice_builder.h"
#include "writer/word_list_writer.h"
#include "writer/wrapped_writer.h"

namespace qxfuzz {

// Speaker 0's base folder inside the container.
inline const std::string& SpeakerBase() {
    static const std::string base = "data-lunara/P22/";
    return base;
}

// Rows of the cepstral table of both voices; every spectral code names one of them.
constexpr int kVoiceCepstralOrder = 16;

// Units of one recorded phrase; serial gives every unit values of its own and spreads
// the spectral codes over the three spectral classes.
inline void AddFuzzPhrase(qxdata::RecordedDatabase& db, std::initializer_list<uint8_t> phones, int serial,
                          uint8_t flags = 0) {
    const std::vector<uint8_t> p(phones);
    const int n = static_cast<int>(p.size());
    auto at = [&](int i) -> uint8_t { return i < 0 || i >= n ? static_cast<uint8_t>(kMarkerF) : p[i]; };
    for (int i = 0; i < n; ++i, ++serial) {
        qxdata::RecordedUnit u;
        const uint8_t position = static_cast<uint8_t>((i == 0 ? 0xA0 : 0) | (i == n - 1 ? 0x45 : 0));
        u.phoneContext = {at(i - 2), at(i - 1), p[i], at(i + 1), at(i + 2), position,
                          static_cast<uint8_t>(flags | (i + 1 < n ? 0x80 : 0))};
        u.halfSizes[0] = static_cast<int16_t>(200 + serial);
        u.halfSizes[1] = static_cast<int16_t>(240 + serial);
        u.pitchMarks = {static_cast<uint8_t>(40 + serial), 44, static_cast<uint8_t>(48 + serial)};
        u.firstHalfMarks = 2;
        for (int k = 0; k < 3; ++k) {
            u.spectralCode[k] = static_cast<int16_t>(((serial + 5 * k) % kVoiceCepstralOrder) | (k << 14));
            u.joinLevel[k] = static_cast<uint8_t>(10 * k + serial);
            u.pitchLevel[k] = static_cast<uint8_t>(150 - serial - k);
        }
        u.durationLevel = static_cast<uint8_t>(1 + serial);
        u.dataFile = static_cast<uint8_t>(db.dataFiles.size() > 1 ? serial % 2 : 0);
        u.codedBytes.assign(static_cast<size_t>(3 + serial % 4), static_cast<uint8_t>(serial));
        db.units.push_back(u);
    }
}

// Two "ver.2013" databases: "geral" (general, two data files, one phrase recorded
// twice so that a class holds two units) and "expr" (expressive, one data file).
inline qxdata::VoiceRecording ReferenceVoice() {
    qxdata::VoiceRecording voice;
    qxdata::RecordedDatabase geral;
    geral.name = "geral";
    geral.className = "GEN";
    geral.dataFiles = {"geral_a", "geral_b"};
    AddFuzzPhrase(geral, {kPhoneM, kPhoneA1, kPhoneR}, 0);
    AddFuzzPhrase(geral, {kPhoneK, kPhoneA0, kPhoneZ, kPhoneA0}, 3);
    AddFuzzPhrase(geral, {kPhoneM, kPhoneA1, kPhoneR}, 7);
    qxdata::RecordedDatabase expr;
    expr.name = "expr";
    expr.className = "EXP";
    expr.dataFiles = {"expr"};
    AddFuzzPhrase(expr, {kPhoneS, kPhoneI1, kPhoneM}, 10);
    AddFuzzPhrase(expr, {kPhoneN, kPhoneA0}, 13, 0x02);
    voice.databases = {geral, expr};
    voice.cepstralOrder = kVoiceCepstralOrder;
    return voice;
}

// One database of the old layout, "velho", with records of 44 bytes.
inline qxdata::VoiceRecording OldLayoutVoice() {
    qxdata::VoiceRecording voice;
    qxdata::RecordedDatabase velho;
    velho.name = "velho";
    velho.className = "NUM";
    velho.dataFiles = {"velho"};
    velho.layout = qxdata::IndexLayout::kOld;
    velho.recordSize = 44;
    AddFuzzPhrase(velho, {kPhoneD, kPhoneO1, kPhoneS}, 20);
    AddFuzzPhrase(velho, {kPhoneT, kPhoneU1}, 23);
    voice.databases = {velho};
    voice.cepstralOrder = kVoiceCepstralOrder;
    return voice;
}

using VoiceFileSet = std::map<std::string, std::vector<uint8_t>>;

// The files of a voice under the speaker base, empty when the writer refuses it.
inline VoiceFileSet BuildFuzzVoice(const qxdata::VoiceRecording& voice) {
    qxdata::VoiceFiles files;
    if (!qxdata::BuildVoiceDatabase(voice, SpeakerBase(), files)) return {};
    return files;
}

inline std::vector<uint8_t> TextBytes(const std::string& text) { return {text.begin(), text.end()}; }

// One seed: the harness it is for, its file name and its bytes.
struct SeedFile {
    std::string target;
    std::string name;
    std::vector<uint8_t> bytes;
};

// The file of a built voice, empty when it is missing.
inline std::vector<uint8_t> FileOf(const VoiceFileSet& files, const std::string& name) {
    auto found = files.find(name);
    return found == files.end() ? std::vector<uint8_t>{} : found->second;
}

// A multi-tree file of the given images.
inline std::vector<uint8_t> TreeSetFile(const std::vector<std::vector<uint8_t>>& images) {
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(images.size()), 0, 0, 0};
    for (const auto& image : images) bytes.insert(bytes.end(), image.begin(), image.end());
    return bytes;
}

// The input of the lexicon harness: the lengths of the parameter, record and offset
// files (int32 each), then the four files.
inline std::vector<uint8_t> PackLexicon(const qxdata::LexiconFiles& files) {
    std::vector<uint8_t> bytes;
    for (const std::vector<uint8_t>* part : {&files.hashparams, &files.records, &files.offsets})
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(part->size() >> (8 * i)));
    for (const std::vector<uint8_t>* part : {&files.hashparams, &files.records, &files.offsets, &files.checks})
        bytes.insert(bytes.end(), part->begin(), part->end());
    return bytes;
}

// A writer-made lexicon of the common data's words and synthetic ones; empty when
// the writer refuses the shape.
inline std::vector<uint8_t> LexiconSeed(qxdata::LexiconTabWidth width, uint8_t mode, bool magic, size_t extra,
                                        uint32_t slots = 0) {
    std::vector<qxdata::LexiconEntry> entries = qxtest::CommonLexiconEntries();
    for (size_t i = 0; i < extra; ++i) entries.push_back({"w" + std::to_string(i * 7919 % 100003), {'x'}});
    qxdata::LexiconOptions options;
    options.width = width;
    options.mode = mode;
    options.magic = magic;
    options.slotCount = slots;
    qxdata::LexiconFiles files;
    if (!qxdata::BuildLexicon(entries, options, files)) return {};
    return PackLexicon(files);
}

// Every seed of every harness. A seed the writer could not build comes out empty.
inline std::vector<SeedFile> SeedCorpus() {
    std::vector<SeedFile> seeds;
    auto seed = [&seeds](const char* target, const std::string& name, std::vector<uint8_t> bytes) {
        seeds.push_back({target, name, std::move(bytes)});
    };
    std::vector<qxdata::ContainerEntry> entries;
    for (auto& [name, bytes] : qxtest::CompleteVoice()) entries.push_back({"/build/" + name, bytes});
    seed("container", "voice", qxdata::BuildContainerImage(entries, 0x5A));
    seed("container", "one-row", qxdata::BuildContainerImage({{"db_build.date", qxtest::Bytes("x")}}));
    const uint8_t tag[3] = {'Q', 'X', 'W'};
    seed("tokenizers", "wrapped", qxdata::WrapBytes(qxtest::Bytes("3\nmain GEN\nextra EXP\n"), tag, 9));
    seed("tokenizers", "lines", qxtest::Bytes("one\r\n\r\n  two words\nthree"));
    seed("csv", "entry", qxtest::Bytes("  abc  ,  \"x \"\"y\"\" z\"  , d"));
    seed("csv", "fields", qxtest::Bytes("casa|\xE7\"|a,b|\"q\""));

    // Trees: the break tree, the fourteen prosody trees, a tree without nodes and a
    // multi-tree file.
    std::vector<std::vector<uint8_t>> images;
    for (const auto& [name, bytes] : qxtest::BreakTreeFiles()) images.push_back(bytes);
    for (const auto& [name, bytes] : qxtest::ProsodyTreeFiles(SpeakerBase(), 1)) images.push_back(bytes);
    qxdata::TreeDesc leafOnly;
    leafOnly.leaves = {{7}};
    images.push_back(qxdata::SerializeTree(leafOnly));
    for (size_t i = 0; i < images.size(); ++i) seed("tree", "tree-" + std::to_string(i), images[i]);
    seed("tree", "set-of-three", TreeSetFile({images[0], images[1], images.back()}));
    std::vector<uint8_t> english;
    qxdata::EnglishTreeFile(qxdata::DefaultEnglishLetters(), english);
    seed("tree", "english", english);

    // Lexicons of every table width and both hashes, the empty one and one of range 1.
    using W = qxdata::LexiconTabWidth;
    seed("lexicon", "byte", LexiconSeed(W::kByte, 0, false, 10));
    seed("lexicon", "word", LexiconSeed(W::kWord, 0, false, 30));
    seed("lexicon", "word-minimal", LexiconSeed(W::kWord, 0, true, 30, 37));
    seed("lexicon", "half", LexiconSeed(W::kHalfWord, 0, false, 30));
    seed("lexicon", "scrambled", LexiconSeed(W::kScrambled, 0, false, 30));
    seed("lexicon", "checksum", LexiconSeed(W::kScrambled, 1, true, 30));
    qxdata::LexiconFiles oneKey;
    qxdata::BuildLexicon({{"casa", {'L', 6}}}, {}, oneKey);  // no table, range 1
    seed("lexicon", "range-1", oneKey.records.empty() ? std::vector<uint8_t>{} : PackLexicon(oneKey));
    seed("lexicon", "empty", PackLexicon(qxdata::EmptyLexicon()));

    // Word lists: the common one plain and wrapped, and the line ends the loader reads.
    std::vector<uint8_t> words;
    qxdata::WordListFile(qxtest::CommonWordListItems(), words);
    seed("word_list", "common", words);
    qxdata::WrappedWordListFile(qxtest::CommonWordListItems(), tag, 0x77, words);
    seed("word_list", "wrapped", words);
    seed("word_list", "cr-only", qxtest::Bytes("ana\rbeto\rcasa\r"));
    seed("word_list", "crlf-and-blanks", qxtest::Bytes("  ana \r\nbeto\t\r\ns\xE3o paulo"));

    // Unit database files of the two voices.
    const std::string& base = SpeakerBase();
    const VoiceFileSet reference = BuildFuzzVoice(ReferenceVoice());
    const VoiceFileSet old = BuildFuzzVoice(OldLayoutVoice());
    const std::vector<uint8_t> list = FileOf(reference, qxdata::DatabaseListName(base));
    seed("dblist", "reference", list);
    seed("dblist", "wrapped", qxdata::WrapBytes(list, tag, 0x21));
    seed("dblist", "old-layout", TextBytes("1\nvelho NUM\n"));
    seed("dblist", "mixed-layouts", TextBytes("3 geral.idx GEN expr EXP velho DOMAIN"));
    seed("unit_index", "geral-2013", FileOf(reference, qxdata::IndexFileName(base, "geral")));
    seed("unit_index", "expr-2013", FileOf(reference, qxdata::IndexFileName(base, "expr")));
    seed("unit_index", "velho-old", FileOf(old, qxdata::IndexFileName(base, "velho")));
    seed("class", "reference", FileOf(reference, qxdata::ClassFileName(base)));
    seed("classhp", "reference", FileOf(reference, qxdata::HalfPhoneClassFileName(base)));
    seed("cepdist", "reference", FileOf(reference, qxdata::CepstralTableName(base)));
    seed("cepdist", "order-1", {1, 0, 9, 0, 0, 0});

    // Words for the pronunciation harness: byte 0 is tag and number, then the word,
    // a 0 byte and its mark strings.
    auto word = [](uint8_t control, const std::string& text, const std::string& marks) {
        std::vector<uint8_t> bytes = {control};
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
        bytes.insert(bytes.end(), marks.begin(), marks.end());
        return bytes;
    };
    seed("word_pron", "casa", word(6, "casa", "0200"));
    seed("word_pron", "hyphens", word(0x46, "guarda-chuva", "s000x"));
    seed("word_pron", "long", word(1, "adtdtdtdtdtdta-adtdtdtdtdtdta", ""));
    seed("word_pron", "accents", word(7, "ling\xFC\xED\xE7" "a-qu\xEAl", "0102"));
    seed("word_pron", "spelled", word(13, "XYZ.w/b_\xE7", ""));
    seed("word_pron", "foreign", word(12, "N\xC6\xAF\x9Fve\xB4s", "u1uu"));

    // History files of both databases, with counts of their own.
    qxdata::VoiceRecording counted = ReferenceVoice();
    int serial = 0;
    for (auto& db : counted.databases) {
        db.writeHistory = true;
        for (auto& unit : db.units) {
            unit.candidateCount = 3 * ++serial;
            unit.chosenCount = serial;
        }
    }
    const VoiceFileSet histories = BuildFuzzVoice(counted);
    seed("history", "geral", FileOf(histories, qxdata::HistoryFileName(base, "geral")));
    seed("history", "expr", FileOf(histories, qxdata::HistoryFileName(base, "expr")));

    // Lexicon entry contents: analyses with a pronunciation per tag, and one of each
    // other field with attributes, letter marks and a two-byte number.
    seed("dic_entry", "noun-and-verb",
         TextBytes("L\x06\x06\x81\x01\x50\x80\x02\x80#casa/0010\xFF"
                   "L\x0B\x05\x03\x31\x80\x01\x80#cas\xFF"
                   "P\x1C\x02\x2A\x01\xFE\x06\x80\xFF"
                   "P\x1C\x01\x2A\x02\xFE\x0B\x81\x85\xFF"));
    seed("dic_entry", "name-with-classes",
         TextBytes("L\x0C\x06\x02\xB5\x80\x80\x80\x80\xFF"
                   "M0tc\xFF"
                   "O\x02\xFF"
                   "O\x01\xFE\x0C\xFF"
                   "P\x0A\x0E\xFE\x0C\x07\xFF"
                   "S\x41*"));
    seed("dic_entry", "spelled", TextBytes("S\xFF" "P\x08\x0C\xFF" "P\x0A\x0C\xFE\x80\x80"));

    // Words of the English harness after their flag byte (tag, spelling, foreign,
    // codes before the parts, kind): English words and cues, hyphen parts, spelling
    // marks, and one word of every length the fields allow.
    seed("english", "cues", TextBytes("\x03is a brand mac OS X's n't I am"));
    seed("english", "words", TextBytes("\x12hello mouse e-mail Mcmanor bed bee gadgets mini-golf"));
    seed("english", "parts", TextBytes("\x63" "casa-pt casa-o pt-br cd-rom mac-book casa-hello dar-lhe"));
    seed("english", "foreign", TextBytes("\x3C" "big-bang x-zoo hello-mac ab--cd abc- -mail"));
    seed("english", "kind23", TextBytes("\x80" "ab-cd IBM xpt zoo a1 caf\xE9"));
    seed("english", "long", TextBytes("\x02" + std::string(40, 'x') + " " + std::string(29, 'b') + "-" +
                                      std::string(20, 'x')));

    // Sentences of the morphology lexicon's words: one-letter words, stems and
    // endings, hyphens and punctuation, number words (after a tab), the fixed words of
    // the rules, the path caps and a word too long for the lattice.
    seed("word_analysis", "one-letter", TextBytes("a casa o e \xE9 \xE0 \xF4 casas A O"));
    seed("word_analysis", "stems", TextBytes("falado chegou chegaram bonita esta pais caf\xE9s possu\xED primeira"));
    seed("word_analysis", "hyphens", TextBytes("Vice-Versa guarda-chuva fal\xE1-lo zz-zz. zzz. .zz q- a,o"));
    seed("word_analysis", "rules", TextBytes("S\xE3o Paulo s\xE3o direito a depois dos casas com que se "
                                              "com a pr\xF3prio casa nova tate de Londres"));
    seed("word_analysis", "numbers", TextBytes("\tsete sete \tum um vale"));
    seed("word_analysis", "path-caps", TextBytes("a-a-a-a casa a-a-a-a-a-a-a-a-a-a-a-a-a-a-a casa"));
    seed("word_analysis", "too-long", TextBytes("anticonstitucionalissimamente anticonstitucionalissimamentes casa"));
    // Token lists for the bridge: the first byte of a word picks its kind (a 10, b 11,
    // c 22, d 23, e 24, f 0), its last byte the boundary code; English cues, blanks in
    // a row, and more words than the token list holds.
    seed("word_analysis", "bridge-kinds", TextBytes("a casa b casa c casa d casa e casa f casa"));
    seed("word_analysis", "bridge-english", TextBytes("is a brand mac OS hello john\xB4s XPTO ok?"));
    seed("word_analysis", "bridge-blanks", TextBytes("casa  de   guarda-chuva, fala. "));
    {
        std::string many;
        for (int i = 0; i < 105; ++i) many += i % 2 ? "casa " : "eu ";
        seed("word_analysis", "bridge-many", TextBytes(many));
    }
    // Texts for the phoneme and transcription exports after their control byte:
    // sentences, phrases, questions, text without words, numbers and markup bytes.
    seed("analysis_text", "phonemes", TextBytes("\x07" "Bom dia. A casa bonita, o sol? Sim!"));
    seed("analysis_text", "ipa-short", TextBytes("\xE6" "guarda-chuva FM. showroom"));
    seed("analysis_text", "transcription", TextBytes("\x30" "Bom dia, tudo bem? 12 casas."));
    seed("analysis_text", "no-words", TextBytes("\x1B" "... ,,, ?! "));
    seed("analysis_text", "control-bytes", TextBytes("\x0A" "ab\x9D\x8F cd \x8D\x8F\x90 e\xFF."));

    // Texts for the token list after the routine-and-class byte, the fill and the mark
    // byte: number words, long words with cut points, pause marks, commas, phone
    // strings with word separators, and a nearly full list.
    seed("token_list", "words", TextBytes(std::string("\x51\x00\x0F", 3) + "\x90vinte e \x90um 1,2,3,, guarda-chuva"));
    seed("token_list", "long-word",
         TextBytes(std::string("\x50\x62\x0F") + std::string(10, 'a') + "-" + std::string(40, 'b') + ".c'd,"));
    seed("token_list", "marked", TextBytes(std::string("\x12\x05\x0F") + "\x90" "dois\x0F\x0F tr\xEAs\xA0\x0F"));
    seed("token_list", "phones", TextBytes(std::string("\xC4\x60\x0F") + "casa" + std::string(1, '\0') +
                                           "\x1CH\x02" + std::string(70, '\x05') + "H"));
    // Texts for the diagnostic outputs after their choice byte (output, speed) and
    // information-type byte: sentences and a comma, markup, no words at all.
    auto diagnostic = [](uint8_t choice, uint8_t type, const std::string& text) {
        std::vector<uint8_t> bytes(text.size() + 2);
        bytes[0] = choice;
        bytes[1] = type;
        std::memcpy(bytes.data() + 2, text.data(), text.size());
        return bytes;
    };
    seed("diagnostics", "dump", diagnostic(0, 0, "Um dois tres, quatro. Cinco?"));
    seed("diagnostics", "dump-fast", diagnostic(0x10, 0, "Bom dia."));
    seed("diagnostics", "corpus", diagnostic(1, 0, "Oi, tudo bem?"));
    seed("diagnostics", "lip-sync", diagnostic(2, 0, "Casa nova."));
    seed("diagnostics", "sampa", diagnostic(3, 0, "Casa <qxml_pause time=\"100\"/> nova."));
    seed("diagnostics", "type-6", diagnostic(4, 6, "Um dois."));
    seed("diagnostics", "type-4", diagnostic(5, 4, "Um dois. Tres."));
    seed("diagnostics", "type-2", diagnostic(6, 2, "Um, dois."));
    seed("diagnostics", "no-words", diagnostic(0, 0, " ... !"));

    // Unit dumps: a header with two names and a pause and unit records of each mode.
    qxdata::UnitDump dump;
    dump.fileCountByte = 2;
    dump.dataFiles = {"fala_a", "fala_b"};
    qxdata::UnitDumpRecord pause;
    pause.typeFlag = qxdata::kDumpPause;
    pause.pauseSamples = 4400;
    dump.records.push_back(pause);
    for (uint8_t mode = 0; mode < 3; ++mode) {
        qxdata::UnitDumpRecord unit;
        unit.typeFlag = qxdata::kDumpUnit;
        unit.phoneName = mode == 1 ? "A1" : "SH";
        unit.phoneMode = mode;
        unit.pcmSize = static_cast<int16_t>(800 + mode);
        unit.shiftSize = 120;
        unit.durationRate = 100;
        dump.records.push_back(unit);
    }
    seed("unit_dump", "records", qxdata::EncodeUnitDump(dump));
    dump.records.clear();
    seed("unit_dump", "header-only", qxdata::EncodeUnitDump(dump));

    // Analyser output: readings of every kind, contractions, clitics, unknown forms,
    // escapes, a multi-word lemma, lines that are no unit, and running text.
    seed("voice_lexicon", "readings",
         TextBytes("^casas/casa<n><f><pl>/casar<vblex><pri><p2><sg>$\n"
                   "^do/de<pr>+o<det><def><m><sg>$\n"
                   "^fal\xc3\xa1-lo/falar<vblex><inf>+o<prn><enc><p3><m><sg>$\n"
                   "^que/que<cnjsub>/que<prn><itg><mf><sg>/que<rel><an><mf><sp>$\n"
                   "^os/o<det><def><m><pl>/o<prn><pro><p3><m><pl>$\n"
                   "^Brasil/Brasil<np><loc><m><sg>$\n^xyzq/*xyzq$\n^a\\/b/a\\/b<n>$\n"
                   "^dar conta/dar<vblex><inf># conta$\n^x/x<sent>$\n^a/a<pr>$ ^b/b<pr>$\n"));
    seed("voice_lexicon", "text", TextBytes("Porque a galinha atravessa a rua? D'\xc3\xa1gua, guarda-chuva -- fim-\n"));

    // Sentences for the demo voice's labelling: boundary byte, phones, 0xFF between
    // words, 0 at the end; then events as selector (code - 1 for a phone's phoneme,
    // 55 "_", 56 "_:", 57 ";") and a 16-bit step, and the samples after the last.
    constexpr uint8_t kWordSeparator = 0xFF;
    auto event = [](int selector, int step) {
        return std::vector<uint8_t>{static_cast<uint8_t>(selector), static_cast<uint8_t>(step & 0xFF),
                                    static_cast<uint8_t>(step >> 8)};
    };
    auto labels = [&event](std::vector<uint8_t> sentence, std::initializer_list<std::pair<int, int>> events) {
        sentence.push_back(0);
        for (const auto& [selector, step] : events) {
            const std::vector<uint8_t> e = event(selector, step);
            sentence.insert(sentence.end(), e.begin(), e.end());
        }
        sentence.insert(sentence.end(), {100, 0});
        return sentence;
    };
    seed("voice_labels", "casa",
         labels({'F', kPhoneK, kPhoneA1, kMarkerI, kPhoneZ, kPhoneAH0},
                {{kPhoneK - 1, 1080}, {kPhoneA1 - 1, 1015}, {kPhoneZ - 1, 2432}, {kPhoneAH0 - 1, 1344}, {56, 2000},
                 {55, 154}}));
    seed("voice_labels", "two-phrases-hiatus",
         labels({'G', kPhoneD, kPhoneI1, kPhoneAH0, kWordSeparator, 'J', kPhoneS, kPhoneI1, kPhoneM},
                {{kPhoneD - 1, 286}, {kPhoneI1 - 1, 448}, {57, 2304}, {kPhoneAH0 - 1, 1088}, {56, 1700},
                 {55, 150}, {kPhoneS - 1, 900}, {kPhoneI1 - 1, 1600}, {kPhoneM - 1, 3000}, {56, 1200}}));
    seed("voice_labels", "clitic-and-parts",
         labels({'I', kPhoneD, kPhoneIH0, kWordSeparator, 'F', kPhoneG, kPhoneW, kPhoneA1, kMarkerH, kPhoneSH,
                 kPhoneU1, kMarkerK, kPhoneV, kPhoneAH0},
                {{kPhoneD - 1, 10}, {kPhoneIH0 - 1, 500}, {kPhoneG - 1, 800}, {kPhoneW - 1, 700},
                 {kPhoneA1 - 1, 900}, {kPhoneSH - 1, 2000}, {kPhoneU1 - 1, 1500}, {kPhoneV - 1, 1800},
                 {kPhoneAH0 - 1, 900}}));
    // Tables for the learner after their choice bytes (features, mode, depth, two
    // bytes of feature kinds): a step function, classes and a three-column target.
    auto table = [](uint8_t features, uint8_t mode, uint8_t depth, uint16_t kinds, int rows, int width,
                    int (*target)(int row, int column)) {
        std::vector<uint8_t> bytes = {features, mode, depth, static_cast<uint8_t>(kinds), static_cast<uint8_t>(kinds >> 8)};
        const int count = 1 + features % 8;
        for (int r = 0; r < rows; ++r) {
            for (int f = 0; f < count; ++f) bytes.push_back(static_cast<uint8_t>((r * (f + 3) + f) % (5 + 2 * f)));
            for (int k = 0; k < width; ++k) {
                const int v = target(r, k);
                bytes.push_back(static_cast<uint8_t>(v));
                bytes.push_back(static_cast<uint8_t>(v >> 8));
            }
        }
        return bytes;
    };
    seed("cart", "steps", table(2, 0, 8, 0x0004, 60, 1, [](int r, int) { return (r * 3) % 5 <= 2 ? 100 : -300; }));
    seed("cart", "classes", table(3, 0x09, 5, 0x0011, 80, 1, [](int r, int) { return (r * 4) % 7 > 3 ? 1000 : 0; }));
    seed("cart", "contour", table(1, 0x04, 10, 0x0001, 50, 3, [](int r, int k) { return 120 + (r * 3) % 5 * 10 + k; }));

    // Measured sentences for the prosody training: per word a flag (bit 0 ends the
    // sentence), the text, the phone string, boundary code, tag and word-list byte,
    // and the measured phones (two bytes of length, three of pitch).
    auto measuredWord = [](uint8_t flag, const std::string& text, const std::vector<uint8_t>& phones, uint8_t boundary,
                   uint8_t tag, int extraMeasured = 0) {
        std::vector<uint8_t> bytes;
        bytes.push_back(flag);
        bytes.push_back(static_cast<uint8_t>(text.size()));
        for (char c : text) bytes.push_back(static_cast<uint8_t>(c));
        bytes.push_back(static_cast<uint8_t>(phones.size()));
        for (uint8_t p : phones) bytes.push_back(p);
        for (uint8_t b : {boundary, tag, uint8_t{0}}) bytes.push_back(b);
        int count = extraMeasured;
        for (uint8_t p : phones) count += p >= 1 && p <= kPhoneUnnamed;
        bytes.push_back(static_cast<uint8_t>(count));
        for (int i = 0; i < count; ++i) {
            const int samples = 600 + 150 * i;
            for (int b : {samples & 0xFF, samples >> 8, 100 + i, 104 + i, i % 3 ? 108 + i : 0})
                bytes.push_back(static_cast<uint8_t>(b));
        }
        return bytes;
    };
    auto join = [](std::initializer_list<std::vector<uint8_t>> parts) {
        std::vector<uint8_t> bytes;
        for (const auto& p : parts) bytes.insert(bytes.end(), p.begin(), p.end());
        return bytes;
    };
    const std::vector<uint8_t> casa = {kPhoneK, kPhoneA1, kMarkerI, kPhoneZ, kPhoneA0};
    const std::vector<uint8_t> bonita = {kPhoneB, kPhoneO0, kMarkerI, kPhoneN, kPhoneI1, kMarkerI, kPhoneT, kPhoneA0};
    const std::vector<uint8_t> amor = {kPhoneA0, kMarkerI, kPhoneM, kPhoneO1, kPhoneR};
    const std::vector<uint8_t> que = {kPhoneK, kPhoneI0};
    seed("prosody_training", "sentences",
         join({measuredWord(0, "Casa", casa, 0, 1), measuredWord(0, "bonita", bonita, 1, 2), measuredWord(0, "que", que, 0, 5),
               measuredWord(1, "amor", amor, 2, 1), measuredWord(0, "amor", amor, 3, 1), measuredWord(0, "casa", casa, 0, 1),
               measuredWord(1, "bonita", bonita, 3, 2)}));
    seed("prosody_training", "refused",
         join({measuredWord(1, "casa", casa, 0, 1, 1), measuredWord(1, "que", {kPhoneK, 90}, 2, 5), measuredWord(5, "amor", amor, 19, 1),
               measuredWord(1, "bonita", bonita, 1, 2)}));
    // Fortunes and sentence lines: attributions, dialogue, quotation marks, dashes, an
    // abbreviation, digits, a saying without its stop, comments.
    seed("voice_corpus", "fortunes",
         TextBytes("Porque a galinha\natravessa a rua?\nPorque o upstream mandou!\n\t-- Fulano\n%\n"
                   "Ele perguntou:\n  - Quem \xc3\xa9 voc\xc3\xaa?\n  - Sou eu, o Sr. Silva.\n%\n"
                   "\xe2\x80\x9c" "Eu n\xc3\xa3o sei\xe2\x80\x9d, disse ele \xe2\x80\x94 cansado \xe2\x80\x94 e dormiu...\n"
                   "Quem espera sempre alcan\xc3\xa7" "a\n%\nEle tem 30 anos!\n"));
    seed("voice_corpus", "sentences",
         TextBytes("# notes\nO gato comeu o peixe na cozinha.\nA filha do vizinho toca violino todas as manh\xc3\xa3s.\n"
                   "\nQuem deixou a torneira aberta?\n"));

    // English words and the recording tool's transcriptions of them: plain readings,
    // an r-coloured vowel, a double output, "Mc", a silent word, a pause, a phoneme
    // without a row, and a word whose letters cannot read its phones.
    seed("voice_english", "words",
         TextBytes("box\nb '0 k s\nphone\nf 'oU n\nwater\nw 'O: t# 3\nsuffering\ns 'V f 3 r- I N\n"
                   "mcdonald\nm @ k d '0 n @L d\nbed\nb 'E d\nbee\nb 'i:\nhush\n;\n"
                   "xvii\nr ,oU m @ n _  s 'E v\nqat\nk 'Q t\nx\nb 'a k s t @ n\nbox\nb '0 k s\n"));
    // Sentence lines for the voice builder: plain sentences, a question and a comma,
    // a line that is not UTF-8, and lines without a word.
    seed("voice_build", "sentences", TextBytes("O gato comeu o peixe.\nQuem deixou a porta aberta?\n"));
    seed("voice_build", "phrases", TextBytes("Bom dia, tudo bem com voc\xc3\xaa?\n"));
    seed("voice_build", "unusable", TextBytes("Caf\xc3 quente.\n# nota\n... !\n"));
    // Lines for the evaluation: a held-out sentence, one the builder saw, a line that
    // is not UTF-8 and one without a word.
    seed("voice_evaluation", "held-out", TextBytes("A orquestra ensaiou a mesma m\xc3\xbasica.\n"));
    seed("voice_evaluation", "seen-and-unusable",
         TextBytes("Quem deixou a torneira aberta?\nCaf\xc3 quente.\n... !\n"));

    // Texts for the language hooks: a control byte (0x80 and up fills the work texts
    // to within ten bytes of their end), the two bytes of the range connector, then
    // the text: a clock time with "h", a weekday and a day word, a month, words with
    // apostrophes, and a text as long as a work text holds.
    seed("norm_hooks", "clock", TextBytes(std::string("\x02-\0", 3) + "10h30"));
    seed("norm_hooks", "weekday", TextBytes(std::string("\x80\0-", 3) + "s\xE1" "bado dia"));
    seed("norm_hooks", "month-full", TextBytes("\x87:-mar\xE7o de"));
    seed("norm_hooks", "apostrophes", TextBytes("\x01,\x92" "d\x92\xE1gua it\x92s \xB4"));
    seed("norm_hooks", "long", TextBytes("\x02--" + std::string(2896, '7') + "h3"));

    // Number expressions for the text helpers after their pattern-class byte and
    // group-room byte (0x80: filled to a work text), with the following text.
    auto helpers = [](uint8_t patternClass, uint8_t room, const std::string& text, const std::string& following) {
        std::vector<uint8_t> bytes(text.size() + following.size() + 3);
        bytes[0] = patternClass;
        bytes[1] = room;
        std::memcpy(bytes.data() + 2, text.data(), text.size());
        std::memcpy(bytes.data() + 3 + text.size(), following.data(), following.size());
        return bytes;
    };
    seed("text_helpers", "date", helpers(3, 2, "12-10-2020", ""));
    seed("text_helpers", "date-range", helpers(3, 2, "12-10/2020", "-"));
    seed("text_helpers", "telephone", helpers(18, 6, "(11) 3333-4444", ""));
    seed("text_helpers", "time-range", helpers(4, 3, "10:30-11:00", ""));
    seed("text_helpers", "ordinals", helpers(7, 1, "1\xBA-2\xBA", ""));
    seed("text_helpers", "decimal-per", helpers(2, 1, "1,234.5", " per cento"));
    seed("text_helpers", "roman", helpers(0, 0, "MCMXCIV", "mcmxciv"));
    seed("text_helpers", "names", helpers(0, 0, "O'Brien", "DiCaprio"));
    seed("text_helpers", "filled-digits", helpers(7, 0x98, "1234567890", "\xBA"));
    seed("text_helpers", "filled-blanks", helpers(2, 0x88, " \xA0?!", "e"));
    // Token patterns: the list byte (bit 7 repeats the text past the span's limit),
    // the class byte (below 0x80 the list's own class), then the text.
    seed("token_pattern", "cardinal", TextBytes(std::string("\x01\x00") + "1 000 000,50 - 2.000"));
    seed("token_pattern", "words", TextBytes(std::string("\x0B\x00") + "d\x92\xE1gua guarda-chuva casa-"));
    seed("token_pattern", "time-filled", TextBytes(std::string("\x85\x00") + "10:30min'"));
    seed("token_pattern", "units-any-class", TextBytes(std::string("\x0F\x82") + "km/h m\xB2 \xB0 C"));
    seed("token_pattern", "symbols", TextBytes(std::string("\x0D\x00") + "(-5 !!! \x93x\x94"));
    // Keyed tables: the mode byte (odd: 'I'; bits 4-7 the length of the bounded
    // search), the symbol byte, then the key.
    seed("keyed_tables", "folded", TextBytes("\x21!Ba"));
    seed("keyed_tables", "exact", TextBytes("\x30\xE1\xE1-\xE7"));
    // Number writers: the writer, mode and ending byte (bits 0-2 modulo 5: cardinal,
    // digits, dotted, two digits, ordinal; bit 3 mode 1; bits 4-7 the ending), the
    // form-row byte, the record byte (gender, number, reading, fraction class, flag)
    // and the fill byte (bit 7: filled to within bits 0-5 of the end; bit 6: no
    // record), then the text.
    auto number = [](uint8_t writer, uint8_t row, uint8_t record, uint8_t fill, const std::string& text) {
        const char head[] = {static_cast<char>(writer), static_cast<char>(row), static_cast<char>(record),
                             static_cast<char>(fill)};
        return TextBytes(std::string(head, sizeof head) + text);
    };
    seed("number_words", "cardinal", number(0x00, 0, 0x05, 0, "9.999.999.999.999"));
    seed("number_words", "feminine-decimal", number(0x00, 2, 0x06, 0x88, "222,05"));
    seed("number_words", "leading-zeros", number(0x08, 0, 0x01, 0, "0005,1,2"));
    seed("number_words", "ordinal-scale", number(0x50, 0, 0x0A, 0x90, "200000"));
    seed("number_words", "long-digits", number(0x01, 0, 0, 0x81, std::string(800, '7')));
    seed("number_words", "dotted", number(0x02, 3, 0x06, 0, "1.05..300."));
    seed("number_words", "two-digits", number(0x83, 4, 0x82, 0x83, "02"));
    seed("number_words", "ordinal", number(0x04, 2, 0x0A, 0x8C, "1234"));
    seed("number_words", "fraction", number(0x04, 0, 0x4A, 0x85, "3"));
    seed("number_words", "ordinal-ending", number(0x54, 0, 0x00, 0xC0, "21000"));
    // Regular expressions: the mode byte (bit 0 repeats the text), the pattern, a
    // zero byte, the text. The attribute patterns with bodies of their tags, and
    // patterns at the edges of the syntax.
    auto regex = [](uint8_t mode, const std::string& pattern, const std::string& text) {
        std::string bytes(1, static_cast<char>(mode));
        bytes += pattern;
        bytes += '\0';
        bytes += text;
        return TextBytes(bytes);
    };
    const char* const bodies[] = {
        "\t",          " src=\"a\"",     " format=\"dmy\"", " level=\" 3 \"",     " name=\"a\" id=\"b\"",
        " part=\"noun\"", " time=\"200\"", " ph=\"a\"",         " alphabet=\"ipa\"", " lang=\"pt\"",
        " pitch=\"5\"",   " speed=\"5\"",  " volume=\"5\"",     " value=\"120\"",    " interpret-as=\"date\"",
        " format=\"ymd\"", " detail=\"1\"", " pausetime=\"30\"", " alias=\"dois\"",  " pos=\"noun\"",
        "=+7",          "=2",             " sub=\"x\"",        " level=\"9\"",       " category=\"anger\"",
        " level=\"4\"",
    };
    for (int i = 0; MarkupAttributePatterns[i][0]; ++i)
        seed("regex", "attribute-" + std::to_string(i), regex(static_cast<uint8_t>(i & 1), MarkupAttributePatterns[i],
                                                               bodies[i]));
    const std::pair<const char*, const char*> edges[] = {
        {"(a)", "bbbba"},      {"[\xE0-\xFA]", "\xFB\xE0"}, {"[z-a]", "a"},  {"a**", "aa"}, {"(a*)*", "a"},
        {"()*", "x"},          {"a|", "x"},                 {"^b", "abc"},   {"a$", "ba"},  {"[]a]", "]"},
        {"[a-c-e]", "d"},      {"abc?", "ab"},              {"\\*", "*"},    {"(ab)*c", "ababc"},
        {"^=([+-]?[0-9]+)$", "=+7"}, {"x(a|b)*y", "xabay"},
    };
    for (size_t i = 0; i < sizeof edges / sizeof edges[0]; ++i)
        seed("regex", "edge-" + std::to_string(i), regex(static_cast<uint8_t>(i & 1), edges[i].first, edges[i].second));
    // Tag texts: the byte of delimiter set (bits 0-1: A, W, S, E) and small out
    // size (bits 2-7), the text, a zero byte and an attribute name: the appended
    // pause, a stray "<", marks in both attribute orders, substitution values that
    // spell names or are empty, short and closing tags, and bodies at the limit.
    auto tagSeed = [](uint8_t choice, const std::string& text, const std::string& name) {
        return TextBytes(std::string(1, static_cast<char>(choice)) + text + std::string(1, '\0') + name);
    };
    seed("userdict", "kinds", qxtest::Bytes("Sr ,S EH1 N HH O1 R , P\nabc,A1 [CI],P\nABC,X,T\n"
                                            "S\xE3o Paulo,P A1,W,x\num,[SKIP],A\n\"a,b\",# -,p\n"));
    seed("userdict", "duplicates", qxtest::Bytes("abc,A1,P\nAbc,E1,P\nabc,I1,P\nABC,O1 [ci],P\n"));
    seed("tag_parser", "pause", tagSeed(0x10, "Bom dia.<qxml_pause time=\"200\"/>", "time"));
    seed("tag_parser", "stray-opener", tagSeed(0x0C, "<<qxml_pause time=\"5\"/> <QxMl_BrEaK level=\" 3 \"/>", "level"));
    seed("tag_parser", "marks",
         tagSeed(0x40, "<qxml_mark name=\"a\" id=\"b\"/><qxml_mark id=\"b\" name=\"a>b\"/>", "name"));
    seed("tag_parser", "alias-spelled", tagSeed(0x20, "<qxml_sub pos=\"alias\" alias=\"dois\">2</qxml_sub>", "alias"));
    seed("tag_parser", "alias-empty", tagSeed(0x04, "alias=\"\" pos=\"noun\"", "alias"));
    seed("tag_parser", "short-tags", tagSeed(0x0A, "<qx_pitch=+5>x</qx_pitch><qx_break=2><qx_pause=-7>", "=+5"));
    seed("tag_parser", "closing", tagSeed(0x05, "</qxml_sub> <QXML_PITCHFORK value=\" 3 \">a</say-as>", "value"));
    seed("tag_parser", "skip", tagSeed(0x07, "<qxml_skip>texto</qxml_skip ><say-as sub=\"x\">", "<qxml_skip"));
    seed("tag_parser", "limits",
         tagSeed(0xFC, "<qxml_mark" + std::string(1500, ' ') + "name=\"" + std::string(28, 'm') + "\"/><qxml_pitch" +
                       std::string(1536, 'x') + "><qxml_speed value=\"", "name"));
    // Running text for the text-preprocessing step after its control byte (bit 0 a
    // long run, bit 1 woven marks, bit 2 the plain tokeniser): sentence ends of every
    // kind, control pairs and marks in the text, a sentence of more than 100 words,
    // a word of more pieces than a list holds, and bracketed words.
    seed("tpp_text", "sentences",
         TextBytes(std::string(1, '\0') +
                   "Ol\xE1. Tudo bem? Sim!? N\xE3o; talvez\n\nFim... sim\n?n\xE3o (casa), \"gato\"."));
    seed("tpp_text", "words",
         TextBytes(std::string(1, '\0') +
                   "aBc iPhone McDonald guarda-chuva CD-ROM T-shirts d\x92\xE1gua john\xB4s 5x A4"));
    seed("tpp_text", "control-pairs",
         TextBytes(std::string(1, '\0') + "um\x9D\x8D" "dois\x9D\x8F tr\xEAs \x8D\x8F" "quatro\x90 cinco\x0F" "seis"));
    seed("tpp_text", "woven-breaks", TextBytes("\x52" "casa gato. casa"));
    seed("tpp_text", "long-run", TextBytes("\x01" "casa "));
    {
        std::string pieces = "b";
        for (int i = 1; i < 150; ++i) pieces += "-b";
        seed("tpp_text", "many-pieces", TextBytes(std::string(1, '\0') + pieces + " fim."));
    }
    seed("tpp_text", "number-series",
         TextBytes(std::string(1, '\0') + "Placar 2:1, de 10-20 anos, 100-200 km; 1:2:3 007-008 3 - 2 5- 1:-2."));
    seed("agreement", "nouns", TextBytes("\x02 casas amarelas, grandes"));
    seed("agreement", "ordinal-flag", TextBytes("\x0C guarda-chuva. \x9D\x8F" "fim"));
    seed("agreement", "long-word", TextBytes("\x01\xA0" + std::string(80, 'a') + " b c"));
    seed("tpp_text", "plain-tokeniser", TextBytes("\x04" "<abc> [SKIP] casa 12 gato"));
    seed("userdict_tsv", "kinds",
         TextBytes("\xEF\xBB\xBFS\xC3\xA3o Paulo\tS AN1 W P A1 W L U0\tP\r\n\"Z\xC3\xA9\"\tZ EH1 [CI]\tw\n\n"
                   "a,b\tK A1 # - Z\tW\nSr\tsenhor\tA\num\t[SKIP]\ta\nltda\tlimitada, \"sociedade\"\tT\n"));
    seed("userdict_tsv", "refused", TextBytes("abc\tA1\tP\nABC\tA0 [CI]\tP\nx\xC5\x91\tA1 XX\tQ\n"));
    seed("tpp_text", "numbers",
         TextBytes(std::string(1, '\0') +
                   "S\xE3o 12 casas, 2 carros e 21 horas; 1.000.000 e 1 234 567 pessoas; 1.234.567,89 e 1,5 "
                   "litro; -5 graus, x-5, 007 e 00,5; 2.0, 1.05, 2.5 per 3 e 1.2.3; 12.345; 2 bi, 10 mi, 1 tri e 3 "
                   "mil; 123456789012345. O 1\xBA, a 2\xAA, o 3\xB0, o 10.\xBA, o 21\xBA e a 2000\xAA; 1a e 2o; "
                   "\xE2ngulo de 90\xBA; office 2.10, web 2.0; 0 123 e 1.000-2.000."));
    seed("number_reader", "cardinals", TextBytes(std::string(1, '\0') + "1.234.567,89 casas"));
    seed("number_reader", "sign-after-word", TextBytes("\x01" "-5"));
    seed("number_reader", "sign-after-date", TextBytes("\x02" "-5"));
    seed("number_reader", "sign-after-gap", TextBytes("\x0B" "-5"));
    seed("number_reader", "ordinal", TextBytes(std::string(1, '\0') + "2000\xAA casa"));
    seed("number_reader", "dotted-ordinal", TextBytes(std::string(1, '\0') + "10.\xBA"));
    seed("number_reader", "angle", TextBytes("\x04" "90\xBA"));
    seed("number_reader", "version", TextBytes("\x05" "1.2,5"));
    seed("number_reader", "web-version", TextBytes("\x06" "2.0"));
    seed("number_reader", "year", TextBytes("\x07" "2000"));
    seed("number_reader", "scale", TextBytes(std::string(1, '\0') + "2,5\xA0" "bi de reais"));
    seed("number_reader", "pieces", TextBytes(std::string(1, '\0') + "00,5.0.1 per"));
    seed("number_reader", "range", TextBytes(std::string(1, '\0') + "1.000-2.000"));
    seed("number_reader", "full-list", TextBytes("\x10" "21\xBA"));
    seed("number_reader", "date-fills-list", TextBytes("\x32" "20\xAA" "00 casa"));
    seed("number_reader", "long-group", TextBytes(std::string(1, '\0') + "1" + [] {
        std::string groups;
        for (int i = 0; i < 800; ++i) groups += ".000";
        return groups;
    }()));
    seed("symbols", "names", TextBytes("\x01%%% & @ \xA5 \xAE !!! (nota) (uma nota longa) \xBA \xB0 \xAD \xA0"));
    seed("symbols", "context", TextBytes("\x10" "AT&T P&G item/5 sim/n\xE3o 25 \xBA a/b"));
    seed("symbols", "groups", TextBytes(std::string(1, '\0') + "(a \x9D\x8F b) (c \x9D\x8D d) (e \x8D\x8F f) (x"));
    seed("symbols", "fractions", TextBytes("\x09" "1/2 2/3 5/12 1/100 2 1/2 2\xBD \xBE 5/3 0/5 1/05 10/20 1/2 + 3"));
    seed("symbols", "arithmetic", TextBytes("\x04" "2 + 3 = 5 3 <= 5 10/2/5 10/2+1 05 + 3 0,5 + 3 5-3 3 x 4"));
    seed("symbols", "full-list", TextBytes("\x40" "% 1/2 2 + 3"));
    seed("tpp_text", "english-roman",
         TextBytes(std::string(1, '\0') + "the 1st, the 22nd e the 13th; 20th Century, 7-Eleven. CO 5, s\xE9" "culo XXI, "
                   "cap\xEDtulo IV, Papa Bento XVI, dom Pedro II, IIII, o II Congresso."));
    seed("english_roman", "the-ordinal", TextBytes("\x01" "21st de maio"));
    seed("english_roman", "century", TextBytes(std::string(1, '\0') + "20th Century."));
    seed("english_roman", "seven-eleven", TextBytes("\x03" "7-Eleven, hoje"));
    seed("english_roman", "digit-after-co", TextBytes("\x03" "5 casas"));
    seed("english_roman", "full-list", TextBytes("\x09" "22nd"));
    seed("english_roman", "title", TextBytes("\x05" "XXI casas"));
    seed("english_roman", "royal", TextBytes("\x06" "II e III"));
    seed("english_roman", "following",
         TextBytes(std::string(1, '\0') + "MMMCMXCIX Congresso\xF1 plano Municipal"));
    seed("english_roman", "phrase-end", TextBytes("\x11" "1st"));
    seed("abbreviations", "titles", TextBytes("\x06" "Dr. J. K. Silva Sr. de Souza P.e S. Paulo V. Bragan\xE7" "a"));
    seed("abbreviations", "tables", TextBytes("\x07" "art. 5 etc.. Jan. ter. de v. exa. AL R. das Flores"));
    seed("abbreviations", "units", TextBytes("\x01" "h m 30s s. n. 5 A/C pro Lima"));
    seed("abbreviations", "initials", TextBytes("\x15" "BC U.S.A. E.U.A A.B.C.D.E. J. A. B. C. D. X"));
    seed("abbreviations", "clock", TextBytes("\x2C" "m. s \x9D\x8F" "m"));
    // Input preparation: nested and crossing spans, every point tag, emotions, a
    // caller's own marker pairs, dictionary replacements that write markup, an
    // unterminated final tag, and the low ceiling.
    seed("prepare", "spans",
         TextBytes(std::string(1, '\0') +
                   "<qxml_pitch value=\"150\">a<qxml_pitch value=\"80\">b</qxml_pitch>c</qxml_pitch>"
                   "<qx_speed=60>d<qx_volume=+600>e</qx_speed>f</qx_volume></qx_pitch>"));
    seed("prepare", "points",
         TextBytes(std::string(1, '\x04') +
                   "a<qxml_pause time=\"70000\"/>b<qx_pause=300/>c<qxml_break level=\" 3 \"/>d<qx_break=1>"
                   "<<qx_pause=5>\x9D\x8F" "e\x9D\x8D"));
    seed("prepare", "emotion",
         TextBytes(std::string(1, '\x01') +
                   "<qxml_emotion category=\"ANGER\" level=\"3\">zangado</qxml_emotion> "
                   "<qxml_emotion category=\" anger \" level=\"3\">x<qxml_emotion category=\"fear\""));
    seed("prepare", "dictionary", TextBytes(std::string(1, '\x08') + "Sr. ab qqcasaQQ!! zz abab <qxml_mark name=\"x"));
    seed("prepare", "ceiling", TextBytes(std::string(1, '\x18') + "zz zz zz abc"));
    seed("prepare", "marks",
         TextBytes(std::string(1, '\x04') + "\x9D\x8F" "a<qxml_mark name=\"m1\"/>b<qxml_mark/>c<QXML_MARK NAME = \" x \" />"
                   "<qxml_mark id=\"b\" name=\"a\"/><qxml_mark name=\"\"/><qxml_mark name=\"" + std::string(600, 'n') +
                   "\"/>d<qxml_mark name=\"x"));
    // Every element tag, well formed and not, and the say-as blocks the chain reads
    // as they stand in the caller's text.
    seed("prepare", "elements",
         TextBytes(std::string(1, '\0') +
                   "Bom dia<qxml_mark name=\"m1\"/> <qxml_sub alias=\"Senhor\">Sr</qxml_sub> Silva. "
                   "<say-as sub=\"dois\">2</say-as> <qxml_skip>nada</QXML_SKIP> "
                   "<qxml_partofsp part=\"verb\">a<qxml_partofsp part=\"noun\">b</qxml_partofsp>c</qxml_partofsp> "
                   "<qxml_phoneme alphabet=\"x-sampa\" ph=\"'kaza\">casa</qxml_phoneme> "
                   "<qxml_phoneme alphabet=\"x-sapi\" ph=\"K S1 A Z A\"/> "
                   "<qxml_phoneme alphabet=\"x-sampa\" lang=\"eng\" ph=\"a\">x</qxml_phoneme> "
                   "<qxml_phoneme alphabet=\"klingon\" ph=\"a\">y</qxml_phoneme> "
                   "<qxml_sayas interpret-as=\"ssml:date\" format=\"dmy\">05/12/2010</qxml_sayas>. "
                   "<qxml_sayas interpret-as=\"ssml:cardinal\" pausetime=\"99999\">21</qxml_sayas> "
                   "<qxml_sayas interpret-as=\"ssml:characters\">A1!</qxml_sayas> "
                   "<qxml_sayas interpret-as=\"klingon\">z</qxml_sayas>"));
    seed("prepare", "unclosed-elements",
         TextBytes(std::string(1, '\x04') +
                   "<qxml_sub alias=\"a\">b</Qxml_Sub><say-as sub=\"\">c</say-as><qxml_skip x>d</qxml_skip>"
                   "</qxml_partofsp><qxml_phoneme ph=\"a\">e<qxml_sayas interpret-as=\"ssml:date\">f"
                   "<qxml_sub alias=\"a\">sem fim <qxml_mark name=\"m"));
    seed("prepare", "typed-blocks",
         TextBytes(std::string(1, '\0') +
                   "<say-as type=date>05 12 2010</say-as> <say-as type=time>10 30 N A</say-as> "
                   "<say-as type=dur>1 30 0</say-as> <say-as type=num:c>\x0F" "300\x0F" "21</say-as> "
                   "<say-as type=cha>A1!</say-as> <say-as type=curr>USD12,50</say-as> <say-as type=curr>XYZ12</say-as> "
                   "<say-as type=tel>300 300</say-as> <say-as type=phoneme>casa\xFF\x05\x06\x07\xCA</say-as> "
                   "<say-as type=phoneme>x\xFF\x50</say-as> <say-as type=num:f>3</say-as> <say-as type=net>a b</say-as> "
                   "<say-as type=num:d>\x0F" "99999999999999999999\x0F" "12</say-as> <say-as type=bool></say-as>Bom dia "
                   "<say-as type=num:o>2</SAY-AS> <say-as type=addr>Rua A 5</say-as>"));
    seed("phone_url", "telephones", TextBytes("\x02" "5555-1234 ext. 5 (11) 5555-1234 +55 21 2222 3333"));
    seed("phone_url", "addresses", TextBytes("\x08" "fulano@site.com.br www.site.com 192.168.0.1 servidor.com:8080"));
    seed("phone_url", "scheme-path", TextBytes("\x01" "/x http://www.site.com.br/x fooBar.YouTube.it?a&b~c_d-e"));
    seed("phone_url", "full-list", TextBytes("\x06" "a.b.c.d.br.e.f.g.h 1234 5678/9 +1 2 3 4 5 6 7"));
    {
        std::string address = "\x08" "fulano@";
        while (address.size() < 1500) address += "ab.";
        seed("phone_url", "long-address", TextBytes(address + "com.br " + std::string(3000, 'x') + ".it"));
    }
    // Money and measures after the control byte and the start byte of the harness.
    seed("money", "symbols",
         TextBytes(std::string("\x00\x00", 2) + "R$ 5,50 US$ 2 mi 5R$ \x80 1,50 \xA3 2 50\xA2 R$ 10/kg"));
    seed("money", "codes", TextBytes(std::string("\x00\x00", 2) + "USD 1.000 BRL 5 100 EUR usd 5 TRY 2 PEN 3"));
    seed("money", "units",
         TextBytes(std::string("\x00\x00", 2) + "5 km 1,5 km 2 h 200 h 5 s 5s 25 m\xB2 5 m2 50% 25 \xB0 3\xB0"));
    seed("money", "kilo-and-names",
         TextBytes(std::string("\x04\x00", 2) + "10 k.m. 5 Km 5 quil\xF4metros 5 mg/dl 100-200 km"));
    seed("money", "after-hour", TextBytes(std::string("\x01\x02", 2) + "a 30 M"));
    seed("money", "after-slash", TextBytes(std::string("\x02\x02", 2) + "x/2 s"));
    seed("money", "after-word", TextBytes(std::string("\x03\x03", 2) + "ab quil\xF4metros 5 kg. Depois"));
    auto phoneme = [](uint8_t converter, int area, const std::string& element, const std::string& ph) {
        std::string bytes;
        bytes += static_cast<char>(converter);
        bytes += static_cast<char>(area & 0xFF);
        bytes += static_cast<char>(area >> 8);
        bytes += element;
        bytes += '\0';
        bytes += ph;
        return TextBytes(bytes);
    };
    seed("phoneme", "sampa", phoneme(0, 1536, "dia", "'dZi6"));
    std::string segments = "b";
    for (int i = 1; i < 40; ++i) segments += " b";
    seed("phoneme", "sampa-segments", phoneme(0, 1536, "w", segments));
    seed("phoneme", "ntsampa", phoneme(1, 300, "carro", "'ka R u"));
    seed("phoneme", "tasampa", phoneme(2, 200, "", "'j~#a$b"));
    seed("phoneme", "foreign", phoneme(3, 1536, "bia", "b'a_1 ts' 3_^"));
    seed("phoneme", "sapi", phoneme(4, 1536, "casa", "K S1 A Z A _& A nas _."));
    seed("phoneme", "ipa", phoneme(5, 40, "casa", "&#107;&#712;&#97;&#122;&#592;;32;97;771"));
    // Dates and clock times in running text, in every written form.
    seed("tpp_text", "dates",
         TextBytes(std::string(1, '\0') +
                   "Em 10/11/2012, 10.11.12 e 01/01/01; 2012/11/5 ou 11/2012. Segunda 10/11 dia 05/11 2012. "
                   "De 10-12 jan, 10-12/11/2012, 2010-2012, 1990/2010 e jan-fev 2010; dez. 2010, dezembro 2010, "
                   "10 jan. 2010 e 10-jan-2010, janeiro 10, 5 maio, 12 maio, jan '12. Em 31/04/2012 -12/11/2012."));
    seed("tpp_text", "times",
         TextBytes(std::string(1, '\0') +
                   "\xC0s 10:30, 10h30, 10.30 e 22:15; 1:10 e 00:00. Dura 10:30:15, 12:30:00, 5'30\" e 1'05\". "
                   "Abre 10:30 h, 10:30 hrs, 10:30 min; \xE0s 10, \xE0s 2 horas da tarde, \xE0s 10,30. "
                   "De 10:00 - 12 horas, 10:00-12:00, 1:30 da manh\xE3, 10:30 sec."));
    // The date and clock-time readers after a previous token (control byte: class in
    // bits 0-4, boundary in bits 5-7; then the token's text, a line feed, the text).
    seed("dates", "numeric", TextBytes(std::string("\x0A") + "segunda\n10/11 2012"));
    seed("dates", "continuation", TextBytes(std::string("\x03") + "janeiro\n-2010 e mais"));
    seed("dates", "month-words", TextBytes(std::string(1, '\0') + "\njan-fev 2010"));
    seed("dates", "dotted", TextBytes(std::string(1, '\0') + "\n10 jan. 2010"));
    seed("dates", "range", TextBytes(std::string(1, '\0') + "\n10-12/11/2012"));
    seed("dates", "clock", TextBytes(std::string("\x0A") + "\xE0s\n10:30:15 da manh\xE3"));
    seed("dates", "marks", TextBytes(std::string(1, '\0') + "\n5'30\" e 10h30 h."));
    seed("dates", "after-dash", TextBytes(std::string("\xE4") + "doze\n12 horas"));
    seed("dates", "long", TextBytes(std::string("\x0A") + "\xE0s\n" + std::string(600, '1') + ":" +
                                    std::string(300, '2')));
    return seeds;
}

}  // namespace qxfuzz
