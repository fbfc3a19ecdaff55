#include "markup/initial_text.h"

// PLACEHOLDER (replaced by the markup and input preparation stage): no text can be
// prepared yet, so every request stops with "text preparation failed".
char* InitialTextProcess(TIB_variable* /*channel*/, const char* /*text*/, int /*inPlace*/, int /*unused*/) {
    return nullptr;
}
