// Clean-up of a single word before it is analysed on its own.
#pragma once

// In place: a word holding '-' is replaced by the part after its first '-'; then
// trailing TAB, LF, CR, blanks, '!', ',', '.', ';', '?' and the in-band control
// bytes 0x8D, 0x8F and 0x9D are cut. NULL does nothing.
void NormTrimWordAfterDash(char* word);
