// The tense tables: person strings of 35 bytes (34 characters and a NUL), six to a row.
#pragma once

#include <cstddef>

struct build_one {
  char f_sing[35];
  char s_sing[35];
  char t_sing[35];
  char f_plur[35];
  char s_plur[35];
  char t_plur[35];
};
static_assert(sizeof(build_one) == 210, "a person table is 210 bytes, the data files' record");

using person_field = char[35];
inline constexpr int kPersons = 6;
// The persons in order: f_sing, s_sing, t_sing, f_plur, s_plur, t_plur.
inline constexpr person_field build_one::*kPersonMembers[kPersons] = {
    &build_one::f_sing, &build_one::s_sing, &build_one::t_sing,
    &build_one::f_plur, &build_one::s_plur, &build_one::t_plur,
};
inline person_field& person(build_one& row, int p) {
  return row.*kPersonMembers[p];
}
inline const person_field& person(const build_one& row, int p) {
  return row.*kPersonMembers[p];
}

// The tense index: rows 0..7 simple tenses, 8..15 compound, 16 the imperative.
enum Tense : int {
  kPresentIndicative = 0,
  kImperfectIndicative = 1,
  kPreterite = 2,
  kFuture = 3,
  kConditional = 4,
  kPresentSubjunctive = 5,
  kImperfectSubjunctiveRa = 6,
  kImperfectSubjunctiveSe = 7,
  kFirstCompound = 8,
  kImperative = 16,
};
inline constexpr int kTenses = 17;
inline constexpr int kSimpleTenses = 8;
// Row of `temporary` that stands for the imperative.
inline constexpr int kImperativeStems = 8;
