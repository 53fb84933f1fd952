// The command lines of the teacher's commands: dalvi cards, sheet, worksheet and read. Each has
// the drill's choice of verbs and tenses where it asks forms, and its own output options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/dalvi/args.h"
#include "tools/dalvi/settings.h"

enum class TeacherCommand { kCards, kSheet, kWorksheet, kRead };
enum class Paper { kA4, kLetter };
enum class ReadFormat { kText, kTsv };

struct TeacherOptions {
  TeacherCommand command = TeacherCommand::kCards;
  std::vector<std::string> words;  // sheet: the verbs; read: the file (none: standard input)
  // The drill's choice.
  std::vector<std::string> verbs;  // --verbs and --verbs-file, in order
  int common = 0;                  // --common N (read: the N most common verbs of the summary)
  std::vector<int> rows;           // --tense, in page order; empty: the command's default
  int count = 20;                  // --count N (worksheet)
  std::optional<std::uint64_t> seed;
  // Output.
  std::string output;       // -o FILE, from the folder dalvi was started in; empty: standard output
  std::string output_name;  // -o FILE as typed, for messages
  std::string input_name;   // read: FILE as typed
  std::string title;        // --title (worksheet)
  Paper paper = Paper::kA4;
  ReadFormat format = ReadFormat::kText;
  bool summary = false;
  ColorWhen color = ColorWhen::kAuto;
  bool color_given = false;  // --color on the command line, which beats the settings file
  // Who is addressed and how the tenses are named (sheet, worksheet, cards); unset: the
  // settings file's or the default, filled into `persons` and `naming` by the program.
  std::optional<Region> region;
  std::optional<bool> voseo, vosotros;
  std::optional<TenseNames> names;
  std::vector<int> persons = {0, 1, 2, 3, 4, 5};
  TenseNames naming = TenseNames::kEnglish;
  std::string error;  // a usage error, in words
};

// True when the first argument names one of these commands.
bool is_teacher_command(const std::vector<std::string>& args);
// `args` as given to dalvi, the command's name first. Relative file names are taken from
// `start_dir` when it is given.
TeacherOptions parse_teacher_args(const std::vector<std::string>& args,
                                  const std::string& start_dir = "");
