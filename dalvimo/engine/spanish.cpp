#include "dalvimo/engine/spanish.h"

#include <cstddef>
#include <vector>

namespace {

char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool is_strong(char c) {
  c = lower(c);
  return c == 'a' || c == 'e' || c == 'o';
}
bool is_weak(char c) {
  c = lower(c);
  return c == 'i' || c == 'u' || c == cp::u_diaeresis;
}
bool is_accented(char c) {
  return c == cp::a_acute || c == cp::e_acute || c == cp::i_acute || c == cp::o_acute ||
         c == cp::u_acute || c == cp::E_acute;
}
bool is_vowel(char c) {
  return is_strong(c) || is_weak(c) || is_accented(c);
}

char with_accent(char c) {
  switch (c) {
    case 'a':
      return cp::a_acute;
    case 'e':
      return cp::e_acute;
    case 'i':
      return cp::i_acute;
    case 'o':
      return cp::o_acute;
    case 'u':
      return cp::u_acute;
    case 'E':
      return cp::E_acute;
    default:
      return c;  // no accented capital in code page 437
  }
}

bool ends_with(const std::string& s, const char* tail) {
  std::string t(tail);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// A stem that ends in a vowel sound: its last letter is a vowel, but not the silent u of gu, qu.
bool ends_in_vowel_sound(const std::string& stem) {
  if (stem.empty() || !is_vowel(stem.back())) return false;
  if (lower(stem.back()) == 'u' && stem.size() >= 2) {
    char before = lower(stem[stem.size() - 2]);
    if (before == 'g' || before == 'q') return false;
  }
  return true;
}

// Sort weights of one byte: the letter without accent or case, and the accent.
struct Weight {
  int primary;
  int secondary;
};

Weight weight(char c) {
  const int letter = 1000;
  auto of = [](char base, int accent) { return Weight{letter + 2 * (base - 'a'), accent}; };
  unsigned char u = static_cast<unsigned char>(c);
  if (c >= 'a' && c <= 'z') return of(c, 0);
  if (c >= 'A' && c <= 'Z') return of(lower(c), 0);
  switch (c) {
    case cp::a_acute:
      return of('a', 1);
    case cp::e_acute:
    case cp::E_acute:
      return of('e', 1);
    case cp::i_acute:
      return of('i', 1);
    case cp::o_acute:
      return of('o', 1);
    case cp::u_acute:
      return of('u', 1);
    case cp::u_diaeresis:
    case cp::U_diaeresis:
      return of('u', 2);
    case cp::n_tilde:
    case cp::N_tilde:
      return {letter + 2 * ('n' - 'a') + 1, 0};  // ñ between n and o
    default:
      break;
  }
  // Anything else keeps its byte order: ASCII before the letters, other bytes after them.
  return {u < 128 ? u : 2000 + u, 0};
}

}  // namespace

std::string bare_infinitive(const std::string& infinitive, bool* reflexive) {
  bool ref = ends_with(infinitive, "se") && infinitive.size() > 2;
  if (reflexive) *reflexive = ref;
  return ref ? infinitive.substr(0, infinitive.size() - 2) : infinitive;
}

std::string infinitive_class(const std::string& bare) {
  std::string cls = bare.size() >= 2 ? bare.substr(bare.size() - 2) : bare;
  for (char& c : cls)
    if (c == cp::i_acute) c = 'i';
  return cls;
}

std::string class_of_infinitive(const std::string& infinitive) {
  return infinitive_class(bare_infinitive(infinitive));
}

std::string regular_stem(const std::string& bare) {
  return bare.size() >= 2 ? bare.substr(0, bare.size() - 2) : std::string();
}

std::string present_participle(const std::string& stem, const std::string& cls, bool reflexive) {
  std::string base = stem;
  std::string ending;
  if (lower(cls.empty() ? '\0' : cls[0]) == 'a') {
    ending = "ando";
  } else if (ends_with(stem, "ll") || (!stem.empty() && (stem.back() == cp::n_tilde))) {
    ending = "endo";  // the i is lost after ll and ñ: bullendo, gruñendo, tañendo
  } else if (stem.empty() || ends_in_vowel_sound(stem)) {
    // The i between vowels is written y: leyendo, oyendo, huyendo, and yendo for "ir".
    // A ü before it loses its diaeresis: arguyendo.
    if (!base.empty() && base.back() == cp::u_diaeresis) base.back() = 'u';
    ending = "yendo";
  } else {
    ending = "iendo";
  }
  std::string form = base + ending;
  if (reflexive) {
    // The stress stays on the vowel before -ndo, which now needs its written accent.
    std::size_t stressed = form.size() - 4;
    form[stressed] = with_accent(form[stressed]);
    form += "se";
  }
  return form;
}

std::string past_participle(const std::string& stem, const std::string& cls) {
  if (lower(cls.empty() ? '\0' : cls[0]) == 'a') return stem + "ado";
  if (!stem.empty() && is_strong(stem.back())) return stem + cp::i_acute + "do";
  return stem + "ido";
}

std::string accented_stem(const std::string& stem) {
  for (char c : stem)
    if (is_accented(c)) return stem;
  std::size_t end = stem.size();
  // A final i or u right after a consonant is a glide (limpi-, estudi-, averigu-): the stress
  // falls on the vowel before it.
  if (end >= 2 && is_weak(stem[end - 1]) && !is_vowel(stem[end - 2])) --end;
  std::size_t last = end;
  while (last > 0 && !is_vowel(stem[last - 1])) --last;
  if (last == 0) last = end == stem.size() ? 0 : stem.size();  // the glide is the only vowel (cri)
  if (last == 0) return stem;
  std::size_t first = last - 1;  // the vowel group is [first, last)
  while (first > 0 && is_vowel(stem[first - 1])) --first;
  // In a diphthong the strong vowel takes the accent; of two weak ones (ui, iu) the second.
  std::size_t at = last - 1;
  for (std::size_t i = last; i-- > first;) {
    if (is_strong(stem[i])) {
      at = i;
      break;
    }
  }
  std::string out = stem;
  out[at] = with_accent(out[at]);
  return out;
}

int spanish_order(const std::string& a, const std::string& b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    int d = weight(a[i]).primary - weight(b[i]).primary;
    if (d != 0) return d;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = 0; i < n; ++i) {
    int d = weight(a[i]).secondary - weight(b[i]).secondary;
    if (d != 0) return d;
  }
  return a.compare(b);
}

std::string_view person_name(int p) {
  static constexpr std::string_view kNames[] = {"yo",       "t\xc3\xba", "\xc3\xa9l/ella/usted",
                                                "nosotros", "vosotros",  "ellos/ellas/ustedes"};
  return p >= 0 && p < 6 ? kNames[p] : std::string_view();
}
