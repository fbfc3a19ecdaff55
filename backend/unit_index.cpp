#include "backend/unit_index.h"

#include <cstdlib>
#include <cstring>

#include "engine/records.h"
#include "runtime/db_file.h"
#include "runtime/memory.h"
#include "runtime/text.h"
#include "runtime/tokenizer.h"
#include "runtime/wrapped_file.h"

namespace {

// "dblist.idx": the database count, then a name and a class-name token per database.
bool ReadDatabaseList(UnitIndex& index, const char* path) {
    int length = 0;
    char* text = LoadWrappedDBFile(path, &length, 1);
    if (!text) return false;
    text[length] = 0;
    char* cursor = text;
    const char* end = text + length;
    bool ok = false;
    if (char* countToken = GetNextWordToken(&cursor, end)) {
        int count = 0;
        const char* after = Scan_Int(countToken, &count);
        ok = *after == 0 && count >= 0 && count < 31;
        for (int i = 0; ok && i < count; ++i) {
            char* name = GetNextWordToken(&cursor, end);
            char* className = GetNextWordToken(&cursor, end);
            ok = name && className && std::strlen(name) < kUnitDbNameSize &&
                 std::strlen(className) < kUnitDbClassNameSize;
            if (!ok) break;
            size_t n = std::strlen(name);
            if (n >= 4 && std::strcmp(name + n - 4, ".idx") == 0) name[n - 4] = 0;
            std::strcpy(index.dbNames[i], name);
            std::strcpy(index.dbClassNames[i], className);
        }
        if (ok) index.dbCount = static_cast<int16_t>(count);
    }
    Mem_Free(text);
    return ok;
}

}  // namespace

int Read_Total_Unit_List(TIB_fixed* speaker, const char* path) {
    UnitIndex& index = speaker->unitIndex;
    if (!ReadDatabaseList(index, path)) return 0;
    for (int i = 0; i < index.dbCount; ++i) {
        char indexPath[1024];
        if (!Str_Format(indexPath, sizeof indexPath, "%s%s.idx", speaker->indexFolder, index.dbNames[i])) return 0;
        index.indexFiles[i] = OpenDbFile(indexPath, "rb");
        if (!index.indexFiles[i]) return 0;
    }
    index.dataFileNames = static_cast<char**>(Mem_Calloc(index.dbCount, sizeof(char*)));
    for (int i = 0; i < index.dbCount; ++i) index.dataFileNames[i] = Str_Dup(index.dbNames[i]);
    index.dataFileCount = index.dbCount;
    return 1;
}

void Free_Unit_Index(TIB_fixed* speaker) {
    UnitIndex& index = speaker->unitIndex;
    for (DbFile*& file : index.indexFiles) {
        if (file) CloseDbFile(file);
        file = nullptr;
    }
    if (index.dataFileNames) {
        for (int i = 0; i < index.dataFileCount; ++i) Mem_Free(index.dataFileNames[i]);
        Mem_Free(index.dataFileNames);
    }
    index.dataFileNames = nullptr;
    index.dataFileCount = 0;
    index.dbCount = 0;
}
