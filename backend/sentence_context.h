// Sentence words from the token list, and the phone contexts of their phones.
#pragma once

struct TIB_variable;

int Make_Word_PhoneList(TIB_variable* channel);
int Make_Phone_Context(TIB_variable* channel);
