#include "tpp/pending_readers.h"

#include <cstring>

#include "tpp/norm_hooks.h"
#include "tpp/numbers/agreement.h"
#include "tpp/numbers/number_words.h"
#include "tpp/pattern_lists.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"

// PLACEHOLDER: replaced by the reader of say-as blocks.
int32_t ReadSayAsBlock(TPP*, TokenSpan*, const char*, int32_t) { return -1; }

