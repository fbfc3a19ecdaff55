// The letters of Portuguese spelling: the letters the pronunciation rules know and
// that the normalisation keeps. Shared by the word normalisation and the text
// preprocessing, so both stages agree on what needs folding.
#pragma once

#include "analysis/letter_text.h"

namespace portuguese_letters_detail {
constexpr const char* kWritten =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "çÇàáâãéêíóôõúüÀÁÂÃÉÊÍÓÔÕÚÜ";
constexpr auto kText = cp1252::Convert<80>(kWritten);
constexpr cp1252::LetterSet kSet = cp1252::MakeLetterSet(kWritten);
}  // namespace portuguese_letters_detail

// The ASCII letters and ç à á â ã é ê í ó ô õ ú ü in both cases, as one Windows-1252 string.
inline constexpr const char* kPortugueseLetters = portuguese_letters_detail::kText.bytes;
inline constexpr int kPortugueseLetterCount = portuguese_letters_detail::kText.length;

// True for a byte of kPortugueseLetters (never for 0).
constexpr bool IsPortugueseLetter(unsigned char byte) { return portuguese_letters_detail::kSet(byte); }
