// What a word on the command line means: an infinitive, a conjugated form of one or more verbs,
// an English meaning, or nothing (with suggestions).
#pragma once

#include <string>
#include <vector>

#include "dalvimo/verbs/record.h"

struct WordMatch {
  std::vector<RECORD> verbs;             // the verbs to show, best first
  std::string what;                      // for a form: "tener, preterite, yo"; else empty
  std::vector<std::string> suggestions;  // when nothing matched (UTF-8)
};

// The verbs a word (UTF-8, as typed) stands for.
WordMatch match_word(const std::string& word);

// The verbs whose English meaning holds the word.
std::vector<RECORD> verbs_by_english(const std::string& word);

// The word in lower case, its blanks trimmed and runs of blanks made one (UTF-8; the Spanish
// capitals Á É Í Ó Ú Ü Ñ included).
std::string lower_word(const std::string& word);
// lower_word without the accents (á→a, ü→u); ñ stays ñ.
std::string fold_word(const std::string& word);

// The record whose infinitive is exactly `infinitive` (code page 437, as the lookup compares).
bool record_of(const std::string& infinitive, RECORD& out);
