#include "tools/dalvi/args.h"

#include <algorithm>

#include "platform/split.h"
#include "tools/dalvi/layout.h"
#include "tools/dalvi/tenses.h"

namespace {

constexpr int kMostColumns = 1000;
constexpr int kMostQuestions = 1000;
constexpr int kMostCommon = 100000;

}  // namespace

std::string add_tenses(const std::string& list, std::vector<int>& rows, std::string_view see) {
  std::string why;
  auto fail = [&why](const std::string& what) {
    if (why.empty()) why = what;
  };
  for (const std::string& t : split_at(list, ',')) {
    if (const std::vector<int> named = parse_tenses(t); !named.empty()) {
      for (int row : named)
        if (std::find(rows.begin(), rows.end(), row) == rows.end()) rows.push_back(row);
    } else if (const std::vector<int> could = tense_candidates(t); could.size() > 1) {
      std::string which;
      for (int r : could) which += (which.empty() ? "" : ", ") + std::string(tense_name(r).key);
      fail("tense \"" + printable(t) + "\" is ambiguous: " + which);
    } else {
      fail("unknown tense \"" + printable(t) + "\" (see " + std::string(see) + ")");
    }
  }
  return why;
}

std::vector<int> in_page_order(const std::vector<int>& rows) {
  std::vector<int> ordered;
  for (const TenseName& t : tense_names())
    if (std::find(rows.begin(), rows.end(), t.row) != rows.end()) ordered.push_back(t.row);
  return ordered;
}

Options parse_args(const std::vector<std::string>& args) {
  Options o;
  bool options = true, quiz = false, english = false;
  auto fail = [&o](const std::string& why) {
    if (o.error.empty()) o.error = why;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // "--name=value" and "--name value" alike.
    std::string name = a, value;
    bool inline_value = false;
    if (options && a.rfind("--", 0) == 0 && a.find('=') != std::string::npos) {
      name = a.substr(0, a.find('='));
      value = a.substr(a.find('=') + 1);
      inline_value = true;
    }
    auto take = [&](const char* what) {
      if (inline_value) return true;
      if (i + 1 == args.size()) {
        fail(name + " needs " + what);
        return false;
      }
      value = args[++i];
      return true;
    };
    if (!options || a.empty() || a[0] != '-' || a == "-") {
      if (!quiz && o.words.empty() && !english && a == "quiz" && options) {
        quiz = true;
        continue;
      }
      o.words.push_back(a);
    } else if (a == "--") {
      options = false;
    } else if (a == "-h" || a == "--help") {
      o.command = Command::kHelp;
      return o;
    } else if (a == "-V" || a == "--version") {
      o.command = Command::kVersion;
      return o;
    } else if (a == "--short") {
      o.short_page = true;
    } else if (a == "--no-pager") {
      o.no_pager = true;
    } else if (a == "--list-tenses") {
      o.command = Command::kListTenses;
    } else if (a == "--list-verbs") {
      o.command = Command::kListVerbs;
    } else if (a == "-e" || name == "--english") {
      english = true;
      if (inline_value) o.words.push_back(value);
    } else if (name == "--color" || name == "--colour") {
      if (!inline_value) value = "always";
      o.color_given = true;
      if (const std::optional<ColorWhen> c = parse_color(value))
        o.color = *c;
      else
        fail("--color takes auto, always or never, not \"" + printable(value) + "\"");
    } else if (a == "--voseo" || a == "--no-voseo") {
      o.voseo = a == "--voseo";
    } else if (a == "--vosotros" || a == "--no-vosotros") {
      o.vosotros = a == "--vosotros";
    } else if (name == "--region") {
      if (take("spain, latam or rioplatense")) {
        o.region = parse_region(value);
        if (!o.region)
          fail("--region takes spain, latam or rioplatense, not \"" + printable(value) + "\"");
      }
    } else if (name == "--names") {
      if (take("english or spanish")) {
        o.names = parse_names(value);
        if (!o.names) fail("--names takes english or spanish, not \"" + printable(value) + "\"");
      }
    } else if (a == "-t" || name == "--tense") {
      if (!take("a tense (see --list-tenses)")) break;
      if (split_at(value, ',').empty()) fail(name + " needs a tense (see --list-tenses)");
      if (const std::string why = add_tenses(value, o.rows, "--list-tenses"); !why.empty())
        fail(why);
    } else if (name == "--width") {
      if (take("a number of columns") && !parse_number(value, o.width, 20, kMostColumns))
        fail("--width wants a number of columns from 20 to 1000, not \"" + printable(value) + "\"");
    } else if (name == "--verbs") {
      if (take("a list of verbs")) {
        const std::vector<std::string> more = split_at(value, ',');
        if (more.empty()) fail("--verbs needs a list of verbs");
        o.verbs.insert(o.verbs.end(), more.begin(), more.end());
      }
    } else if (name == "--verbs-file") {
      if (take("a file of verbs") && value.empty()) fail("--verbs-file needs a file of verbs");
      o.verbs_file = value;
    } else if (a == "--stats") {
      o.stats = true;
    } else if (name == "--common") {
      if (take("a number") && !parse_number(value, o.common, 1, kMostCommon))
        fail("--common wants a number from 1 up, not \"" + printable(value) + "\"");
    } else if (name == "--count") {
      if (take("a number") && !parse_number(value, o.count, 1, kMostQuestions))
        fail("--count wants a number from 1 to 1000, not \"" + printable(value) + "\"");
    } else if (name == "--seed") {
      std::uint64_t seed = 0;
      if (take("a number") && parse_number(value, seed, std::uint64_t{0}, ~std::uint64_t{0}))
        o.seed = seed;
      else
        fail("--seed wants a whole number, not \"" + printable(value) + "\"");
    } else {
      fail("unknown option \"" + printable(a) + "\"");
    }
  }
  if (!o.error.empty()) return o;
  // Sort the chosen tenses into page order, as they are shown.
  o.rows = in_page_order(o.rows);
  if (o.command == Command::kListTenses) return o;
  if (o.command == Command::kListVerbs) {
    if (o.words.size() > 1) fail("--list-verbs takes one prefix at most");
    return o;
  }
  if (quiz) {
    o.command = Command::kQuiz;
    if (!o.words.empty()) fail("quiz takes no words (use --verbs LIST)");
    if ((!o.verbs.empty() || !o.verbs_file.empty()) && o.common > 0)
      fail("--verbs and --common exclude each other");
    return o;
  }
  if (!o.verbs.empty() || !o.verbs_file.empty() || o.common > 0 || o.seed || o.count != 10 ||
      o.stats)
    fail("--verbs, --verbs-file, --common, --count, --seed and --stats belong to \"dalvi quiz\"");
  o.command = english ? Command::kEnglish : Command::kShow;
  if (o.words.empty()) fail(english ? "-e needs an English word" : "no verb given");
  return o;
}
