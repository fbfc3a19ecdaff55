/*
 * Builds, resets and frees the record that carries a text through preprocessing; the record owns
 * its workspace and token list but only borrows its user dictionary, which freeing leaves alone.
 */
#include "tpp/tpp_record.h"

#include <cstring>

#include "runtime/memory.h"
#include "tpp/userdict/user_dict.h"

TPP* CreateTppStruct() {
    auto* tpp = static_cast<TPP*>(Mem_Calloc(1, sizeof(TPP)));
    tpp->workspace = AllocAnalysisBuf();
    if (!tpp->workspace) {
        Mem_Free(tpp);
        return nullptr;
    }
    tpp->tokens = static_cast<TppToken*>(Mem_Calloc(kTppTokenCapacity, sizeof(TppToken)));
    return tpp;
}

void FreeTppStruct(TPP* tpp) {
    if (!tpp) return;
    FreeAnalysisBuf(tpp->workspace);
    Mem_Free(tpp->tokens);
    Mem_Free(tpp);
}

void SetTppParenthesisCharNumber(TPP* tpp, int n) { tpp->ParenthesisCharNumber = n; }

void SetTppUserDictReady(TPP* tpp) {
    if (tpp->userDict) tpp->userDict->ready = 1;
}

void ClearTppTokenList(TPP* tpp) {
    tpp->tokenCount = 0;
    std::memset(tpp->tokens, 0, sizeof(TppToken) * kTppTokenCapacity);
    // After the memset a pause would read as a real one of 0 ms, so each slot needs kNoPause (-1).
    for (int i = 0; i < kTppTokenCapacity; ++i) tpp->tokens[i].pause = kNoPause;
}

void BeginTppCall(TPP* tpp) {
    tpp->consumedLength = 0;
    tpp->tokenOverflow = 0;
    ClearTppTokenList(tpp);
}
