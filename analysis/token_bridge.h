// The hand-over between the text preprocessing and the word analysis: the tokens of
// a sentence (or a free string of words) go into the workspace's word records, each
// word gets its lattice, candidates, disambiguated tag and pronunciation, and the
// results go back into the tokens.
#pragma once

struct AnalysisWorkspace;
struct TPP;

// Results of the bridges and the driver.
constexpr int kAnalysisOk = 1;
constexpr int kAnalysisFailed = -1;

// Analyses the workspace's wordCount word records: lattice, candidates and their order
// per word, the disambiguation rules, the pronunciation, and each word's features from
// its selected candidate. A word of kind 24 carries its phones: it gets no lattice and
// shows the rules one unknown-word reading. A word whose lattice cannot be built ends
// the lattice work (it and every later word keep no candidates) without failing.
// 1, or -1 when the candidates, the rules or the pronunciation failed.
int AnalyzeSentenceWords(AnalysisWorkspace* workspace);

// Analyses the last n tokens of the record's list (all of them when n is 0 or not
// below the token count) and writes each result into the token it was read from:
// phones (unless the token is of class 24 and keeps its own), tag, features,
// function-word flag, origin letters and boundary code. Earlier tokens are not
// touched; the analysed words stay in the workspace's word records for callers that
// read them there. 1, also for an empty list or a record without workspace (nothing
// done); -1 when the analysis failed, and then no token is changed.
int TagTokenList(TPP* tpp, int n);

// Analyses the blank-separated words of a string (every blank starts a new word, so
// two blanks give an empty word; NULL gives none), each cut to 29 bytes and cleaned
// by NormTrimWordAfterDash; only the first 100 are taken, the rest ignored. Writes
// the tag, features and origin letters of word i into token i. 1, or -1 without a
// workspace or when the analysis failed (no token changed).
int TagWordString(TPP* tpp, const char* words);

// The bridges with the analysis passed in, so a failing one can be tried.
using SentenceAnalysisFn = int (*)(AnalysisWorkspace* workspace);
int TagTokenListWith(TPP* tpp, int n, SentenceAnalysisFn analyse);
int TagWordStringWith(TPP* tpp, const char* words, SentenceAnalysisFn analyse);
