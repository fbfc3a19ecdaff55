// A loaded user dictionary.
#pragma once
#include <cstdint>

// PLACEHOLDER (replaced by the user-dictionary loader): only the ready byte exists.
struct UserDict {
    uint8_t ready;
};

// 1 when the dictionary exists and its ready byte is not 0, else 0. The byte is 0
// only while a load turns the dictionary's own phone targets into phones, so the
// text stage then reads plain words alone.
int IsUserDictReady(const UserDict* dict);

// Reads the dictionary from buffer when given, otherwise from the plain file at path.
UserDict* LoadUserDict(const char* path, const char* buffer, int length, int mode);
void FreeUserDict(UserDict* dict);
