// Finding the verb a learner means: the exact lookup, a forgiving one (case and accents ignored),
// and suggestions for a word that names no verb (a conjugated form, an English meaning, a close
// misspelling). Shared by the selection screen, dalviexport and dalvi; draws nothing.
//
// All texts are code page 437 (one byte a letter), as in the verb files. Nothing here writes
// `conjugate`: a search writes only the RECORD it is handed, and only when it takes a verb.
//
// Data: the verb files (scanned as the lookup scans them) and, for the form readings and the
// frequency ranks, the lookup index "lookup.idx" beside them (built at build time by
// `dalvidata index`; see search_index.h). Without the index the forgiving search and the
// misspellings still work; forms are not read and ties go alphabetically.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "dalvimo/verbs/record.h"

// ---- Folding -------------------------------------------------------------------------------

// The text without leading and trailing blanks (spaces and tabs).
std::string_view trim_blanks(std::string_view text);
// Lower case: the 26 ASCII letters and the code-page-437 capitals (É Ñ Ü Ç Ä Å Æ Ö) become their
// small letters; accents stay. "BRUÑIR" -> "bruñir".
std::string fold_case(std::string_view text);
// The search key every forgiving comparison uses: blanks trimmed, inner runs of blanks made one
// space, lower case, accents removed (á é í ó ú ü ñ -> a e i o u u n, and the other accented
// letters of the code page likewise). "  REÍRSE " -> "reirse", "Vámonos" -> "vamonos".
std::string fold(std::string_view text);

// ---- The search ----------------------------------------------------------------------------

enum class Match {
  kExact,      // a record's verb equals the trimmed text by the Compare rule
  kForgiving,  // no exact match, and exactly one record equals it with case and accents ignored
  kAmbiguous,  // no exact match, and several records equal it with case and accents ignored
  kNone,       // nothing equals it
};

struct SearchResult {
  Match match = Match::kNone;
  // The infinitives that matched with case and accents ignored (kForgiving: one; kAmbiguous:
  // all, most common first). Empty for kExact and kNone.
  std::vector<std::string> candidates;
};

// Trims `typed`, routes and scans its verb file exactly as the lookup does (the first match in
// file order wins); when that finds nothing, compares every record of every verb file by
// fold(). `out` is written only for kExact and kForgiving, with the record found, member by
// member as the lookup copies it; otherwise it is left exactly as it was.
SearchResult search_verb(std::string_view typed, RECORD& out);

// ---- Suggestions ---------------------------------------------------------------------------

// Rows of a form reading beyond the tense rows 0..16 (person is -1 for these).
inline constexpr int kPresentParticipleRow = 17;
inline constexpr int kPastParticipleRow = 18;

// One verb form that equals a word.
struct FormReading {
  std::string verb;  // the infinitive, as in its record
  int tense;         // 0..16 (the tense index of the tables), or a participle row above
  int person;        // 0..5 (f_sing .. t_plur), -1 for a participle
};

// Every (verb, tense, person) whose form equals `word` by fold(): simple and compound tenses,
// the imperative and both participles, reflexive forms with their pronouns ("me voy", "vámonos"
// -> irse); a word that is no form by itself is tried as a reflexive form without its pronoun
// ("arrepiento" -> arrepentirse). Most common verb first, then tense and person. Empty without
// the lookup index.
std::vector<FormReading> form_readings(std::string_view word);

// Infinitives whose English meaning holds `word` ("speak", "to speak", "Speak" -> hablar): a
// meaning equal to it first, then meanings holding it as a whole word or phrase; most common
// first within each. A leading "to " of `word` is ignored.
std::vector<std::string> meaning_matches(std::string_view word);

// Infinitives within a small edit distance of `word` (by fold(); letters that sound alike in
// Spanish, such as c/s/z, b/v, a silent h, count as near), closest first, then most common.
std::vector<std::string> close_infinitives(std::string_view word, std::size_t max = 3);

// Where a suggestion came from.
enum class SuggestionSource { kForgiving, kForm, kMeaning, kSpelling };

struct Suggestion {
  std::string verb;  // the infinitive, as in its record
  SuggestionSource source;
};

// Up to `max` distinct infinitives for a word that no search took, best first: the ambiguous
// forgiving matches, then verbs with a form equal to the word, then English meanings, then close
// misspellings. Ties go to the more common verb.
std::vector<Suggestion> suggest(std::string_view typed, std::size_t max = 3);
// The same, infinitives only.
std::vector<std::string> suggest_verbs(std::string_view typed, std::size_t max = 3);

// ---- The database --------------------------------------------------------------------------

// How common a verb is: 1 the most common, larger less; kUnranked for a verb with no rank (or
// without the lookup index).
inline constexpr int kUnranked = 1 << 20;
int verb_rank(std::string_view infinitive);

// The verb files (of kVerbFileNames) that cannot be opened; all 25 means the programs were
// started in a folder without their data.
std::vector<std::string> missing_verb_files();
// One line for stderr when none of the verb files opens, naming the folder and the files
// expected, without the program's name and without a line end; empty when some verb file opens.
std::string wrong_folder_message();

// Forgets what the search read and keeps between calls (the lookup index), so that a test that
// installs another disk starts afresh.
void forget_search_data();
