/*
 * Turns the arguments of the four commands into one TeacherOptions, which carries either the
 * settings or, in its error field, the first usage error met. The command is fixed from the first
 * argument, since it decides which options are allowed; then a single pass over the rest fills the
 * fields. Checks that need the whole line, such as a missing verb or output file, come after the
 * pass and are skipped when it has failed. Nothing is printed here, so the caller has to look at
 * the error before using the other fields.
 */
#include "tools/dalvi/teacher_args.h"

#include <sstream>

#include "platform/split.h"
#include "platform/user_files.h"
#include "tools/dalvi/layout.h"

namespace {

// One verb a line; blanks around it, empty lines and lines from "#" on are ignored.
bool read_verbs_file(const std::string& path, std::vector<std::string>& verbs, std::string& why) {
  // On failure `verbs` is left as it was. On success the file's verbs are added behind those
  // already there, so --verbs and --verbs-file can be mixed and repeated.
  std::string text;
  if (!read_small_file(path, 4 * 1024 * 1024, text, why)) {
    why = "cannot read the verbs file \"" + printable(path) + "\": " + why;
    return false;
  }
  std::istringstream in(text);
  std::string line;
  // The count takes in blank and comment lines and stops the loop at 100000; it also limits the
  // byte-order mark test to the first line.
  for (int n = 0; std::getline(in, line) && n < 100000; ++n) {
    if (n == 0 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);  // a byte-order mark
    // The cut comes before the trimming, so blanks ahead of a "#" go too: "  ser  # be" becomes "
    // ser  ", then a = 2 and b = 4 give "ser". The \r in the sets drops the end of a CRLF line.
    if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    const std::size_t a = line.find_first_not_of(" \t\r");
    if (a == std::string::npos) continue;
    const std::size_t b = line.find_last_not_of(" \t\r");
    verbs.push_back(line.substr(a, b - a + 1));
  }
  return true;
}

// Whether the text is well-formed UTF-8 without control characters (C0, DEL, C1): what printable()
// keeps as it is.
bool plain_text(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    // printable() quotes at most kMostQuotedChars characters: each one is tried alone.
    const unsigned char c = static_cast<unsigned char>(text[at]);
    // The length comes from the lead byte: 0xC3 >> 5 is 6, so "é" takes 2 bytes, and 0xE2 >> 4 is
    // 14, so 3. A stray continuation byte falls into the last case, and substr shortens a piece
    // that would run past the end.
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    const std::string one(text.substr(at, n));
    if (printable(one) != one) return false;
    at += n;
  }
  return true;
}

// A file name as the user meant it: relative to the folder dalvi was started in.
std::string from_start(const std::string& path, const std::string& start_dir) {
  // "-" and absolute paths stay as typed, and so does an empty name, which later checks must still
  // see as empty. With "/home/u" as the start, "list.txt" becomes "/home/u/list.txt".
  if (path.empty() || path == "-" || path[0] == '/' || start_dir.empty()) return path;
  return start_dir + "/" + path;
}

constexpr int kMostCommon = 100000;
// The message for --count spells this limit out, so the two have to change together.
constexpr int kMostQuestions = 1000;

}  // namespace

bool is_teacher_command(const std::vector<std::string>& args) {
  if (args.empty()) return false;
  const std::string& a = args.front();
  return a == "cards" || a == "sheet" || a == "worksheet" || a == "read";
}

