#include "analysis/tagger_init.h"

#include "analysis/lexicon.h"
#include "analysis/word_list.h"
#include "runtime/text.h"

namespace {

constexpr int kTaggerOk = 1;
constexpr int kTaggerFailed = -1;

}  // namespace

// Loads, in this order, the main lexicon with the English trees, the word list and
// the second lexicon. What a failed step leaves loaded stays until Xlu_Tagger_Free,
// which the failed load runs; every release routine accepts a partly loaded state
// and empties what it frees, so nothing is freed twice.
int Xlu_Tagger_Init(const char* folder) {
    // A load starts from an empty state whatever an earlier one left.
    Xlu_Tagger_Free();
    if (!folder || LoadTextAnalDB(folder) < 0) return kTaggerFailed;
    Debug_Checkpoint("test on[After LoadTextAnalDB]");
    WabWordList = LoadWordListFile(folder, "wab.txt2", kWordListByLine, kCompareIgnoreCase);
    if (!WabWordList) {
        FreeTextAnalDB();
        return kTaggerFailed;
    }
    if (LoadTppDic(folder) < 0) return kTaggerFailed;
    return kTaggerOk;
}

void Xlu_Tagger_Free() {
    FreeTextAnalDB();
    if (WabWordList) {
        FreeWordList(WabWordList);
        WabWordList = nullptr;
    }
    FreeTppDic();
}
