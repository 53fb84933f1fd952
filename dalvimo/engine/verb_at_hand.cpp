#include "dalvimo/engine/verb_at_hand.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "dalvimo/verbs/text.h"

namespace verb_at_hand {

namespace {

// An infinitive with its ASCII letters in lower case: the words of the rules are lower case, so
// it matches them byte for byte exactly when the Compare rule does.
void fold_into(folded_infinitive& f, std::string_view verb) {
  f.len = verb.size();
  for (std::size_t i = 0; i < f.len; ++i) {
    const char c = verb[i];
    f.text[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  f.text[f.len] = '\0';
}

// The folded infinitive of the state's `conjugate`, kept while its 23 bytes stay the same.
const folded_infinitive& folded_conjugate(engine_state& st) {
  folded_infinitive& f = st.folded;
  // The 23 bytes of the member as three overlapping words: compared in registers.
  static_assert(sizeof RECORD::verb == 23);
  std::uint64_t raw[3];
  std::memcpy(&raw[0], st.conjugate.verb, 8);
  std::memcpy(&raw[1], st.conjugate.verb + 8, 8);
  std::memcpy(&raw[2], st.conjugate.verb + 15, 8);
  if (!f.valid || raw[0] != f.seen[0] || raw[1] != f.seen[1] || raw[2] != f.seen[2]) {
    std::memcpy(f.seen, raw, sizeof raw);
    fold_into(f, field_view(st.conjugate.verb));
    f.valid = true;
  }
  return f;
}

// True when the folded infinitive is `word`, or (with `or_se`) `word` followed by "se".
bool verb_named(const folded_infinitive& verb, const char* word, bool or_se) {
  std::size_t i = 0;
  // The infinitive's NUL differs from any letter of a longer word, so the loop stays inside it.
  for (; word[i]; ++i)
    if (verb.text[i] != word[i]) return false;
  if (verb.text[i] == '\0') return true;
  return or_se && verb.text[i] == 's' && verb.text[i + 1] == 'e' && verb.text[i + 2] == '\0';
}

// The rules ask these questions dozens of times a build, of words of a few letters: plain loops
// rather than calls to measure and compare.
bool verb_ends_in(const folded_infinitive& verb, const char* word) {
  std::size_t n = 0;
  while (word[n]) ++n;
  if (verb.len < n) return false;
  const char* tail = verb.text + verb.len - n;
  for (std::size_t i = 0; i < n; ++i)
    if (tail[i] != word[i]) return false;
  return true;
}

// A member's text, up to its NUL, never past its width.
template <std::size_t N>
std::string_view text_of(const char (&field)[N]) {
  std::size_t n = 0;
  while (n < N && field[n]) ++n;
  return {field, n};
}

// compare(text, word) == 0: the same letters, the case of a to z aside.
bool same_word(std::string_view text, const char* word) {
  auto folded = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  std::size_t i = 0;
  for (; i < text.size(); ++i)
    if (word[i] == '\0' || folded(text[i]) != folded(word[i])) return false;
  return word[i] == '\0';
}

std::string_view member(const When::Kind kind, const RECORD& r) {
  switch (kind) {
    case When::Kind::type1:
      return text_of(r.type1);
    case When::Kind::type2:
      return text_of(r.type2);
    case When::Kind::type3:
      return text_of(r.type3);
    case When::Kind::code:
      return text_of(r.swtch);
    default:
      return text_of(r.ending);
  }
}

bool holds_for(const When& when, const RECORD& r, const folded_infinitive* verb) {
  switch (when.kind) {
    case When::Kind::every_verb:
      return true;
    case When::Kind::verb:
    case When::Kind::verb_or_se:
      for (const char* word : when.words) {
        if (!word) break;
        if (verb_named(*verb, word, when.kind == When::Kind::verb_or_se)) return true;
      }
      return false;
    case When::Kind::verb_ending:
      for (const char* word : when.words) {
        if (!word) break;
        if (verb_ends_in(*verb, word)) return true;
      }
      return false;
    default:
      break;
  }
  // The member is measured once for all the words.
  const std::string_view text = member(when.kind, r);
  for (const char* word : when.words) {
    if (!word) break;
    if (same_word(text, word)) return true;
  }
  return false;
}

bool asks_infinitive(const When& when) {
  return when.kind == When::Kind::verb || when.kind == When::Kind::verb_or_se ||
         when.kind == When::Kind::verb_ending;
}

}  // namespace

bool holds(engine_state& st, const When& when) {
  return holds_for(when, st.conjugate, asks_infinitive(when) ? &folded_conjugate(st) : nullptr);
}

bool holds(const When& when, const RECORD& r) {
  if (!asks_infinitive(when)) return holds_for(when, r, nullptr);
  folded_infinitive verb;
  fold_into(verb, field_view(r.verb));
  return holds_for(when, r, &verb);
}

}  // namespace verb_at_hand
