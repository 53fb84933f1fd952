#include "dalvimo/engine/stem_grid.h"

#include <cstring>

#include "dalvimo/engine/steps.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/verbs/record.h"
#include "dalvimo/verbs/text.h"

namespace stem_grid {

namespace {

// A member of `conjugate` as a terminated text of at most N - 1 characters, even if a record
// filled the member to its width without its NUL (cut as the lookup cuts such a member). A member
// that ends in its NUL, as every record read by the lookup does, is used in place.
template <std::size_t N>
struct Text {
  const char* text;
  char cut[N];
  explicit Text(const char (&member)[N]) : text(member) {
    if (member[N - 1] == '\0') return;
    std::memcpy(cut, member, N - 1);
    cut[N - 1] = '\0';
    text = cut;
  }
};

template <std::size_t N>
bool member_is(const char (&member)[N], const char* word) {
  return compare(Text<N>(member).text, word) == 0;
}

const char (&stem_member(int n))[sizeof conjugate.stem1] {
  switch (n) {
    case 1:
      return conjugate.stem1;
    case 2:
      return conjugate.stem2;
    case 3:
      return conjugate.stem3;
    case 4:
      return conjugate.stem4;
    case 5:
      return conjugate.stem5;
    case 6:
      return conjugate.stem6;
    case 7:
      return conjugate.stem7;
    default:
      return conjugate.stem8;
  }
}

// True when the infinitive is `word`, or (with `or_se`) `word` followed by the reflexive "se".
bool verb_named(const char* word, bool or_se) {
  const Text<sizeof conjugate.verb> verb(conjugate.verb);
  if (compare(verb.text, word) == 0) return true;
  if (!or_se) return false;
  const std::size_t len = std::strlen(verb.text), base = std::strlen(word);
  if (len != base + 2 || compare(verb.text + base, "se") != 0) return false;
  char front[sizeof conjugate.verb];
  std::memcpy(front, verb.text, base);
  front[base] = '\0';
  return compare(front, word) == 0;
}

void put_row(build_one& dst, const Cell (&cells)[kPersons], bool imperative) {
  for (int p = imperative ? 1 : 0; p < kPersons; ++p) {
    const Cell& cell = cells[p];
    if (cell.kind == Cell::Kind::stem)
      field_copy(person(dst, p), Text<sizeof conjugate.stem1>(stem_member(cell.stem)).text);
    else if (cell.kind == Cell::Kind::text)
      field_copy(person(dst, p), cell.text);
  }
}

}  // namespace

bool holds(const When& when) {
  if (when.kind == When::Kind::every_verb) return true;
  for (const char* word : when.words) {
    if (!word) break;
    switch (when.kind) {
      case When::Kind::verb:
      case When::Kind::verb_or_se:
        if (verb_named(word, when.kind == When::Kind::verb_or_se)) return true;
        break;
      case When::Kind::type3:
        if (member_is(conjugate.type3, word)) return true;
        break;
      case When::Kind::every_verb:
        break;
    }
  }
  return false;
}

void put_stems(const StemRow* rows, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    put_row(temporary[rows[i].row], rows[i].cells, rows[i].row == kImperativeStems);
}

void put_stems(const GuardedRow* rows, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (holds(rows[i].when))
      put_row(temporary[rows[i].row], rows[i].cells, rows[i].row == kImperativeStems);
}

void put_endings(const GuardedRow* rows, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const GuardedRow& r = rows[i];
    if (!holds(r.when)) continue;
    if (r.row == kImperativeEndings)
      put_row(impend, r.cells, true);
    else
      put_row(ending[r.row], r.cells, false);
  }
}

bool type1_is(const char* word) {
  return member_is(conjugate.type1, word);
}
bool type2_is(const char* word) {
  return member_is(conjugate.type2, word);
}
bool code_is(const char* word) {
  return member_is(conjugate.swtch, word);
}
bool class_is(const char* word) {
  return member_is(conjugate.ending, word);
}
bool is_reflexive() {
  return type1_is("ref");
}
bool stem_is_empty(StemNo s) {
  return stem_member(s.n)[0] == '\0';
}

}  // namespace stem_grid

using stem_grid::S1;
using stem_grid::StemRow;

void load_temporary() {
  constexpr StemRow kPlainStem[] = {
      {kPresentIndicative, {S1, S1, S1, S1, S1, S1}},
      {kImperfectIndicative, {S1, S1, S1, S1, S1, S1}},
      {kPreterite, {S1, S1, S1, S1, S1, S1}},
      {kFuture, {S1, S1, S1, S1, S1, S1}},
      {kConditional, {S1, S1, S1, S1, S1, S1}},
      {kPresentSubjunctive, {S1, S1, S1, S1, S1, S1}},
      {kImperfectSubjunctiveRa, {S1, S1, S1, S1, S1, S1}},
      {kImperfectSubjunctiveSe, {S1, S1, S1, S1, S1, S1}},
      {kImperativeStems, {stem_grid::none, S1, S1, S1, S1, S1}},
  };
  static_assert(stem_grid::well_formed(kPlainStem));
  stem_grid::put_stems(kPlainStem);
}

void unload_temporary() {
  for (int row = 0; row < kSimpleTenses; ++row)
    for (int p = 0; p < kPersons; ++p)
      field_copy(person(tenses[row], p), person(temporary[row], p));
  for (int p = 1; p < kPersons; ++p)
    field_copy(person(tenses[kImperative], p), person(temporary[kImperativeStems], p));
}

void cat_other_stems() {
  for (int row = 0; row < kSimpleTenses; ++row)
    for (int p = 0; p < kPersons; ++p) field_cat(person(tenses[row], p), person(temporary[row], p));
  // The imperative is copied: its pronoun comes after the finished form.
  for (int p = 1; p < kPersons; ++p)
    field_copy(person(tenses[kImperative], p), person(temporary[kImperativeStems], p));
}
