#include "tpp/user_dict.h"

#include "runtime/memory.h"

// PLACEHOLDER (replaced by the user-dictionary loader): no entry can be read yet,
// so no dictionary is ever made.
UserDict* LoadUserDict(const char* /*path*/, const char* /*buffer*/, int /*length*/, int /*mode*/) { return nullptr; }

void FreeUserDict(UserDict* dict) { Mem_Free(dict); }

int IsUserDictReady(const UserDict* dict) { return dict && dict->ready != 0 ? 1 : 0; }
