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
  // stem1 .. stem8 by number; anything else is stem8, as the tables never ask for it.
  static char(*const kStems[9])[sizeof conjugate.stem1] = {
      &conjugate.stem8, &conjugate.stem1, &conjugate.stem2, &conjugate.stem3, &conjugate.stem4,
      &conjugate.stem5, &conjugate.stem6, &conjugate.stem7, &conjugate.stem8};
  return *kStems[n >= 1 && n <= 8 ? n : 0];
}

// The infinitive with its ASCII letters in lower case, kept while `conjugate.verb` stays the same:
// the rules test it against dozens of named verbs per build, written in lower case.
struct FoldedVerb {
  std::uint64_t raw[3] = {};
  char text[sizeof conjugate.verb] = {};
  std::size_t len = 0;
};

const FoldedVerb& folded_verb() {
  static FoldedVerb f;
  // The 23 bytes of the member as three overlapping words: compared in registers.
  static_assert(sizeof conjugate.verb == 23);
  std::uint64_t raw[3];
  std::memcpy(&raw[0], conjugate.verb, 8);
  std::memcpy(&raw[1], conjugate.verb + 8, 8);
  std::memcpy(&raw[2], conjugate.verb + 15, 8);
  if (raw[0] != f.raw[0] || raw[1] != f.raw[1] || raw[2] != f.raw[2]) {
    std::memcpy(f.raw, raw, sizeof raw);
    const Text<sizeof conjugate.verb> verb(conjugate.verb);
    f.len = std::strlen(verb.text);
    for (std::size_t i = 0; i <= f.len; ++i) {
      const char c = verb.text[i];
      f.text[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  return f;
}

// True when the folded infinitive `verb` is `word`, or (with `or_se`) `word` followed by the
// reflexive "se".
// The words of the rules are lower case, so the folded infinitive matches them byte for byte
// exactly when the Compare rule does.
bool verb_named(const char* verb, const char* word, bool or_se) {
  std::size_t i = 0;
  // The infinitive's NUL differs from any letter of a longer word, so the loop stays inside it.
  for (; word[i]; ++i)
    if (verb[i] != word[i]) return false;
  if (verb[i] == '\0') return true;
  return or_se && verb[i] == 's' && verb[i + 1] == 'e' && verb[i + 2] == '\0';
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

namespace {

// `verb` is the folded infinitive, looked up once for a whole table.
bool holds_for(const When& when, const char* verb) {
  if (when.kind == When::Kind::every_verb) return true;
  for (const char* word : when.words) {
    if (!word) break;
    switch (when.kind) {
      case When::Kind::verb:
      case When::Kind::verb_or_se:
        if (verb_named(verb, word, when.kind == When::Kind::verb_or_se)) return true;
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

}  // namespace

bool holds(const When& when) {
  return holds_for(when, folded_verb().text);
}

void put_stems(const StemRow* rows, std::size_t count) {
  const StemLengths lengths;
  for (std::size_t i = 0; i < count; ++i)
    put_row(temporary[rows[i].row], rows[i].cells, rows[i].row == kImperativeStems, lengths);
}

void put_stems(const GuardedRow* rows, std::size_t count) {
  const StemLengths lengths;
  const char* verb = folded_verb().text;
  for (std::size_t i = 0; i < count; ++i)
    if (holds_for(rows[i].when, verb))
      put_row(temporary[rows[i].row], rows[i].cells, rows[i].row == kImperativeStems, lengths);
}

void put_endings(const GuardedRow* rows, std::size_t count) {
  const char* verb = folded_verb().text;
  for (std::size_t i = 0; i < count; ++i) {
    const GuardedRow& r = rows[i];
    if (!holds_for(r.when, verb)) continue;
    if (r.row == kImperativeEndings)
      put_texts(impend, r.cells, true);
    else
      put_texts(ending[r.row], r.cells, false);
  }
}

bool verb_is(std::initializer_list<const char*> words) {
  const char* verb = folded_verb().text;
  for (const char* word : words)
    if (verb_named(verb, word, false)) return true;
  return false;
}

bool verb_ends_with(const char* suffix) {
  const FoldedVerb& verb = folded_verb();
  const std::size_t n = std::strlen(suffix);
  return verb.len >= n && std::memcmp(verb.text + verb.len - n, suffix, n) == 0;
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
