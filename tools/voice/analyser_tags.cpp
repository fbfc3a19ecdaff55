#include "voice/analyser_tags.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

#include "analysis/morph_tags.h"

namespace qxvoice {

// pos, tag, lemma, engine tag, kind, inflection, rank. Rows naming a reading's
// first tag come first, then the kinds that refine a part of speech, then the
// inflection tags that any reading may carry.
const AnalyserTagRow AnalyserTagTable[] = {
    // Parts of speech. Prepositions, determiners and conjunctions rank before
    // everything else (como, para, sobre), the forms of ser and ter before nouns
    // (era, são), nouns before adjectives and lexical verbs (casa, canta).
    {"", "pr", "", "AP", "", "", 1},
    {"", "cnjcoo", "", "C", "COR", "", 2},
    {"", "cnjsub", "", "C", "SUB", "", 2},
    {"", "cnjadv", "", "C", "SUB", "", 2},  // embora, enquanto, caso, se
    {"", "det", "", "PD", "", "", 2},
    {"", "predet", "", "PD", "INDEFINITE", "", 2},  // todo, todos
    {"", "detnt", "", "PD", "DEMONSTRATIVE", "", 2},  // o (o que)
    {"", "prn", "", "PD", "", "", 3},
    {"", "rel", "", "PD", "RELINTR", "", 3},
    {"", "vbser", "", "V", "", "", 4},
    {"", "vbhaver", "", "V", "", "", 4},
    {"", "adv", "", "AV", "", "", 5},
    {"", "preadv", "", "AV", "", "", 5},  // muito, tão before an adjective
    {"", "num", "", "NU", "CARD", "", 6},
    {"", "n", "", "N", "", "", 7},
    {"", "np", "", "N", "PN", "", 8},  // names as nouns: the tag R would send them to the English rules
    {"", "adj", "", "AJ", "", "", 9},
    {"", "vbmod", "", "V", "", "", 10},
    {"", "vblex", "", "V", "", "", 10},
    {"", "ij", "", "I", "", "", 11},

    // Kinds of determiners and pronouns.
    {"det", "def", "", "AT", "ATDEF", "", 0},
    {"det", "ind", "um", "AT", "ATINDEF", "", 0},  // the indefinite article
    {"det", "ind", "", "", "INDEFINITE", "", 0},
    {"det", "qnt", "", "", "INDEFINITE", "", 0},
    {"det", "dem", "", "", "DEMONSTRATIVE", "", 0},
    {"det", "pos", "", "", "POSSESSIVE", "", 0},
    {"det", "itg", "", "", "RELINTR", "", 0},
    {"prn", "pro", "", "", "PERFLEX", "", 0},  // clitic
    {"prn", "enc", "", "", "PERFLEX", "", 0},
    {"prn", "ref", "", "", "PERFLEX", "", 0},
    {"prn", "p1", "", "", "PERFLEX", "P1", 0},  // a pronoun with a person is personal
    {"prn", "p2", "", "", "PERFLEX", "P2", 0},
    {"prn", "p3", "", "", "PERFLEX", "P3", 0},
    {"prn", "tn", "", "", "", "", 0},  // tonic: says nothing of the kind by itself
    {"prn", "itg", "", "", "RELINTR", "", 0},
    {"prn", "dem", "", "", "DEMONSTRATIVE", "", 0},
    {"prn", "pos", "", "", "POSSESSIVE", "", 0},
    {"prn", "ind", "", "", "INDEFINITE", "", 0},
    {"prn", "qnt", "", "", "INDEFINITE", "", 0},
    {"adj", "pos", "", "PD", "POSSESSIVE", "", 0},  // nosso as an adjective: a possessive all the same
    {"adv", "itg", "", "", "", "", 0},  // no adverb morph tag carries it
    {"rel", "adv", "", "", "", "", 0},  // onde, como as relatives
    {"rel", "an", "", "", "", "", 0},
    {"rel", "aa", "", "", "", "", 0},
    {"rel", "nn", "", "", "", "", 0},
    {"np", "ant", "", "", "", "", 0},  // no name morph tag tells people, places or others apart
    {"np", "loc", "", "", "", "", 0},
    {"np", "cog", "", "", "", "", 0},
    {"np", "al", "", "", "", "", 0},
    {"np", "org", "", "", "", "", 0},
    {"", "acr", "", "", "", "", 0},

    // Gender, number and person.
    {"", "m", "", "", "", "M", 0},
    {"", "f", "", "", "", "F", 0},
    {"", "mf", "", "", "", "M_F", 0},
    {"", "nt", "", "", "", "", 0},  // no morph tag holds the neuter
    {"", "sg", "", "", "", "SGL", 0},
    {"", "pl", "", "", "", "PLU", 0},
    {"", "sp", "", "", "", "INVAR", 0},
    {"", "p1", "", "", "", "P1", 0},
    {"", "p2", "", "", "", "P2", 0},
    {"", "p3", "", "", "", "P3", 0},

    // Verb forms.
    {"", "pri", "", "", "", "IND_PRS", 0},     // fala
    {"", "pii", "", "", "", "IND_IMPER", 0},   // falava
    {"", "ifi", "", "", "", "IND_PER", 0},     // falou
    {"", "pmp", "", "", "", "IND_PSTPER", 0},  // falara
    {"", "fti", "", "", "", "IND_FUT", 0},     // falará
    {"", "cni", "", "", "", "COND_PRS", 0},    // falaria
    {"", "prs", "", "", "", "SUBJ_PRS", 0},    // fale
    {"", "pis", "", "", "", "SUBJ_IMPER", 0},  // falasse
    {"", "fts", "", "", "", "SUBJ_FUT", 0},    // falar (quando eu falar)
    {"", "imp", "", "", "", "IMP", 0},         // fala!, falai
    {"", "inf", "", "", "", "INF", 0},         // falar
    {"", "infps", "", "", "", "INF", 0},       // falarmos
    {"", "ger", "", "", "", "GERUND", 0},      // falando
    {"", "pp", "", "", "", "PART", 0},         // falado
};
const int AnalyserTagRowCount = static_cast<int>(sizeof AnalyserTagTable / sizeof AnalyserTagTable[0]);

const EndClass EndClasses[] = {
    {266, "NOMORPH"},
    {179, "F_PLU"},
    {183, "M_PLU"},
    {233, "M_SGL"},
    {181, "INVAR"},
    {180, "F_SGL"},
    {186, "M_F_SGL"},
    {178, "F"},
    {182, "M"},
};
const int EndClassCount = static_cast<int>(sizeof EndClasses / sizeof EndClasses[0]);

namespace {

constexpr int kNoMorphCode = 200;

bool IsGender(int code) { return code >= 60 && code <= 69; }
bool IsNumber(int code) { return code >= 70 && code <= 79; }

int FeatureCode(const std::string& name) {
    for (const MorphFeatureName& f : MorphFeatureNames)
        if (name == f.name) return f.code;
    return -1;
}

std::vector<std::string> SplitNames(const char* joined) {
    std::vector<std::string> parts;
    std::string part;
    for (const char* p = joined; p && *p; ++p) {
        if (*p == '_') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += *p;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

void AddCodes(const char* joined, std::vector<int>& codes) {
    for (const std::string& name : SplitNames(joined)) {
        const int code = FeatureCode(name);
        if (code >= 0) codes.push_back(code);
    }
}

void SortUnique(std::vector<int>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

// A morph-tag name split into the feature codes it sets and the parts that are no
// feature name (the part-of-speech prefixes such as "PD" or "N").
struct NameParts {
    std::vector<int> codes;
    std::vector<std::string> other;
};

NameParts PartsOf(const char* name) {
    NameParts parts;
    for (const std::string& part : SplitNames(name)) {
        const int code = FeatureCode(part);
        if (code >= 0 && code != kNoMorphCode)
            parts.codes.push_back(code);
        else if (code < 0)
            parts.other.push_back(part);
    }
    SortUnique(parts.codes);
    return parts;
}

const std::vector<NameParts>& MorphTagParts() {
    static const std::vector<NameParts> table = [] {
        std::vector<NameParts> t;
        for (int i = 0; i < kMorphTagCount; ++i) t.push_back(PartsOf(MorphTagName(i)));
        return t;
    }();
    return table;
}

std::string LowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The row of a first tag (a ranked row) or of a later tag (an unranked one).
const AnalyserTagRow* FindRow(bool first, const std::string& pos, const std::string& tag, const std::string& lemma) {
    for (int i = 0; i < AnalyserTagRowCount; ++i) {
        const AnalyserTagRow& r = AnalyserTagTable[i];
        if (tag != r.tag || (r.rank > 0) != first) continue;
        if (r.pos[0] && pos != r.pos) continue;
        if (r.lemma[0] && lemma != r.lemma) continue;
        return &r;
    }
    return nullptr;
}

// True when the codes hold no feature the reading lacks and, when they name a
// gender, the reading's gender exactly (a gender is one value, not a set of bits).
bool Fits(const std::vector<int>& codes, const std::vector<int>& wanted) {
    std::vector<int> gender;
    std::vector<int> wantedGender;
    for (int c : codes) {
        if (IsGender(c))
            gender.push_back(c);
        else if (!std::binary_search(wanted.begin(), wanted.end(), c))
            return false;
    }
    for (int c : wanted)
        if (IsGender(c)) wantedGender.push_back(c);
    return gender.empty() || gender == wantedGender;
}

}  // namespace

std::vector<int> CarriedFeatures(int morphTag, int connClass) {
    std::vector<int> codes;
    if (morphTag >= 0 && morphTag < kMorphTagCount) codes = MorphTagParts()[static_cast<size_t>(morphTag)].codes;
    for (int c = 0; c < EndClassCount; ++c) {
        if (EndClasses[c].connClass != connClass) continue;
        const NameParts rule = PartsOf(EndClasses[c].ruleMorphTag);
        bool ruleGender = false;
        for (int code : rule.codes) ruleGender = ruleGender || IsGender(code);
        // The rule's gender replaces the node's.
        if (ruleGender) codes.erase(std::remove_if(codes.begin(), codes.end(), IsGender), codes.end());
        codes.insert(codes.end(), rule.codes.begin(), rule.codes.end());
    }
    SortUnique(codes);
    return codes;
}

MapResult MapAnalyserReading(const AnalyserReading& reading, MappedReading& out,
                             std::vector<std::string>* unknownTags) {
    out = {};
    if (reading.parts.empty() || reading.parts[0].tags.empty()) return MapResult::kUnknownPos;
    const AnalyserPart& head = reading.parts[0];
    const std::string pos = head.tags[0];
    const std::string lemma = LowerAscii(head.lemma);
    out.pos = pos;
    out.lemma = head.lemma;
    out.contraction = reading.parts.size() > 1;

    std::string engineTag;
    std::vector<int> kind;
    std::vector<int> inflection;
    auto apply = [&](const std::string& rowPos, const std::string& tag, bool onlyGenderNumber) {
        const AnalyserTagRow* row = FindRow(false, rowPos, tag, lemma);
        if (!row) {
            if (unknownTags) unknownTags->push_back(rowPos + ":" + tag);
            return;
        }
        std::vector<int> codes;
        AddCodes(row->inflection, codes);
        if (onlyGenderNumber) {
            for (int c : codes)
                if (IsGender(c) || IsNumber(c)) inflection.push_back(c);
            return;
        }
        if (row->engineTag[0]) engineTag = row->engineTag;
        AddCodes(row->kind, kind);
        inflection.insert(inflection.end(), codes.begin(), codes.end());
    };
    const AnalyserTagRow* posRow = FindRow(true, "", pos, lemma);
    if (!posRow || !posRow->engineTag[0]) {
        if (unknownTags && !posRow) unknownTags->push_back(":" + pos);
        return MapResult::kUnknownPos;
    }
    engineTag = posRow->engineTag;
    AddCodes(posRow->kind, kind);
    out.rank = posRow->rank;
    for (size_t t = 1; t < head.tags.size(); ++t) apply(pos, head.tags[t], false);
    // A preposition joined with an article or pronoun (do, dela, num) agrees with it.
    if (pos == "pr" && out.contraction) {
        for (size_t p = 1; p < reading.parts.size(); ++p) {
            const AnalyserPart& part = reading.parts[p];
            if (part.tags.empty()) continue;
            for (size_t t = 1; t < part.tags.size(); ++t) apply(part.tags[0], part.tags[t], true);
        }
    }
    out.tag = PosTagIndex(engineTag.c_str());
    SortUnique(kind);
    SortUnique(inflection);
    for (int c : kind) out.properName = out.properName || c == 41;
    out.wanted = kind;
    out.wanted.insert(out.wanted.end(), inflection.begin(), inflection.end());
    SortUnique(out.wanted);

    out.kind = kind;
    std::vector<MappedReading> alone = {out};
    AssignEndClass(alone);
    out = alone[0];
    return MapResult::kMapped;
}

namespace {

// How much of a reading a morph tag carries with a class: kind features, gender and
// number (a gender counting once), the rest.
using Coverage = std::tuple<int, int, int>;

struct Choice {
    bool fits = false;
    int morphTag = 0;
    std::vector<int> carried;
    Coverage coverage{0, 0, 0};
};

Choice SearchMorphTag(int tag, const std::vector<int>& kind, const std::vector<int>& wanted, int classIndex) {
    Choice found;
    if (!Fits(PartsOf(EndClasses[classIndex].ruleMorphTag).codes, wanted)) return found;
    // Ties go to a name with the reading's tag prefix, then to the lower index.
    const char* tagName = PosTagNames[tag];
    using Score = std::tuple<Coverage, int, int>;
    Score best{{-1, 0, 0}, 0, 0};
    const auto& parts = MorphTagParts();
    for (int m = 0; m < kMorphTagCount; ++m) {
        const NameParts& name = parts[static_cast<size_t>(m)];
        bool prefixOk = true;
        for (const std::string& other : name.other) prefixOk = prefixOk && other == tagName;
        if (!prefixOk || !Fits(name.codes, wanted)) continue;
        const std::vector<int> carried = CarriedFeatures(m, EndClasses[classIndex].connClass);
        int kinds = 0;
        int genderNumber = 0;
        int rest = 0;
        bool genderSeen = false;
        for (int code : carried) {
            if (std::binary_search(kind.begin(), kind.end(), code)) {
                ++kinds;
            } else if (IsGender(code)) {
                if (!genderSeen) ++genderNumber;
                genderSeen = true;
            } else if (IsNumber(code)) {
                ++genderNumber;
            } else {
                ++rest;
            }
        }
        const Score score{{kinds, genderNumber, rest}, name.other.empty() ? 0 : 1, -m};
        if (score > best) {
            best = score;
            found = {true, m, carried, {kinds, genderNumber, rest}};
        }
    }
    return found;
}

// Readings repeat the same few feature sets; the search over the morph tags is done
// once per set and class.
Choice BestMorphTag(int tag, const std::vector<int>& kind, const std::vector<int>& wanted, int classIndex) {
    static std::map<std::tuple<int, std::vector<int>, std::vector<int>, int>, Choice> cache;
    static std::mutex mutex;
    const auto key = std::make_tuple(tag, kind, wanted, classIndex);
    std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, SearchMorphTag(tag, kind, wanted, classIndex)).first;
    return it->second;
}

}  // namespace

void AssignEndClass(std::vector<MappedReading>& readings) {
    int bestClass = 0;
    Coverage bestTotal{-1, 0, 0};
    for (int c = 0; c < EndClassCount; ++c) {
        Coverage total{0, 0, 0};
        bool fits = true;
        for (const MappedReading& r : readings) {
            const Choice choice = BestMorphTag(r.tag, r.kind, r.wanted, c);
            fits = fits && choice.fits;
            std::get<0>(total) += std::get<0>(choice.coverage);
            std::get<1>(total) += std::get<1>(choice.coverage);
            std::get<2>(total) += std::get<2>(choice.coverage);
        }
        if (fits && total > bestTotal) {
            bestTotal = total;
            bestClass = c;
        }
    }
    for (MappedReading& r : readings) {
        const Choice choice = BestMorphTag(r.tag, r.kind, r.wanted, bestClass);
        r.morphTag = choice.morphTag;
        r.connClass = EndClasses[bestClass].connClass;
        r.carried = choice.carried;
    }
}

}  // namespace qxvoice
