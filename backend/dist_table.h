// Distance tables of the join cost: a symmetric matrix stored as its lower triangle.
#pragma once
#include <cstdint>

struct TIB_fixed;

struct DistTable {
    int16_t order;    // number of rows N
    int32_t** rows;   // row i points at value i*(i+1)/2
    int32_t* values;  // N*(N+1)/2 values
};

int Read_Dist_Table(DistTable* table, const char* path);
int Make_Dist_Table(TIB_fixed* speaker);
void Free_Dist_Table(DistTable* table);
