// The verb selection screen.
#pragma once

#include <cstdint>

// Asks for an infinitive (mode 2) or takes `string` on the first pass (mode 3), looks it up into
// `conjugate` and shows its record or the not-found lines, until the learner answers N to
// "Choose different verb? Y/N: ". Typed input is at most 24 characters: the line input refuses
// a 25th with the bell.
void load_verb(std::int16_t j, const char* string);
