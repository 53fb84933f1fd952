#include "dalvimo/verbs/search_enclitic.h"

#include <cstring>

namespace {

// Code page 437 bytes of the accented vowels (see platform/cp437.h) and the plain ones.
constexpr char kAccented[] = "\240\202\241\242\243";  // á é í ó ú
constexpr char kPlain[] = "aeiou";
constexpr char kUDiaeresis = '\201';  // ü

int accented_index(char c) {
  const char* at = std::strchr(kAccented, c);
  return at && c ? static_cast<int>(at - kAccented) : -1;
}

char plain_of(char c) {
  const int i = accented_index(c);
  return i < 0 ? c : kPlain[i];
}

char accented_of(char c) {
  const char* at = std::strchr(kPlain, c);
  return at && c ? kAccented[at - kPlain] : c;
}

int pronoun_rank(const std::string& p) {
  if (p == "se") return 1;
  if (p == "te" || p == "os") return 2;
  if (p == "me" || p == "nos") return 3;
  return 4;
}

bool third_person_object(const std::string& p) {
  return p == "lo" || p == "la" || p == "los" || p == "las";
}

// A vowel of the word at i: a, e, i, o, u (accented or not) and ü; the u of "qu" and of "gue",
// "gui" is silent and no vowel.
bool is_vowel_at(const std::string& w, std::size_t i) {
  const char c = plain_of(w[i]);
  if (c == kUDiaeresis) return true;
  if (!std::strchr(kPlain, c) || !c) return false;
  if (c == 'u' && i > 0 && i + 1 < w.size()) {
    const char prev = w[i - 1], next = plain_of(w[i + 1]);
    if ((prev == 'q' || prev == 'g') && (next == 'e' || next == 'i')) return false;
  }
  return true;
}

// Strong for syllables: a, e, o, and an accented i or u (which stands apart: re-ír).
bool is_strong(char c) {
  const char p = plain_of(c);
  return p == 'a' || p == 'e' || p == 'o' || c == '\241' || c == '\243';
}

// The vowels of each syllable of the word, as positions: a diphthong is one nucleus, two strong
// vowels two.
std::vector<std::vector<std::size_t>> nuclei(const std::string& w) {
  std::vector<std::vector<std::size_t>> out;
  bool in_run = false;
  for (std::size_t i = 0; i < w.size(); ++i) {
    if (!is_vowel_at(w, i)) {
      in_run = false;
      continue;
    }
    if (in_run && !(is_strong(w[out.back().back()]) && is_strong(w[i]))) {
      out.back().push_back(i);
    } else {
      out.push_back({i});
    }
    in_run = true;
  }
  return out;
}

// The vowel that carries the stress of a nucleus: the accented one, else the strong one, else the
// second of two weak ones (cui-da).
std::size_t stressed_in(const std::string& w, const std::vector<std::size_t>& nucleus) {
  for (std::size_t i : nucleus)
    if (accented_index(w[i]) >= 0) return i;
  for (std::size_t i : nucleus)
    if (is_strong(w[i])) return i;
  return nucleus.back();
}

// Where the word is stressed: its written accent, else the rule (a word ending in a vowel, n or
// s is stressed on its last syllable but one, any other on its last). npos for no vowel.
std::size_t stressed_vowel(const std::string& w) {
  for (std::size_t i = 0; i < w.size(); ++i)
    if (accented_index(w[i]) >= 0) return i;
  const auto n = nuclei(w);
  if (n.empty()) return std::string::npos;
  const char last = w.back();
  const bool penult = is_vowel_at(w, w.size() - 1) || last == 'n' || last == 's';
  return stressed_in(w, penult && n.size() > 1 ? n[n.size() - 2] : n.back());
}

}  // namespace

std::string without_accents(const std::string& form) {
  std::string out = form;
  for (char& c : out) c = plain_of(c);
  return out;
}

std::string with_final_accent(const std::string& form) {
  std::string out = without_accents(form);
  if (out.empty() || !std::strchr(kPlain, out.back())) return "";
  out.back() = accented_of(out.back());
  return out;
}

std::vector<EncliticSplit> enclitic_splits(const std::string& word) {
  std::vector<EncliticSplit> out;
  auto ends_with = [](const std::string& w, const std::string& tail) {
    return w.size() > tail.size() && w.compare(w.size() - tail.size(), tail.size(), tail) == 0;
  };
  for (const char* last : kEnclitics) {
    if (!ends_with(word, last)) continue;
    const std::string rest = word.substr(0, word.size() - std::strlen(last));
    if (rest.size() >= 2) out.push_back({rest, {last}});
    for (const char* first : kEnclitics) {
      if (!ends_with(rest, first)) continue;
      const std::string p1 = first, p2 = last;
      if (pronoun_rank(p1) >= pronoun_rank(p2)) continue;
      const std::string form = rest.substr(0, rest.size() - p1.size());
      if (form.size() >= 2) out.push_back({form, {p1, p2}});
    }
  }
  return out;
}

bool enclitics_fit(EncliticBase base, int person, const std::vector<std::string>& pronouns) {
  if (pronouns.empty() || pronouns.size() > 2) return false;
  const bool se_for_le =
      pronouns.size() == 2 && pronouns[0] == "se" && third_person_object(pronouns[1]);
  if (base != EncliticBase::kImperative) return true;
  // The reflexive pronoun of each person of a command, and the ones it cannot take.
  for (const std::string& p : pronouns) {
    switch (person) {
      case 1:  // tú
      case 6:  // vos (decime, sentate): tú's pronouns
        if (p == "os" || (p == "se" && !se_for_le)) return false;
        break;
      case 2:  // usted
      case 5:  // ustedes
        if (p == "te" || p == "os") return false;
        break;
      case 3:  // nosotros
        if (p == "me" || (p == "se" && !se_for_le)) return false;
        break;
      case 4:  // vosotros
        if (p == "te" || (p == "se" && !se_for_le)) return false;
        break;
      default:
        return false;
    }
  }
  return true;
}

std::string attach_enclitics(const std::string& form, EncliticBase base, int person,
                             const std::vector<std::string>& pronouns) {
  std::string stem = form;
  const std::string& first = pronouns.front();
  if (base == EncliticBase::kImperative && person == 3 && (first == "nos" || first == "se") &&
      !stem.empty() && stem.back() == 's')
    stem.pop_back();
  if (base == EncliticBase::kImperative && person == 4 && first == "os" && stem.size() > 2 &&
      stem.back() == 'd')
    stem.pop_back();
  // The stress stays where the form had it (sentad: on the a, before the d goes).
  const std::size_t stress = stressed_vowel(form);
  std::string joined = without_accents(stem);
  std::size_t syllables = nuclei(stem).size();
  for (const std::string& p : pronouns) {
    joined += p;
    syllables += nuclei(p).size();
  }
  if (stress == std::string::npos || stress >= stem.size()) return joined;
  // Unaccented, the joined word must still be read with the form's stress and syllables (reirse
  // would read rei-rse): else the stressed vowel takes the accent.
  if (stressed_vowel(joined) == stress && nuclei(joined).size() == syllables) return joined;
  joined[stress] = accented_of(joined[stress]);
  return joined;
}
