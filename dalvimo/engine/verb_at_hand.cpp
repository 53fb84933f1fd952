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

// The first `n` bytes of `a` and `b` are the same: words of a few letters, compared in a plain
// loop rather than by a call.
bool same_bytes(const char* a, const char* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// True when the folded infinitive is `word` (`len` bytes), or (with `or_se`) `word` followed by
// "se". Most words fail on their length alone.
bool verb_named(const folded_infinitive& verb, const char* word, std::size_t len, bool or_se) {
  if (verb.len == len) return same_bytes(verb.text, word, len);
  return or_se && verb.len == len + 2 && verb.text[len] == 's' && verb.text[len + 1] == 'e' &&
         same_bytes(verb.text, word, len);
}

// True when the folded infinitive ends in `word` (`len` bytes).
bool verb_ends_in(const folded_infinitive& verb, const char* word, std::size_t len) {
  return verb.len >= len && same_bytes(verb.text + verb.len - len, word, len);
}

// A member's text, up to its NUL, never past its width.
template <std::size_t N>
std::string_view text_of(const char (&field)[N]) {
  std::size_t n = 0;
  while (n < N && field[n]) ++n;
  return {field, n};
}

// compare(text, word) == 0 for a word of as many bytes: the same letters, the case of a to z
// aside.
bool same_word(std::string_view text, const char* word) {
  auto folded = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  for (std::size_t i = 0; i < text.size(); ++i)
    if (folded(text[i]) != folded(word[i])) return false;
  return true;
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

bool asks_infinitive(When::Kind kind) {
  return kind == When::Kind::verb || kind == When::Kind::verb_or_se ||
         kind == When::Kind::verb_ending;
}

bool words_hold(When::Kind kind, const char* const* words, const unsigned char* lengths, int count,
                const RECORD& r, const folded_infinitive* verb) {
  switch (kind) {
    case When::Kind::every_verb:
      return true;
    case When::Kind::verb:
    case When::Kind::verb_or_se:
      for (int i = 0; i < count; ++i)
        if (verb_named(*verb, words[i], lengths[i], kind == When::Kind::verb_or_se)) return true;
      return false;
    case When::Kind::verb_ending:
      for (int i = 0; i < count; ++i)
        if (verb_ends_in(*verb, words[i], lengths[i])) return true;
      return false;
    default:
      break;
  }
  // The member is measured once for all the words.
  const std::string_view text = member(kind, r);
  for (int i = 0; i < count; ++i)
    if (text.size() == lengths[i] && same_word(text, words[i])) return true;
  return false;
}

}  // namespace

namespace detail {

bool holds_for(When::Kind kind, const char* const* words, const unsigned char* lengths, int count,
               engine_state& st) {
  return words_hold(kind, words, lengths, count, st.conjugate,
                    asks_infinitive(kind) ? &folded_conjugate(st) : nullptr);
}

bool holds_for(When::Kind kind, const char* const* words, const unsigned char* lengths, int count,
               const RECORD& r) {
  if (!asks_infinitive(kind)) return words_hold(kind, words, lengths, count, r, nullptr);
  folded_infinitive verb;
  fold_into(verb, field_view(r.verb));
  return words_hold(kind, words, lengths, count, r, &verb);
}

}  // namespace detail

bool holds(engine_state& st, const When& when) {
  return detail::holds_for(when.kind, when.words, when.lengths, when.count, st);
}

bool holds(const When& when, const RECORD& r) {
  return detail::holds_for(when.kind, when.words, when.lengths, when.count, r);
}

}  // namespace verb_at_hand
