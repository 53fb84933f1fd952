// The command line of dalvi.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/dalvi/settings.h"

enum class Command { kShow, kEnglish, kListTenses, kListVerbs, kHelp, kVersion, kQuiz };

struct Options {
  Command command = Command::kShow;
  std::vector<std::string> words;  // verbs or forms; English words with -e
  std::vector<int> rows;           // --tense, in page order; empty: every tense
  ColorWhen color = ColorWhen::kAuto;
  int width = 0;             // --width; 0: the terminal's
  bool short_page = false;   // --short: the compound tenses as one line
  bool no_pager = false;     // --no-pager
  bool color_given = false;  // --color was on the command line: the settings file does not count
  // Who is addressed, and how the tenses are named; unset: the settings file's or the default.
  std::optional<Region> region;
  std::optional<bool> voseo, vosotros;
  std::optional<TenseNames> names;
  // What the settings and the options above come to, filled in by the program.
  std::vector<int> persons = {0, 1, 2, 3, 4, 5};
  TenseNames naming = TenseNames::kEnglish;
  // The drill.
  std::vector<std::string> verbs;  // --verbs
  std::string verbs_file;          // --verbs-file: one verb a line
  bool stats = false;              // --stats: what the box and the history hold
  int common = 0;                  // --common N
  int count = 10;                  // --count N
  std::optional<std::uint64_t> seed;
  std::string error;  // a usage error, in words; the command is then meaningless
};

Options parse_args(const std::vector<std::string>& args);

// What dalvi's command line and its teacher's commands read alike.

// `text` as a whole number from `least` to `most`, into `value`.
template <typename T>
bool parse_number(const std::string& text, T& value, T least, T most) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && p == end && value >= least && value <= most;
}
// Adds the rows a comma list of tense names means to `rows`, each once. Returns the message for
// the first name that means no tense or several ("" when every name is good); `see` is where the
// names are listed ("--list-tenses").
std::string add_tenses(const std::string& list, std::vector<int>& rows, std::string_view see);
// The rows in page order, as they are shown.
std::vector<int> in_page_order(const std::vector<int>& rows);