// `args` must not be empty, and its first entry must have passed is_teacher_command: a name that
// is none of the other three is taken as read.
TeacherOptions parse_teacher_args(const std::vector<std::string>& args,
                                  const std::string& start_dir) {
  TeacherOptions o;
  const std::string& cmd = args.front();
  o.command = cmd == "cards"       ? TeacherCommand::kCards
              : cmd == "sheet"     ? TeacherCommand::kSheet
              : cmd == "worksheet" ? TeacherCommand::kWorksheet
                                   : TeacherCommand::kRead;
  const bool asks = o.command == TeacherCommand::kCards || o.command == TeacherCommand::kWorksheet;
  // The first error is kept and later calls change nothing, so a branch may call this twice; a set
  // error also ends the loop.
  auto fail = [&o](const std::string& why) {
    if (o.error.empty()) o.error = why;
  };
  bool options = true;
  for (std::size_t i = 1; i < args.size() && o.error.empty(); ++i) {
    const std::string& a = args[i];
    std::string name = a, value;
    bool inline_value = false;
    // Split at the first "=", so "--title=a=b" gives the value "a=b". Short options are not split:
    // -o and -t take the next argument.
    if (options && a.rfind("--", 0) == 0 && a.find('=') != std::string::npos) {
      name = a.substr(0, a.find('='));
      value = a.substr(a.find('=') + 1);
      inline_value = true;
    }
    // Moves `i` past the value it takes, so the loop does not read it again as an option or word.
    // The value may itself begin with "-".
    auto take = [&](const char* what) {
      if (inline_value) return true;
      if (i + 1 == args.size()) {
        fail(name + " needs " + what);
        return false;
      }
      value = args[++i];
      return true;
    };
    // Options that belong to another of the commands are refused by name.
    auto only = [&](bool allowed) {
      if (!allowed) fail(name + " does not belong to \"dalvi " + cmd + "\"");
      return allowed;
    };
    // Tested before the options, so that after "--" a word such as "-x" is still a word. A lone
    // "-" and an empty argument are words as well.
    if (!options || a.empty() || a[0] != '-' || a == "-") {
      o.words.push_back(a);
    } else if (a == "--") {
      options = false;
    } else if (a == "-o" || name == "--output") {
      if (take("a file name")) {
        o.output_name = value;
        o.output = from_start(value, start_dir);
      }
    } else if (name == "--verbs") {
      // `only` goes before `take`, so the message about a misplaced option wins over one about its
      // missing value.
      if (only(asks) && take("a list of verbs")) {
        const std::vector<std::string> more = split_at(value, ',');
        o.verbs.insert(o.verbs.end(), more.begin(), more.end());
      }
    } else if (name == "--verbs-file") {
      std::string why;
      if (only(asks) && take("a file") &&
          !read_verbs_file(from_start(value, start_dir), o.verbs, why))
        fail(why);
    } else if (name == "--common") {
      if (only(asks || o.command == TeacherCommand::kRead) && take("a number") &&
          !parse_number(value, o.common, 1, kMostCommon))
        fail("--common wants a number from 1 up, not \"" + printable(value) + "\"");
    } else if (a == "-t" || name == "--tense") {
      if (!only(asks) || !take("a tense (see dalvi --list-tenses)")) continue;
      if (split_at(value, ',').empty()) fail(name + " needs a tense (see dalvi --list-tenses)");
      // Repeated --tense options add to the same rows, which are put in page order after the loop.
      if (const std::string why = add_tenses(value, o.rows, "dalvi --list-tenses"); !why.empty())
        fail(why);
    } else if (name == "--count") {
      if (only(o.command == TeacherCommand::kWorksheet) && take("a number") &&
          !parse_number(value, o.count, 1, kMostQuestions))
        fail("--count wants a number from 1 to 1000, not \"" + printable(value) + "\"");
    } else if (name == "--seed") {
      // Parsed into a plain number first, because o.seed must stay unset unless a seed was given;
      // 0 is a valid seed.
      std::uint64_t seed = 0;
      if (only(o.command == TeacherCommand::kWorksheet) && take("a number")) {
        if (parse_number(value, seed, std::uint64_t{0}, ~std::uint64_t{0}))
          o.seed = seed;
        else
          fail("--seed wants a whole number, not \"" + printable(value) + "\"");
      }
    } else if (name == "--title") {
      if (only(o.command == TeacherCommand::kWorksheet) && take("a title")) {
        o.title = value;
        // The page would show each control character as a box of hex digits.
        if (!plain_text(value)) fail("--title holds a control character or malformed UTF-8");
      }
    } else if (name == "--paper") {
      if (only(o.command == TeacherCommand::kSheet || o.command == TeacherCommand::kWorksheet) &&
          take("a paper size")) {
        if (value == "a4" || value == "A4")
          o.paper = Paper::kA4;
        else if (value == "letter")
          o.paper = Paper::kLetter;
        else
          fail("--paper takes a4 or letter, not \"" + printable(value) + "\"");
      }
    } else if (name == "--format") {
      if (only(o.command == TeacherCommand::kRead) && take("a format")) {
        if (value == "text")
          o.format = ReadFormat::kText;
        else if (value == "tsv")
          o.format = ReadFormat::kTsv;
        else
          fail("--format takes text or tsv, not \"" + printable(value) + "\"");
      }
    } else if (a == "--summary") {
      // Switches are compared with the whole argument, not with `name`, so "--summary=yes" ends up
      // as an unknown option.
      if (only(o.command == TeacherCommand::kRead)) o.summary = true;
    } else if (a == "--voseo" || a == "--no-voseo") {
      // Of two opposite switches the last one counts. Storing false is not the same as leaving the
      // field unset, which lets the settings file decide.
      if (only(o.command != TeacherCommand::kRead)) o.voseo = a == "--voseo";
    } else if (a == "--vosotros" || a == "--no-vosotros") {
      if (only(o.command != TeacherCommand::kRead)) o.vosotros = a == "--vosotros";
    } else if (name == "--region") {
      if (only(o.command != TeacherCommand::kRead) && take("a region")) {
        o.region = parse_region(value);
        if (!o.region)
          fail("--region takes spain, latam or rioplatense, not \"" + printable(value) + "\"");
      }
    } else if (name == "--names") {
      if (only(o.command != TeacherCommand::kRead) && take("english or spanish")) {
        o.names = parse_names(value);
        if (!o.names) fail("--names takes english or spanish, not \"" + printable(value) + "\"");
      }
    } else if (name == "--color" || name == "--colour") {
      if (!only(o.command == TeacherCommand::kRead)) continue;
      o.color_given = true;
      // A bare --color means always and never takes the next argument: in "read --color a.txt" the
      // file is still a word.
      if (!inline_value) value = "always";
      if (value == "auto")
        o.color = ColorWhen::kAuto;
      else if (value == "always")
        o.color = ColorWhen::kAlways;
      else if (value == "never")
        o.color = ColorWhen::kNever;
      else
        fail("--color takes auto, always or never, not \"" + printable(value) + "\"");
    } else {
      fail("unknown option \"" + printable(a) + "\" for \"dalvi " + cmd + "\"");
    }
  }
  if (!o.error.empty()) return o;
  if (o.command == TeacherCommand::kRead && !o.words.empty()) {
    // The typed name is copied before the next line replaces it with the path from the start
    // folder, as messages show the former.
    o.input_name = o.words.front();
    o.words.front() = from_start(o.words.front(), start_dir);
  }
  o.rows = in_page_order(o.rows);
  if (!o.verbs.empty() && o.common > 0 && asks) fail("--verbs and --common exclude each other");
  switch (o.command) {
    case TeacherCommand::kSheet:
      if (o.words.empty()) fail("dalvi sheet needs a verb");
      // An empty name given to -o counts as none, because from_start returns it unchanged.
      if (o.output.empty()) fail("dalvi sheet needs -o FILE.pdf");
      break;
    case TeacherCommand::kWorksheet:
      if (!o.words.empty()) fail("dalvi worksheet takes no words (use --verbs LIST)");
      if (o.output.empty()) fail("dalvi worksheet needs -o FILE.pdf");
      break;
    case TeacherCommand::kCards:
      if (!o.words.empty()) fail("dalvi cards takes no words (use --verbs LIST)");
      break;
    case TeacherCommand::kRead:
      if (o.words.size() > 1) fail("dalvi read takes one file at most");
      break;
  }
  // A PDF is a file: "-" would otherwise be a file of that name in the data folder.
  if ((o.command == TeacherCommand::kSheet || o.command == TeacherCommand::kWorksheet) &&
      o.output == "-")
    fail("a PDF is written to a file, not to standard output (-o ./- names a file called -)");
  return o;
}
