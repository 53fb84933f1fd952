// Questions about the verb at hand. A `When` names a condition on a record's infinitive, classes
// or pattern code; `holds` answers it, for the state's `conjugate` unless another record is given.
// The guarded rows of the rule tables carry the same conditions. Members are read up to their NUL,
// never past their width; words match by the Compare rule and are written in lower case.
#pragma once

#include "dalvimo/engine/engine_state.h"
#include "dalvimo/verbs/record.h"

namespace verb_at_hand {

struct When {
  enum class Kind : unsigned char {
    every_verb,
    verb,         // the infinitive is one of the words
    verb_or_se,   // ... or one of them followed by the reflexive "se"
    verb_ending,  // the infinitive ends in one of the words (or is one)
    type1,        // the member of that name is one of the words
    type2,
    type3,
    code,          // the pattern code, `swtch`
    ending_class,  // the infinitive class, `ending`: "ar", "er", "ir"
  };
  static constexpr int kMaxWords = 12;
  Kind kind = Kind::every_verb;
  const char* words[kMaxWords] = {};
  // The length of each word, measured when the condition is written, not when it is asked.
  unsigned char lengths[kMaxWords] = {};
  unsigned char count = 0;
};

// A condition as a rule writes it, with room for its own words only: asked where it is written,
// it is built of a few stores rather than a table of twelve. It becomes a When in a table.
template <int N>
struct Words {
  When::Kind kind;
  const char* words[N];
  unsigned char lengths[N];
  constexpr operator When() const {  // NOLINT: the rows of a table read verb("ser"), not When(...)
    When w{kind};
    for (int i = 0; i < N; ++i) {
      w.words[i] = words[i];
      w.lengths[i] = lengths[i];
    }
    w.count = N;
    return w;
  }
};

namespace detail {
constexpr unsigned char length_of(const char* w) {
  unsigned char n = 0;
  while (w[n]) ++n;
  return n;
}
template <When::Kind K, typename... W>
constexpr Words<sizeof...(W)> when(W... w) {
  static_assert(sizeof...(W) >= 1 && sizeof...(W) <= When::kMaxWords);
  return {K, {w...}, {length_of(w)...}};
}
bool holds_for(When::Kind kind, const char* const* words, const unsigned char* lengths, int count,
               const RECORD& r);
bool holds_for(When::Kind kind, const char* const* words, const unsigned char* lengths, int count,
               engine_state& st);
}  // namespace detail

inline constexpr When every_verb{};
template <typename... W>
constexpr auto verb(W... w) {
  return detail::when<When::Kind::verb>(w...);
}
// The forms a rule fixes for a verb are the same behind the pronoun ("salirse" for "salir").
template <typename... W>
constexpr auto verb_or_se(W... w) {
  return detail::when<When::Kind::verb_or_se>(w...);
}
template <typename... W>
constexpr auto verb_ending(W... w) {
  return detail::when<When::Kind::verb_ending>(w...);
}
template <typename... W>
constexpr auto type1(W... w) {
  return detail::when<When::Kind::type1>(w...);
}
template <typename... W>
constexpr auto type2(W... w) {
  return detail::when<When::Kind::type2>(w...);
}
template <typename... W>
constexpr auto type3(W... w) {
  return detail::when<When::Kind::type3>(w...);
}
template <typename... W>
constexpr auto code(W... w) {
  return detail::when<When::Kind::code>(w...);
}
template <typename... W>
constexpr auto ending_class(W... w) {
  return detail::when<When::Kind::ending_class>(w...);
}
inline constexpr auto reflexive = type1("ref");

template <int N>
bool holds(const Words<N>& when, const RECORD& r) {
  return detail::holds_for(when.kind, when.words, when.lengths, N, r);
}
template <int N>
bool holds(engine_state& st, const Words<N>& when) {
  return detail::holds_for(when.kind, when.words, when.lengths, N, st);
}
bool holds(const When& when, const RECORD& r);
// For the state's `conjugate`; its infinitive is folded to lower case once while it stays the
// same, as the rules ask about dozens of named verbs per build.
bool holds(engine_state& st, const When& when);

}  // namespace verb_at_hand
