// Why a form is as it is, in one line, from its mark and the rest of its tense: "stem change
// o>ue, but not in nosotros and vosotros", "preterite stem tuv-", "c>qu before e". The drill
// says it after a miss.
#pragma once

#include <string>

#include "tools/dalvi/page.h"

// The reason for the form of `row` and `person` on the page; a form without a mark is "regular".
std::string reason_for(const VerbPage& page, int row, int person);
