// The stem grid `temporary` and the small table language its rule steps are written in.
//
// A step is a table of rows, one row per tense it touches, with one cell per person, like this:
//
//   constexpr StemRow kRadStemsOne[] = {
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
#include <initializer_list>

#include "dalvimo/engine/tables.h"

namespace stem_grid {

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

// A condition on `conjugate` for a row of a guarded table.
struct When {
  enum class Kind : unsigned char { every_verb, verb, verb_or_se, type3 };
  static constexpr int kMaxWords = 12;
  Kind kind = Kind::every_verb;
  const char* words[kMaxWords] = {};
};
inline constexpr When every_verb{};
// `verb` is one of the words (Compare rule: ASCII case does not count).
template <typename... W>
constexpr When verb(W... w) {
  static_assert(sizeof...(W) <= When::kMaxWords);
  return {When::Kind::verb, {w...}};
}
// `verb` is one of the words or one of them with its reflexive "se" ("salirse" for "salir"):
// the forms a rule fixes for a verb are the same behind the pronoun.
template <typename... W>
constexpr When verb_or_se(W... w) {
  static_assert(sizeof...(W) <= When::kMaxWords);
  return {When::Kind::verb_or_se, {w...}};
}
constexpr When type3(const char* w) {
  return {When::Kind::type3, {w}};
}

// A row of a table that holds only for some verbs; such tables are applied row by row, in order.
struct GuardedRow {
  When when;
  int row;
  Slot cells[kPersons];
};

bool holds(const When& when);

// Writes stem rows into `temporary` (rows 0 to 8); never its imperative first person singular.
void put_stems(const StemRow* rows, std::size_t count);
void put_stems(const GuardedRow* rows, std::size_t count);
template <typename Row, std::size_t N>
void put_stems(const Row (&rows)[N]) {
  put_stems(rows, N);
}

// Writes text rows into the table `ending` (rows 0 to 7) or `impend` (kImperativeEndings).
void put_endings(const GuardedRow* rows, std::size_t count);
template <std::size_t N>
void put_endings(const GuardedRow (&rows)[N]) {
  put_endings(rows, N);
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

// The infinitive is one of the words, or ends in `suffix` (Compare rule; the words and the suffix
// are written in lower case).
bool verb_is(std::initializer_list<const char*> words);
bool verb_ends_with(const char* suffix);

// Tests of `conjugate` that the steps share (Compare rule, whole field).
bool type1_is(const char* word);
bool type2_is(const char* word);
bool code_is(const char* word);
// The infinitive class, the member `ending` ("ar", "er", "ir").
bool class_is(const char* word);
bool is_reflexive();
bool stem_is_empty(StemNo s);

}  // namespace stem_grid
