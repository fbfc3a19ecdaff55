/*
 * Loads, lends and frees the dictionaries in the engine's two user dictionary slots, with slot
 * changes made under EngineMutex. A load marks its slot busy, runs the loader unlocked, then locks
 * again to store the result. Channels may point at a slot's dictionary: the unload exports refuse
 * while one does, whereas ReleaseUserDictSlot passes ownership to those channels and
 * ReleaseOwnedUserDict frees the dictionary with the last of them.
 */
#include "engine/user_dict_slots.h"

#include <cstdint>

#include "engine/records.h"
#include "qxtts.h"
#include "runtime/text.h"
#include "tpp/userdict/user_dict.h"
#include "tpp/user_dict_checks.h"

namespace {

constexpr const char* kDefaultUserDictName = "userdict/userdict_xlu.csv";
char g_relativeName[1024];
char g_absoluteName[1024];
UserDictLoader g_loader = LoadUserDict;
// Reservations made of each slot, under EngineMutex. A load stores its result only
// into the reservation it made itself: a full unload and a new first load may have
// emptied the slot meanwhile, and a later load may have reserved it again.
uint32_t g_reservations[2];

// A busy marker is not a channel record, so it counts as an empty slot and is never dereferenced.
TIB_variable* ChannelInSlot(int index) {
    void* p = EngineSlotTable[kChannelSlot0 + index];
    return p == BusyMarker() ? nullptr : static_cast<TIB_variable*>(p);
}

bool BorrowedByChannel(const UserDict* dict) {
    for (int i = 0; i < 2; ++i)
        if (TIB_variable* c = ChannelInSlot(i); c && c->userDict == dict) return true;
    return false;
}

}  // namespace

void SetUserDictLoader(UserDictLoader loader) { g_loader = loader ? loader : LoadUserDict; }

void ReleaseUserDictSlot(int slot) {
    pthread_mutex_lock(&EngineMutex);
    void*& entry = EngineSlotTable[kUserDictSlot0 + slot];
    // A slot still being loaded is left alone; the load itself settles it when it takes the lock
    // again.
    if (entry && entry != BusyMarker()) {
        auto* dict = static_cast<UserDict*>(entry);
        bool handedOver = false;
        for (int i = 0; i < 2; ++i) {
            if (TIB_variable* c = ChannelInSlot(i); c && c->userDict == dict) {
                // Both channels may share the dictionary, and then both are marked as owners; the
                // slot gives it up without freeing it.
                c->ownsUserDict = 1;
                handedOver = true;
            }
        }
        if (!handedOver) FreeUserDict(dict);
        entry = nullptr;
    }
    pthread_mutex_unlock(&EngineMutex);
}

void ReleaseOwnedUserDict(TIB_variable* channel) {
    if (!channel->ownsUserDict || !channel->userDict) return;
    UserDict* dict = channel->userDict;
    // Clearing the pointer first lets the last owner be recognised. If channels 0 and 1 share a
    // dictionary, releasing 0 finds it still in use by 1 and returns; releasing 1 then finds no
    // other user and frees it.
    channel->userDict = nullptr;
    for (int i = 0; i < 2; ++i)
        if (TIB_variable* c = ChannelInSlot(i); c && c != channel && c->userDict == dict) return;
    FreeUserDict(dict);
}

