#include "backend/unit_classes.h"

#include "runtime/db_file.h"

namespace {

// PLACEHOLDER (replaced by the class index reader): finds the class file, parses nothing.
int ClassFilePresent(const char* path) {
    DbFile* file = OpenDbFile(path, "rb");
    if (!file) return 0;
    CloseDbFile(file);
    return 1;
}

}  // namespace

int Make_PhoneClass(TIB_fixed* /*speaker*/, const char* path) { return ClassFilePresent(path); }

int Make_HalfPhoneClass(TIB_fixed* /*speaker*/, const char* path) { return ClassFilePresent(path); }
