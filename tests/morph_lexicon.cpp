#include "morph_lexicon.h"

#include <cstdio>

#include "analysis/lexicon.h"
#include "analysis/morph_tags.h"
#include "lattice_support.h"
#include "runtime/db_directory.h"
#include "runtime/text.h"
#include "writer/dic_entry_writer.h"

namespace qxtest {

namespace {

// One 'L' analysis: tag name, morph type (4 ending, 5 stem, 6 word, 1 clitic),
// class, morph-tag name, lexical form, stress position and key, form code.
struct Reading {
    const char* tag;
    int type;
    int connClass;
    const char* morphTag;
    const char* lemma = "";
    int stressPosition = 0;
    int stressKey = 0;
    int formCode = 0;
};

struct Word {
    std::string key;
    std::vector<Reading> readings;
    const char* letterMarks = nullptr;
    uint8_t foreignClass = 0;
};

qxdata::LexiconEntry Encode(const Word& w) {
    qxdata::EntryDesc desc;
    for (const Reading& r : w.readings) {
        qxdata::EntryAnalysis a;
        a.tag = static_cast<uint8_t>(PosTagIndex(r.tag));
        a.morphType = r.type;
        a.connClass = r.connClass;
        a.morphTag = MorphTagOf(r.morphTag);
        a.formCode = r.formCode;
        a.stressPosition = r.stressPosition;
        a.stressKey = r.stressKey;
        a.lexicalForm = r.lemma;
        desc.analyses.push_back(a);
    }
    if (w.letterMarks) desc.letterMarks = std::string(w.letterMarks);
    if (w.foreignClass) desc.classes.push_back({w.foreignClass, 0});
    qxdata::LexiconEntry e{w.key, {}};
    std::string error;
    if (!qxdata::EncodeDicEntry(desc, e.content, &error))
        std::fprintf(stderr, "morphology lexicon: %s refused: %s\n", w.key.c_str(), error.c_str());
    return e;
}

// Classes: 180 feminine and 184 masculine nouns, 157 adjectives, 266 words without
// inflection, 1 adverbs, 78 and 132 verb forms that end a word as they stand (all
// of these may end a word without an ending); stems take the table's endings of
// their class. Stress key of a whole word: its stress class.
const std::vector<Word>& Words() {
    static const std::vector<Word> words = {
        // Whole words and their plurals through the table's "s".
        {"casa", {{"N", 6, 180, "N_CN", "", 0, 7}}},
        {"gente", {{"N", 6, 178, "N_CN", "", 0, 7}}},
        {"pai", {{"N", 6, 182, "N_CN", "", 0, 1}}},
        {"cliente", {{"N", 6, 185, "N_CN", "", 0, 7}}},
        {"artista", {{"N", 6, 186, "N_CN", "", 0, 7}}},
        {"m\xE3" "e", {{"N", 6, 195, "N_CN", "", 0, 1}}},
        {"roupa", {{"N", 6, 196, "N_CN", "", 0, 7}}},
        {"carro", {{"N", 6, 211, "N_CN", "", 0, 7}}},
        {"caf\xE9", {{"N", 6, 212, "N_CN", "", 0, 1}}},
        {"amigo", {{"N", 6, 213, "N_CN", "", 0, 7}}},
        {"p\xE9", {{"N", 6, 238, "N_CN", "", 0, 1}}},
        {"dia", {{"N", 6, 248, "N_CN", "", 0, 7}}},
        {"paulo", {{"N", 6, 184, "N_PN", "", 0, 7}}},
        {"direito", {{"N", 6, 184, "N_CN", "", 0, 7}, {"AJ", 6, 157, "AJ", "", 0, 7}}},
        {"verde", {{"AJ", 6, 136, "AJ", "", 0, 7}}},
        {"grande", {{"AJ", 6, 137, "AJ", "", 0, 7}}},
        {"forte", {{"AJ", 6, 138, "AJ", "", 0, 7}}},
        {"encantador", {{"AJ", 6, 157, "AJ", "", 0, 1}}},
        {"espanhol", {{"AJ", 6, 176, "AJ", "", 0, 1}}},
        {"simples", {{"AJ", 6, 135, "AJ", "", 0, 7}}},
        {"ela", {{"PD", 6, 271, "PD_P3", "", 0, 7}}},
        {"ele", {{"PD", 6, 272, "PD_P3", "", 0, 7}}},
        {"voc\xEA", {{"PD", 6, 280, "PD_P2", "", 0, 1}}},
        // Verb forms that end a word as they stand, and take -m, -r and -i.
        {"fala", {{"V", 6, 78, "V_MAIN", "falar", 0, 1}}},
        {"chega", {{"V", 6, 78, "V_MAIN", "chegar", 0, 1}}},
        {"come", {{"V", 6, 132, "V_MAIN", "comer", 0, 1}}},
        // Three analyses over one range, in field order.
        {"vale", {{"N", 6, 184, "N_CN", "", 0, 7}, {"V", 6, 132, "V_MAIN", "valer", 0, 1}, {"I", 6, 266, "I"}}},
        // A number word with a verb reading, which a number reader's token drops.
        {"sete", {{"NU", 6, 266, "NU_CARD", "", 0, 7}, {"V", 6, 132, "V_MAIN", "setar", 0, 1}}},
        {"um", {{"NU", 6, 266, "NU_CARD"}, {"AT", 6, 266, "AT_ATINDEF"}, {"PD", 6, 266, "PD_INDEFINITE"}}},
        // The first part of guarda-chuva; the second part is unknown.
        {"guarda", {{"N", 6, 180, "N_CN", "", 0, 7}, {"V", 6, 78, "V_MAIN", "guardar", 0, 1}}},
        // Multi-letter endings of the -ar present stems, and a clitic after an
        // infinitive that moves the stress one vowel towards the start.
        {"ou", {{"V", 4, 8, "IND_PER_SGL_P3", "", 1, 1}}},
        {"aram", {{"V", 4, 8, "IND_PER_PLU_P3", "", 2, 9}}},
        {"-lo", {{"PD", 1, 0, "PD_P3_M_SGL", "", 1, 0, 51}}},

        // Verb stems by class.
        {"fic", {{"V", 5, 5, "V_MAIN", "ficar"}}},
        {"neg", {{"V", 5, 6, "V_MAIN", "negar"}}},
        {"come\xE7", {{"V", 5, 7, "V_MAIN", "come\xE7" "ar"}}},
        {"fal", {{"V", 5, 8, "V_MAIN", "falar"}}},
        {"cas", {{"V", 5, 8, "V_MAIN", "casar"}}},
        {"cheg", {{"V", 5, 8, "V_MAIN", "chegar"}}},
        {"entr", {{"V", 5, 8, "V_MAIN", "entrar"}}},
        {"falav", {{"V", 5, 9, "V_MAIN", "falar"}}},
        {"falari", {{"V", 5, 10, "V_MAIN", "falar"}}},
        {"falar", {{"V", 5, 11, "V_MAIN", "falar"}, {"V", 5, 12, "V_MAIN", "falar"}}},
        {"falass", {{"V", 5, 13, "V_MAIN", "falar"}}},
        {"faland", {{"V", 5, 14, "V_MAIN", "falar"}}},
        {"fale", {{"V", 5, 15, "V_MAIN", "falar"}}},
        {"falare", {{"V", 5, 12, "V_MAIN", "falar"}, {"V", 5, 16, "V_MAIN", "falar"}}},
        {"passe", {{"V", 5, 17, "V_MAIN", "passear"}}},
        {"anunci", {{"V", 5, 18, "V_MAIN", "anunciar"}}},
        {"vo", {{"V", 5, 19, "V_MAIN", "voar"}}},
        {"com", {{"AP", 6, 266, "AP"}, {"V", 5, 20, "V_MAIN", "comer"}}},
        {"beb", {{"V", 5, 20, "V_MAIN", "beber"}, {"N", 5, 245, "N_CN", "beb\xEA"}}},
        {"comi", {{"V", 5, 21, "V_MAIN", "comer"}}},
        {"comeri", {{"V", 5, 22, "V_MAIN", "comer"}}},
        {"comer", {{"V", 5, 23, "V_MAIN", "comer"}, {"V", 5, 24, "V_MAIN", "comer"}}},
        {"comess", {{"V", 5, 25, "V_MAIN", "comer"}}},
        {"comend", {{"V", 5, 26, "V_MAIN", "comer"}}},
        {"comere", {{"V", 5, 24, "V_MAIN", "comer"}, {"V", 5, 27, "V_MAIN", "comer"}}},
        {"conhec", {{"V", 5, 28, "V_MAIN", "conhecer"}}},
        {"proteg", {{"V", 5, 29, "V_MAIN", "proteger"}}},
        {"esquec", {{"V", 5, 46, "V_MAIN", "esquecer"}}},
        {"mex", {{"V", 5, 47, "V_MAIN", "mexer"}}},
        {"part", {{"V", 5, 30, "V_MAIN", "partir"}}},
        {"parti", {{"V", 5, 31, "V_MAIN", "partir"}}},
        {"partiri", {{"V", 5, 32, "V_MAIN", "partir"}}},
        {"partir", {{"V", 5, 33, "V_MAIN", "partir"}, {"V", 5, 34, "V_MAIN", "partir"}}},
        {"partiss", {{"V", 5, 35, "V_MAIN", "partir"}}},
        {"partind", {{"V", 5, 36, "V_MAIN", "partir"}}},
        {"partire", {{"V", 5, 34, "V_MAIN", "partir"}, {"V", 5, 37, "V_MAIN", "partir"}}},
        {"divid", {{"V", 5, 43, "V_MAIN", "dividir"}}},
        {"decid", {{"V", 5, 44, "V_MAIN", "decidir"}}},
        {"sub", {{"V", 5, 45, "V_MAIN", "subir"}}},
        {"possu", {{"V", 5, 40, "V_MAIN", "possuir"}}},
        {"possu\xED", {{"V", 5, 41, "V_MAIN", "possuir"}}},
        {"distra", {{"V", 5, 42, "V_MAIN", "distrair"}}},
        {"falad", {{"V", 5, 76, "V_MAIN", "falar"}}},
        {"comid", {{"V", 5, 76, "V_MAIN", "comer"}}},
        {"partid", {{"V", 5, 76, "V_MAIN", "partir"}}},
        {"tra", {{"V", 5, 102, "V_MAIN", "trazer"}}},

        // Noun, adjective, preposition, pronoun, numeral and adverb stems by class.
        {"casinh", {{"N", 5, 239, "N_CN", "casa"}}},
        {"menin", {{"N", 5, 240, "N_CN", "menino"}}},
        {"irm", {{"N", 5, 241, "N_CN", "irm\xE3o"}}},
        {"mestr", {{"N", 5, 242, "N_CN", "mestre"}}},
        {"sof", {{"N", 5, 244, "N_CN", "sof\xE1"}}},
        {"cip", {{"N", 5, 244, "N_CN", "cip\xF3"}}},
        {"chamin", {{"N", 5, 246, "N_CN", "chamin\xE9"}}},
        {"t\xE1x", {{"N", 5, 247, "N_CN", "t\xE1xi"}}},
        {"jorna", {{"N", 5, 249, "N_CN", "jornal"}}},
        {"calo", {{"N", 5, 250, "N_CN", "calor"}}},
        {"viage", {{"N", 5, 251, "N_CN", "viagem"}}},
        {"lu", {{"N", 5, 252, "N_CN", "luz"}}},
        {"flo", {{"N", 5, 253, "N_CN", "flor"}}},
        {"home", {{"N", 5, 254, "N_CN", "homem"}}},
        {"noit", {{"N", 5, 256, "N_CN", "noite"}}},
        {"leit", {{"N", 5, 257, "N_CN", "leite"}}},
        {"livr", {{"N", 5, 258, "N_CN", "livro"}}},
        {"mes", {{"N", 5, 260, "N_CN", "mesa"}}},
        {"casar\xE3", {{"N", 5, 261, "N_CN", "casa"}}},
        {"l\xE1pi", {{"N", 5, 262, "N_CN", "l\xE1pis"}}},
        {"h\xED" "fe", {{"N", 5, 263, "N_CN", "h\xED" "fen"}}},
        {"bonit", {{"AJ", 5, 156, "AJ", "bonito"}}},
        {"nov", {{"AJ", 5, 156, "AJ", "novo"}}},
        {"alegr", {{"AJ", 5, 158, "AJ", "alegre"}}},
        {"bonitinh", {{"AJ", 5, 159, "AJ", "bonito"}}},
        {"bel\xEDssim", {{"AJ", 5, 160, "AJ", "belo"}}},
        {"f\xE1" "ci", {{"AJ", 5, 161, "AJ", "f\xE1" "cil"}}},
        {"feli", {{"AJ", 5, 162, "AJ", "feliz"}}},
        {"melho", {{"AJ", 5, 163, "AJ", "melhor"}}},
        {"bo", {{"AJ", 5, 164, "AJ", "bom"}}},
        {"crist", {{"AJ", 5, 165, "AJ", "crist\xE3o"}}},
        {"portugu\xEA", {{"AJ", 5, 166, "AJ", "portugu\xEAs"}}},
        {"r\xE1pid", {{"AJ", 5, 167, "AJ", "r\xE1pido"}}},
        {"alt", {{"AJ", 5, 168, "AJ", "alto"}}},
        {"baix", {{"AJ", 5, 169, "AJ", "baixo"}}},
        {"doc", {{"AJ", 5, 170, "AJ", "doce"}}},
        {"azu", {{"AJ", 5, 171, "AJ", "azul"}}},
        {"nest", {{"AP", 5, 191, "AP", "em"}}},
        {"dest", {{"AP", 5, 191, "AP", "de"}}},
        {"pel", {{"AP", 5, 192, "AP", "por"}}},
        {"num", {{"AP", 5, 193, "AP", "em"}}},
        {"dum", {{"AP", 5, 193, "AP", "de"}}},
        {"at", {{"AP", 5, 198, "AP", "at\xE9"}}},
        {"so", {{"AP", 5, 198, "AP", "sob"}}},
        {"ap\xF3", {{"AP", 5, 198, "AP", "ap\xF3s"}}},
        {"tod", {{"PD", 5, 269, "PD_INDEFINITE", "todo"}}},
        {"est", {{"PD", 5, 270, "PD_DEMONSTRATIVE", "este"}}},
        {"ess", {{"PD", 5, 270, "PD_DEMONSTRATIVE", "esse"}}},
        {"aquel", {{"PD", 5, 270, "PD_DEMONSTRATIVE", "aquele"}}},
        {"lh", {{"PD", 5, 275, "PD_P3", "lhe"}}},
        {"algu\xE9", {{"PD", 5, 275, "PD_INDEFINITE", "algu\xE9m"}}},
        {"qua", {{"PD", 5, 275, "PD_RELINTR", "qual"}}},
        {"qualque", {{"PD", 5, 275, "PD_INDEFINITE", "qualquer"}}},
        {"voc", {{"PD", 5, 279, "PD_P2", "voc\xEA"}}},
        {"primeir", {{"NU", 5, 150, "NU_ORD", "primeiro"}}},
        {"segund", {{"NU", 5, 150, "NU_ORD", "segundo"}}},
        {"quatr", {{"NU", 5, 151, "NU_CARD", "quatro"}}},
        {"cinc", {{"NU", 5, 151, "NU_CARD", "cinco"}}},
        {"aqu", {{"AV", 5, 2, "AV", "aqui"}}},
        {"al", {{"AV", 5, 2, "AV", "ali"}}},

        // The fixed words of the disambiguation rules.
        {"vice-versa", {{"AV", 6, 1, "AV"}}, "s000-s0000"},
        {"s\xE3o", {{"AJ", 6, 157, "AJ", "", 0, 1}, {"V", 6, 266, "IND_PRS_PLU_P3", "ser"}}},
        {"v\xE3o", {{"AJ", 6, 157, "AJ", "", 0, 1}, {"V", 6, 266, "IND_PRS_PLU_P3", "ir"}}},
        {"como", {{"AV", 6, 1, "AV", "", 0, 7}, {"C", 6, 266, "C_SUB"}}},
        {"se", {{"PD", 6, 280, "PD_PERFLEX"}, {"C", 6, 266, "C_SUB"}}},
        {"que", {{"C", 6, 266, "C_SUB"}, {"PD", 6, 280, "PD_RELINTR"}}},
        {"em", {{"AP", 6, 266, "AP"}}},
        {"de", {{"AP", 6, 266, "AP"}}},
        {"entre", {{"AP", 6, 266, "AP"}}},
        {"da", {{"AP", 6, 266, "F_SGL"}}},
        {"das", {{"AP", 6, 266, "F_PLU"}}},
        {"do", {{"AP", 6, 266, "M_SGL"}}},
        // The article first: its class gives both readings the plural of the end rule.
        {"dos", {{"AT", 6, 183, "AT_ATDEF"}, {"AP", 6, 266, "M_PLU"}}},
        {"na", {{"AP", 6, 266, "F_SGL"}}},
        {"nas", {{"AP", 6, 266, "F_PLU"}}},
        {"no", {{"AP", 6, 266, "M_SGL"}}},
        {"nos", {{"AP", 6, 266, "M_PLU"}}},
        {"depois", {{"AV", 6, 1, "AV", "", 0, 7}}},
        {"s\xF3", {{"AV", 6, 1, "AV"}, {"AJ", 6, 137, "AJ"}}},
        {"pr\xF3prio", {{"PD", 6, 280, "PD_POSSESSIVE"}, {"PD", 6, 280, "PD_INDEFINITE"}}},
        {"tate", {{"N", 6, 184, "N_PN", "", 0, 7}, {"R", 6, 266, "R_PN"}}},
        {"londres", {{"R", 6, 266, "R_PN"}}},
        // As the name is written in a text; marked as a foreign name.
        {"Londres", {{"R", 6, 266, "R_PN"}}, nullptr, 1},
    };
    return words;
}

// The nouns, number words and few other words that the agreement of numbers with
// the words after them is tried on: feminine and masculine nouns with their plurals
// through the table's "s", scale words without a noun reading, an adjective and
// proper names.
const std::vector<Word>& AgreementWords() {
    static const std::vector<Word> words = {
        {"casa", {{"N", 6, 180, "N_CN", "", 0, 7}}},
        {"hora", {{"N", 6, 180, "N_CN", "", 0, 7}}},
        {"carro", {{"N", 6, 184, "N_CN", "", 0, 7}}},
        {"litro", {{"N", 6, 184, "N_CN", "", 0, 7}}},
        {"s\xE9" "culo", {{"N", 6, 184, "N_CN", "", 0, 7}}},
        {"cap\xED" "tulo", {{"N", 6, 184, "N_CN", "", 0, 7}}},
        {"mil", {{"NU", 6, 266, "NU_CARD"}}},
        {"bi", {{"NU", 6, 266, "NU_CARD"}}},
        {"mi", {{"NU", 6, 266, "NU_CARD"}}},
        {"tri", {{"NU", 6, 266, "NU_CARD"}}},
        {"verde", {{"AJ", 6, 136, "AJ", "", 0, 7}}},
        {"paulo", {{"N", 6, 184, "N_PN", "", 0, 7}}},
        // The words the symbol reader is tried on: a noun and an adverb before a
        // slash (item/5, "sim" before "n\xE3o") and the letters before an ampersand.
        {"item", {{"N", 6, 184, "N_CN", "", 0, 1}}},
        {"sim", {{"AV", 6, 1, "AV", "", 0, 1}}},
        {"n\xE3o", {{"AV", 6, 1, "AV", "", 0, 1}}},
        {"at", {{"N", 6, 184, "N_PN", "", 0, 1}}},
        {"pra\xE7" "a", {{"N", 6, 180, "N_CN", "", 0, 7}}},
        {"rocky", {{"N", 6, 184, "N_PN", "", 0, 7}}},
        // A singular number word for the unit letters after a number.
        {"um", {{"NU", 6, 184, "NU_CARD", "", 0, 7}}},
        // Unit symbols as masculine nouns: the feminine of hours comes from the unit.
        {"h", {{"N", 6, 184, "N_CN", "", 0, 1}}},
        {"km", {{"N", 6, 184, "N_CN", "", 0, 1}}},
        {"min", {{"N", 6, 184, "N_CN", "", 0, 1}}},
        {"manh\xE3", {{"N", 6, 180, "N_CN", "", 0, 7}}},
        {"da", {{"AP", 6, 266, "F_SGL"}}},
    };
    return words;
}

bool LoadEntries(const std::string& dir, const std::vector<qxdata::LexiconEntry>& entries) {
    const FileSet files = LexiconFileSet(entries, {}, false);
    if (files.empty()) return false;
    ByteOrderFlag = 0;
    ClearDbDirectory();
    if (!WriteVoiceContainer(dir, files, 0, "/build/") || !ReadDbDirectory(dir.c_str(), "", 0)) return false;
    return LoadFtaTextAnalDic((dir + "data-common/dict-xlu").c_str()) == 1;
}

}  // namespace

bool LoadAgreementLexicon(const std::string& dir) {
    std::vector<qxdata::LexiconEntry> entries;
    for (const Word& w : AgreementWords()) entries.push_back(Encode(w));
    return LoadEntries(dir, entries);
}

std::vector<qxdata::LexiconEntry> MorphologyLexiconEntries() {
    std::vector<qxdata::LexiconEntry> entries;
    for (const Word& w : Words()) entries.push_back(Encode(w));
    return entries;
}

FileSet MorphologyLexiconFiles() { return LexiconFileSet(MorphologyLexiconEntries(), {}, false); }

bool LoadMorphologyLexicon(const std::string& dir) {
    const FileSet files = MorphologyLexiconFiles();
    if (files.empty()) return false;
    ByteOrderFlag = 0;
    ClearDbDirectory();
    if (!WriteVoiceContainer(dir, files, 0, "/build/") || !ReadDbDirectory(dir.c_str(), "", 0)) return false;
    return LoadFtaTextAnalDic((dir + "data-common/dict-xlu").c_str()) == 1;
}

}  // namespace qxtest
