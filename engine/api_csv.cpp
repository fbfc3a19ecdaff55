// The CSV parser's exports: hosts read and write user-dictionary lines with the
// engine's own parser.
#include "qxtts.h"
#include "runtime/csv_parser.h"

extern "C" {

CsvParser* QX_CsvParser_Init_XLU(void) { return CsvParser_Init(); }

void QX_CsvParser_Exit_XLU(CsvParser* parser) { CsvParser_Exit(parser); }

int QX_CsvParser_Parsing_XLU(CsvParser* parser, char* line, int mode) { return CsvParser_Parsing(parser, line, mode); }

int QX_CsvParser_GetNfields_XLU(CsvParser* parser) { return CsvParser_GetNfields(parser); }

char* QX_CsvParser_GetField_XLU(CsvParser* parser, int index) { return CsvParser_GetField(parser, index); }

int QX_CsvParser_MakeCsv_XLU(char** fields, int count, char* out, int size) {
    return CsvParser_MakeCsv(fields, count, out, size);
}

int QX_CsvParser_IsCsv_XLU(const char* text, int minimum, int length) {
    return CsvParser_IsCsv(text, minimum, length);
}

}  // extern "C"
