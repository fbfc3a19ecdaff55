// The links of the recogniser chain whose readers are still to come. Each stands in
// with the calling convention of the chain: a positive answer is the number of bytes
// read, 0 stop, -1 the reader does not apply. Each moves to the module of its reader
// when that is written.
#pragma once
#include <cstdint>

struct TPP;
struct TokenSpan;

int32_t ReadSayAsBlock(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);

