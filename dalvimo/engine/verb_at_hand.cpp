#include "dalvimo/engine/verb_at_hand.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "dalvimo/verbs/text.h"

namespace verb_at_hand {

namespace {

// An infinitive with its ASCII letters in lower case: the words of the rules are lower case, so
// it matches them byte for byte exactly when the Compare rule does.
struct FoldedVerb {
  char text[sizeof conjugate.verb + 1] = {};
  std::size_t len = 0;
  explicit FoldedVerb(std::string_view verb = {}) : len(verb.size()) {
    for (std::size_t i = 0; i < len; ++i) {
      const char c = verb[i];
      text[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    text[len] = '\0';
  }
};

// The folded infinitive of `conjugate`, kept while its 23 bytes stay the same.
const FoldedVerb& folded_conjugate() {
  static std::uint64_t seen[3] = {};
  static FoldedVerb f;
  // The 23 bytes of the member as three overlapping words: compared in registers.
  static_assert(sizeof conjugate.verb == 23);
  std::uint64_t raw[3];
  std::memcpy(&raw[0], conjugate.verb, 8);
  std::memcpy(&raw[1], conjugate.verb + 8, 8);
  std::memcpy(&raw[2], conjugate.verb + 15, 8);
  if (raw[0] != seen[0] || raw[1] != seen[1] || raw[2] != seen[2]) {
    std::memcpy(seen, raw, sizeof raw);
    f = FoldedVerb(field_view(conjugate.verb));
  }
  return f;
}

// True when the folded infinitive is `word`, or (with `or_se`) `word` followed by "se".
bool verb_named(const FoldedVerb& verb, const char* word, bool or_se) {
  std::size_t i = 0;
  // The infinitive's NUL differs from any letter of a longer word, so the loop stays inside it.
  for (; word[i]; ++i)
    if (verb.text[i] != word[i]) return false;
  if (verb.text[i] == '\0') return true;
  return or_se && verb.text[i] == 's' && verb.text[i + 1] == 'e' && verb.text[i + 2] == '\0';
}

bool verb_ends_in(const FoldedVerb& verb, const char* word) {
  const std::size_t n = std::strlen(word);
  return verb.len >= n && std::memcmp(verb.text + verb.len - n, word, n) == 0;
}

std::string_view member(const When::Kind kind, const RECORD& r) {
  switch (kind) {
    case When::Kind::type1:
      return field_view(r.type1);
    case When::Kind::type2:
      return field_view(r.type2);
    case When::Kind::type3:
      return field_view(r.type3);
    case When::Kind::code:
      return field_view(r.swtch);
    default:
      return field_view(r.ending);
  }
}

bool holds_for(const When& when, const RECORD& r, const FoldedVerb* verb) {
  if (when.kind == When::Kind::every_verb) return true;
  for (const char* word : when.words) {
    if (!word) break;
    switch (when.kind) {
      case When::Kind::every_verb:
        return true;
      case When::Kind::verb:
      case When::Kind::verb_or_se:
        if (verb_named(*verb, word, when.kind == When::Kind::verb_or_se)) return true;
        break;
      case When::Kind::verb_ending:
        if (verb_ends_in(*verb, word)) return true;
        break;
      default:
        if (compare(member(when.kind, r), word) == 0) return true;
        break;
    }
  }
  return false;
}

bool asks_infinitive(const When& when) {
  return when.kind == When::Kind::verb || when.kind == When::Kind::verb_or_se ||
         when.kind == When::Kind::verb_ending;
}

}  // namespace

bool holds(const When& when) {
  return holds_for(when, conjugate, asks_infinitive(when) ? &folded_conjugate() : nullptr);
}

bool holds(const When& when, const RECORD& r) {
  if (&r == &conjugate) return holds(when);
  if (!asks_infinitive(when)) return holds_for(when, r, nullptr);
  const FoldedVerb verb(field_view(r.verb));
  return holds_for(when, r, &verb);
}

}  // namespace verb_at_hand
