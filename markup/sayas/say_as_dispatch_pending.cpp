// Say-as interpretation before its dispatcher is written: every element fails and
// its text is handed back, so it is read as plain text.
#include "markup/sayas/say_as_interpret.h"
#include "markup/sayas/say_as_steps.h"

// PLACEHOLDER: replaced by the interpret-as dispatcher and its table.
int32_t InterpretSayAs(char* text, char* out, int32_t outSize, const char*, char*, char*, const char*, TPP*) {
    SayAsCopyElementText(text, out, outSize);
    return -1;
}
