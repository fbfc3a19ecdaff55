// Language hooks of the normaliser: the decision points where the Portuguese
// edition gives its own answer.
#pragma once

// Split position for a word over 29 bytes, or 0 when the language has none and the
// general cut applies.
int NormLongWordSplitHook(const char* word);
// Folds quotes and dashes: the grave accent and typographic single quotes become an
// apostrophe, typographic double quotes and guillemets a double quote, the en and
// em dash and the soft hyphen a hyphen; every other byte is returned unchanged.
char NormQuoteDash(char c);
