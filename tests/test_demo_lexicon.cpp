// The demo lexicon: analyser output parsing, the tag table, the choice of morph tag
// and class, and a lexicon built from a sample of Debian's word list by Apertium's
// analysers, loaded and analysed by the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "analysis/dic_entry.h"
#include "analysis/ending_table.h"
#include "analysis/lexicon.h"
#include "analysis/morph_lattice.h"
#include "analysis/morph_tags.h"
#include "analysis/pt_letter_to_sound.h"
#include "analysis/word_candidates.h"
#include "analysis/word_pron_state.h"
#include "lattice_support.h"
#include "test_support.h"
#include "voice/analyser_tags.h"
#include "voice/cp1252.h"
#include "voice/lexicon_builder.h"
#include "voice/morph_analyser.h"
#include "voice/pron_corrections.h"
#include "writer/file_util.h"

namespace {

using qxvoice::AnalyserReading;
using qxvoice::AnalyserResult;
using qxvoice::MappedReading;

// The sample reads this list from the installed system. If it can't be read, SampleForms falls
// back to its fixed words alone.
const char kWordList[] = "/usr/share/dict/brazilian";
const char kPtEs[] = "/usr/share/apertium/apertium-es-pt/pt-es.automorf.bin";
const char kPtGl[] = "/usr/share/apertium/apertium-pt-gl/pt-gl.automorf.bin";

// The order here is the order of the outer vector that RunAnalysers fills, so results[0] belongs
// to pt-es and results[1] to pt-gl. The third field is the label by which a failing analyser is
// named in an error.
std::vector<qxvoice::AnalyserTool> Analysers() { return {{"lt-proc", kPtEs, "pt-es"}, {"lt-proc", kPtGl, "pt-gl"}}; }

// Words for the readings the tests look at, then every 997th form of the list.
std::vector<std::string> SampleForms() {
    // Later tests look some of these words up by name: "gosto", "colher", "ela" and "site" for
    // corrected pronunciations, "Brasil" for the name dictionary, and words such as "embora" and
    // "cujo" for the word list. Removing one can break a test far from here.
    std::vector<std::string> forms = {
        "casa", "casas", "mesa", "falar", "falou", "falava", "falasse", "falado", "falando", "falaríamos",
        "do", "dos", "pelo", "num", "dele", "naquela", "os", "as", "um", "uma", "que", "se", "como", "para",
        "sobre", "era", "são", "ele", "ela", "me", "lhe", "nosso", "nossa", "Brasil", "Maria", "cinco", "mil",
        "muito", "mas", "embora", "onde", "quem", "cujo", "todo", "isso", "algum", "gosto", "jogo", "colher",
        "site", "show", "computador", "cantássemos", "vão", "Dois", "dois",
    };
    std::vector<std::string> lines;
    if (!qxdata::ReadTextLines(kWordList, lines)) return forms;
    for (size_t n = 0; n < lines.size(); n += 997) forms.push_back(lines[n]);
    return forms;
}

// Lets a test state only the reading. The text is wrapped as a full analyser unit with the dummy
// surface "x", so "com<pr>" is parsed as "^x/com<pr>$". EXPECT is used since gtest's ASSERT macros
// can't return from a function that has a result.
AnalyserReading Reading(const std::string& text) {
    AnalyserResult r;
    EXPECT_TRUE(qxvoice::ParseAnalyserLine("^x/" + text + "$", r)) << text;
    // A refused line has no readings, so an empty one is handed back after the failure is
    // recorded, and the caller doesn't index into an empty vector.
    return r.readings.empty() ? AnalyserReading{} : r.readings[0];
}

// Inverse of MorphTagName by linear search, comparing text and not pointers. The first match wins,
// and -1 means that no tag has this name.
int MorphTagIndexOf(const std::string& name) {
    for (int i = 0; i < kMorphTagCount; ++i)
        if (name == MorphTagName(i)) return i;
    return -1;
}

// Turns a joined name such as "M_F_SGL" into its feature codes, here three of them. A part that
// matches no feature name is dropped without notice, so a caller that cares must compare the
// number of codes with the number of parts. The result is sorted because callers compare it with
// carried features and search it with binary_search.
std::vector<int> Codes(const std::string& joined) {
    std::vector<int> codes;
    size_t start = 0;
    // An empty name has to be stopped by the second condition, since start <= size holds for 0 <=
    // 0. For "ATDEF_M_PLU" the parts begin at 0, 6 and 8. After a trailing '_' start equals the
    // size, which substr still accepts and answers with an empty part.
    while (start <= joined.size() && !joined.empty()) {
        const size_t stop = joined.find('_', start);
        const std::string name = joined.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
        for (const MorphFeatureName& f : MorphFeatureNames)
            if (name == f.name) codes.push_back(f.code);
        if (stop == std::string::npos) break;
        start = stop + 1;
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

// Two lower-case digits per byte in storage order, so two feature sets can be compared by eye in a
// failure message. The buffer needs three characters: two digits and the terminator.
std::string Hex(const MorphFeatureSet& f) {
    std::string out;
    for (uint8_t b : f.bytes) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%02x", b);
        out += buf;
    }
    return out;
}

// Builds the failure text for the lattice test: the wanted features first, then one line per
// candidate with its tag, lexical form and features in the same hex form.
std::string Describe(const CandidateList& list, const MorphFeatureSet& expected) {
    std::string out = "wanted features " + Hex(expected) + "\n";
    for (int i = 0; i < list.count; ++i) {
        const WordCandidate& c = list.items[i];
        out += std::string(PosTagNames[c.tag]) + " " + c.lexicalForm + " " + Hex(c.features) + "\n";
    }
    return out;
}

// The sample built once for every test that needs it.
struct Sample {
    // Stays false until both the build and the separate analyser run have succeeded. Tests assert
    // it before they touch the other members.
    bool ok = false;
    std::string error;
    qxvoice::DemoLexicon lexicon;
    qxvoice::LexiconStats stats;
    std::vector<std::vector<AnalyserResult>> results;  // per analyser, per plain form
};

// The function-local static runs the lambda on the first call, and later calls get the same
// object, so the analysers aren't run again for each test. A failure is stored in ok and error
// instead of being asserted here, which lets each test that uses the sample report it.
const Sample& BuiltSample() {
    static const Sample sample = [] {
        Sample s;
        // This directory object ends with the lambda, so Sample holds only data in memory and no
        // path into it.
        qxtest::TempDir dir;
        qxvoice::LexiconInputs inputs;
        inputs.forms = SampleForms();
        inputs.analysers = Analysers();
        inputs.workDir = dir.path() + "work";
        s.ok = qxvoice::BuildDemoLexicon(inputs, s.lexicon, s.stats, &s.error);
        // The tests need the analysers' readings for each form as well as the finished lexicon,
        // hence a second run into its own "raw" place. It is skipped after a failed build, which
        // keeps the build's error text from being overwritten.
        if (s.ok) s.ok = qxvoice::RunAnalysers(inputs.analysers, inputs.forms, dir.path() + "raw", s.results, &s.error);
        return s;
    }();
    return sample;
}

TEST(AnalyserOutput, ParsesUnits) {
    struct Case {
        const char* line;
        bool ok;
        const char* surface;
        bool known;
        std::vector<std::vector<std::string>> readings;  // per reading: "lemma:tag,tag" per part
    };
    // The accepted lines show the syntax: '/' separates readings, '+' separates the parts of one
    // reading, and a backslash makes the next '/' plain text. The tail after '#' joins the lemma,
    // so "dar" with "# conta" gives "dar conta". A '*' marks an unknown word, which parses well
    // but has no readings. It may not stand beside a real reading, and a line holds exactly one
    // unit.
    const Case cases[] = {
        {"^casas/casa<n><f><pl>/casar<vblex><pri><p2><sg>$", true, "casas", true,
         {{"casa:n,f,pl"}, {"casar:vblex,pri,p2,sg"}}},
        {"^do/de<pr>+o<det><def><m><sg>$", true, "do", true, {{"de:pr", "o:det,def,m,sg"}}},
        {"^xyzq/*xyzq$", true, "xyzq", false, {}},
        {"^a\\/b/a\\/b<n>$", true, "a/b", true, {{"a/b:n"}}},
        {"^dar conta/dar<vblex><inf># conta$", true, "dar conta", true, {{"dar conta:vblex,inf"}}},
        {"^casa/casa<n><f><sg>$\r", true, "casa", true, {{"casa:n,f,sg"}}},
        {"^a/a<pr>$ ^b/b<pr>$", false, "", false, {}},
        {"^casa/casa<n$", false, "", false, {}},
        {"^casa/casa<>$", false, "", false, {}},
        {"casa/casa<n>", false, "", false, {}},
        {"^/x<n>$", false, "", false, {}},
        {"^x/*x/x<n>$", false, "", false, {}},
        {"^x/x<n>junk$", false, "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        AnalyserResult r;
        // Filled beforehand so that the check on refused lines proves the parser clears the
        // result; with a fresh object it would pass even if the parser never touched it.
        r.surface = "stale";
        ASSERT_EQ(qxvoice::ParseAnalyserLine(c.line, r), c.ok);
        if (!c.ok) {
            // A refused line leaves nothing behind.
            EXPECT_TRUE(r.surface.empty());
            EXPECT_TRUE(r.readings.empty());
            continue;
        }
        EXPECT_EQ(r.surface, c.surface);
        EXPECT_EQ(r.known, c.known);
        std::vector<std::vector<std::string>> got;
        // Flattens each reading into strings such as "o:det,def,m,sg", one per part, so that a
        // single comparison covers the number of readings, their order, the parts, the lemmas and
        // the tags.
        for (const AnalyserReading& reading : r.readings) {
            std::vector<std::string> parts;
            for (const auto& p : reading.parts) {
                std::string s = p.lemma + ":";
                // The comma goes before each tag except the first, so a part with one tag gives
                // "de:pr".
                for (size_t t = 0; t < p.tags.size(); ++t) s += (t ? "," : "") + p.tags[t];
                parts.push_back(s);
            }
            got.push_back(parts);
        }
        EXPECT_EQ(got, c.readings);
    }
}

TEST(AnalyserOutput, UnstartableToolIsReported) {
    qxtest::TempDir dir;
    std::vector<std::vector<AnalyserResult>> results;
    std::string error;
    EXPECT_FALSE(qxvoice::RunAnalysers({{"no-such-analyser-program", kPtEs, "none"}}, {"casa"}, dir.path() + "w",
                                       results, &error));
    // The message must contain the label given to the analyser, not merely say that something went
    // wrong, as several analysers run in one call.
    EXPECT_NE(error.find("none"), std::string::npos) << error;
    // A tool that fails (an analyser file that does not exist) is reported too.
    EXPECT_FALSE(qxvoice::RunAnalysers({{"lt-proc", dir.path() + "missing.bin", "missing"}}, {"casa"},
                                       dir.path() + "w", results, &error));
}

TEST(Cp1252Text, ConvertsWhatWindows1252Holds) {
    struct Case {
        const char* utf8;
        bool ok;
        const char* bytes;
    };
    // Letters such as U+00E7 keep their value as the single byte E7, while the euro sign U+20AC
    // moves to 80, so both the direct range and the remapped range are covered. The last accepted
    // case, FF, is the upper end of the table.
    const Case cases[] = {
        {"casa", true, "casa"},
        {"a\xc3\xa7\xc3\xa3o", true, "a\xe7\xe3o"},
        {"\xe2\x82\xac \xc5\x93", true, "\x80 \x9c"},
        {"\xc3\xbf", true, "\xff"},
        {"\xe4\xb8\xad", false, ""},          // outside Windows-1252
        {"\xc2\x81", false, ""},              // a C1 control Windows-1252 does not define
        {"\xc3", false, ""},                  // cut short
        {"\xc3(", false, ""},                 // no continuation byte
        {"\xc0\xaf", false, ""},              // overlong
        {"\xe0\x80\xaf", false, ""},          // overlong
        {"\xf0\x9f\x98\x80", false, ""},      // four bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        std::string out;
        ASSERT_EQ(qxvoice::Utf8ToCp1252(c.utf8, out), c.ok);
        // Nothing is claimed about the output of a refused conversion; the way back is tested only
        // for text that converted.
        if (!c.ok) continue;
        EXPECT_EQ(out, c.bytes);
        EXPECT_EQ(qxvoice::Cp1252ToUtf8(out), c.utf8);
    }
}

TEST(AnalyserTags, ReadingsMapToTheirMorphTagAndClass) {
    struct Case {
        const char* reading;
        const char* tag;
        const char* morphTag;
        int connClass;
        const char* carried;  // feature names the engine's candidate gets
    };
    // The carried features come from two sources, the morph tag and the end class. For
    // "o<det><def><m><pl>" the tag AT_ATDEF gives only ATDEF and class 183 adds M and PLU. For
    // "casa<n><f><pl>" the tag F_PLU already says it all, and class 266 adds nothing. Where
    // neither can state more, as for "isso", the carried list is empty.
    const Case cases[] = {
        {"casa<n><f><sg>", "N", "F_SGL", 266, "F_SGL"},
        {"casa<n><f><pl>", "N", "F_PLU", 266, "F_PLU"},
        {"lápis<n><m><sp>", "N", "M", 181, "M_INVAR"},
        {"casar<vblex><pri><p3><sg>", "V", "IND_PRS_SGL_P3", 266, "IND_PRS_SGL_P3"},
        {"falar<vblex><pmp><p1><sg>", "V", "IND_PSTPER_SGL_P1", 266, "IND_PSTPER_SGL_P1"},
        {"falar<vblex><pis><p1><pl>", "V", "SUBJ_IMPER_PLU_P1", 266, "SUBJ_IMPER_PLU_P1"},
        {"falar<vblex><imp><p2><sg>", "V", "IMP_SGL_P2", 266, "IMP_SGL_P2"},
        {"falar<vblex><infps><p1><pl>", "V", "INF_PLU_P1", 266, "INF_PLU_P1"},
        {"falar<vblex><pp><f><pl>", "V", "PART_F_PLU", 266, "PART_F_PLU"},
        {"falar<vblex><ger>", "V", "GERUND", 266, "GERUND"},
        {"ser<vbser><pii><p3><sg>", "V", "IND_IMPER_SGL_P3", 266, "IND_IMPER_SGL_P3"},
        // The clitic's gender and number stay out of the verb.
        {"falar<vblex><inf>+o<prn><enc><p3><m><sg>", "V", "INF", 266, "INF"},
        // A contraction agrees with its article or pronoun.
        {"de<pr>+o<det><def><m><sg>", "AP", "M_SGL", 266, "M_SGL"},
        {"em<pr>+aquele<det><dem><f><sg>", "AP", "F_SGL", 266, "F_SGL"},
        {"com<pr>", "AP", "AP", 266, ""},
        {"o<det><def><m><pl>", "AT", "AT_ATDEF", 183, "ATDEF_M_PLU"},
        {"o<det><def><f><sg>", "AT", "AT_ATDEF", 180, "ATDEF_F_SGL"},
        {"um<det><ind><m><sg>", "AT", "AT_ATINDEF", 233, "ATINDEF_M_SGL"},
        {"algum<det><ind><f><pl>", "PD", "PD_INDEFINITE", 179, "INDEFINITE_F_PLU"},
        {"aquele<det><dem><m><sg>", "PD", "PD_DEMONSTRATIVE", 233, "DEMONSTRATIVE_M_SGL"},
        {"nosso<adj><pos><f><sg>", "PD", "PD_POSSESSIVE", 180, "POSSESSIVE_F_SGL"},
        {"ele<prn><tn><p3><m><sg>", "PD", "PD_PERFLEX", 233, "PERFLEX_M_SGL"},
        {"me<prn><pro><p1><mf><sg>", "PD", "PD_PERFLEX", 186, "PERFLEX_M_F_SGL"},
        {"que<prn><itg><mf><sg>", "PD", "PD_RELINTR", 186, "RELINTR_M_F_SGL"},
        {"quem<rel><nn><mf><sp>", "PD", "PD_RELINTR", 181, "RELINTR_INVAR"},
        {"isso<prn><tn><nt>", "PD", "PD", 266, ""},
        {"que<cnjsub>", "C", "C_SUB", 266, "SUB"},
        {"mas<cnjcoo>", "C", "C_COR", 266, "COR"},
        {"se<cnjadv>", "C", "C_SUB", 266, "SUB"},
        {"cinco<num><mf><sp>", "NU", "NU_CARD", 181, "CARD_INVAR"},
        {"Brasil<np><loc><m><sg>", "N", "N_PN", 233, "PN_M_SGL"},
        {"Maria<np><ant>", "N", "N_PN", 266, "PN"},
        {"muito<adv>", "AV", "AV", 266, ""},
        {"bonito<adj><m><pl>", "AJ", "M_PLU", 266, "M_PLU"},
        {"ah<ij>", "I", "I", 266, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reading);
        MappedReading m;
        std::vector<std::string> unknown;
        ASSERT_EQ(qxvoice::MapAnalyserReading(Reading(c.reading), m, &unknown), qxvoice::MapResult::kMapped);
        // Holds the cases to tags that the table knows; a tag missing from it would still map, but
        // would be listed here.
        EXPECT_TRUE(unknown.empty());
        EXPECT_STREQ(PosTagNames[m.tag], c.tag);
        EXPECT_STREQ(MorphTagName(m.morphTag), c.morphTag);
        EXPECT_EQ(m.connClass, c.connClass);
        // Both sides are sorted code lists, so the order of the names in the expected text doesn't
        // matter.
        EXPECT_EQ(m.carried, Codes(c.carried));
    }
}

// The readings of one form share the class of the end node: the one that carries
// the most for all of them.
TEST(AnalyserTags, ReadingsOfOneFormShareTheirClass) {
    struct Case {
        std::vector<const char*> readings;
        int connClass;
        std::vector<const char*> morphTags;
    };
    // The shared class can differ from the one a reading gets alone. "que<prn><itg><mf><sg>" alone
    // takes class 186 and carries gender and number; next to the conjunction it takes 266 and
    // keeps only RELINTR. "Brasil" goes the other way: the proper name needs 233 for M_SGL, so the
    // noun reading takes it too, with the bare tag N.
    const Case cases[] = {
        {{"o<det><def><m><pl>", "o<prn><pro><p3><m><pl>"}, 183, {"AT_ATDEF", "PD_PERFLEX"}},
        {{"que<cnjsub>", "que<prn><itg><mf><sg>", "que<rel><an><mf><sp>"}, 266, {"C_SUB", "PD_RELINTR", "PD_RELINTR"}},
        {{"casa<n><f><sg>", "casar<vblex><pri><p3><sg>"}, 266, {"F_SGL", "IND_PRS_SGL_P3"}},
        {{"Brasil<np><loc><m><sg>", "Brasil<n><m><sg>"}, 233, {"N_PN", "N"}},
        {{"algum<prn><tn><m><sg>", "algum<det><ind><m><sg>"}, 233, {"PD", "PD_INDEFINITE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readings[0]);
        std::vector<MappedReading> readings;
        for (const char* text : c.readings) {
            MappedReading m;
            ASSERT_EQ(qxvoice::MapAnalyserReading(Reading(text), m), qxvoice::MapResult::kMapped);
            readings.push_back(m);
        }
        // Works on the whole group in place, after each reading has been mapped alone. It may
        // change the morph tag along with the class, which is why both are checked below.
        qxvoice::AssignEndClass(readings);
        for (size_t i = 0; i < readings.size(); ++i) {
            EXPECT_EQ(readings[i].connClass, c.connClass);
            EXPECT_STREQ(MorphTagName(readings[i].morphTag), c.morphTags[i]);
            // Carried features depend on the class, so they have to be worked out again for the
            // shared one. Values left over from the single mapping would fail here.
            EXPECT_EQ(readings[i].carried, qxvoice::CarriedFeatures(readings[i].morphTag, c.connClass));
        }
    }
}

// The two outcomes differ: an unknown first tag leaves the reading unmapped, whereas an unknown
// later tag is reported and the reading still maps by its other tags. The names have the form
// "pos:tag", with nothing before the colon when the first tag itself is unknown.
TEST(AnalyserTags, UnknownPartsOfSpeechAndTagsAreNamed) {
    MappedReading m;
    std::vector<std::string> unknown;
    EXPECT_EQ(qxvoice::MapAnalyserReading(Reading("x<sent>"), m, &unknown), qxvoice::MapResult::kUnknownPos);
    EXPECT_EQ(unknown, std::vector<std::string>{":sent"});
    // Emptied so that the next comparison sees only what the second reading adds.
    unknown.clear();
    ASSERT_EQ(qxvoice::MapAnalyserReading(Reading("casa<n><f><sg><xyz>"), m, &unknown), qxvoice::MapResult::kMapped);
    EXPECT_EQ(unknown, std::vector<std::string>{"n:xyz"});
    EXPECT_STREQ(MorphTagName(m.morphTag), "F_SGL");
}

TEST(AnalyserTags, TableNamesOnlyEngineTagsAndFeatures) {
    for (int i = 0; i < qxvoice::AnalyserTagRowCount; ++i) {
        const qxvoice::AnalyserTagRow& row = qxvoice::AnalyserTagTable[i];
        SCOPED_TRACE(std::string(row.pos) + ":" + row.tag);
        // An empty engine tag is allowed, for rows that only add features or that drop a tag on
        // purpose. A tag that is present must resolve to a nonzero index.
        if (row.engineTag[0]) {
            EXPECT_NE(PosTagIndex(row.engineTag), 0);
        }
        for (const char* joined : {row.kind, row.inflection}) {
            const std::string names = joined;
            // One more than the number of underscores, so "M_F_SGL" has 2 + 1 = 3 parts. Codes
            // leaves out names it doesn't know, so a misspelt feature shows up as a smaller count.
            const size_t parts = names.empty() ? 0 : std::count(names.begin(), names.end(), '_') + 1;
            EXPECT_EQ(Codes(names).size(), parts) << names;
        }
        // A first tag gives the engine's tag; the rank orders the readings.
        if (row.rank > 0) {
            EXPECT_NE(row.engineTag[0], 0);
        }
        // Rows that have a rank describe a first tag and therefore leave pos empty; a row tied to
        // a part of speech must not be ranked.
        EXPECT_EQ(row.pos[0] != 0 && row.rank > 0, false);
    }
}

// Every class a form may take ends the word through the engine's own ending
// connection rules with the morph tag the table states and without a stress of its
// own, and takes no ending but the plural "s" of its tag.
TEST(AnalyserTags, EndClassesAgreeWithTheEngineRules) {
    for (int c = 0; c < qxvoice::EndClassCount; ++c) {
        const qxvoice::EndClass& end = qxvoice::EndClasses[c];
        SCOPED_TRACE(end.connClass);
        const MorphTableRow* rule = nullptr;
        // Takes the first rule of type 4 for this class and ignores later ones, so the order of
        // the rule table matters.
        for (const MorphTableRow& row : EndingConnectionRules)
            if (!rule && row.morphType == 4 && row.connClass == end.connClass) rule = &row;
        // Must be fatal, as the pointer is used in the next lines.
        ASSERT_NE(rule, nullptr);
        EXPECT_STREQ(MorphTagName(rule->morphTag), end.ruleMorphTag);
        EXPECT_EQ(InfFormCode(rule->formName), 0);
        EXPECT_EQ(rule->stressPosition, 0);
        for (const MorphTableRow& row : EndingTable) {
            if (row.connClass != end.connClass) continue;
            if (row.morphType == 6) continue;  // a whole one-letter word never follows a whole word
            EXPECT_STREQ(row.text, "s");
            const std::vector<int> plural = Codes(MorphTagName(row.morphTag));
            // Code 71 has to be among the features of the ending's morph tag. The binary search
            // relies on Codes returning a sorted list.
            EXPECT_TRUE(std::binary_search(plural.begin(), plural.end(), 71)) << MorphTagName(row.morphTag);
            // Makes the order of EndClasses part of the contract: indexes 0 to 4 are for classes
            // without any ending. Moving a class that takes the "s" into that range fails here.
            EXPECT_GE(c, 5) << "the first classes take no ending";
        }
    }
}

TEST(DemoLexicon, SampleBuilds) {
    const Sample& s = BuiltSample();
    ASSERT_TRUE(s.ok) << s.error;
    // A lower bound, because the tests that loop over the lexicon would pass without checking
    // anything if it were empty.
    EXPECT_GT(s.stats.keys, 100u);
    EXPECT_EQ(s.stats.unmapped, 0u);
    EXPECT_LE(s.lexicon.wordList.size(), qxvoice::kWordListMaxRows);
}

// Every tag the analysers give the sample is in the table: mapped, or dropped on
// purpose by a row without tag and features.
TEST(DemoLexicon, EveryAnalyserTagOfTheSampleIsInTheTable) {
    const Sample& s = BuiltSample();
    ASSERT_TRUE(s.ok) << s.error;
    EXPECT_TRUE(s.stats.unknownTags.empty());
    // Names each missing tag with its number of readings, so that one run shows all the rows the
    // table still needs.
    for (const auto& [tag, count] : s.stats.unknownTags) ADD_FAILURE() << tag << " (" << count << " readings)";
    std::set<std::string> seen;
    for (const auto& list : s.results)
        for (const AnalyserResult& r : list)
            for (const AnalyserReading& reading : r.readings)
                for (const auto& part : reading.parts)
                    for (const std::string& tag : part.tags) seen.insert(tag);
    // Guards against an empty success: with no analyser results there would be no unknown tags
    // either. More than 30 distinct tags shows that the sample really exercised the table.
    EXPECT_GT(seen.size(), 30u);
}

// No reading gets a feature it does not have, and a gender is carried whole.
TEST(DemoLexicon, CarriedFeaturesAreTheReadingsOwn) {
    const Sample& s = BuiltSample();
    ASSERT_TRUE(s.ok) << s.error;
    for (const auto& list : s.results) {
        for (const AnalyserResult& r : list) {
            for (const AnalyserReading& reading : r.readings) {
                MappedReading m;
                // Readings that don't map have no carried features to compare, and SampleBuilds
                // already checks the count of unmapped ones.
                if (qxvoice::MapAnalyserReading(reading, m) != qxvoice::MapResult::kMapped) continue;
                SCOPED_TRACE(r.surface + " " + MorphTagName(m.morphTag));
                // std::includes needs both ranges sorted, so this depends on wanted and carried
                // being kept in ascending order. It fails as soon as one carried code isn't
                // wanted.
                EXPECT_TRUE(std::includes(m.wanted.begin(), m.wanted.end(), m.carried.begin(), m.carried.end()));
                EXPECT_EQ(m.carried, qxvoice::CarriedFeatures(m.morphTag, m.connClass));
                // Codes 60 to 69 are compared as a group. A reading that wants both M and F may
                // carry both or neither; carrying M alone would wrongly narrow it to masculine.
                // That is why an empty carried list is accepted and a partial one isn't.
                std::vector<int> wantedGender;
                std::vector<int> carriedGender;
                for (int c : m.wanted)
                    if (c >= 60 && c <= 69) wantedGender.push_back(c);
                for (int c : m.carried)
                    if (c >= 60 && c <= 69) carriedGender.push_back(c);
                if (!carriedGender.empty()) {
                    EXPECT_EQ(carriedGender, wantedGender);
                }
            }
        }
    }
}

TEST(DemoLexicon, SameInputGivesTheSameBytes) {
    const Sample& s = BuiltSample();
    ASSERT_TRUE(s.ok) << s.error;
    // The second build shares nothing with the stored sample but the inputs: it has its own output
    // objects and its own directory. Any dependence on paths or on earlier state would show up as
    // a difference.
    qxvoice::DemoLexicon again;
    qxvoice::LexiconStats stats;
    qxtest::TempDir dir;
    qxvoice::LexiconInputs inputs;
    inputs.forms = SampleForms();
    inputs.analysers = Analysers();
    inputs.workDir = dir.path() + "work";
    std::string error;
    ASSERT_TRUE(qxvoice::BuildDemoLexicon(inputs, again, stats, &error)) << error;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> first;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> second;
    ASSERT_TRUE(qxvoice::DemoLexiconFiles(s.lexicon, first, &error)) << error;
    ASSERT_TRUE(qxvoice::DemoLexiconFiles(again, second, &error)) << error;
    // Compares the file names, their order and each byte of their contents.
    EXPECT_EQ(first, second);
    ASSERT_EQ(first.size(), 9u);
    // The analysers' files are gone after the run.
    std::vector<std::string> left;
    qxdata::ListFilesRecursive(dir.path(), left);
    EXPECT_TRUE(left.empty());
}

// The engine loads the files and its lattice gives every word of the sample the
// stored readings, with the features the builder meant, the first stored reading
// first.
class SampleInEngine : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body but still call TearDown, so the
    // tests can rely on both dictionaries being loaded.
    void SetUp() override {
        const Sample& s = BuiltSample();
        ASSERT_TRUE(s.ok) << s.error;
        std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
        std::string error;
        ASSERT_TRUE(qxvoice::DemoLexiconFiles(s.lexicon, files, &error)) << error;
        qxtest::FileSet set(files.begin(), files.end());
        ASSERT_TRUE(qxtest::MountFiles(dir_, set));
        const std::string folder = dir_.path() + "data-common/dict-xlu";
        ASSERT_EQ(LoadFtaTextAnalDic(folder.c_str()), 1);
        ASSERT_EQ(LoadTppDic(folder.c_str()), 1);
        // Set only after both loads returned 1; TearDown uses it to decide whether there is
        // anything to free.
        loaded_ = true;
    }
    // The loaders take no handle, so the dictionaries are state of the whole process. They are
    // released after each test so that the next SetUp starts from an unloaded engine.
    void TearDown() override {
        if (loaded_) {
            FreeFtaTextAnalDic();
            FreeTppDic();
        }
    }
    qxtest::TempDir dir_;
    bool loaded_ = false;
};

TEST_F(SampleInEngine, LatticeGivesTheStoredReadings) {
    const Sample& s = BuiltSample();
    auto w = qxtest::NewWorkspace();
    // The keys are Windows-1252 text, as the engine expects. They are converted to UTF-8 only for
    // the trace message.
    for (const auto& [key, readings] : s.lexicon.readings) {
        SCOPED_TRACE(qxvoice::Cp1252ToUtf8(key));
        ASSERT_FALSE(readings.empty());
        ASSERT_EQ(qxtest::AnalyseWord(w.get(), 0, key), 1);
        const CandidateList& list = w->candidates[0];
        ASSERT_GE(list.count, 1);
        // Checked apart from the search below, which accepts a reading at any position.
        EXPECT_EQ(list.items[0].tag, readings[0].tag);
        for (const MappedReading& r : readings) {
            // The expected set is built through the engine's own function from two morph tags: the
            // one stored with the reading and the one that the rule of its end class adds. It has
            // to start zeroed, since the bits are added to it and the whole object is compared
            // later.
            MorphFeatureSet expected{};
            SetMorphFeatureBits(r.morphTag, 0, &expected);
            SetMorphFeatureBits(0, [&] {
                for (int c = 0; c < qxvoice::EndClassCount; ++c)
                    if (qxvoice::EndClasses[c].connClass == r.connClass)
                        return MorphTagIndexOf(qxvoice::EndClasses[c].ruleMorphTag);
                return 0;
            }(), &expected);
            // Ties the two descriptions together: what the builder recorded as carried must really
            // be set by those two tags.
            for (int code : r.carried) EXPECT_TRUE(TestFeatureCode(&expected, code)) << code;
            bool found = false;
            for (int i = 0; i < list.count && !found; ++i) {
                const WordCandidate& c = list.items[i];
                // An empty lemma means that the lexical form equals the key. Otherwise the lemma
                // is UTF-8 and has to be converted before it can be compared with the engine's
                // text.
                const std::string lemma = r.lemma.empty() ? key : [&] {
                    std::string l;
                    qxvoice::Utf8ToCp1252(r.lemma, l);
                    return l;
                }();
                // Tag, features and lexical form must agree in the same candidate. memcmp covers
                // the full set, so an extra feature fails just as a missing one does.
                found = c.tag == r.tag && std::memcmp(&c.features, &expected, sizeof expected) == 0 &&
                        lemma == c.lexicalForm;
            }
            EXPECT_TRUE(found) << PosTagNames[r.tag] << " " << MorphTagName(r.morphTag) << " " << r.connClass << "\n"
                               << Describe(list, expected);
        }
    }
}

// The lookup is case-sensitive and returns 1 for a hit and -1 for a miss. "casa" is missing here
// because it is an ordinary word of the sample, not a name.
TEST_F(SampleInEngine, NamesAreFoundAsWritten) {
    DicLookupRecord out{};
    EXPECT_EQ(SearchTppDicWord("Brasil", &out), 1);
    EXPECT_EQ(SearchTppDicWord("brasil", &out), -1);
    EXPECT_EQ(SearchTppDicWord("casa", &out), -1);
}

TEST_F(SampleInEngine, CorrectedWordsGetTheirPronunciationForTheirTag) {
    struct Case {
        const char* word;
        int tag;
        const char* phones;  // "" when the rules are to read it
    };
    // "gosto" and "colher" each appear twice, since their correction holds for one part of speech
    // only: the verb "gosto" has a stored pronunciation, while the noun must be left to the rules.
    const Case cases[] = {
        {"gosto", kTagV, "G OH1 S . T UH0"},
        {"gosto", kTagN, ""},
        {"colher", kTagN, "K U0 . LY EH1 R"},
        {"colher", kTagV, ""},
        {"ela", kTagPD, "EH1 . L AH0"},
        {"site", kTagN, "S A1 J . CH IH0"},
        {"mouse", kTagUK, "M A1 W . Z IH0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " " + PosTagNames[c.tag]);
        DicLookupRecord record{};
        ASSERT_EQ(SearchTextAnalDic(c.word, &record), 1);
        DicEntry entry{};
        ASSERT_EQ(DecodeDicEntry(&entry, &record), 1);
        char phones[kPhoneStringFieldSize] = {};
        // Returns 0 when a pronunciation for this tag was copied into phones and -1 when the entry
        // has none, which isn't an error here.
        const int picked = PickPronunciationByTag(phones, &entry, c.tag, nullptr);
        if (!c.phones[0]) {
            EXPECT_EQ(picked, -1);
            continue;
        }
        ASSERT_EQ(picked, 0);
        // The expected text goes through the same conversion as the correction table, so the test
        // states readable phone names instead of codes.
        qxvoice::PronCorrection row{c.word, "", c.phones};
        std::vector<PhoneCode> want;
        ASSERT_TRUE(qxvoice::CorrectionPhones(row, want));
        EXPECT_EQ(std::string(phones), std::string(want.begin(), want.end()));
    }
}

// Each hand-checked pronunciation is one the Portuguese rules do not give: the list
// holds no word that the rules already read right.
TEST(PronCorrections, RulesReadEveryListedWordOtherwise) {
    for (int i = 0; i < qxvoice::PronCorrectionCount; ++i) {
        const qxvoice::PronCorrection& row = qxvoice::PronCorrections[i];
        SCOPED_TRACE(row.word);
        std::vector<PhoneCode> phones;
        std::string error;
        ASSERT_TRUE(qxvoice::CorrectionPhones(row, phones, &error)) << error;
        std::string word;
        ASSERT_TRUE(qxvoice::Utf8ToCp1252(row.word, word));
        // Strictly less, to leave room for the terminator in the fixed-size text field that the
        // word is copied into below.
        ASSERT_LT(word.size(), static_cast<size_t>(kWordTextSize));
        // A row without a tag is read as a noun, because the rules need some tag to work with. A
        // tag that is given but unknown yields 0 and is caught next.
        const int tag = row.tag[0] ? PosTagIndex(row.tag) : kTagN;
        ASSERT_NE(tag, 0);
        WordRecord words[1]{};
        std::strncpy(words[0].text, word.c_str(), kWordTextSize - 1);
        words[0].kind = 10;
        WordPronState state{};
        state.tag = static_cast<uint8_t>(tag);
        std::strncpy(state.text, word.c_str(), kWordTextSize - 1);
        // Each mark array gets one character per byte of the converted word, so "site" gets four
        // of each. The length must come from the Windows-1252 form, as an accented letter takes
        // two bytes in UTF-8.
        std::memset(state.vowelMarks, '0', word.size());
        std::memset(state.stressMarks, 'u', word.size());
        std::memset(state.morphMarks, '0', word.size());
        PortugueseLetterToSound(words, 0, 1, &state);
        // The rules write their result into words[0].phones. If it equals the correction, the row
        // is redundant and the test fails.
        EXPECT_NE(std::string(words[0].phones), std::string(phones.begin(), phones.end()));
    }
}

TEST(PronCorrections, UnknownPhoneNamesAreRefused) {
    std::vector<PhoneCode> phones;
    std::string error;
    EXPECT_FALSE(qxvoice::CorrectionPhones({"x", "", "K XX1"}, phones, &error));
    EXPECT_NE(error.find("XX1"), std::string::npos);
    // An empty phone list is refused too, so a correction can't silently make a word mute.
    EXPECT_FALSE(qxvoice::CorrectionPhones({"x", "", ""}, phones, &error));
    EXPECT_TRUE(qxvoice::CorrectionPhones({"x", "", "K A1 . S AH0"}, phones, &error));
    // Each name gives one code, with the stress digit as part of the name: A1 is the single code
    // 2. The dot becomes kMarkerI. The exact comparison also shows that nothing is left over from
    // the refused calls before it.
    EXPECT_EQ(phones, (std::vector<PhoneCode>{28, 2, kMarkerI, 42, 3}));
}

TEST(DemoLexicon, WordListHoldsTheFunctionWordsOfTheSample) {
    const Sample& s = BuiltSample();
    ASSERT_TRUE(s.ok) << s.error;
    const auto& list = s.lexicon.wordList;
    for (const char* w : {"que", "mas", "para", "sobre", "embora", "quem", "onde", "cujo"})
        EXPECT_NE(std::find(list.begin(), list.end(), w), list.end()) << w;
    // Being in the sample isn't enough for the word list: a contraction, a noun and a personal
    // pronoun must stay out of it.
    for (const char* w : {"do", "casa", "ele"}) EXPECT_EQ(std::find(list.begin(), list.end(), w), list.end()) << w;
}

TEST(DemoLexicon, CoverageCountsWordTokens) {
    const Sample& s = BuiltSample();
    ASSERT_TRUE(s.ok) << s.error;
    // "Casa", "casas" and "para" are keys; "xyzq", "gato" (not in the sample) and
    // the one-letter "a" are not; "d'água" and "guarda-chuva" are one token each.
    const qxvoice::TextCoverage c =
        qxvoice::MeasureCoverage(s.lexicon, "Casa, casas para xyzq 12 a d'\xc3\xa1gua guarda-chuva -- fim-");
    // The eight tokens are the pieces that contain letters, including "a" and the "fim" before the
    // trailing hyphen. The number 12 and the lone "--" don't count. "Casa" is known although the
    // key is in lower case.
    EXPECT_EQ(c.tokens, 8u);
    EXPECT_EQ(c.oneLetter, 1u);
    EXPECT_EQ(c.known, 3u);
}

}  // namespace
