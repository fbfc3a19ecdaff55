#include "backend/duration_pitch.h"

// PLACEHOLDER (replaced by the duration and pitch prediction): nothing is predicted yet.
int Predict_Duration(TIB_fixed* /*speaker*/, TIB_variable* /*channel*/) { return 1; }

// PLACEHOLDER (replaced by the duration and pitch prediction): nothing is predicted yet.
int Predict_Pitch(TIB_fixed* /*speaker*/, TIB_variable* /*channel*/) { return 1; }
