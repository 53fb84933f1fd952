// The stem grid `temporary` and the small table language its rule steps are written in.
//
// A step is a table of rows, one row per tense it touches, with one cell per person, like this:
//
//   constexpr StemRow kStressedPresent[] = {
//       {kPresentIndicative, {S2, S2, S2, _, _, S2}},
//       {kPresentSubjunctive, {S2, S2, S2, _, _, S2}},
//       {kImperativeStems, {none, S2, S2, _, _, S2}},
//   };
//
// A cell names a stem member of `conjugate` (S1 .. S8), a fixed text ("hiz"), or `_`: the cell
// keeps what it holds. `none` stands in the imperative's first person singular, which never
// exists and is never written. Conditional blocks are further tables, applied after the
// unconditional one when their condition holds, so a later table wins in a cell both write.
#pragma once

#include <cstddef>

#include "dalvimo/engine/engine_state.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/engine/verb_at_hand.h"

namespace stem_grid {

// The guarded rows and the steps ask about the verb at hand in its words.
using namespace verb_at_hand;

// A stem member of `conjugate` by number: S1 is `stem1` .. S8 is `stem8`.
struct StemNo {
  unsigned char n;
};
inline constexpr StemNo S1{1}, S2{2}, S3{3}, S4{4}, S5{5}, S6{6}, S7{7}, S8{8};

// What a table writes into one person's place of a row: keep it, a stem of the verb, or a text.
struct Slot {
  enum class Kind : unsigned char { keep, stem, text };
  Kind kind = Kind::keep;
  unsigned char stem = 0;
  const char* text = nullptr;

  constexpr Slot() = default;
  // Implicit, so that tables read S3 and "hiz" rather than Slot(S3) and Slot("hiz").
  constexpr Slot(StemNo s) : kind(Kind::stem), stem(s.n) {}     // NOLINT
  constexpr Slot(const char* t) : kind(Kind::text), text(t) {}  // NOLINT
};

// The dash of the rule tables: the cell keeps its value.
inline constexpr Slot _{};
// The imperative's first person singular: there is no such form.
inline constexpr Slot none{};

// The row of the ending tables that stands for `impend` (rows 0 to 7 are the table `ending`),
// matching the imperative row of `temporary`.
inline constexpr int kImperativeEndings = kImperativeStems;

// One row of a table: the tense row it writes and a cell per person.
struct StemRow {
  int row;
  Slot cells[kPersons];
};

// Cell patterns that steps of more than one class share.
// The stressed persons of both presents and of the commands: radical verbs (piens-o, duerm-a)
// and orthographic ones that accent the stem (enví-o, enví-e).
inline constexpr StemRow kStressedPresent[] = {
    {kPresentIndicative, {S2, S2, S2, _, _, S2}},
    {kPresentSubjunctive, {S2, S2, S2, _, _, S2}},
    {kImperativeStems, {none, S2, S2, _, _, S2}},
};
// The present's first person, the whole present subjunctive and the commands built on it:
// inceptive verbs (conozc-o, conozc-a) and -ger, -gir, -guir (coj-o, coj-a; sig-o).
inline constexpr StemRow kPresentSubjunctiveStem[] = {
    {kPresentIndicative, {S2, _, _, _, _, _}},
    {kPresentSubjunctive, {S2, S2, S2, S2, S2, S2}},
    {kImperativeStems, {none, _, S2, S2, _, S2}},
};

// A row of a table that holds only for some verbs; such tables are applied row by row, in order.
struct GuardedRow {
  When when;
  int row;
  Slot cells[kPersons];
};

// Writes stem rows into `temporary` (rows 0 to 8); never its imperative first person singular.
void put_stems(engine_state& st, const StemRow* rows, std::size_t count);
void put_stems(engine_state& st, const GuardedRow* rows, std::size_t count);
template <typename Row, std::size_t N>
void put_stems(engine_state& st, const Row (&rows)[N]) {
  put_stems(st, rows, N);
}

// Writes text rows into the table `ending` (rows 0 to 7) or `impend` (kImperativeEndings).
void put_endings(engine_state& st, const GuardedRow* rows, std::size_t count);
template <std::size_t N>
void put_endings(engine_state& st, const GuardedRow (&rows)[N]) {
  put_endings(st, rows, N);
}

// Checks a table when it is compiled: rows in range, stems 1 to 8, nothing in the imperative's
// first person singular, and (for ending tables) texts only.
template <typename Row, std::size_t N>
consteval bool well_formed(const Row (&rows)[N], bool texts_only = false) {
  for (const Row& r : rows) {
    if (r.row < 0 || r.row > kImperativeStems) return false;
    // Named verbs are matched against the infinitive folded to lower case.
    if constexpr (requires { r.when; })
      for (const char* w : r.when.words)
        for (; w && *w; ++w)
          if (*w >= 'A' && *w <= 'Z') return false;
    if (r.row == kImperativeStems && r.cells[0].kind != Slot::Kind::keep) return false;
    for (const Slot& c : r.cells) {
      if (c.kind == Slot::Kind::stem && (texts_only || c.stem < 1 || c.stem > 8)) return false;
      if (c.kind == Slot::Kind::text && c.text == nullptr) return false;
    }
  }
  return true;
}
static_assert(well_formed(kStressedPresent) && well_formed(kPresentSubjunctiveStem));

// True when the record holds no text for that stem.
bool stem_is_empty(const engine_state& st, StemNo s);

}  // namespace stem_grid
