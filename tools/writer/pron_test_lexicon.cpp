#include "writer/pron_test_lexicon.h"

#include <sstream>

#include "analysis/phone_inventory.h"

namespace qxdata {

namespace {

// Part-of-speech tags of the entries.
enum : uint8_t {
    kAT = 3,   // article
    kC = 4,    // conjunction
    kI = 5,    // interjection
    kN = 6,    // noun
    kAP = 9,   // preposition
    kPD = 10,  // pronoun or determiner
    kV = 11,   // verb
    kR = 12,   // proper name; also the pronunciation asked for a foreign word
};

// Morph-tag indexes of the analyses.
enum : int32_t {
    kMorphAP = 2,
    kMorphATDEF = 3,
    kMorphATINDEF = 4,
    kMorphC = 6,
    kMorphCSUB = 14,
    kMorphI = 25,
    kMorphNCN = 87,
    kMorphPDP3 = 167,
    kMorphPDRELINTR = 184,
    kMorphR = 186,
    kMorphRPN = 187,
    kMorphV = 211,
};

// Connection classes of complete words, as in the common test data.
constexpr int32_t kNounClass = 216;
constexpr int32_t kPrepositionClass = 177;

// A complete-word analysis.
EntryAnalysis Analysis(uint8_t tag, int32_t morphTag, int32_t connClass = 0, int32_t stress = 0,
                       const std::string& form = "") {
    EntryAnalysis a;
    a.tag = tag;
    a.morphType = 6;
    a.connClass = connClass;
    a.morphTag = morphTag;
    a.stressPosition = stress;
    a.lexicalForm = form;
    return a;
}

// Phone names separated by blanks; "." is the syllable marker I.
std::vector<PhoneCode> Phones(const std::string& text) {
    std::vector<PhoneCode> codes;
    std::istringstream in(text);
    for (std::string name; in >> name;) codes.push_back(name == "." ? static_cast<PhoneCode>(kMarkerI) : PhoneCodeFromName(name.c_str()));
    return codes;
}

EntryPronunciation Pron(const std::string& phones, uint8_t tag = 0) { return {Phones(phones), tag, 0}; }

EntryClass English() { return {1, 0}; }
EntryClass EnglishAs(uint8_t tag) { return {1, tag}; }
EntryClass Name() { return {2, 0}; }

EntrySpelling Spelled() { return {}; }
EntrySpelling SpelledInEnglish() { return {false, true}; }
EntrySpelling SpellingCancelled() { return {true, false}; }

EntryDesc Entry(std::vector<EntryAnalysis> analyses, std::vector<EntryPronunciation> prons,
                std::vector<EntryClass> classes = {}, std::optional<EntrySpelling> spelling = {}) {
    EntryDesc e;
    e.analyses = std::move(analyses);
    e.pronunciations = std::move(prons);
    e.classes = std::move(classes);
    e.spelling = spelling;
    return e;
}

}  // namespace

std::vector<std::pair<std::string, EntryDesc>> PronunciationTestEntries() {
    return {
        // Portuguese words; sede has one pronunciation per tag.
        {"casa", Entry({Analysis(kN, kMorphNCN, kNounClass, 2, "casa")}, {Pron("K A1 . Z AH0", kN)})},
        {"gato", Entry({Analysis(kN, kMorphNCN, kNounClass, 2, "gato")}, {Pron("G A1 . T UH0", kN)})},
        {"sede", Entry({Analysis(kN, kMorphNCN, kNounClass, 2, "sede"), Analysis(kV, kMorphV, 0, 2, "sedar")},
                       {Pron("S E1 . JH IH0", kN), Pron("S EH1 . JH IH0", kV)})},
        // English words (class 1), read by their tag-12 pronunciation.
        {"hello", Entry({Analysis(kI, kMorphI)}, {Pron("HH EH0 . L OH1 W", kR)}, {English()})},
        {"mac", Entry({Analysis(kN, kMorphNCN, kNounClass)}, {Pron("M EH1 K", kR)}, {English()})},
        {"mouse", Entry({Analysis(kN, kMorphNCN, kNounClass)}, {Pron("M A1 W S", kR)}, {English()})},
        {"gadget", Entry({Analysis(kN, kMorphNCN, kNounClass)}, {Pron("G EH1 . JH IH0 T", kR)}, {English()})},
        {"news", Entry({Analysis(kN, kMorphNCN, kNounClass)}, {Pron("N J U1 Z", kR)}, {English()})},
        {"mail", Entry({Analysis(kN, kMorphNCN, kNounClass)}, {Pron("M E1 J W", kR)}, {English()})},
        {"golf", Entry({Analysis(kN, kMorphNCN, kNounClass)}, {Pron("G OH1 W F", kR)}, {English()})},
        // English only as a proper name: the class carries the attribute 12.
        {"apple", Entry({Analysis(kR, kMorphR)}, {Pron("EH1 . P OH0 W", kR)}, {EnglishAs(kR)})},
        // A name that is not English (class 2).
        {"silva", Entry({Analysis(kR, kMorphRPN)}, {Pron("S I1 W . V AH0", kR)}, {Name()})},
        // Possessive stems: a pronunciation without a tag, ending voiced and voiceless.
        {"john", Entry({Analysis(kR, kMorphRPN)}, {Pron("JH OH1 N")}, {English()})},
        {"jack", Entry({Analysis(kR, kMorphRPN)}, {Pron("JH EH1 K")}, {English()})},
        // Spelling marks: Portuguese letter names, English ones ('*'), and cancelled
        // ('A'); tv is spelled although it has a pronunciation.
        {"pt", Entry({Analysis(kR, kMorphR)}, {}, {}, Spelled())},
        {"pt-br", Entry({Analysis(kR, kMorphR)}, {}, {}, Spelled())},
        {"tv", Entry({Analysis(kN, kMorphNCN, kNounClass)}, {Pron("T E1 . V E1", kN)}, {}, SpelledInEnglish())},
        {"cd-rom", Entry({Analysis(kN, kMorphNCN, kNounClass)}, {}, {}, SpelledInEnglish())},
        {"ok", Entry({Analysis(kI, kMorphI)}, {Pron("OH1 . K EH1 J")}, {}, SpellingCancelled())},
        {"psst", Entry({Analysis(kI, kMorphI)}, {}, {}, SpellingCancelled())},
        // Function words. "a" has a pronunciation for the preposition only, so the
        // article takes the one-letter reading; "o" has one for every tag.
        {"a", Entry({Analysis(kAT, kMorphATDEF), Analysis(kAP, kMorphAP, kPrepositionClass)}, {Pron("AH0", kAP)})},
        {"o", Entry({Analysis(kAT, kMorphATDEF), Analysis(kPD, kMorphPDP3)}, {Pron("UH0")})},
        {"os", Entry({Analysis(kAT, kMorphATDEF)}, {Pron("UH0 S")})},
        {"um", Entry({Analysis(kAT, kMorphATINDEF)}, {Pron("UN0")})},
        {"de", Entry({Analysis(kAP, kMorphAP, kPrepositionClass)}, {Pron("JH IH0")})},
        {"em", Entry({Analysis(kAP, kMorphAP, kPrepositionClass)}, {Pron("EN0 JN")})},
        {"com", Entry({Analysis(kAP, kMorphAP, kPrepositionClass)}, {Pron("K ON0")})},
        {"e", Entry({Analysis(kC, kMorphC)}, {Pron("IH0")})},
        {"que", Entry({Analysis(kC, kMorphCSUB), Analysis(kPD, kMorphPDRELINTR)}, {Pron("K IH0")})},
    };
}

std::vector<LexiconEntry> PronunciationTestLexicon() {
    std::vector<LexiconEntry> lexicon;
    for (const auto& [word, entry] : PronunciationTestEntries()) {
        LexiconEntry e{word, {}};
        EncodeDicEntry(entry, e.content);
        lexicon.push_back(std::move(e));
    }
    return lexicon;
}

}  // namespace qxdata
