#include "tools/dalvi/words.h"

#include <cstring>

#include "dalvimo/verbs/lookup.h"
#include "platform/cp437.h"

WordMatch match_word(const std::string& word) {
  WordMatch m;
  std::string cp;
  if (!utf8_to_cp437(word, cp)) return m;
  const RECORD before = conjugate;
  if (find_verb(choose_verb_file(cp.c_str()), cp.c_str())) m.verbs.push_back(conjugate);
  conjugate = before;
  return m;
}

std::vector<RECORD> verbs_by_english(const std::string&) {
  return {};
}

namespace {

struct Letter {
  const char* upper;
  const char* lower;
  const char* bare;
};
constexpr Letter kLetters[] = {
    {"Á", "á", "a"}, {"É", "é", "e"}, {"Í", "í", "i"}, {"Ó", "ó", "o"},
    {"Ú", "ú", "u"}, {"Ü", "ü", "u"}, {"Ñ", "ñ", "ñ"},
};

std::string lower_or_fold(const std::string& word, bool fold) {
  std::string out;
  bool blank = false;
  for (std::size_t i = 0; i < word.size();) {
    const unsigned char c = static_cast<unsigned char>(word[i]);
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      blank = !out.empty();
      ++i;
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    bool done = false;
    for (const Letter& l : kLetters) {
      for (const char* form : {l.upper, l.lower}) {
        const std::size_t n = std::strlen(form);
        if (word.compare(i, n, form) == 0) {
          out += fold ? l.bare : l.lower;
          i += n;
          done = true;
          break;
        }
      }
      if (done) break;
    }
    if (done) continue;
    out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    ++i;
  }
  return out;
}

}  // namespace

std::string lower_word(const std::string& word) {
  return lower_or_fold(word, false);
}

std::string fold_word(const std::string& word) {
  return lower_or_fold(word, true);
}

bool record_of(const std::string& infinitive, RECORD& out) {
  const RECORD before = conjugate;
  const bool found = find_verb(choose_verb_file(infinitive.c_str()), infinitive.c_str());
  if (found) out = conjugate;
  conjugate = before;
  return found;
}
