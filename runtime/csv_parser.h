// The user-dictionary line parser, also exported to hosts.
#pragma once
#include <cstddef>

#include "qxtts.h"

struct CsvParser {
    char* line;        // text given to the last parse (not owned)
    char* copy;        // private copy of that text
    char** fields;     // field starts of the last parse
    int32_t capacity;  // 100
    int32_t count;
    char* delimiters;  // private copy of ","
    size_t copySize;   // bytes of copy, terminator included
    // A block of an earlier parse that holds the line of the last in-place parse
    // (its fields point into it); NULL when the line lay elsewhere.
    char* kept;
    size_t keptSize;
};

// Results of CsvParser_Parsing.
enum CsvParseResult {
    kCsvParsed = 1,
    kCsvNoParser = -1,
    kCsvNoLine = -2,
    kCsvNoFieldArray = -3,  // the allocator never refuses, so this does not occur
    kCsvTooManyFields = -4,  // the first 100 fields stay readable
};
// Results of CsvParser_MakeCsv.
enum CsvMakeResult {
    kCsvWritten = 1,
    kCsvCannotWrite = -1,  // an empty or NULL field, or no room
};

// A new parser with room for 100 fields; never NULL.
CsvParser* CsvParser_Init();
// NULL does nothing.
void CsvParser_Exit(CsvParser* parser);
// mode 1 splits line in place (field ends become zero bytes, quoted fields are
// shifted left); any other mode splits a private copy and leaves line unchanged.
// Field pointers stay valid until the next parse or CsvParser_Exit. line may be a
// field of the previous parse, in either mode: in mode 1 the fields then lie in
// the parser's own block, which lives until the next parse or CsvParser_Exit.
int CsvParser_Parsing(CsvParser* parser, char* line, int mode);
// 0 for a NULL parser.
int CsvParser_GetNfields(const CsvParser* parser);
// NULL for a NULL parser or an index outside 0 .. count - 1.
char* CsvParser_GetField(const CsvParser* parser, int index);
// One line of count fields, each in double quotes with inner double quotes
// doubled, separated by commas; the line and its terminator must fit in size
// bytes. out always ends up zero-terminated when size is at least 1; on failure
// it holds the part written so far.
int CsvParser_MakeCsv(char** fields, int count, char* out, int size);
// 1 when the first line of the length bytes at text has at least minimum fields
// (more than 100 count as 100), else 0. Reads no byte at or after text + length
// and never writes into text.
int CsvParser_IsCsv(const char* text, int minimum, int length);
