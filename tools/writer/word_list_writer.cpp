/*
 * Builds the bytes of a word-list file from unsorted items. WordListFile checks each item, sorts,
 * refuses neighbours that compare equal and joins the lines, making sure that the result does not
 * read as wrapped. WrappedWordListFile passes that plain text on to WrapBytes. Both leave out
 * untouched on failure.
 */
#include "writer/word_list_writer.h"

#include <algorithm>
#include <cstring>

#include "runtime/text.h"
#include "writer/wrapped_writer.h"

namespace qxdata {

namespace {

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

bool LeadingBlank(char c) { return c == '\t' || c == '\v' || c == '\f' || c == ' '; }
bool TrailingBlank(char c) { return c == '\t' || c == ' '; }

// The test for an empty item must come first, since front and back need at least one character.
bool CheckItem(const std::string& w, std::string* error) {
    if (w.empty()) return Fail(error, "empty item");
    for (char c : w)
        if (c == 0 || c == '\n' || c == '\r' || c == '|')
            return Fail(error, "item \"" + w + "\" holds a zero byte, a line end or '|'");
    if (LeadingBlank(w.front()) || TrailingBlank(w.back()))
        return Fail(error, "item \"" + w + "\" starts or ends with a blank the loader would cut");
    return true;
}

}  // namespace

void SortWordList(std::vector<std::string>& words) {
    std::stable_sort(words.begin(), words.end(),
                     [](const std::string& a, const std::string& b) { return Str_CaseCmp(a.c_str(), b.c_str()) < 0; });
}

// The size test guards the comparison, which would otherwise reach outside a short buffer.
bool ReadsAsWrapped(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= kWrappedOverhead && std::memcmp(bytes.data(), bytes.data() + bytes.size() - 3, 3) == 0;
}

bool WordListFile(std::vector<std::string> words, std::vector<uint8_t>& out, std::string* error) {
    if (words.empty()) return Fail(error, "a word list needs at least one item");
    for (const std::string& w : words)
        if (!CheckItem(w, error)) return false;
    SortWordList(words);
    // Sorting has put equal items side by side, so comparing neighbours finds every clash, such as
    // two spellings differing only in case.
    for (size_t i = 1; i < words.size(); ++i)
        if (Str_CaseCmp(words[i - 1].c_str(), words[i].c_str()) == 0)
            return Fail(error, "items \"" + words[i - 1] + "\" and \"" + words[i] + "\" compare equal");
    std::vector<uint8_t> bytes;
    for (const std::string& w : words) {
        bytes.insert(bytes.end(), w.begin(), w.end());
        bytes.push_back('\n');
    }
    // A first item of two bytes and a last one ending in the same two would make
    // the file look wrapped; without the last LF the last three bytes are letters.
    if (ReadsAsWrapped(bytes)) bytes.pop_back();
    // With "ab" first and "cab" last, the text began and ended with "ab" and LF; after the cut it
    // ends in "cab". The repeated test covers whatever the cut did not resolve.
    if (ReadsAsWrapped(bytes)) return Fail(error, "the list cannot be written so that it reads as plain");
    out = std::move(bytes);
    return true;
}

bool WrappedWordListFile(std::vector<std::string> words, const uint8_t tag[3], uint8_t key, std::vector<uint8_t>& out,
                         std::string* error) {
    std::vector<uint8_t> plain;
    if (!WordListFile(std::move(words), plain, error)) return false;
    out = WrapBytes(plain, tag, key);
    return true;
}

}  // namespace qxdata
