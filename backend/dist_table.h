// Distance tables of the join cost: a symmetric matrix stored as its lower triangle.
#pragma once
#include <cstdint>

struct TIB_fixed;

struct DistTable {
    int16_t order;    // number of rows N
    int32_t** rows;   // row i points at value i*(i+1)/2
    int32_t* values;  // N*(N+1)/2 values
};

// Order of the table of quantised levels (pitch, join and duration levels are bytes).
constexpr int kLevelTableOrder = 256;

// d(a, b) from the row of the larger index and the column of the smaller.
inline int32_t Dist_Lookup(const DistTable& table, int a, int b) {
    return a >= b ? table.rows[a][b] : table.rows[b][a];
}

// "cepdist.tbl": the int16 order N (at least 1), then the N*(N+1)/2 int32 values of
// the lower triangle row by row; bytes after them are ignored. 1, or -1 when the
// file cannot be opened, holds no order above 0 or is too short (table unchanged).
int Read_Dist_Table(DistTable* table, const char* path);
// Builds the 256-level table of the speaker record; 1.
int Make_Dist_Table(TIB_fixed* speaker);
void Free_Dist_Table(DistTable* table);
