#include "tools/dalvi/words.h"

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
