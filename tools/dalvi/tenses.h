// The tenses as a learner names them, the person labels, and the rows of a conjugation page:
// the seventeen rows of the engine plus the negative imperative, which the engine does not build.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Rows 0..16 are the engine's tense index; row 17 is the negative imperative.
inline constexpr int kNegativeImperative = 17;
inline constexpr int kPageRows = 18;

enum class Mood { kIndicative, kSubjunctive, kImperative };

struct TenseName {
  int row;
  Mood mood;
  std::string_view key;    // the name on the command line: "present-subjunctive"
  std::string_view title;  // the column title inside its mood: "present"
  std::string_view full;   // the name in a sentence: "present subjunctive"
};

// Every row in page order: indicative simple then compound, subjunctive, imperative.
const std::vector<TenseName>& tense_names();
const TenseName& tense_name(int row);
// The row a name on the command line means: the key, or the full name, with blanks, hyphens and
// underscores alike and the case of A..Z ignored. Nothing when it names no tense.
std::optional<int> parse_tense(std::string_view name);

// "yo", "tú", "él/ella/usted", "nosotros", "vosotros", "ellos/ellas/ustedes".
std::string_view person_label(int p);
std::string_view mood_title(Mood m);
