#include "tools/dalvi/program.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <sstream>

#include "dalvimo/engine/data_files.h"
#include "dalvimo/engine/meaning.h"
#include "dalvimo/verbs/search.h"
#include "dalvimo/verbs/text.h"
#include "platform/caching_disk.h"
#include "platform/cp437.h"
#include "tools/dalvi/args.h"
#include "tools/dalvi/layout.h"
#include "tools/dalvi/page.h"
#include "tools/dalvi/pager.h"
#include "tools/dalvi/quiz.h"
#include "tools/dalvi/teacher.h"
#include "tools/dalvi/teacher_args.h"
#include "tools/dalvi/words.h"

namespace {

constexpr const char* kHelp =
    "Usage: dalvi [OPTION]... WORD...\n"
    "       dalvi -e ENGLISH...\n"
    "       dalvi quiz [--tense T,...] [--verbs LIST]\n"
    "                  [--verbs-file FILE | --common N] [--count N] [--seed N]\n"
    "       dalvi quiz --stats\n"
    "\n"
    "Shows the whole conjugation of each Spanish verb named: its meaning,\n"
    "participles and classes, the indicative, the subjunctive and the commands,\n"
    "affirmative and negative. A conjugated form finds its verb (tuve: tener,\n"
    "preterite, yo); accents and case may be left out. The letters that differ\n"
    "from the regular pattern are marked by kind: spelling change (busqué; yellow,\n"
    "or {qu} without colour), stem change (pienso; magenta, or (ie)), irregular\n"
    "(tuve; red, or [uve]).\n"
    "\n"
    "  -e, --english WORD  list the verbs whose meaning holds the English word\n"
    "  -t, --tense T,...   show only these tenses (names from --list-tenses)\n"
    "      --list-tenses   name the tenses\n"
    "      --list-verbs [PREFIX]\n"
    "                      the infinitives (beginning with PREFIX, accents forgiven\n"
    "                      when none begins with it exactly), for shell completion\n"
    "      --color[=WHEN]  colour: auto (the default: on a terminal, unless NO_COLOR\n"
    "                      is set), always or never\n"
    "      --width N       lay the page out for N columns (default: the terminal's,\n"
    "                      or 80)\n"
    "      --short         the compound tenses as one line: haber + the participle\n"
    "      --no-pager      never through a pager (by default a page taller than the\n"
    "                      terminal goes through $DALVI_PAGER, $PAGER or less -R)\n"
    "      --voseo         show vos beside tú (tenés, tené); --no-voseo leaves it out\n"
    "      --no-vosotros   leave vosotros out (ustedes stays); --vosotros puts it\n"
    "                      back\n"
    "      --region R      the persons a class speaks: spain (tú, vosotros), latam\n"
    "                      (tú, no vosotros) or rioplatense (vos in place of tú, no\n"
    "                      vosotros)\n"
    "      --names N       name the tenses in english or spanish (presente,\n"
    "                      pretérito perfecto simple ...); -t takes either, accents\n"
    "                      optional, and any prefix that names one tense (pres,\n"
    "                      pret, indefinido, copretérito)\n"
    "  -h, --help          show this text\n"
    "  -V, --version       show the version\n"
    "\n"
    "dalvi quiz asks forms one by one (\"tener · preterite · nosotros\") and reads\n"
    "each answer from standard input; Ctrl-C or end of input stops with the score\n"
    "so far. After a miss it shows the right form with its marked letters and why,\n"
    "and asks for it once (Enter skips). No accent keys? a' e' i' o' u' n~ u: type\n"
    "á é í ó ú ñ ü.\n"
    "      --tense T,...   ask only these tenses (default: the simple tenses and\n"
    "                      commands)\n"
    "      --verbs LIST    ask these verbs (comma-separated)\n"
    "      --verbs-file FILE\n"
    "                      ask the verbs of FILE, one a line (# starts a comment)\n"
    "      --common N      ask the N most common verbs (default: 100)\n"
    "      --count N       ask N forms (default: 10)\n"
    "      --seed N        the same questions for the same number\n"
    "      --stats         the forms learned, due in the box, and the weakest tenses\n"
    "                      and verbs\n"
    "Forms answered wrong are kept in $XDG_STATE_HOME/dalvi/box (default\n"
    "~/.local/state/dalvi/box) and asked again first in later runs, labelled as\n"
    "review; every answer is saved as it is given, with a history beside the box.\n"
    "The future subjunctive (hablare, hubiere hablado), literary and legal usage,\n"
    "is on the page but asked only when named (--tense future-subjunctive).\n"
    "\n"
    "Defaults are read from $XDG_CONFIG_HOME/dalvi/config (default\n"
    "~/.config/dalvi/config), lines \"key = value\": region =\n"
    "spain|latam|rioplatense, names = english|spanish, color = auto|always|never;\n"
    "an option on the command line wins.\n"
    "\n"
    "The data files are taken from $DALVI_DATA when set, else from the installed\n"
    "data folder, the program's own folder or the current folder: the first that\n"
    "holds them all.\n"
    "\n"
    "Exit status: 0 when every word was found, 1 when some word was not, 2 for a\n"
    "wrong command line.\n";

int usage_error(std::ostream& err, const std::string& why) {
  err << "dalvi: " << why << "\nTry 'dalvi --help'.\n";
  return 2;
}

std::string joined(const std::vector<std::string>& items, const char* sep) {
  std::string out;
  for (const std::string& s : items) out += (out.empty() ? "" : sep) + s;
  return out;
}

// Key, English name and Spanish name of every tense, in columns, with the other one-word names
// -t takes (copretérito, indefinido).
int list_tenses(std::ostream& out) {
  std::size_t key_w = 0, full_w = 0;
  for (const TenseName& t : tense_names()) {
    key_w = std::max(key_w, t.key.size());
    full_w = std::max(full_w, t.full.size());
  }
  for (const TenseName& t : tense_names()) {
    out << t.key << std::string(key_w + 2 - t.key.size(), ' ') << t.full
        << std::string(full_w + 2 - t.full.size(), ' ') << t.es_full;
    std::string words;
    std::string_view also = t.also;
    while (!also.empty()) {
      const std::size_t bar = also.find('|');
      const std::string_view name = also.substr(0, bar);
      if (name.find(' ') == std::string_view::npos)
        words += (words.empty() ? "" : ", ") + std::string(name);
      also = bar == std::string_view::npos ? "" : also.substr(bar + 1);
    }
    if (!words.empty()) out << " (also " << words << ")";
    out << '\n';
  }
  return 0;
}

// A damaged lookup index finds nothing: said once a run, not once a word.
void report_index_damage(std::ostream& err) {
  static bool reported = false;
  if (reported || !lookup_index_damaged()) return;
  reported = true;
  err << "dalvi: " << kIndexDamaged << '\n';
}

// The infinitives that begin with the prefix: byte for byte, or else folded. The unaccented
// duplicates (reir beside reír) are not listed.
int list_verbs(const Options& o, std::ostream& out) {
  const std::string prefix = o.words.empty() ? "" : o.words.front();
  const std::string folded = fold_word(prefix);
  // A prefix with no letter of the code page (€) folds to nothing, which every verb begins with.
  if (!prefix.empty() && folded.empty()) return 0;
  std::vector<std::string> exact, forgiving;
  for (const std::string& verb : shown_infinitives()) {
    if (verb.empty()) continue;  // a record of zeros in a damaged verb file
    const std::string v = cp437_to_utf8(verb);
    if (v.rfind(prefix, 0) == 0)
      exact.push_back(v);
    else if (fold_word(v).rfind(folded, 0) == 0)
      forgiving.push_back(v);
  }
  for (const std::string& v : exact.empty() ? forgiving : exact) out << v << '\n';
  return 0;
}

// Display columns of the widest line but the first, colour sequences left out.
int widest_line_after_the_first(const std::string& text) {
  int widest = 0, width = 0;
  bool first = true, in_sgr = false;
  for (const char c : text) {
    if (c == '\n') {
      if (!first) widest = std::max(widest, width);
      first = false;
      width = 0;
    } else if (in_sgr) {
      in_sgr = c != 'm';
    } else if (c == '\x1b') {
      in_sgr = true;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++width;
    }
  }
  return first ? 0 : std::max(widest, width);
}

int show_pages(const Options& o, const Environment& env, std::ostream& out, std::ostream& err) {
  LayoutOptions layout;
  layout.color = o.color == ColorWhen::kAlways ||
                 (o.color == ColorWhen::kAuto && env.stdout_tty && !env.no_color);
  layout.width = o.width > 0                                ? o.width
                 : env.stdout_tty && env.terminal_width > 0 ? env.terminal_width
                                                            : 80;
  layout.rows = o.rows;
  layout.short_page = o.short_page;
  layout.persons = o.persons;
  layout.names = o.naming;
  int status = 0;
  bool first = true;
  for (const std::string& word : o.words) {
    WordMatch m = match_word(word, o.naming);
    report_index_damage(err);
    // A record without an infinitive (all zeros: a hole in a damaged verb file) is no verb.
    std::erase_if(m.verbs, [](const RECORD& r) { return r.verb[0] == '\0'; });
    if (m.verbs.empty()) {
      err << "dalvi: " << printable(word) << ": not found";
      if (!m.suggestions.empty()) err << "; did you mean: " << joined(m.suggestions, ", ") << "?";
      err << '\n';
      status = 1;
      continue;
    }
    if (!first) out << '\n';
    first = false;
    for (const std::string& reading : m.readings) out << printable(word) << ": " << reading << "\n";
    if (m.capped) out << "(only the first " << kMaxReadings << " readings are shown)\n";
    if (!m.readings.empty()) out << "\n";
    for (std::size_t i = 0; i < m.verbs.size(); ++i) {
      VerbPage page;
      if (!build_page(m.verbs[i], page)) {
        err << "dalvi: " << field_utf8(m.verbs[i].verb) << ": no rule of the tense builder holds\n";
        status = 1;
        continue;
      }
      if (!page.sound) {
        err << "dalvi: " << page.infinitive << ": forms not reliable: " << page.faults << '\n';
        status = 1;
      }
      const std::string text = layout_page(page, layout);
      // A width asked for is kept or refused, never overrun: the grid and the header lines
      // under the meaning (a sentence, left to the terminal to wrap) must fit.
      if (const int need = widest_line_after_the_first(text); o.width > 0 && need > o.width) {
        err << "dalvi: --width " << o.width << " is too narrow: the page of " << page.infinitive
            << " needs " << need << " columns\nTry 'dalvi --help'.\n";
        return 2;
      }
      if (i > 0) out << '\n';
      out << text;
    }
  }
  return status;
}

// The pages, through the pager when they are taller than the terminal they go to.
int show(const Options& o, const Environment& env, std::ostream& out, std::ostream& err) {
  std::ostringstream pages;
  const int status = show_pages(o, env, pages, err);
  const std::string text = pages.str();
  const long lines = std::count(text.begin(), text.end(), '\n');
  if (env.stdout_tty && !o.no_pager && !env.pager.empty() && env.terminal_height > 0 &&
      lines > env.terminal_height) {
    out.flush();
    if (page_text(env.pager, text)) return status;
  }
  out << text;
  return status;
}

int english(const Options& o, std::ostream& out, std::ostream& err) {
  int status = 0;
  for (const std::string& word : o.words) {
    const std::vector<RECORD> verbs = verbs_by_english(word);
    report_index_damage(err);
    if (verbs.empty()) {
      err << "dalvi: no verb means \"" << printable(word) << "\"\n";
      status = 1;
      continue;
    }
    std::size_t w = 0;
    for (const RECORD& r : verbs)
      w = std::max(w, static_cast<std::size_t>(display_width(field_utf8(r.verb))));
    for (const RECORD& r : verbs) {
      const std::string v = field_utf8(r.verb);
      out << v << std::string(w + 2 - static_cast<std::size_t>(display_width(v)), ' ')
          << meaning_with_to(field_utf8(r.define)) << '\n';
    }
  }
  return status;
}

}  // namespace

