#include "writer/english_test_trees.h"

#include <sstream>

#include "analysis/eng_phone_tables.h"
#include "analysis/phone_inventory.h"

namespace qxdata {

namespace {

constexpr char kNasalReading[] = "(nasal)";

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// Engine codes of a reading text; false for a name that is no phone.
bool ReadingCodes(const std::string& text, std::vector<uint8_t>& codes) {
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

// The engine codes that output c reads as; nasal is set for the output whose only
// English code nasalises the phone before it.
void OutputReading(int c, std::vector<uint8_t>& codes, bool& nasal) {
    codes.clear();
    nasal = false;
    const EngLtsOutput& mapped = EngLtsOutputMap[c];
    for (int k = 0; k < mapped.count; ++k) {
        const int english = mapped.codes[k];
        if (english == kEngNasalCode) {
            nasal = mapped.count == 1;
            continue;
        }
        const EngPhoneReading& reading = EngPhoneReadings[english];
        codes.insert(codes.end(), reading.codes, reading.codes + reading.count);
    }
}

// The leaf value of one rule.
bool RuleLeaf(const EngLtsRule& rule, int16_t& leaf, std::string* error) {
    if (rule.raw != -1) {
        leaf = static_cast<int16_t>(rule.raw);
        return true;
    }
    const int output = EngLtsOutputFor(rule.phones);
    if (output < 0) return Fail(error, "no tree output reads \"" + rule.phones + "\"");
    leaf = static_cast<int16_t>(output);
    return true;
}

using Rules = std::vector<EngLtsRule>;

EngLtsCondition Is(uint8_t feature, std::vector<int16_t> values) { return {feature, std::move(values)}; }
// The letter at a feature is one of these capitals.
EngLtsCondition Letter(uint8_t feature, const char* letters) {
    std::vector<int16_t> values;
    for (const char* p = letters; *p; ++p) values.push_back(LtsLetter(*p));
    return {feature, values};
}
EngLtsCondition Nothing(uint8_t feature) { return {feature, {kLtsNoLetter}}; }
EngLtsRule Always(const char* phones) { return {{}, phones}; }

}  // namespace

int EngLtsOutputFor(const std::string& phones) {
    const bool wantNasal = phones == kNasalReading;
    std::vector<uint8_t> wanted;
    if (!wantNasal && !ReadingCodes(phones, wanted)) return -1;
    if (!wantNasal && wanted.empty()) return kEngLtsSilentOutput;
    std::vector<uint8_t> codes;
    bool nasal = false;
    for (int c = kEngLtsSilentOutput + 1; c <= kEngLtsMaxOutput; ++c) {
        OutputReading(c, codes, nasal);
        if (wantNasal ? nasal : (!nasal && codes == wanted)) return c;
    }
    return -1;
}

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
    const std::vector<int16_t> vowels = {LtsLetter('A'), LtsLetter('E'), LtsLetter('I'), LtsLetter('O'), LtsLetter('U')};
    std::vector<Rules> trees(27);
    auto tree = [&](char letter) -> Rules& { return trees[static_cast<size_t>(letter - 'A')]; };
    tree('A') = {{{Letter(kLtsNext, "I")}, "E1 . IH0"}, Always("EH1")};
    tree('B') = {Always("B")};
    tree('C') = {Always("K")};
    tree('D') = {Always("D")};
    tree('E') = {
        {{Nothing(kLtsPrevious), Nothing(kLtsNext)}, "I1"},
        {{Nothing(kLtsNext), Letter(kLtsPrevious, "E")}, "I1"},
        {{Nothing(kLtsNext)}, ""},
        {{Nothing(kLtsLetterPlus2)}, ""},
        Always("EH1"),
    };
    tree('F') = {Always("F")};
    tree('G') = {{{Letter(kLtsPrevious, "N"), Nothing(kLtsNext)}, ""}, Always("G")};
    tree('H') = {{{Nothing(kLtsPrevious), Is(kLtsNext, vowels)}, "HH"}, Always("")};
    tree('I') = {{{Letter(kLtsPrevious, "A")}, ""}, Always("I1")};
    tree('J') = {Always("JH")};
    tree('K') = {Always("K")};
    tree('L') = {{{Letter(kLtsPrevious, "L")}, ""}, Always("L")};
    tree('M') = {Always("M")};
    tree('N') = {{{Letter(kLtsNext, "G"), Nothing(kLtsLetterPlus2)}, kNasalReading}, Always("N")};
    tree('O') = {{{Letter(kLtsNext, "U")}, "A1 W"}, {{Nothing(kLtsNext)}, "OH1 W"}, Always("OH1")};
    tree('P') = {Always("P")};
    tree('Q') = {Always("K")};
    tree('R') = {Always("R")};
    tree('S') = {Always("S")};
    tree('T') = {{{Letter(kLtsNext, "H")}, "TH"}, Always("T")};
    tree('U') = {{{Letter(kLtsPrevious, "O")}, ""}, Always("AH1")};
    tree('V') = {Always("V")};
    tree('W') = {Always("W")};
    tree('X') = {{{}, "", 256 + 58}};
    tree('Y') = {{{Nothing(kLtsPrevious), Is(kLtsNext, vowels)}, "J"}, Always("I0")};
    tree('Z') = {{{}, "", kEngLtsMaxOutput + 1}};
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
