#include "backend/dist_table.h"

#include "engine/records.h"
#include "runtime/db_file.h"
#include "runtime/memory.h"

// PLACEHOLDER (replaced by the distance-table reader): finds "cepdist.tbl" in the
// container and reads no values yet.
int Read_Dist_Table(DistTable* table, const char* path) {
    DbFile* file = OpenDbFile(path, "rb");
    if (!file) return -1;
    CloseDbFile(file);
    table->order = 0;
    return 1;
}

// PLACEHOLDER (replaced by the distance-table reader): the 256-level table is not built yet.
int Make_Dist_Table(TIB_fixed* /*speaker*/) { return 1; }

void Free_Dist_Table(DistTable* table) {
    Mem_Free(table->rows);
    Mem_Free(table->values);
    table->rows = nullptr;
    table->values = nullptr;
    table->order = 0;
}
