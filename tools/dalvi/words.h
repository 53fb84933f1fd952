// What a word on the command line means, through the shared search: an infinitive (exact, or
// with case and accents forgiven), a conjugated form of one or more verbs, or nothing, with
// suggestions. Texts are UTF-8 here; the search works in code page 437.
#pragma once

#include <string>
#include <vector>

#include "dalvimo/verbs/record.h"
#include "tools/dalvi/tenses.h"

struct WordMatch {
  std::vector<RECORD> verbs;             // the verbs to show, best first
  std::vector<std::string> readings;     // for a form: "ir and ser, preterite, yo", one a line
  std::vector<std::string> suggestions;  // when nothing matched
  bool capped = false;                   // more readings were found than are shown
};

// The verbs a word (UTF-8, as typed) stands for.
// The readings name the tenses in English or with the academy's names ("tenés: tener, presente,
// vos").
WordMatch match_word(const std::string& word, TenseNames names = TenseNames::kEnglish);

// The verbs whose English meaning holds the word, most fitting first.
std::vector<RECORD> verbs_by_english(const std::string& word);

// The record whose infinitive is exactly `infinitive` (code page 437, as the lookup compares).
bool record_of(const std::string& infinitive, RECORD& out);

// The word in lower case, its blanks trimmed and runs of blanks made one (UTF-8; the Spanish
// capitals Á É Í Ó Ú Ü Ñ included, through the search's case folding). A word the verb files
// cannot spell comes back as it is.
std::string lower_word(const std::string& word);
// The search's folding (case and accents ignored) of a UTF-8 word; "" when it holds a character
// the verb files cannot.
std::string fold_word(const std::string& word);
// The same with ñ and ü kept (the accents of the vowels and case ignored), in code page 437 as
// fold_word: the key under which two spellings are one word.
std::string soft_word(const std::string& word);
