// The two user-dictionary slots.
#pragma once

// Releases the dictionary of a slot at the final unload. A dictionary that a
// channel still borrows is handed over to that channel, which frees it when it ends.
void ReleaseUserDictSlot(int slot);

struct TIB_variable;
// Frees a dictionary handed over to the channel once no other channel borrows it.
// Called under EngineMutex.
void ReleaseOwnedUserDict(TIB_variable* channel);

struct UserDict;
// The loader the dictionary-load export calls. Test seam: a test may put a loader
// of its own in place (one that waits, say); NULL restores LoadUserDict.
using UserDictLoader = UserDict* (*)(const char* path, const char* buffer, int length, int mode);
void SetUserDictLoader(UserDictLoader loader);