extern "C" {

// Returns 1 when loaded, -1 for a bad slot number, -2 when the slot is occupied or loading, and -3
// when the engine is not initialised or the load fails.
QX_API int QX_LOAD_UserDict_EXT_XLU(int slot, const char* path, const char* buffer, int length) {
    if (static_cast<unsigned>(slot) > 1) return -1;
    void*& entry = EngineSlotTable[kUserDictSlot0 + slot];
    pthread_mutex_lock(&EngineMutex);
    if (!EngineInitialised) {
        pthread_mutex_unlock(&EngineMutex);
        return -3;
    }
    if (entry) {
        pthread_mutex_unlock(&EngineMutex);
        return -2;
    }
    entry = BusyMarker();
    const uint32_t reservation = ++g_reservations[slot];
    pthread_mutex_unlock(&EngineMutex);
    // Loading may take long: channel creation is not blocked meanwhile.
    UserDict* dict = g_loader(path, buffer, length, 0);
    pthread_mutex_lock(&EngineMutex);
    // The final unload may have run while the loader worked: the dictionary is kept
    // only while the engine that the slot was reserved in is still loaded.
    const bool reserved = entry == BusyMarker() && g_reservations[slot] == reservation;
    const bool kept = reserved && EngineInitialised;
    // If this load took reservation 5 and a later one took 6, the busy marker belongs to the later
    // load and must stay. A failed load stores null, which frees the slot for another try.
    if (reserved) entry = kept ? dict : nullptr;
    pthread_mutex_unlock(&EngineMutex);
    if (!kept) {
        if (dict) FreeUserDict(dict);
        return -3;
    }
    return dict ? 1 : -3;
}

QX_API int QX_LOAD_UserDict_XLU(int slot, const char* path) { return QX_LOAD_UserDict_EXT_XLU(slot, path, nullptr, -1); }

// The codes differ from those of loading: -2 is a bad slot number, -1 an empty slot, and -3 one
// that is loading or in use by a channel.
QX_API int QX_UNLOAD_UserDict_EXT_XLU(int slot) {
    if (static_cast<unsigned>(slot) > 1) return -2;
    void*& entry = EngineSlotTable[kUserDictSlot0 + slot];
    pthread_mutex_lock(&EngineMutex);
    if (!entry) {
        pthread_mutex_unlock(&EngineMutex);
        return -1;
    }
    if (entry == BusyMarker() || BorrowedByChannel(static_cast<UserDict*>(entry))) {
        pthread_mutex_unlock(&EngineMutex);
        return -3;
    }
    FreeUserDict(static_cast<UserDict*>(entry));
    entry = nullptr;
    pthread_mutex_unlock(&EngineMutex);
    return 1;
}

QX_API int QX_UNLOAD_UserDict_XLU(int slot) { return QX_UNLOAD_UserDict_EXT_XLU(slot); }

QX_API char* QX_GetDefUserDictRelativeName_XLU(void) {
    Str_Format(g_relativeName, sizeof g_relativeName, "data-common/%s", kDefaultUserDictName);
    return g_relativeName;
}

QX_API char* QX_GetDefUserDictAbsoluteName_XLU(void) {
    if (!CommonTIB) return nullptr;
    // The two parts are joined without a separator, so commonDataPath must end with its own.
    Str_Format(g_absoluteName, sizeof g_absoluteName, "%s%s", CommonTIB->commonDataPath, kDefaultUserDictName);
    return g_absoluteName;
}

QX_API int QX_GetUserDictLimit_XLU(int kind) {
    static const int kLimits[] = {30, 10, 50, 65, 65, 500};
    // The cast turns negative kinds into large numbers, so one test covers both ends: kind 2 gives
    // 50, while -1 and 6 give -1.
    return static_cast<unsigned>(kind) < 6 ? kLimits[kind] : -1;
}

QX_API int QX_CheckUserDict_Substitution_XLU(char* text) { return CheckUserDictSubstitution(text); }
QX_API int QX_CheckUserDict_TargetPhon_XLU(const char* text) { return CheckUserDictTargetPhon(text); }
QX_API int QX_CheckUserDict_TargetNorm_XLU(const char* text) { return CheckUserDictTargetNorm(text); }

QX_API int QX_CheckUserDict_SourceNorm_XLU(const char* text) {
    // The check gets a zeroed work buffer for this call only; its contents are dropped and just
    // the result code is returned.
    char scratch[56] = {0};
    return CheckUserDictSourceNorm(scratch, text);
}

}  // extern "C"
