// In-place tokenizers over text held in memory.
#pragma once

// Re-entrant strtok: text NULL continues at *cursor.
char* GetNextToken(char* text, const char* delimiters, char** cursor);
// end points at the last byte that may be examined.
char* GetNextWordToken(char** cursor, const char* end);
char* GetNextLineToken(char** cursor, const char* end);
