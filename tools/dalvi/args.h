// The command line of dalvi.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class Command { kShow, kEnglish, kListTenses, kListVerbs, kHelp, kVersion, kQuiz };
enum class ColorWhen { kAuto, kAlways, kNever };

struct Options {
  Command command = Command::kShow;
  std::vector<std::string> words;  // verbs or forms; English words with -e
  std::vector<int> rows;           // --tense, in page order; empty: every tense
  ColorWhen color = ColorWhen::kAuto;
  int width = 0;            // --width; 0: the terminal's
  bool short_page = false;  // --short: the compound tenses as one line
  bool no_pager = false;    // --no-pager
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
