// Sentence words from the token list, and the phone contexts of their phones.
#pragma once

struct TIB_variable;

// Fills word i of the channel's sentence from token i of its token list, for every
// word (the driver has set wordCount; it is cut to the tokens in use). A token
// whose phone string holds no phone still gives a word, with phoneCount 0, so that
// no word of the sentence is left with the previous sentence's data. Returns 1, or
// 0 when some word has no phone (or the channel has no token list);
// Make_Phone_Context passes over words without phones.
int Make_Word_PhoneList(TIB_variable* channel);

// Computes the break adjustments and the 7-byte contexts of every phone of every
// phrase, taking neighbours across the words of a phrase. Phrase entries and phone
// counts out of range are kept within the sentence's words and their arrays, and a
// phrase of any length is computed whole (the levels are worked out in the
// contexts' position bytes). Returns 1.
int Make_Phone_Context(TIB_variable* channel);
