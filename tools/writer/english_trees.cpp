/*
 * Converts letter readings given in engine phones into decision trees whose leaves are output
 * codes, and serialises those trees. EnglishOutputPhones expands one code into phones, and
 * EnglishOutputCode inverts it by trying the codes in turn. BuildEnglishTrees uses the inverse to
 * fill the leaves from a letter table, while EnglishTreeSetFile uses the forward direction to
 * check the leaves of ready-made trees. Both file functions assign their output only after
 * everything has passed, so a refused set leaves it unchanged.
 */
#include "writer/english_trees.h"

#include "analysis/eng_lts_tables.h"

namespace qxdata {

namespace {

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

}  // namespace

// A refusal in the middle of the loop leaves the phones gathered so far in the vector, so the list
// counts only when the result is true.
bool EnglishOutputPhones(int16_t code, std::vector<PhoneCode>& phones) {
    if (code < kEngLtsSilent || code > kEngLtsLastOutput) return false;
    phones.clear();
    const EngLtsOutput& out = EngLtsOutputMap[code];
    for (int i = 0; i < out.count; ++i) {
        const uint8_t english = out.codes[i];
        // One nasalising or invalid English code refuses the whole output code. The test must come
        // before the next line, which uses the code as a table index.
        if (english == kEnglishNasalCode || !IsEnglishPhoneCode(english)) return false;
        const EnglishPhoneConversion& c = EnglishPhoneTable[english];
        phones.insert(phones.end(), c.codes, c.codes + c.count);
    }
    return true;
}

bool EnglishOutputCode(const std::vector<PhoneCode>& phones, int16_t& code) {
    std::vector<PhoneCode> got;
    for (int16_t c = kEngLtsSilent; c <= kEngLtsLastOutput; ++c) {
        // The comparison is by order and length: K S is matched only by a code giving K then S,
        // not by one giving K alone.
        if (EnglishOutputPhones(c, got) && got == phones) {
            code = c;
            return true;
        }
    }
    return false;
}

bool BuildEnglishTrees(const EnglishLetterTable& letters, std::vector<TreeDesc>& trees, std::string* error) {
    trees.clear();
    for (int t = 0; t < kEnglishTreeCount; ++t) {
        const EnglishLetter& letter = letters[t];
        const std::string name = t == kEnglishDefaultTree ? "the default tree" : std::string("letter ") + char('A' + t);
        TreeDesc tree;
        int16_t code = 0;
        if (!EnglishOutputCode(letter.phones, code)) return Fail(error, "no output code gives the phones of " + name);
        // The letter's own reading goes in first, which fixes it as leaf 0 and puts the leaf of
        // rule k at k + 1.
        tree.leaves.push_back({code});
        const int rules = static_cast<int>(letter.rules.size());
        for (int k = 0; k < rules; ++k) {
            const EnglishRule& rule = letter.rules[k];
            if (rule.feature >= kEnglishFeatureCount) return Fail(error, "a rule of " + name + " names no feature");
            if (rule.values.empty() || rule.values.size() > 255)
                return Fail(error, "a rule of " + name + " needs 1-255 values");
            if (!EnglishOutputCode(rule.phones, code)) return Fail(error, "no output code gives a rule of " + name);
            // With two rules, node 0 goes to node 1 on no, and node 1, the last, goes to leaf 0. A
            // letter without rules becomes a single leaf and no nodes.
            const int16_t no = k + 1 < rules ? static_cast<int16_t>(k + 1) : TreeLeaf(0);
            tree.nodes.push_back(SetNode(rule.feature, rule.values, TreeLeaf(k + 1), no));
            tree.leaves.push_back({code});
        }
        std::string problem;
        if (!CheckTree(tree, &problem)) return Fail(error, name + ": " + problem);
        trees.push_back(std::move(tree));
    }
    return true;
}

bool EnglishTreeFile(const EnglishLetterTable& letters, std::vector<uint8_t>& out, std::string* error) {
    std::vector<TreeDesc> trees;
    if (!BuildEnglishTrees(letters, trees, error)) return false;
    out = SerializeTreeSet(trees);
    return true;
}

bool EnglishTreeSetFile(const std::vector<TreeDesc>& trees, std::vector<uint8_t>& out, std::string* error) {
    // This must come first: the names built below by adding the index to 'A' are letters only for
    // indexes 0-25.
    if (trees.size() != static_cast<size_t>(kEnglishTreeCount))
        return Fail(error, "an English tree set has 27 trees, not " + std::to_string(trees.size()));
    std::vector<PhoneCode> phones;
    for (size_t t = 0; t < trees.size(); ++t) {
        const TreeDesc& tree = trees[t];
        const std::string name = t == kEnglishDefaultTree ? "the default tree" : std::string("the tree of ") + char('A' + t);
        std::string problem;
        if (tree.leafWidth != 1) return Fail(error, name + " has leaf rows of more than one value");
        if (!CheckTree(tree, &problem)) return Fail(error, name + ": " + problem);
        for (const TreeNodeDesc& node : tree.nodes)
            if (node.feature >= kEnglishFeatureCount) return Fail(error, name + " asks about a feature outside the ten");
        // The phones are scratch space here; what matters is whether the conversion succeeds. The
        // size test guards the access to the first value.
        for (const std::vector<int16_t>& leaf : tree.leaves)
            if (leaf.size() != 1 || !EnglishOutputPhones(leaf[0], phones))
                return Fail(error, name + " has a leaf that is no output code");
    }
    out = SerializeTreeSet(trees);
    return true;
}

EnglishLetterTable DefaultEnglishLetters() {
    EnglishLetterTable t;
    auto set = [&t](char letter, std::vector<PhoneCode> phones) { t[letter - 'A'].phones = std::move(phones); };
    set('A', {kPhoneEH1});
    set('B', {kPhoneB});
    set('C', {kPhoneK});
    set('D', {kPhoneD});
    set('E', {kPhoneE1});
    set('F', {kPhoneF});
    set('G', {kPhoneG});
    set('H', {kPhoneHH});
    set('I', {kPhoneI1});
    set('J', {kPhoneJH});
    set('K', {kPhoneK});
    set('L', {kPhoneL});
    set('M', {kPhoneM});
    set('N', {kPhoneN});
    set('O', {kPhoneOH1});
    set('P', {kPhoneP});
    set('Q', {kPhoneK});
    set('R', {kPhoneR});
    set('S', {kPhoneS});
    set('T', {kPhoneT});
    set('U', {kPhoneAH1});
    set('V', {kPhoneV});
    set('W', {kPhoneW});
    set('X', {kPhoneK, kPhoneS});
    set('Y', {kPhoneI0});
    set('Z', {kPhoneZ});
    t['C' - 'A'].rules.push_back(
        {kEngLetterAfter1, {EnglishLetterCode('E'), EnglishLetterCode('I'), EnglishLetterCode('Y')}, {kPhoneS}});
    // The default tree stays silent: bytes outside A-Z are not read.
    return t;
}

}  // namespace qxdata
