#include "analysis/tagger_init.h"

#include "runtime/db_file.h"
#include "runtime/text.h"

namespace {

bool DataFilePresent(const char* folder, const char* name) {
    char path[1024];
    if (!Str_Format(path, sizeof path, "%s/%s", folder, name)) return false;
    DbFile* file = OpenDbFile(path, "rb");
    if (!file) return false;
    CloseDbFile(file);
    return true;
}

}  // namespace

// PLACEHOLDER (replaced by the lexicon, word-list and English-tree loaders): checks
// that every file of the tagger is in the container, in load order, parses nothing.
int Xlu_Tagger_Init(const char* folder) {
    static const char* const kFiles[] = {
        "hashparams", "xluttsdict", "hashidx", "hashcont", "atmt.eng.tree3", "wab.txt2",
        "hashparams_tpp", "xluttsdict_tpp", "hashidx_tpp", "hashcont_tpp",
    };
    for (const char* name : kFiles)
        if (!DataFilePresent(folder, name)) return -1;
    return 1;
}

// PLACEHOLDER (replaced with the loaders above): nothing is held yet.
void Xlu_Tagger_Free() {}
