// The readings of a typed form that the lookup index does not hold: vos forms (tenés, hablá,
// sentate, hablés), the future subjunctive (hablare, hubiere hablado) and second participles
// (impreso). Each is found through the forms it comes from (tenéis, hablara) and then checked
// against the verb's own page, so a reading is given only for a form the verb really has.
#pragma once

#include <string>
#include <vector>

#include "dalvimo/verbs/search.h"

// The rows of the participles in the readings dalvi gives, apart from the page rows (the
// search's own participle rows are those of the negative imperative and the future subjunctive).
inline constexpr int kGerundReading = 100;
inline constexpr int kParticipleReading = 101;

// Readings with the page's rows (kFutureSubjunctive, kFuturePerfectSubjunctive), the person kVos,
// and kParticipleReading for a second participle; `typed` is UTF-8.
std::vector<FormReading> regional_readings(const std::string& typed);

// Whether the reading's form is the typed word with its accents as typed (case and blanks do
// not count): hablás is vos's, not tú's hablas.
bool reading_as_typed(const FormReading& r, const std::string& typed);
