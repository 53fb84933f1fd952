// The verb selection screen.
#pragma once

#include <cstdint>

#include "dalvimo/verbs/record.h"

// Asks for an infinitive (mode 2) or takes `string` on the first pass (mode 3), looks it up into
// `conjugate` (the verb the learner selected) and shows its record or the not-found lines, until
// the learner answers N to "Choose different verb? Y/N: ". Typed input is at most 24 characters:
// the line input refuses a 25th with the bell. The search is search_verb: blanks trimmed, exact
// first, then case and accents ignored; a failed search leaves `conjugate` as it was and offers up
// to three suggestions on row 15, taken by the keys 1 to 3.
void load_verb(RECORD& conjugate, std::int16_t j, const char* string);
