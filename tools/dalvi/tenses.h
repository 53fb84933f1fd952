// The tenses as a learner names them (in English or in Spanish), the person labels, and the rows
// of a conjugation page: the seventeen rows of the engine, the negative imperative, which the
// engine does not build, and the future subjunctive with its compound, computed beside them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Rows 0..16 are the engine's tense index; row 17 is the negative imperative, 18 and 19 the
// future subjunctive (literary and legal usage) and its compound.
inline constexpr int kNegativeImperative = 17;
inline constexpr int kFutureSubjunctive = 18;
inline constexpr int kFuturePerfectSubjunctive = 19;
inline constexpr int kPageRows = 20;

// Persons 0..5 are the engine's (yo .. ellos); 6 is vos, whose forms are tú's but for the present
// and the commands.
inline constexpr int kVos = 6;
inline constexpr int kPagePersons = 7;

enum class Mood { kIndicative, kSubjunctive, kImperative };
enum class TenseNames { kEnglish, kSpanish };

struct TenseName {
  int row;
  Mood mood;
  std::string_view key;        // the name on the command line: "present-subjunctive"
  std::string_view title;      // the column title inside its mood: "present"
  std::string_view full;       // the name in a sentence: "present subjunctive"
  std::string_view es_title;   // the academy's names: "presente"
  std::string_view es_full;    // "presente de subjuntivo"
  std::string_view also = "";  // other names the command line takes, "|" between them
};

// Every row in page order: indicative simple then compound, subjunctive, imperative.
const std::vector<TenseName>& tense_names();
const TenseName& tense_name(int row);
std::string_view tense_title(int row, TenseNames names);
std::string_view tense_full(int row, TenseNames names);
// The row a name on the command line means: a key, a name in English or Spanish (accents, case
// and the kind of separator do not count) or an unambiguous prefix of one, word by word ("pres",
// "pret perf comp", "indefinido", "copreterito"). Nothing when it names no tense or several.
std::optional<int> parse_tense(std::string_view name);
// The rows a name on the command line means: parse_tense's row, or both forms of a tense that
// has two, when the name says no more ("pretérito imperfecto de subjuntivo": -ra and -se).
// Empty when it names no tense or tenses of several kinds.
std::vector<int> parse_tenses(std::string_view name);
// The tenses a prefix could mean, for the message that refuses it.
std::vector<int> tense_candidates(std::string_view name);

// "yo", "tú", "él/ella/usted", "nosotros", "vosotros", "ellos/ellas/ustedes", "vos".
std::string_view person_label(int p);
std::string_view mood_title(Mood m, TenseNames names = TenseNames::kEnglish);
// Where the future subjunctive is used, under its columns.
std::string_view literary_note(TenseNames names);
