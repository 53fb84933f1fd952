#include "dalvimo/engine/stem_grid.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "dalvimo/engine/steps.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/verbs/record.h"
#include "dalvimo/verbs/text.h"

namespace stem_grid {

namespace {

const char (&stem_member(int n))[sizeof conjugate.stem1] {
  // stem1 .. stem8 by number; anything else is stem8, as the tables never ask for it.
  static char(*const kStems[9])[sizeof conjugate.stem1] = {
      &conjugate.stem8, &conjugate.stem1, &conjugate.stem2, &conjugate.stem3, &conjugate.stem4,
      &conjugate.stem5, &conjugate.stem6, &conjugate.stem7, &conjugate.stem8};
  return *kStems[n >= 1 && n <= 8 ? n : 0];
}

// The lengths of the stem members, measured once for all the cells of a table.
struct StemLengths {
  std::size_t len[9];
  StemLengths() {
    for (int n = 1; n <= 8; ++n) len[n] = field_length(stem_member(n));
  }
};

void put_row(build_one& dst, const Slot (&cells)[kPersons], bool imperative,
             const StemLengths& lengths) {
  for (int p = imperative ? 1 : 0; p < kPersons; ++p) {
    const Slot& cell = cells[p];
    if (cell.kind == Slot::Kind::stem)
      // The member is copied whole and cut at its text (14 characters at most).
      field_append(person(dst, p), 0, stem_member(cell.stem), lengths.len[cell.stem]);
    else if (cell.kind == Slot::Kind::text)
      field_copy(person(dst, p), cell.text);
  }
}

// An ending row holds texts only (checked when the tables are compiled).
void put_texts(build_one& dst, const Slot (&cells)[kPersons], bool imperative) {
  for (int p = imperative ? 1 : 0; p < kPersons; ++p)
    if (cells[p].kind == Slot::Kind::text) field_copy(person(dst, p), cells[p].text);
}

}  // namespace

void put_stems(const StemRow* rows, std::size_t count) {
  const StemLengths lengths;
  for (std::size_t i = 0; i < count; ++i)
    put_row(temporary[rows[i].row], rows[i].cells, rows[i].row == kImperativeStems, lengths);
}

void put_stems(const GuardedRow* rows, std::size_t count) {
  const StemLengths lengths;
  for (std::size_t i = 0; i < count; ++i)
    if (holds(rows[i].when))
      put_row(temporary[rows[i].row], rows[i].cells, rows[i].row == kImperativeStems, lengths);
}

void put_endings(const GuardedRow* rows, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const GuardedRow& r = rows[i];
    if (!holds(r.when)) continue;
    if (r.row == kImperativeEndings)
      put_texts(impend, r.cells, true);
    else
      put_texts(ending[r.row], r.cells, false);
  }
}

bool stem_is_empty(StemNo s) {
  return stem_member(s.n)[0] == '\0';
}

}  // namespace stem_grid

using stem_grid::S1;
using stem_grid::StemRow;

void load_temporary() {
  // Every cell of rows 0 to 7 and the five commands of row 8 hold stem1: one row is built and
  // copied whole. The commands' first person singular is never written.
  build_one plain{};
  const std::size_t len = field_length(conjugate.stem1);
  for (int p = 0; p < kPersons; ++p) field_append(person(plain, p), 0, conjugate.stem1, len);
  for (int row = 0; row < kSimpleTenses; ++row) temporary[row] = plain;
  for (int p = 1; p < kPersons; ++p)
    std::memcpy(person(temporary[kImperativeStems], p), person(plain, p), sizeof(person_field));
}

namespace {

// A cell copied whole, in one move of fixed size: the same text, and a NUL at the end of the field
// whatever the source held there.
void copy_cell(person_field& dst, const person_field& src) {
  std::memcpy(dst, src, sizeof dst);
  dst[sizeof dst - 1] = '\0';
}

}  // namespace

void unload_temporary() {
  for (int row = 0; row < kSimpleTenses; ++row)
    for (int p = 0; p < kPersons; ++p) copy_cell(person(tenses[row], p), person(temporary[row], p));
  for (int p = 1; p < kPersons; ++p)
    copy_cell(person(tenses[kImperative], p), person(temporary[kImperativeStems], p));
}

void cat_other_stems() {
  for (int row = 0; row < kSimpleTenses; ++row)
    for (int p = 0; p < kPersons; ++p) {
      person_field& form = person(tenses[row], p);
      const person_field& stem = person(temporary[row], p);
      field_append(form, field_length(form), stem, field_length(stem));
    }
  // The imperative is copied: its pronoun comes after the finished form.
  for (int p = 1; p < kPersons; ++p)
    copy_cell(person(tenses[kImperative], p), person(temporary[kImperativeStems], p));
}
