#include "tpp/norm_hooks.h"

int NormLongWordSplitHook(const char*) { return 0; }

char NormQuoteDash(char c) {
    switch (static_cast<unsigned char>(c)) {
        case 0x60:
        case 0x91:
        case 0x92:
            return '\'';
        case 0x93:
        case 0x94:
        case 0xAB:
        case 0xBB:
            return '"';
        case 0x96:
        case 0x97:
        case 0xAD:
            return '-';
        default:
            return c;
    }
}
