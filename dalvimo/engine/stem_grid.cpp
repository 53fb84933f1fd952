#include "dalvimo/engine/stem_grid.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "dalvimo/engine/engine_state.h"
#include "dalvimo/engine/steps.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/verbs/record.h"
#include "dalvimo/verbs/text.h"

namespace stem_grid {

namespace {

using StemMember = char[sizeof RECORD::stem1];

const StemMember& stem_member(const RECORD& r, int n) {
  // stem1 .. stem8 by number; anything else is stem8, as the tables never ask for it.
  static constexpr StemMember RECORD::*kStems[9] = {&RECORD::stem8, &RECORD::stem1, &RECORD::stem2,
                                                    &RECORD::stem3, &RECORD::stem4, &RECORD::stem5,
                                                    &RECORD::stem6, &RECORD::stem7, &RECORD::stem8};
  return r.*kStems[n >= 1 && n <= 8 ? n : 0];
}

// The stem members of the verb at hand and their lengths, measured once for all the cells of a
// table.
struct StemLengths {
  const RECORD& verb;
  std::size_t len[9];
  explicit StemLengths(const RECORD& r) : verb(r) {
    for (int n = 1; n <= 8; ++n) len[n] = field_length(stem_member(r, n));
  }
};

void put_row(build_one& dst, const Slot (&cells)[kPersons], bool imperative,
             const StemLengths& lengths) {
  for (int p = imperative ? 1 : 0; p < kPersons; ++p) {
    const Slot& cell = cells[p];
    if (cell.kind == Slot::Kind::stem)
      // The member is copied whole and cut at its text (14 characters at most).
      field_append(person(dst, p), 0, stem_member(lengths.verb, cell.stem), lengths.len[cell.stem]);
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

void put_stems(engine_state& st, const StemRow* rows, std::size_t count) {
  const StemLengths lengths(st.conjugate);
  for (std::size_t i = 0; i < count; ++i)
    put_row(st.temporary[rows[i].row], rows[i].cells, rows[i].row == kImperativeStems, lengths);
}

void put_stems(engine_state& st, const GuardedRow* rows, std::size_t count) {
  const StemLengths lengths(st.conjugate);
  for (std::size_t i = 0; i < count; ++i)
    if (holds(st, rows[i].when))
      put_row(st.temporary[rows[i].row], rows[i].cells, rows[i].row == kImperativeStems, lengths);
}

void put_endings(engine_state& st, const GuardedRow* rows, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const GuardedRow& r = rows[i];
    if (!holds(st, r.when)) continue;
    if (r.row == kImperativeEndings)
      put_texts(st.impend, r.cells, true);
    else
      put_texts(st.ending[r.row], r.cells, false);
  }
}

bool stem_is_empty(const engine_state& st, StemNo s) {
  return stem_member(st.conjugate, s.n)[0] == '\0';
}

}  // namespace stem_grid

using stem_grid::S1;
using stem_grid::StemRow;

void load_temporary(engine_state& st) {
  // Every cell of rows 0 to 7 and the five commands of row 8 hold stem1: one row is built and
  // copied whole. The commands' first person singular is never written.
  build_one plain{};
  const std::size_t len = field_length(st.conjugate.stem1);
  for (int p = 0; p < kPersons; ++p) field_append(person(plain, p), 0, st.conjugate.stem1, len);
  for (int row = 0; row < kSimpleTenses; ++row) st.temporary[row] = plain;
  for (int p = 1; p < kPersons; ++p)
    std::memcpy(person(st.temporary[kImperativeStems], p), person(plain, p), sizeof(person_field));
}

namespace {

// A cell copied whole, in one move of fixed size: the same text, and a NUL at the end of the field
// whatever the source held there.
void copy_cell(person_field& dst, const person_field& src) {
  std::memcpy(dst, src, sizeof dst);
  dst[sizeof dst - 1] = '\0';
}

}  // namespace

void unload_temporary(engine_state& st) {
  for (int row = 0; row < kSimpleTenses; ++row)
    for (int p = 0; p < kPersons; ++p)
      copy_cell(person(st.tenses[row], p), person(st.temporary[row], p));
  for (int p = 1; p < kPersons; ++p)
    copy_cell(person(st.tenses[kImperative], p), person(st.temporary[kImperativeStems], p));
}

void cat_other_stems(engine_state& st) {
  for (int row = 0; row < kSimpleTenses; ++row)
    for (int p = 0; p < kPersons; ++p) {
      person_field& form = person(st.tenses[row], p);
      const person_field& stem = person(st.temporary[row], p);
      field_append(form, field_length(form), stem, field_length(stem));
    }
  // The imperative is copied: its pronoun comes after the finished form.
  for (int p = 1; p < kPersons; ++p)
    copy_cell(person(st.tenses[kImperative], p), person(st.temporary[kImperativeStems], p));
}
