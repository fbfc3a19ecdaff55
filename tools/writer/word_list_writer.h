// Writer of word-list files ("wab.txt2"): the items sorted by Str_CaseCmp (the
// order of the engine's case-insensitive search), one per line, each line ended by
// LF; plain or wrapped.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qxdata {

// The items in the list's order: sorted with Str_CaseCmp, equal ones kept in order.
void SortWordList(std::vector<std::string>& words);

// The plain file of the items, sorted. Refuses an empty list, an empty item, items
// with a zero byte, CR, LF or '|', items that start with a blank (TAB, VT, FF,
// space) or end with TAB or space (the loader would cut them), and items that
// compare equal. A plain file is never one the engine would read as wrapped (first
// three bytes equal to the last three): when all lines ended by LF would look so,
// the last line is written without its LF, which the loader reads the same.
bool WordListFile(std::vector<std::string> words, std::vector<uint8_t>& out, std::string* error = nullptr);

// The same items wrapped with tag and key.
bool WrappedWordListFile(std::vector<std::string> words, const uint8_t tag[3], uint8_t key, std::vector<uint8_t>& out,
                         std::string* error = nullptr);

// True when the engine's readers take bytes for a wrapped file.
bool ReadsAsWrapped(const std::vector<uint8_t>& bytes);

}  // namespace qxdata
