// Digit strings and any other bytes through the Portuguese number and ordinal
// writers, with any form row, record, mode and ending, on an empty work text and on
// one filled close to its end. Every word written is a word of the writers, the
// number-word mark stands only before a word, the text never passes 2899 bytes, a
// filled text receives whole words of the same reading, and the writer answers 1
// exactly when all of them fitted.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "fuzz/fuzz_harness.h"
#include "runtime/text.h"
#include "tpp/numbers/agreement.h"
#include "tpp/numbers/number_words.h"
#include "tpp/numbers/ordinal_words.h"
#include "tpp/text_helpers.h"
#include "tpp/tpp_record.h"

namespace qxfuzz {

namespace {

const char* const kEndings[] = {nullptr, "", "o", "a", "os", "as"};
constexpr int kEndingChoices = 6;
const char* const kOrdinalEndings[] = {"o", "a", "os", "as"};

// Every word the writers can write.
const std::set<std::string>& Vocabulary() {
    static const std::set<std::string> words = [] {
        std::set<std::string> v;
        for (const char* w : NumberUnitWords) v.insert(w);
        for (const char* w : NumberTensHundredsWords) v.insert(w);
        for (const char* w : NumberTensHundredsWordsFeminine) v.insert(w);
        for (const char* w : {"uma", "duas", "cem", "e", "v\xEDrgula", "ponto", "menos"}) v.insert(w);
        for (const ScaleWordEntry& e : ScaleWordsSingular) v.insert(e.word);
        for (const ScaleWordEntry& e : ScaleWordsPlural) v.insert(e.word);
        for (const char* ending : kOrdinalEndings) {
            for (const ScaleWordEntry& e : ScaleWordsOrdinal) {
                v.insert(std::string(e.word) + ending);
                if (ending[1] == '\0') v.insert(std::string(e.word) + ending + "s");
            }
            for (const char* s : OrdinalUnitStems) v.insert(std::string(s) + ending);
            for (const char* s : OrdinalTensStems) v.insert(std::string(s) + ending);
            for (const char* s : OrdinalHundredsStems) v.insert(std::string(s) + ending);
        }
        for (const FractionWordRow& row : FractionWords)
            for (const char* w : {row.masculineSingular, row.feminineSingular, row.masculinePlural, row.femininePlural})
                v.insert(w);
        v.erase("");
        return v;
    }();
    return words;
}

// Every blank-separated word is a writer's word, after one leading mark at most.
bool WordsAreWritersWords(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        const size_t end = std::min(text.find(' ', i), text.size());
        std::string word = text.substr(i, end - i);
        if (static_cast<unsigned char>(word[0]) == kNumberWordMark) word.erase(0, 1);
        if (word.find(static_cast<char>(kNumberWordMark)) != std::string::npos) return false;
        if (!Vocabulary().count(word)) return false;
        i = end;
    }
    return true;
}

struct Call {
    int writer;
    int row;
    int mode;
    int flag;
    int tokenClass;
    const char* ending;
    AgreementRecord record;
};

int Write(const Call& call, char* work, const char* text, AgreementRecord* record) {
    switch (call.writer) {
        case 0: return NumberToWords(work, text, call.row, record, call.mode, call.ending);
        case 1: return DigitsToWords(work, text, record);
        case 2: return DottedNumberToWords(work, text, call.row, record, call.mode);
        case 3: return TwoDigitsToWords(work, text, call.row, record, call.flag);
        default: return OrdinalToWords(work, text, call.ending, call.row, record, call.mode, call.tokenClass);
    }
}

int SignificantDigits(const std::string& text) {
    int count = 0;
    for (char c : text)
        if (c >= '0' && c <= '9' && (count > 0 || c != '0')) ++count;
    return count;
}

bool NumberWordTestHolds(const std::string& text) {
    AgreementRecord record{};
    const int answer = NormIsNumberWord(nullptr, text.c_str(), &record, 0);
    if (answer != 0 && answer != 1) return false;
    if (record.reading != (answer ? kReadingCardinal : kReadingUnset)) return false;
    bool listed = Str_CaseCmp(text.c_str(), "duas") == 0;
    for (const char* w : NumberUnitWords) listed = listed || Str_CaseCmp(text.c_str(), w) == 0;
    return answer == (listed ? 1 : 0);
}

}  // namespace

bool FuzzNumberWords(const uint8_t* data, size_t size) {
    if (size < 4) return true;
    Call call{};
    call.writer = (data[0] & 7) % 5;
    call.mode = (data[0] >> 3) & 1;
    call.ending = kEndings[(data[0] >> 4) % kEndingChoices];
    call.row = static_cast<signed char>(data[1]) % 7;
    static const uint8_t kReadings[] = {kReadingUnset, kReadingOrdinal, kReadingCardinal, kReadingDigits};
    call.record.gender = data[2] & 3;
    call.record.number = (data[2] >> 2) & 3;
    call.record.reading = kReadings[(data[2] >> 4) & 3];
    call.tokenClass = data[2] & 0x40 ? kTokenClassFraction : kTokenClassOrdinal;
    call.flag = data[2] >> 7;
    const bool noRecord = (data[3] & 0x40) != 0;
    // Filled to within 64 bytes of the end, or not at all.
    const size_t fill = data[3] & 0x80 ? kWorkTextSize - 1 - (data[3] & 0x3F) : 0;
    std::string text(reinterpret_cast<const char*>(data + 4), std::min<size_t>(size - 4, 4 * kWorkTextSize));
    text = text.c_str();  // a caller's text ends at its first zero byte
    if (!NumberWordTestHolds(text)) return false;

    AgreementRecord record = call.record;
    std::vector<char> alone(kWorkTextSize, '\0');
    const int whole = Write(call, alone.data(), text.c_str(), noRecord ? nullptr : &record);
    const size_t wholeLength = strnlen(alone.data(), alone.size());
    if ((whole != 0 && whole != 1) || wholeLength >= static_cast<size_t>(kWorkTextSize)) return false;
    const std::string words(alone.data(), wholeLength);
    if (!WordsAreWritersWords(words)) return false;
    // A refusal on an empty text only comes when the words reach the end of it.
    if (whole == 0 && wholeLength + 40 < static_cast<size_t>(kWorkTextSize)) return false;
    // An ordinal chose its ending from the record and left gender and number set.
    const bool chosen = call.writer == 4 && !noRecord && (!call.ending || !*call.ending) &&
                        text.find(',') == std::string::npos && SignificantDigits(text) <= kMaxCardinalDigits;
    if (chosen && (record.gender < 1 || record.gender > 2 || record.number < 1 || record.number > 2)) return false;

    std::vector<char> work(kWorkTextSize, '\0');
    std::memset(work.data(), 'x', fill);
    record = call.record;
    const int result = Write(call, work.data(), text.c_str(), noRecord ? nullptr : &record);
    const size_t length = strnlen(work.data(), work.size());
    if (length >= static_cast<size_t>(kWorkTextSize) || length < fill) return false;
    if (std::count(work.begin(), work.begin() + fill, 'x') != static_cast<long>(fill)) return false;
    const std::string added(work.data() + fill, length - fill);
    if (result == 1) return whole == 1 && added == words;
    if (result != 0) return false;
    // Refused although every word fitted.
    if (whole == 1 && fill + words.size() < static_cast<size_t>(kWorkTextSize)) return false;
    return words.compare(0, added.size(), added) == 0 && (added.empty() || added.back() == ' ');
}

}  // namespace qxfuzz
