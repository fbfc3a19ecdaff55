#include "backend/unit_history.h"

// PLACEHOLDER (replaced by the usage-history reader): no counters exist yet, so
// there is nothing to read; a missing history file means zero counts anyway.
int Read_Unit_History(TIB_fixed* /*speaker*/, int /*database*/, const char* /*path*/) { return 1; }

// PLACEHOLDER (replaced by the usage-history writer): nothing is written yet.
int Write_Unit_History(TIB_fixed* /*speaker*/, int /*database*/, const char* /*path*/) { return 1; }
