// Validation of user-dictionary fields, shared by the loader and the check exports.
#pragma once

// Trims blanks at both ends of text in place.
int CheckUserDictSubstitution(char* text);
int CheckUserDictTargetNorm(const char* text);
int CheckUserDictTargetPhon(const char* text);
// Copies the trimmed text into out (at most 49 bytes and a terminator).
int CheckUserDictSourceNorm(char* out, const char* text);
