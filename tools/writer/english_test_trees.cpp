#include "writer/english_test_trees.h"

#include <sstream>

#include "analysis/eng_lts_tables.h"
#include "analysis/phone_inventory.h"

namespace qxdata {

namespace {

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// Engine codes of a reading text; false for a name that is no phone.
bool ReadingCodes(const std::string& text, std::vector<PhoneCode>& codes) {
    codes.clear();
    std::istringstream in(text);
    for (std::string item; in >> item;) {
        if (item == ".") {
            codes.push_back(kMarkerI);
        } else if (item == "#") {
            codes.push_back(kMarkerK);
        } else {
            const PhoneCode code = PhoneCodeFromName(item.c_str());
            if (code == 0) return false;
            codes.push_back(code);
        }
    }
    return true;
}

// The output whose only English code is the nasalising one.
int16_t NasalOutput() {
    for (int16_t c = kEngLtsSilent; c <= kEngLtsLastOutput; ++c)
        if (EngLtsOutputMap[c].count == 1 && EngLtsOutputMap[c].codes[0] == kEnglishNasalCode) return c;
    return -1;
}

// The leaf value of one rule.
bool RuleLeaf(const EngLtsRule& rule, int16_t& leaf, std::string* error) {
    if (rule.raw != -1) {
        leaf = static_cast<int16_t>(rule.raw);
        return true;
    }
    if (rule.phones == kEngLtsNasalReading) {
        leaf = NasalOutput();
        return leaf > 0 || Fail(error, "no tree output nasalises");
    }
    std::vector<PhoneCode> codes;
    if (!ReadingCodes(rule.phones, codes) || !EnglishOutputCode(codes, leaf))
        return Fail(error, "no tree output reads \"" + rule.phones + "\"");
    return true;
}

using Rules = std::vector<EngLtsRule>;

EngLtsCondition Is(uint8_t feature, std::vector<int16_t> values) { return {feature, std::move(values)}; }
// The letter at a feature is one of these capitals.
EngLtsCondition Letter(uint8_t feature, const char* letters) {
    std::vector<int16_t> values;
    for (const char* p = letters; *p; ++p) values.push_back(EnglishLetterCode(*p));
    return {feature, values};
}
EngLtsCondition Nothing(uint8_t feature) { return {feature, {0}}; }
EngLtsRule Always(const char* phones) { return {{}, phones}; }

}  // namespace

// Rule r's conditions are a chain of nodes: each yes goes to the next condition (the
// last one to rule r's leaf), each no to the first node of rule r + 1 (or, when only
// the final rule is left, to its leaf).
bool EngLtsRulesToTree(const std::vector<EngLtsRule>& rules, TreeDesc& tree, std::string* error) {
    tree = TreeDesc{};
    if (rules.empty() || !rules.back().when.empty()) return Fail(error, "the last rule must hold always");
    for (size_t r = 0; r + 1 < rules.size(); ++r)
        if (rules[r].when.empty()) return Fail(error, "only the last rule may hold always");

    std::vector<int16_t> leaves;
    for (const EngLtsRule& rule : rules) {
        int16_t leaf = 0;
        if (!RuleLeaf(rule, leaf, error)) return false;
        leaves.push_back(leaf);
    }
    std::vector<size_t> firstNode(rules.size(), 0);
    size_t nodes = 0;
    for (size_t r = 0; r < rules.size(); ++r) {
        firstNode[r] = nodes;
        nodes += rules[r].when.size();
    }
    for (size_t r = 0; r + 1 < rules.size(); ++r) {
        const int16_t otherwise = r + 2 == rules.size() ? TreeLeaf(static_cast<int>(r + 1))
                                                        : static_cast<int16_t>(firstNode[r + 1]);
        const std::vector<EngLtsCondition>& when = rules[r].when;
        for (size_t k = 0; k < when.size(); ++k) {
            const int16_t yes = k + 1 == when.size() ? TreeLeaf(static_cast<int>(r))
                                                     : static_cast<int16_t>(firstNode[r] + k + 1);
            tree.nodes.push_back(SetNode(when[k].feature, when[k].values, yes, otherwise));
        }
    }
    // Leaf row r is rule r's reading; a tree of N nodes needs N + 1 rows, so rules
    // with several conditions leave rows that no walk reaches (they repeat the last).
    for (int16_t leaf : leaves) tree.leaves.push_back({leaf});
    while (tree.leaves.size() < tree.nodes.size() + 1) tree.leaves.push_back({leaves.back()});
    return CheckTree(tree, error);
}

// The readings are a plain English-like reading of the test words (hello, mac,
// mouse, mail, bang, gadgets, golf, Mcmanor), with a few rules that exist for the
// tests:
//  - E alone, and the second E of a final "ee", reads I1; a final E after another
//    letter is silent, and so is an E that stands second to last (the middle E of
//    bed and bee, which the engine then reads E0 in bed);
//  - X gives the leaf value 256 + 58: only its low byte, 58 (K S), is an output;
//  - Z gives 113, which is no output, so a word with z cannot be read by the trees;
//  - every byte outside A-Z (apostrophe, hyphen, digits, accented letters) is
//    silent.
std::vector<std::vector<EngLtsRule>> EnglishTestTreeRules() {
    const std::vector<int16_t> vowels = {EnglishLetterCode('A'), EnglishLetterCode('E'), EnglishLetterCode('I'), EnglishLetterCode('O'), EnglishLetterCode('U')};
    std::vector<Rules> trees(27);
    auto tree = [&](char letter) -> Rules& { return trees[static_cast<size_t>(letter - 'A')]; };
    tree('A') = {{{Letter(kEngLetterAfter1, "I")}, "E1 . IH0"}, Always("EH1")};
    tree('B') = {Always("B")};
    tree('C') = {Always("K")};
    tree('D') = {Always("D")};
    tree('E') = {
        {{Nothing(kEngLetterBefore1), Nothing(kEngLetterAfter1)}, "I1"},
        {{Nothing(kEngLetterAfter1), Letter(kEngLetterBefore1, "E")}, "I1"},
        {{Nothing(kEngLetterAfter1)}, ""},
        {{Nothing(kEngLetterAfter2)}, ""},
        Always("EH1"),
    };
    tree('F') = {Always("F")};
    tree('G') = {{{Letter(kEngLetterBefore1, "N"), Nothing(kEngLetterAfter1)}, ""}, Always("G")};
    tree('H') = {{{Nothing(kEngLetterBefore1), Is(kEngLetterAfter1, vowels)}, "HH"}, Always("")};
    tree('I') = {{{Letter(kEngLetterBefore1, "A")}, ""}, Always("I1")};
    tree('J') = {Always("JH")};
    tree('K') = {Always("K")};
    tree('L') = {{{Letter(kEngLetterBefore1, "L")}, ""}, Always("L")};
    tree('M') = {Always("M")};
    tree('N') = {{{Letter(kEngLetterAfter1, "G"), Nothing(kEngLetterAfter2)}, kEngLtsNasalReading}, Always("N")};
    tree('O') = {{{Letter(kEngLetterAfter1, "U")}, "A1 W"}, {{Nothing(kEngLetterAfter1)}, "OH1 W"}, Always("OH1")};
    tree('P') = {Always("P")};
    tree('Q') = {Always("K")};
    tree('R') = {Always("R")};
    tree('S') = {Always("S")};
    tree('T') = {{{Letter(kEngLetterAfter1, "H")}, "TH"}, Always("T")};
    tree('U') = {{{Letter(kEngLetterBefore1, "O")}, ""}, Always("AH1")};
    tree('V') = {Always("V")};
    tree('W') = {Always("W")};
    tree('X') = {{{}, "", 256 + 58}};
    tree('Y') = {{{Nothing(kEngLetterBefore1), Is(kEngLetterAfter1, vowels)}, "J"}, Always("I0")};
    tree('Z') = {{{}, "", kEngLtsLastOutput + 1}};
    trees[26] = {Always("")};
    return trees;
}

std::vector<TreeDesc> EnglishTestTrees() {
    std::vector<TreeDesc> trees;
    for (const Rules& rules : EnglishTestTreeRules()) {
        TreeDesc tree;
        EngLtsRulesToTree(rules, tree);
        trees.push_back(tree);
    }
    return trees;
}

std::vector<uint8_t> EnglishTestTreeFile() { return SerializeTreeSet(EnglishTestTrees()); }

}  // namespace qxdata
