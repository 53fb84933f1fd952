// What a form changes against the regular pattern, and of which kind: the fewest letters that
// differ from the model's form (ten[g]o, p(ie)nso, bus{qu}é), and whether they are a spelling
// change (the sound kept: busqué, finjo, envío), a stem change (a vowel of the stem: pienso,
// duermo, pidió) or irregular (tuve, tengo, ten). A form with several kinds shows the strongest.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "dalvimo/verbs/record.h"

// Weakest to strongest.
enum class MarkKind { kNone, kSpelling, kStem, kIrregular };

struct Mark {
  MarkKind kind = MarkKind::kNone;
  std::size_t begin = 0, end = 0;  // the marked letters of the form: [begin, end)
  // The change in letters: the model's and the form's ("o", "ue"; "c", "qu"; "ten", "tuv").
  std::string from, to;
};

// Whether the verb's class lets a changed stem vowel be a stem change: any class but the regular
// one (tener's tienes is e>ie like pensar's piensas, ceñir's ciño e>i like pedir's pido); in a
// verb of the regular class such a difference is irregular.
bool stem_changing(const RECORD& r);

// How `form` differs from `model`, both in code page 437 (one byte a letter): offsets are letters.
// No mark when either is empty or they are equal. A vowel change within the first
// `stem_letters` of the model's verb (its stem) is a stem change; 0 when the verb's class has
// none (stem_changing).
Mark mark_of(std::string_view form, std::string_view model, std::size_t stem_letters);

// The mark with its offsets in bytes of the UTF-8 form and its letters in UTF-8.
Mark mark_in_utf8(const Mark& m, std::string_view cp437_form);

std::string_view kind_name(MarkKind k);

// Whether `b` is `a` (code page 437) with at most one spelling change that keeps the sound
// (granic against graniz), a written accent more or less aside.
bool spelling_only(std::string_view a, std::string_view b);

// The text (code page 437) with its vowels' accents and the diaeresis dropped.
std::string without_accents(std::string_view text);
