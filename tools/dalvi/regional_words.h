// The readings of a typed form that the lookup index does not hold: the compound of the future
// subjunctive (hubiere hablado), found through the -ra pluperfect it comes from (hubiera
// hablado) and checked against the verb's own page. vos forms, the simple future subjunctive and
// second participles are in the index (dalvimo/forms/index_builder.h).
#pragma once

#include <string>
#include <vector>

#include "dalvimo/verbs/search.h"

// The rows of the participles in the readings dalvi gives, apart from the page rows (the
// search's own participle rows are those of the negative imperative and the future subjunctive).
inline constexpr int kGerundReading = 100;
inline constexpr int kParticipleReading = 101;

// Readings with the page's row kFuturePerfectSubjunctive; `typed` is UTF-8.
std::vector<FormReading> regional_readings(const std::string& typed);

// Whether the reading's form is the typed word with its accents as typed (case and blanks do
// not count): hablás is vos's, not tú's hablas.
bool reading_as_typed(const FormReading& r, const std::string& typed);
