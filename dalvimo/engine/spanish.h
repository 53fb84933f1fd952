// Spanish facts every program shares, on code-page-437 text: the infinitive's parts (its class,
// its reflexive "se", its regular stem), the forms derived from it, the written accent of a
// stem's stressed vowel, the alphabetical order of the verb files, and the persons' names.
#pragma once

#include <string>
#include <string_view>

#include "platform/cp437.h"

// The infinitive without a final "se" (a reflexive verb carries it), and whether it had one.
std::string bare_infinitive(const std::string& infinitive, bool* reflexive = nullptr);

// The infinitive class of a bare infinitive: its last two letters, "í" read as "i".
std::string infinitive_class(const std::string& bare);
// The class of any infinitive, its "se" dropped first: "ar", "er", "ir" (irse: "ir", reírse: "ir").
std::string class_of_infinitive(const std::string& infinitive);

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

// The subject pronouns of the six persons in order, in UTF-8: "yo", "tú", "él/ella/usted",
// "nosotros", "vosotros", "ellos/ellas/ustedes"; empty outside 0..5.
std::string_view person_name(int p);
