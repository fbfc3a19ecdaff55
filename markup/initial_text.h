// The first pass over every request's text.
#pragma once

struct TIB_variable;

// Prepares a copy of text for the channel; NULL when the text is missing or empty.
char* InitialTextProcess(TIB_variable* channel, const char* text, int inPlace, int unused);
