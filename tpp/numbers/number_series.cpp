/*
 * Matches the series pattern at the position, cuts the match into two groups and writes both as
 * words into one local text, with one form row chosen beforehand for the pair. AppendTokens is
 * called only once both are worded, so an earlier return hands it nothing.
 */
#include "tpp/numbers/number_series.h"

#include "tpp/norm_hooks.h"
#include "tpp/number_groups.h"
#include "tpp/numbers/agreement.h"
#include "tpp/numbers/number_words.h"
#include "tpp/pattern_lists.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"

namespace {

constexpr int kSeriesGroups = 2;

}  // namespace

int32_t ReadNumberSeries(TPP* tpp, TokenSpan* span, const char* text, int32_t offset) {
    const int32_t length = MatchTokenPattern(span, text, offset, NumberSeriesPatternList, kPatternNumberSeries);
    if (length <= 0) return -1;
    NumberGroup groups[kSeriesGroups];
    char separator = 0;
    char dash = 0;
    char word[2] = "";
    int groupCount = 0;
    if (SplitNumberGroups(span->text, groups, kSeriesGroups, kPatternFraction, &separator, &groupCount, &dash, word) <
            0 ||
        groupCount < kSeriesGroups)
        return -1;
    const char* following = text + length;
    const AgreementRecord record{};
    const int formRow = NormHyphenAgreement(tpp, span->text, following, &record);
    char output[kWorkTextSize];
    output[0] = '\0';
    for (int i = 0; i < groupCount; ++i) {
        if (NormaliseNumberFormat(groups[i], kPatternNumberSeries, following) != 1) return -1;
        // A connector that answers 0 stops the chain only when a hyphen joined the numbers; after
        // ':' it is no failure and the second number follows directly, as in "dois um".
        if (i > 0 && NormRangeConnector(output, separator, dash) == 0 && (separator == '-' || dash == '-')) return 0;
        if (NumberToWords(output, groups[i], formRow, &record, 0, nullptr) != 1) return 0;
    }
    if (AppendTokens(tpp, output, span->start, span->end, kTokenClassNumberSeries) != kAppendOk) return 0;
    return length;
}
