// Spanish spelling on code-page-437 text: the forms derived from an infinitive, the written
// accent of a stem's stressed vowel, and the alphabetical order of the verb files.
#pragma once

#include <string>

#include "platform/cp437.h"

// The infinitive without a final "se" (a reflexive verb carries it), and whether it had one.
std::string bare_infinitive(const std::string& infinitive, bool* reflexive = nullptr);

// The infinitive class of a bare infinitive: its last two letters, "í" read as "i".
std::string infinitive_class(const std::string& bare);

// The regular stem: the bare infinitive without its last two letters.
std::string regular_stem(const std::string& bare);

// The present participle from the stem and class: -ando, -iendo; -yendo after a vowel (and for
// an empty stem, as in "ir"); -endo after ll and ñ. `reflexive` attaches "se" with its accent.
std::string present_participle(const std::string& stem, const std::string& cls, bool reflexive);

// The past participle: -ado, -ido, or -ído after a, e or o.
std::string past_participle(const std::string& stem, const std::string& cls);

// The stem with a written accent on its stressed vowel, for forms that take an attached pronoun
// (lav → láv, limpi → límpi, cuid → cuíd). A stem that already has an accent, or no vowel, is
// returned as it is.
std::string accented_stem(const std::string& stem);

// Alphabetical order by Spanish letters: letters first without their accents and case (ñ after
// n), then accents as a tie-break, then the raw bytes. Negative, zero or positive.
int spanish_order(const std::string& a, const std::string& b);
