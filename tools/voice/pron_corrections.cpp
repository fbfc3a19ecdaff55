/*
 * Keeps a table of words with tags and phone names, and turns one row of it into phone codes. The
 * rows stay plain text, so a misspelt phone name shows up only when CorrectionPhones reads its
 * row. PronCorrectionCount gives the bound for a walk over the table, and CorrectionPhones keeps
 * no state between calls, so rows can be read in any order.
 */
#include "voice/pron_corrections.h"

#include <sstream>

namespace qxvoice {

// The words are UTF-8 bytes. The row ending in a plain "a" splits its literal in two because a hex
// escape takes in every hex digit that follows, and "a" is one; "o" is not, so the other escaped
// words need no split.
const PronCorrection PronCorrections[] = {
    // Verb forms with the open vowel; the nouns keep the closed one of the rules.
    {"gosto", "V", "G OH1 S . T UH0"},
    {"jogo", "V", "ZH OH1 . G UH0"},
    {"olho", "V", "OH1 . LY UH0"},
    {"almo\xc3\xa7o", "V", "A0 W . M OH1 . S UH0"},
    {"governo", "V", "G O0 . V EH1 R . N UH0"},
    {"come\xc3\xa7o", "V", "K O0 . M EH1 . S UH0"},
    {"acordo", "V", "A0 . K OH1 R . D UH0"},
    {"apelo", "V", "A0 . P EH1 . L UH0"},
    {"for\xc3\xa7" "a", "V", "F OH1 R . S AH0"},
    {"molho", "V", "M OH1 . LY UH0"},
    {"seco", "V", "S EH1 . K UH0"},
    {"pode", "V", "P OH1 . JH IH0"},
    {"podem", "V", "P OH1 . D EN0"},
    // The noun with the open vowel; the verb keeps the closed one.
    {"colher", "N", "K U0 . LY EH1 R"},
    // Frequent words with an open stressed vowel.
    {"era", "", "EH1 . R AH0"},
    {"eram", "", "EH1 . R AN0 UN0"},
    {"quer", "", "K EH1 R"},
    {"ela", "", "EH1 . L AH0"},
    {"elas", "", "EH1 . L AH0 S"},
    {"dela", "", "D EH1 . L AH0"},
    {"delas", "", "D EH1 . L AH0 S"},
    {"nela", "", "N EH1 . L AH0"},
    {"nelas", "", "N EH1 . L AH0 S"},
    {"aquela", "", "A0 . K EH1 . L AH0"},
    {"aquelas", "", "A0 . K EH1 . L AH0 S"},
    {"esta", "", "EH1 S . T AH0"},
    {"estas", "", "EH1 S . T AH0 S"},
    {"essa", "", "EH1 . S AH0"},
    {"essas", "", "EH1 . S AH0 S"},
    {"festa", "", "F EH1 S . T AH0"},
    {"mulher", "", "M U0 . LY EH1 R"},
    {"agora", "", "A0 . G OH1 . R AH0"},
    {"hora", "", "OH1 . R AH0"},
    {"horas", "", "OH1 . R AH0 S"},
    {"fora", "", "F OH1 . R AH0"},
    {"porta", "", "P OH1 R . T AH0"},
    {"homem", "", "OH1 . M EN0"},
    {"nova", "", "N OH1 . V AH0"},
    {"novas", "", "N OH1 . V AH0 S"},
    {"novos", "", "N OH1 . V UH0 S"},
    {"olhos", "", "OH1 . LY UH0 S"},
    {"jogos", "", "ZH OH1 . G UH0 S"},
    {"nosso", "", "N OH1 . S UH0"},
    {"nossa", "", "N OH1 . S AH0"},
    {"nossos", "", "N OH1 . S UH0 S"},
    {"nossas", "", "N OH1 . S AH0 S"},
    // Loan words.
    {"site", "", "S A1 J . CH IH0"},
    {"mouse", "", "M A1 W . Z IH0"},
    {"shopping", "", "SH OH1 . P IN0"},
    {"internet", "", "IN0 . T E0 R . N EH1 . CH IH0"},
    {"software", "", "S OH1 F . T W E0 R"},
    {"email", "", "I0 . M E1 J W"},
    {"pizza", "", "P I1 T . S AH0"},
    {"rock", "", "HH OH1 . K IH0"},
    {"jazz", "", "JH EH1 Z"},
    {"download", "", "D A0 W N . L O1 W . JH IH0"},
    {"online", "", "ON0 . L A1 J . N IH0"},
    {"blog", "", "B L OH1 . G IH0"},
    {"web", "", "W EH1 . B IH0"},
    {"marketing", "", "M A1 R . K E0 . CH IN0"},
    {"design", "", "JH I0 . Z A1 J N"},
    {"freezer", "", "F R I1 . Z E0 R"},
    {"hobby", "", "HH OH1 . B I0"},
    {"futebol", "", "F U0 . CH IH0 . B OH1 W"},
};
// Derived from the array itself, so adding or removing a row needs no change here.
const int PronCorrectionCount = static_cast<int>(sizeof PronCorrections / sizeof PronCorrections[0]);

// Splits the string at blanks and translates name by name: "G OH1 S . T UH0" gives six codes, the
// fourth being the syllable marker. After a false result phones may still hold the codes read
// before the failure, so use it only after true.
bool CorrectionPhones(const PronCorrection& row, std::vector<PhoneCode>& phones, std::string* error) {
    phones.clear();
    std::istringstream in(row.phones);
    std::string name;
    while (in >> name) {
        if (name == ".") {
            phones.push_back(static_cast<PhoneCode>(kMarkerI));
            continue;
        }
        const PhoneCode code = PhoneCodeFromName(name.c_str());
        // PhoneCodeFromName answers 0 for an unknown name, so 0 never enters the string as a code.
        if (code == 0) {
            if (error) *error = std::string(row.word) + ": no phone named " + name;
            return false;
        }
        phones.push_back(code);
    }
    // The markers count towards the limit along with the phones.
    if (phones.empty() || phones.size() > static_cast<size_t>(kPhoneStringMaxCodes)) {
        if (error) *error = std::string(row.word) + ": a phone string of 1 to 64 codes is needed";
        return false;
    }
    return true;
}

}  // namespace qxvoice
