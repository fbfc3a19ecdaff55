// Usage history of unit selection, kept per unit database in ".his" files.
#pragma once

struct TIB_fixed;

// 1 on success, 0 on failure.
int Read_Unit_History(TIB_fixed* speaker, int database, const char* path);
int Write_Unit_History(TIB_fixed* speaker, int database, const char* path);
