// A loaded user dictionary.
#pragma once
#include <cstdint>

// PLACEHOLDER (replaced by the user-dictionary loader): only the ready byte exists.
struct UserDict {
    uint8_t ready;
};

// Reads the dictionary from buffer when given, otherwise from the plain file at path.
UserDict* LoadUserDict(const char* path, const char* buffer, int length, int mode);
void FreeUserDict(UserDict* dict);
