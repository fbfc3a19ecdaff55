#include "backend/dist_table.h"

#include "engine/records.h"
#include "runtime/db_file.h"
#include "runtime/memory.h"
#include "runtime/text.h"

namespace {

// Allocates the rows and values of an order-N table and points row i at value i*(i+1)/2.
void Alloc_Dist_Table(DistTable* table, int order) {
    const size_t count = static_cast<size_t>(order) * (order + 1) / 2;
    table->order = static_cast<int16_t>(order);
    table->rows = static_cast<int32_t**>(Mem_Calloc(order, sizeof(int32_t*)));
    table->values = static_cast<int32_t*>(Mem_Calloc(count, sizeof(int32_t)));
    for (int i = 0; i < order; ++i) table->rows[i] = table->values + static_cast<size_t>(i) * (i + 1) / 2;
}

}  // namespace

int Read_Dist_Table(DistTable* table, const char* path) {
    DbFile* file = OpenDbFile(path, "rb");
    if (!file) return -1;
    const int32_t size = file->size;
    auto* bytes = static_cast<uint8_t*>(Mem_Alloc(size > 0 ? static_cast<size_t>(size) : 1));
    const bool whole = size > 0 && ReadDbFileAt(file, 0, kFromStart, bytes, 1, size) == size;
    CloseDbFile(file);
    int16_t order = 0;
    if (whole && size >= 2) Copy_Byte_Order(&order, bytes, 2, 1);
    const int64_t count = static_cast<int64_t>(order) * (order + 1) / 2;
    // Every spectral code of the unit index is a row number, so a table needs a row.
    if (!whole || order <= 0 || size < 2 + 4 * count) {
        Mem_Free(bytes);
        return -1;
    }
    Free_Dist_Table(table);
    Alloc_Dist_Table(table, order);
    Copy_Byte_Order(table->values, bytes + 2, 4, static_cast<int>(count));
    Mem_Free(bytes);
    return 1;
}

int Make_Dist_Table(TIB_fixed* speaker) {
    DistTable* table = &speaker->levelTable;
    Free_Dist_Table(table);
    Alloc_Dist_Table(table, kLevelTableOrder);
    // The distance grows with the squared difference of two levels relative to their
    // sum; (255 - 0)^2 * 32768 still fits a signed 32-bit product.
    for (int32_t j = 0; j < kLevelTableOrder; ++j)
        for (int32_t k = 0; k <= j; ++k)
            table->rows[j][k] = j + k == 0 ? 0 : 2 * ((j - k) * (j - k) * 32768 / (j + k));
    return 1;
}

void Free_Dist_Table(DistTable* table) {
    Mem_Free(table->rows);
    Mem_Free(table->values);
    table->rows = nullptr;
    table->values = nullptr;
    table->order = 0;
}
