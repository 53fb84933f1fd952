// Which forms are irregular: those that differ from the form the regular pattern of the verb's
// ending class gives for the same stem. The engine builds that pattern from a model record, so
// the marks follow the rules and the data, never a hand-kept list.
#pragma once

#include <array>
#include <cstddef>

#include "dalvimo/verbs/record.h"
#include "tools/dalvi/marks.h"
#include "tools/dalvi/page.h"

// The regular model of a record: the same stem and ending class, code 0000 (or 1000 with the
// accented command stem for a reflexive verb), and a name no rule singles out.
RECORD regular_model(const RECORD& r);

// The letters of the model's stem whose vowels may change (stem_changing), else 0.
std::size_t changing_stem_letters(const RECORD& r);

using Marks = std::array<std::array<Mark, 6>, kPageRows>;
// The mark of every cell of `forms` (the record's own, code page 437) against the model's: none
// where either is empty or they agree. Rebuilds the engine's tables for the model.
Marks irregular_cells(const RECORD& r, const Forms& forms);
