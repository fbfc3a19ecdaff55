// The vowel groups of the Portuguese letter-to-sound rules: single vowels, two-letter
// vowel groups and the three-letter groups of u or ü after g or q.
#pragma once

#include "analysis/pt_lts_context.h"

namespace pt_lts {

// Appends the phones of the vowel group (skeleton mark 'V', 'D' or 'T') that starts
// at g.pos. The first row of the group's table whose letters and context match wins.
RuleResult ReadVowelGroup(char mark, const GroupContext& g, PhoneOutput& out);

}  // namespace pt_lts
