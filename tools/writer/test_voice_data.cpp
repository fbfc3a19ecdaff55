/*
 * Puts together the files of a complete test voice and writes them into one container.
 * BuildTestCommonData makes the part that belongs to no speaker: two lexicons, two trees, a word
 * list and a date entry. BuildTestVoiceData calls it first and then adds the files of a synthetic
 * speaker to the same map, where a repeated name replaces the earlier bytes. WriteDataContainer is
 * a separate last step that takes any such map.
 */
#include "writer/test_voice_data.h"

#include "writer/container_writer.h"
#include "writer/english_test_trees.h"
#include "writer/file_util.h"
#include "writer/pron_test_lexicon.h"
#include "writer/tree_writer.h"
#include "writer/word_list_writer.h"

namespace qxdata {

namespace {

constexpr char kDictFolder[] = "data-common/dict-xlu/";

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// The text preprocessing asks its lexicon only whether a title is in it.
std::vector<LexiconEntry> TppLexicon() {
    // The content of each entry is a single raw byte, not an encoded dictionary entry as in the
    // pronunciation lexicon.
    return {{"senhor", {'m'}}, {"senhora", {'f'}}, {"doutor", {'m'}}, {"doutora", {'f'}}, {"professor", {'m'}}};
}

// Proper names that start the word list's rows.
std::vector<std::string> WordListItems() {
    // The escape \xE3 is one byte, the Latin-1 code of a with tilde, where UTF-8 would take two.
    // It ends before the o because o is not a hexadecimal digit.
    return {"Ana", "Brasil", "Jo\xE3o", "Lisboa", "Maria", "Paulo", "Portugal", "S\xE3o"};
}

// Features of the break tree: 0 words before the boundary, 1 words after it, 11 the
// tag of the word before it.
constexpr uint8_t kWordsBefore = 0;
constexpr uint8_t kWordsAfter = 1;
constexpr uint8_t kTagBefore = 11;

}  // namespace

TreeDesc TestPhraseBreakTree() {
    TreeDesc tree;
    // The nodes form a chain: a plain number names another node by its place in this list, and
    // TreeLeaf names a place in leaves. Reordering either list means renumbering these references.
    tree.nodes = {ThresholdNode(kWordsBefore, 3, TreeLeaf(0), 1), ThresholdNode(kWordsAfter, 2, TreeLeaf(1), 2),
                  SetNode(kTagBefore, {1, 2, 3, 4}, TreeLeaf(2), TreeLeaf(3))};
    tree.leaves = {{100}, {200}, {400}, {900}};
    return tree;
}

bool BuildTestCommonData(const TestVoiceDataOptions& options, VoiceFiles& files, std::string* error) {
    LexiconFiles main;
    std::string why;
    switch (options.lexicon) {
        case TestMainLexicon::kPronunciation:
            if (!BuildLexicon(PronunciationTestLexicon(), LexiconOptions{}, main, &why))
                return Fail(error, "pronunciation test lexicon: " + why);
            break;
        case TestMainLexicon::kEmpty:
            main = EmptyLexicon();
            break;
        case TestMainLexicon::kGiven:
            if (!BuildLexicon(options.givenLexicon, LexiconOptions{}, main, &why))
                return Fail(error, "given lexicon: " + why);
            break;
    }
    LexiconFiles tpp;
    LexiconOptions tppOptions;
    tppOptions.magic = true;
    if (!BuildLexicon(TppLexicon(), tppOptions, tpp, &why)) return Fail(error, "title lexicon: " + why);
    // Files are added only once both lexicons are built. Both lists use the same folder, so a name
    // found in both would keep the title lexicon's bytes.
    for (auto& [name, bytes] : LexiconFileList(main, false, kDictFolder)) files[name] = bytes;
    for (auto& [name, bytes] : LexiconFileList(tpp, true, kDictFolder)) files[name] = bytes;
    files[std::string(kDictFolder) + "atmt.eng.tree3"] = EnglishTestTreeFile();
    // Writes straight into the map, so after a failure here the lexicon files, the English tree
    // and this entry are already in files.
    if (!WordListFile(WordListItems(), files[std::string(kDictFolder) + "wab.txt2"], &why))
        return Fail(error, "word list: " + why);
    // The engine asks for "xlubi.tree2" and opens it with its last character made '3'.
    files[std::string(kDictFolder) + "xlubi.tree3"] = SerializeTree(TestPhraseBreakTree());
    // A fixed text instead of a real date keeps the container's bytes the same from one build to
    // the next.
    const std::string date = "synthetic test voice";
    files["db_build.date"] = std::vector<uint8_t>(date.begin(), date.end());
    return true;
}

bool BuildTestVoiceData(const TestVoiceDataOptions& options, VoiceFiles& files, std::string* error) {
    if (!BuildTestCommonData(options, files, error)) return false;
    // Only the files of this voice are kept. A caller that also needs the recording or the
    // original samples has to call BuildSyntheticVoice itself.
    SyntheticVoice voice;
    if (!BuildSyntheticVoice(options.voice, voice, error)) return false;
    for (auto& [name, bytes] : voice.files) files[name] = std::move(bytes);
    return true;
}

bool WriteDataContainer(const std::string& dir, const VoiceFiles& files, std::string* error) {
    std::vector<ContainerEntry> entries;
    for (const auto& [name, bytes] : files) entries.push_back({name, bytes});
    // An empty dir means the current folder, which also makes the call to back() valid. Both "out"
    // and "out/" end up as "out/".
    std::string folder = dir.empty() ? "./" : dir;
    if (folder.back() != '/') folder += '/';
    if (!MakeDirectories(folder, error)) return false;
    return WriteContainer(folder + kDefaultContainerFileName, entries, 0, kDefaultContainerFileName, error);
}

}  // namespace qxdata