std::string dalvi_help() {
  return std::string(kHelp) + "\n" + teacher_help();
}

int dalvi_main(const std::vector<std::string>& args, const Environment& env, std::istream& in,
               std::ostream& out, std::ostream& err) {
  if (is_teacher_command(args)) return teacher_main(args, env, in, out, err);
  Options o = parse_args(args);
  if (!o.error.empty()) return usage_error(err, o.error);
  if (o.command != Command::kHelp && o.command != Command::kVersion) {
    const Settings settings = read_settings(env.config_path, err);
    if (!o.color_given && settings.color) o.color = *settings.color;
    o.naming = o.names.value_or(settings.names.value_or(TenseNames::kEnglish));
    o.persons = persons_of(o.region.value_or(settings.region.value_or(Region::kSpain)), o.voseo,
                           o.vosotros);
  }
  // Each of the engine's data files is read once, however many verbs are built (a page builds
  // two); the verb files and the lookup index are read as the lookup needs them.
  CachingDisk cache([](const std::string& name) { return find_data_file(name) != nullptr; });
  int status = 0;
  switch (o.command) {
    case Command::kHelp:
      out << dalvi_help();
      break;
    case Command::kVersion:
      out << "dalvi " << DALVI_VERSION << '\n';
      break;
    case Command::kListTenses:
      status = list_tenses(out);
      break;
    case Command::kListVerbs:
      status = list_verbs(o, out);
      break;
    case Command::kShow:
      status = show(o, env, out, err);
      break;
    case Command::kEnglish:
      status = english(o, out, err);
      break;
    case Command::kQuiz:
      status = run_quiz(o, env, in, out, err);
      break;
  }
  out.flush();
  return status;
}
