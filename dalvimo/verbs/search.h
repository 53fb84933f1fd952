// Finding the verb a learner means: the exact lookup, a forgiving one (case and accents ignored),
// and suggestions for a word that names no verb (a conjugated form, an English meaning, a close
// misspelling). Shared by the selection screen, dalviexport and dalvi; draws nothing.
//
// All texts are code page 437 (one byte a letter), as in the verb files. Nothing here writes
// `conjugate`: a search writes only the RECORD it is handed, and only when it takes a verb.
//
// Data: the verb files (the exact lookup scans one as the lookup does) and the lookup index
// "lookup.idx" beside them (built at build time by `dalvidata index`; layout in index_layout.h),
// mapped once per process: every other lookup is a binary search of a few of its rows, and a
// record is read by its position. Without the index (or with a damaged one) the forgiving search,
// the meanings and the misspellings fall back to reading the verb files; forms are not read and
// ties go alphabetically.
#pragma once

#include <cstddef>
#include <cstdint>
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
// Blanks trimmed and made one, lower case, accents kept: the key of an exact match ("case of
// a..z aside"). "  Hablé " -> "hablé".
std::string fold_lower(std::string_view text);
// fold_lower with the accents of the vowels removed, ñ and ü kept: two words with the same soft
// key are the same Spanish word written with or without its accents ("tenia" is tenía, never
// teñía). "Tenía" -> "tenia", "Pingüino" -> "pingüino".
std::string fold_soft(std::string_view text);

// Spanish letters that sound alike made one (a silent h dropped, v as b, z and soft c as s, hard
// c and qu as k, soft g as j, ll as y), over a folded word: the key of a spelling by ear.
std::string sound_key(const std::string& folded);
// The word with up to `deletions` of its letters deleted, each variant once, none shorter than
// `shortest` ("ser", 1: "ser", "er", "sr", "se"): two words within two edits of each other share
// a variant with two deletions on each side.
std::vector<std::string> deletion_variants(const std::string& word, int deletions,
                                           std::size_t shortest);
// The pieces of a meaning, each folded: split at ';' and ',', parenthesised words dropped, a
// leading "to " dropped ("(colloq.) speak, talk" -> "speak", "talk").
std::vector<std::string> meaning_pieces(const char* define);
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
//
// The forgiving step takes a verb only when it is the same word with accents or case changed;
// a match only across ñ/n or ü/u (typed "tenir", teñir) is never taken, only suggested.
// `shown_only` (dalvi, dalviexport) treats the unaccented duplicates (reir beside reír) as not
// there, so that "reir" takes reír; the menu program finds them as typed.
SearchResult search_verb(std::string_view typed, RECORD& out, bool shown_only = false);

// The record of exactly this infinitive (by the Compare rule), read by its position in the
// index (one record read), else by scanning its verb file. False when there is none.
bool read_verb(std::string_view infinitive, RECORD& out);
// True for an unaccented duplicate of the first volume (reir beside reír): kept in the verb files
// for the menu program, left out of every list, reading and suggestion.
bool is_hidden_duplicate(std::string_view infinitive);
// The hidden duplicates, in file order (empty without the index).
std::vector<std::string> hidden_duplicates();
// The same rule told from the infinitives themselves, without the index: the index builder marks
// the duplicates by it, and the exporter leaves them out by it. An infinitive without accents is
// a duplicate when the same word with its accents is also an infinitive of the database: its
// fold_lower is the fold_soft of an accented one. Every infinitive goes through `note` first;
// `hides` is then a byte or two for most infinitives, and may be asked from several threads.
class UnaccentedDuplicates {
 public:
  void note(std::string_view verb);
  // Takes what `other` noted, as if its infinitives had been noted here (the exporter's threads
  // each note a share of the records).
  void merge(const UnaccentedDuplicates& other);
  bool hides(std::string_view verb) const;

 private:
  void add(std::string soft);
  std::vector<std::string> accented_;  // the soft keys of the accented infinitives, sorted
  bool first_[256] = {};               // the first bytes of those keys
};
// Every infinitive of the verb files but the hidden duplicates, in file order.
std::vector<std::string> shown_infinitives();

// ---- Suggestions ---------------------------------------------------------------------------

// Rows of a form reading beyond the tense rows 0..16 (person is -1 for these).
inline constexpr int kPresentParticipleRow = 17;
inline constexpr int kPastParticipleRow = 18;
inline constexpr int kImpersonalRow = 19;         // "hay"
inline constexpr int kInfinitiveRow = 20;         // with pronouns attached: "decírselo"
inline constexpr int kFutureSubjunctiveRow = 21;  // hablare; literary and legal usage
// The person of vos's own forms (the present, the command and the subjunctive's variant).
inline constexpr int kVosPerson = 6;

// One verb form that equals a word.
struct FormReading {
  std::string verb;  // the infinitive, as in its record
  int tense = 0;     // 0..16 (the tense index of the tables), or a row above
  int person = -1;   // 0..5 (f_sing .. t_plur), -1 for the rows above 16
  // The past participle's agreement: 0 masculine singular, 1 feminine singular, 2 masculine
  // plural, 3 feminine plural; -1 for every other form.
  int agreement = -1;
  // The pronouns attached behind the form ("me lo" for dímelo), empty for none.
  std::string pronouns;
  // The word as the verb spells it (code page 437), when the typed word matched only with its
  // accents or case forgiven; empty for an exact match.
  std::string spelling;
};
// A reading by its verb, tense and person alone: no agreement, no pronouns, spelt as typed.
FormReading form_reading(const std::string& verb, int tense, int person);

// Every (verb, tense, person) whose form is `word`: simple and compound tenses, the imperative,
// the gerund, the past participle in its four forms, haber's "hay", reflexive forms with their
// pronouns ("me voy", "vámonos" -> irse), a reflexive verb's form without its pronoun
// ("arrepiento" -> arrepentirse), and an imperative, infinitive or gerund with one or two
// pronouns attached ("dímelo" -> decir, imperative, tú + me lo). Exact first (the case of a..z
// aside); only when nothing matches exactly, the same with the accents of the vowels forgiven,
// each reading then naming its spelling. Most common verb first, then tense and person; at most
// kMaxReadings. Empty without the lookup index.
inline constexpr std::size_t kMaxReadings = 40;
struct FormLookup {
  std::vector<FormReading> readings;
  // More readings than kMaxReadings were found (a damaged or hostile index): the rest are left.
  bool capped = false;
  // Verbs with a form that matches only across ñ/n or ü/u: suggestions, never readings.
  std::vector<std::string> near;
};
FormLookup look_up_form(std::string_view word);
// The readings of look_up_form.
std::vector<FormReading> form_readings(std::string_view word);

// Whether the lookup index is there but damaged (truncated, counts beyond its size): the form
// lookups then find nothing. The text to report it, once, is kIndexDamaged.
bool lookup_index_damaged();
inline constexpr char kIndexDamaged[] = "form lookup unavailable: lookup.idx is damaged";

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
// The same, told from the verb files that a program reading them all found missing.
std::string wrong_folder_message(const std::vector<std::string>& missing);

// Forgets what the search read and keeps between calls (the lookup index), so that a test that
// installs another disk starts afresh.
void forget_search_data();
