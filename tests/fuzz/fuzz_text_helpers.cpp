// Text of any bytes through the string and number-string helpers of the text stage:
// every write stays inside its work text (the buffers are heap blocks of their exact
// size), results keep to their ranges, and the routines agree with each other.
//   byte 0: the pattern class (0-23)
//   byte 1: the group room n (1-7, low three bits); bit 0x80 repeats the text to
//           fill a work text to 2897-2899 bytes (bits 0x18 choose which)
//   then:   the text, a zero byte, and the following text (also the word, the byte
//           set and the strings to look up in)
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_harness.h"
#include "tpp/number_groups.h"
#include "tpp/text_helpers.h"

namespace qxfuzz {

namespace {

// A heap copy of exactly the text and its terminator.
std::unique_ptr<char[]> Exact(const std::string& text) {
    // Texts reach this with no zero byte inside, so text.size() + 1 bytes is exactly what a C
    // string routine may touch.
    std::unique_ptr<char[]> copy(new char[text.size() + 1]);
    std::memcpy(copy.get(), text.c_str(), text.size() + 1);
    return copy;
}

// The search is bounded by size, so a buffer without a terminator gives false instead of a read
// past its end.
bool Terminated(const char* buffer, size_t size) { return std::memchr(buffer, 0, size) != nullptr; }

// The result must be one unbroken piece of the original with no blank at either end. An empty
// result has no ends to test and is found in any text, so a text of blanks passes.
bool Trimmed(const char* result, const std::string& original) {
    const size_t n = std::strlen(result);
    if (n > 0 && (IsTextStageWhitespace(result[0]) || IsTextStageWhitespace(result[n - 1]))) return false;
    return original.find(result) != std::string::npos;
}

// Greedy subtraction from the largest step down: 1994 gives M, CM, XC, IV. CheckTests uses this
// spelling as the reference for RomanNumeralValue.
std::string CanonicalRoman(int value) {
    // The order must stay descending with the pairs between the single letters; if 4 came after 1,
    // the value 4 would be spelled IIII.
    static const struct {
        int value;
        const char* letters;
    } kSteps[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
                  {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    std::string out;
    for (const auto& s : kSteps)
        for (; value >= s.value; value -= s.value) out += s.letters;
    return out;
}

bool CheckTrimsAndEdits(const std::string& text, const std::string& following) {
    // Each routine edits its argument in place, so each one gets a fresh copy.
    auto both = Exact(text), left = Exact(text), right = Exact(text), chars = Exact(text);
    if (!Trimmed(TrimBlanks(both.get()), text)) return false;
    // left[0] is read from the buffer and not through the returned pointer, so the trimmed text
    // has to begin at the start of the buffer.
    if (std::strlen(TrimLeftBlanks(left.get())) > text.size() || IsTextStageWhitespace(left[0])) return false;
    const size_t r = std::strlen(TrimRightBlanks(right.get()));
    if (r > 0 && IsTextStageWhitespace(right[r - 1])) return false;
    if (!text.empty()) {
        // Taking the first byte of the text as the one to trim means there is always at least one
        // byte to remove.
        const char byte = text[0];
        const size_t n = std::strlen(TrimChar(chars.get(), byte));
        if (n > 0 && (chars[0] == byte || chars[n - 1] == byte)) return false;
    }
    auto question = Exact(text);
    // Checked in one direction: a nonzero answer needs both marks in the text, while a zero answer
    // is not tested.
    const int mixed = IsMixedQuestionExclamation(question.get());
    if (mixed && (std::strchr(question.get(), '?') == nullptr || std::strchr(question.get(), '!') == nullptr))
        return false;

    // RemoveChars into a work text: the reference filter, cut at 2899 bytes.
    const std::string set = following.substr(0, 3);
    // An empty set removes nothing, so the reference is then the text itself up to the cut.
    std::string expected;
    for (char c : text)
        if (set.find(c) == std::string::npos) expected += c;
    if (expected.size() > static_cast<size_t>(kWorkTextSize - 1)) expected.resize(kWorkTextSize - 1);
    std::unique_ptr<char[]> out(new char[kWorkTextSize]);
    const int written = RemoveChars(text.c_str(), out.get(), set.c_str());
    if (written != static_cast<int>(expected.size()) || expected != out.get()) return false;

    // AppendWord and AppendConjunctionE on the text as a work text.
    std::unique_ptr<char[]> work(new char[kWorkTextSize]);
    // Cut so that the starting text and its terminator fit the work text even when the input is
    // longer.
    const std::string start = text.substr(0, kWorkTextSize - 1);
    std::memcpy(work.get(), start.c_str(), start.size() + 1);
    // The 1 is the space added after the word, and the strict comparison leaves a byte for the
    // terminator. With 2897 bytes present, a one-byte word gives 2899 and fits; a two-byte word
    // gives 2900 and must leave the work text unchanged.
    const bool fits = start.size() + following.size() + 1 < static_cast<size_t>(kWorkTextSize);
    if (AppendWord(work.get(), following.c_str()) != (fits ? 1 : 0)) return false;
    if (work.get() != (fits ? start + following + " " : start)) return false;
    const std::string before = work.get();
    // The same edge for the two bytes of "e ": 2897 bytes before the call still fit, 2898 do not.
    const int e = AppendConjunctionE(work.get());
    if (work.get() != (e ? before + "e " : before)) return false;
    if (e != (before.size() + 2 < static_cast<size_t>(kWorkTextSize) ? 1 : 0)) return false;
    const size_t n = std::strlen(work.get());
    return LastChar(work.get()) == (n ? work[n - 1] : '\0');
}

bool CheckTests(const std::string& text, const std::string& following) {
    const char* t = text.c_str();
    const int length = static_cast<int>(text.size());
    // The next three checks tie the routines together: a zero number is a digit string, a digit
    // string is also a grouped number, and a prefix test over the full length answers as the
    // whole-string test does.
    if (IsZeroNumber(t) && !IsDigitString(t)) return false;
    if (IsDigitString(t) && (!IsGroupedNumber(t) || !IsDigitPrefix(t, length))) return false;
    if (IsGroupedNumberPrefix(t, length) != IsGroupedNumber(t)) return false;
    // An empty text must answer 0 even when asked for 0 bytes, and one byte more than the text
    // holds is always refused.
    if (HasAtLeastBytes(t, length) != (length > 0 ? 1 : 0) || HasAtLeastBytes(t, length + 1)) return false;
    // The results are dropped; these calls, like those down to NormIsCapitalisedName, only
    // exercise reads on arbitrary bytes. The bound n <= length keeps each prefix inside the text.
    for (int n = 0; n <= length && n < 8; ++n) {
        IsDigitPrefix(t, n);
        IsGroupedNumberPrefix(t, n);
    }
    if (!following.empty()) IsNumberSeparatorNumber(t, following[0], following.c_str() + 1);
    NormNextWordIsPer(t);
    IsUniformCaseWord(t);
    for (int position = 0; position < 4; ++position) NormIsNameShape(t, position);
    NormIsCapitalisedName(t);

    const int value = RomanNumeralValue(t, length);
    if (value < 0 || value > 3999) return false;
    // Any accepted numeral must be the canonical spelling in capitals, so "IIII" has to give 0
    // because 4 is spelled "IV".
    if (value > 0 && (!IsRomanNumeral(t) || CanonicalRoman(value) != text)) return false;

    // The text is in its own lookup list at index 1, so a nonempty text is always found: at 0 if
    // the following text matches it without regard to case, else at 1. The null entry must never
    // be the answer.
    const char* strings[] = {following.c_str(), t, nullptr};
    const int found = FindStringCaseless(t, strings, 3);
    return text.empty() ? found == -1 : found == 0 || found == 1;
}

bool CheckNumberGroups(const std::string& text, const std::string& following, int patternClass, int n) {
    // The array has exactly n groups and is not filled here, so the terminators tested below have
    // to come from SplitNumberGroups.
    std::unique_ptr<NumberGroup[]> groups(new NumberGroup[n]);
    char separator = following.empty() ? '\0' : following[0];
    char dash = '\0';
    int count = 0;
    char word[2];
    const int used =
        SplitNumberGroups(text.c_str(), groups.get(), n, patternClass, &separator, &count, &dash, word);
    // The result is -1 or a number of bytes within the text; count is held to its range only when
    // the result is not -1.
    if (used < -1 || used > static_cast<int>(text.size())) return false;
    if (!Terminated(word, sizeof word)) return false;
    if (used >= 0 && (count < 0 || count > n)) return false;
    // All n groups are tested, including those past count and those left after a -1.
    for (int i = 0; i < n; ++i)
        if (!Terminated(groups[i], sizeof(NumberGroup))) return false;

    int flag = 0;
    char hyphenWord[2] = "";
    // The prefix is expected only for class 3 with a leading hyphen. Reading text[0] of an empty
    // string is defined and gives a zero byte.
    const int hyphen = patternClass == 3 && text[0] == '-' ? 1 : 0;
    if (NormHyphenListPrefix(text.c_str(), &flag, hyphenWord, patternClass) != hyphen || flag != hyphen) return false;

    auto number = Exact(text);
    // The rewrite may change separators but never the length. A refusal must leave every byte as
    // it was.
    const int accepted = NormaliseNumberFormat(number.get(), patternClass, following.c_str());
    if (std::strlen(number.get()) != text.size()) return false;
    if (!accepted && text != number.get()) return false;
    if (accepted && std::strspn(number.get(), "0123456789,. ") != text.size()) return false;

    auto rewritten = Exact(text);
    std::unique_ptr<char[]> integerPart(new char[kWorkTextSize]);
    std::unique_ptr<char[]> decimalPart(new char[kWorkTextSize]);
    int decimal = -1;
    const int split = SplitDecimalParts(integerPart.get(), decimalPart.get(), &decimal, rewritten.get(),
                                        patternClass, following.c_str());
    // A refusal must leave the text untouched. On success the text must equal its parts joined by
    // a comma: "3" and "14" with decimal set require "3,14". decimalPart is read only when decimal
    // is nonzero.
    if (!split) return text == rewritten.get();
    const std::string expected = std::string(integerPart.get()) + (decimal ? "," + std::string(decimalPart.get()) : "");
    return expected == rewritten.get() && expected.size() == text.size();
}

}  // namespace

bool FuzzTextHelpers(const uint8_t* data, size_t size) {
    if (size < 2) return true;
    const int patternClass = data[0] % 24;
    const int n = 1 + (data[1] & 7);
    const char* bytes = reinterpret_cast<const char*>(data + 2);
    const size_t rest = size - 2;
    // The input has no terminator of its own, so the search for the zero byte is limited to the
    // bytes left.
    const size_t textLength = strnlen(bytes, rest);
    std::string text(bytes, textLength);
    std::string following;
    if (textLength + 1 < rest) following.assign(bytes + textLength + 1, strnlen(bytes + textLength + 1, rest - textLength - 1));
    if ((data[1] & 0x80) && !text.empty()) {
        // The modulo folds the fourth choice onto the first: bits 0, 1, 2, 3 add 0, 1, 2, 0.
        const size_t target = kWorkTextSize - 3 + ((data[1] >> 3) & 3) % 3;  // 2897-2899
        std::string filled;
        while (filled.size() < target) filled += text;
        filled.resize(target);
        text = filled;
    }
    return CheckTrimsAndEdits(text, following) && CheckTests(text, following) &&
           CheckNumberGroups(text, following, patternClass, n);
}

}  // namespace qxfuzz
