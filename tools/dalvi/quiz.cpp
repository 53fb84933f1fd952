#include "tools/dalvi/quiz.h"

#include <signal.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <map>
#include <ostream>
#include <random>
#include <sstream>
#include <tuple>

#include "dalvimo/engine/meaning.h"
#include "dalvimo/verbs/text.h"
#include "platform/cp437.h"
#include "platform/user_files.h"
#include "tools/dalvi/box.h"
#include "tools/dalvi/frequency.h"
#include "tools/dalvi/layout.h"
#include "tools/dalvi/page.h"
#include "tools/dalvi/reasons.h"
#include "tools/dalvi/selection.h"
#include "tools/dalvi/tenses.h"
#include "tools/dalvi/words.h"

namespace {

constexpr int kDefaultCommon = 100;
constexpr int kMostFileLines = 100000;
constexpr std::size_t kMostVerbsFileBytes = 4 * 1024 * 1024;
const std::vector<int> kDefaultRows = {0, 1, 2, 3, 4, 5, 16};

volatile sig_atomic_t interrupted = 0;
void on_signal(int sig) {
  interrupted = sig;
}

// Ctrl-C, a closed terminal (SIGHUP) or SIGTERM while the drill waits for an answer ends the read
// (no restart), so the score can be given; every answer is already in the box. The previous
// handlers come back afterwards.
class InterruptGuard {
 public:
  InterruptGuard() {
    interrupted = 0;
    struct sigaction sa {};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &sa, &old_[i]);
  }
  ~InterruptGuard() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &old_[i], nullptr);
  }
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;

 private:
  static constexpr std::array<int, 3> kSignals = {SIGINT, SIGHUP, SIGTERM};
  std::array<struct sigaction, 3> old_{};
};

// An answer longer than this is not kept in memory: the rest of its line is skipped.
constexpr std::size_t kMaxAnswer = 200;
// A line that goes on past this without an end is taken as the end of the input.
constexpr std::size_t kMaxSkipped = 1 << 20;

enum class Read { kLine, kTooLong, kEnd };

Read read_answer(std::istream& in, std::string& answer) {
  answer.clear();
  std::streambuf* buf = in.rdbuf();
  std::size_t seen = 0;
  for (;;) {
    const int c = buf->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      return seen > 0 && seen <= kMaxAnswer && !interrupted ? Read::kLine : Read::kEnd;
    }
    if (c == '\n') {
      if (!answer.empty() && answer.back() == '\r') answer.pop_back();
      return seen > kMaxAnswer ? Read::kTooLong : Read::kLine;
    }
    if (++seen > kMaxSkipped) return Read::kEnd;
    if (seen <= kMaxAnswer)
      answer += static_cast<char>(c);
    else
      answer.clear();
  }
}

struct Question {
  RECORD verb;
  int row;
  int person;
  bool review = false;  // from the box: answered wrong before
};

// "tener (to have) · preterite · nosotros": the meaning is the first sense only.
std::string prompt_of(const Question& q, TenseNames names) {
  std::string meaning = field_utf8(q.verb.define);
  if (const std::size_t semi = meaning.find(';'); semi != std::string::npos) meaning.resize(semi);
  meaning = meaning_with_to(meaning);
  return (q.review ? "review · " : "") + field_utf8(q.verb.verb) +
         (meaning.empty() ? "" : " (" + meaning + ")") + " · " +
         std::string(tense_full(q.row, names)) + " · " + std::string(person_label(q.person));
}

// What an answer lacks when it is the right form without the words in front of it: a reflexive
// pronoun ("te acuestas"), the "no" of a negative command, the "que" of a third-person command.
std::string missing_words(const std::string& head) {
  static constexpr std::string_view kPronouns[] = {"me", "te", "se", "nos", "os"};
  bool pronouns = true;
  for (std::size_t at = 0; at < head.size() && pronouns;) {
    std::size_t end = head.find(' ', at);
    if (end == std::string::npos) end = head.size();
    const std::string_view w = std::string_view(head).substr(at, end - at);
    pronouns = std::find(std::begin(kPronouns), std::end(kPronouns), w) != std::end(kPronouns);
    at = end + 1;
  }
  return pronouns ? "mind the pronoun; " : "mind the \"" + head + "\" in front; ";
}

// The answer without the subject pronoun of the person asked typed in front of it ("yo tengo",
// "vos tenés"): the form is what is asked, and a learner often says it with its subject. An
// answer that starts with no such pronoun comes back as it is.
std::string without_subject(const std::string& given, int person) {
  static const std::vector<std::string_view> kSubjects[] = {{"yo"},
                                                            {"tú"},
                                                            {"él", "ella", "usted"},
                                                            {"nosotros", "nosotras"},
                                                            {"vosotros", "vosotras"},
                                                            {"ellos", "ellas", "ustedes"},
                                                            {"vos"}};
  if (person < 0 || person >= static_cast<int>(std::size(kSubjects))) return given;
  for (const std::string_view subject : kSubjects[person])
    if (given.size() > subject.size() + 1 && given.starts_with(subject) &&
        given[subject.size()] == ' ')
      return given.substr(subject.size() + 1);
  return given;
}

// Accents typed on a keyboard without them: a letter and an apostrophe (a' e' i' o' u'), n~
// and u: give á é í ó ú ñ ü (capitals too).
std::string with_accent_keys(const std::string& typed) {
  static const std::pair<std::string_view, std::string_view> kKeys[] = {
      {"a'", "á"}, {"e'", "é"}, {"i'", "í"}, {"o'", "ó"}, {"u'", "ú"}, {"n~", "ñ"}, {"u:", "ü"},
      {"A'", "Á"}, {"E'", "É"}, {"I'", "Í"}, {"O'", "Ó"}, {"U'", "Ú"}, {"N~", "Ñ"}, {"U:", "Ü"}};
  std::string out;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    bool done = false;
    for (const auto& [keys, letter] : kKeys)
      if (typed.compare(i, 2, keys) == 0) {
        out += letter;
        ++i;
        done = true;
        break;
      }
    if (!done) out += typed[i];
  }
  return out;
}

// A line of at most `most` bytes (CR LF read as LF); a longer one is skipped whole and reported
// as too long. False at the end of the input.
bool read_bounded(std::istream& in, std::string& line, std::size_t most, bool& too_long) {
  line.clear();
  too_long = false;
  std::streambuf* buf = in.rdbuf();
  bool any = false;
  for (;;) {
    const int c = buf->sbumpc();
    if (c == std::char_traits<char>::eof()) return any;
    any = true;
    if (c == '\n') break;
    if (line.size() < most)
      line += static_cast<char>(c);
    else
      too_long = true;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// The persons of a row that the verb has, of those the class speaks.
std::vector<int> persons_with_forms(const VerbPage& page, int row, const std::vector<int>& asked) {
  std::vector<int> out;
  for (int p : asked)
    if (!page.cells[row][p].form.empty()) out.push_back(p);
  return out;
}

class Drill {
 public:
  Drill(const Options& o, std::ostream& out, std::ostream& err)
      : o_(o), out_(out), err_(err), rng_(o.seed ? *o.seed : std::random_device{}()) {}

  // The verbs to ask; false (with the complaint written) when none can be.
  bool choose_verbs() {
    std::vector<std::string> named = o_.verbs;
    if (!o_.verbs_file.empty() && !read_verbs_file(named)) return false;
    if (!named.empty() || !o_.verbs_file.empty()) {
      verbs_ = named_verbs(named, err_, missing_);
      if (verbs_.empty()) err_ << "dalvi: no verb to ask\n";
    } else {
      // Only the names: a record is read when a question picks it, not a hundred for one.
      const int n = o_.common > 0 ? o_.common : kDefaultCommon;
      for (const std::string& inf : common_infinitives(static_cast<std::size_t>(n))) {
        RECORD r{};
        field_copy(r.verb, inf.c_str());
        verbs_.push_back(r);
      }
      unread_.assign(verbs_.size(), true);
      if (verbs_.empty()) err_ << "dalvi: no verb ranks in the data folder (frequency.dta)\n";
    }
    return !verbs_.empty();
  }

  // One verb a line; blank lines and everything from a # on are left out.
  bool read_verbs_file(std::vector<std::string>& verbs) {
    std::string text, why;
    if (!read_small_file(o_.verbs_file, kMostVerbsFileBytes, text, why)) {
      err_ << "dalvi: cannot read " << printable(o_.verbs_file) << ": " << why << "\n";
      return false;
    }
    std::istringstream file(text);
    std::string line;
    bool too_long = false;
    for (int number = 1; number <= kMostFileLines && read_bounded(file, line, 100, too_long);
         ++number) {
      if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);  // a byte-order mark
      if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
      const std::string verb = lower_word(line);
      if (too_long) {
        err_ << "dalvi: " << printable(o_.verbs_file) << ":" << number << ": line too long\n";
        missing_ = true;
      } else if (!verb.empty()) {
        verbs.push_back(verb);
      }
    }
    return true;
  }

  // Questions from the box first (those that fit this run's verbs and tenses), then random ones,
  // never the same form twice in a run.
  std::vector<Question> plan(const Box& box) {
    std::vector<Question> qs;
    auto taken = [&qs](const RECORD& v, int row, int p) {
      return std::any_of(qs.begin(), qs.end(), [&](const Question& q) {
        return std::strcmp(q.verb.verb, v.verb) == 0 && q.row == row && q.person == p;
      });
    };
    for (const BoxCard& c : box.due()) {
      if (qs.size() >= static_cast<std::size_t>(o_.count)) break;
      if (std::find(rows_.begin(), rows_.end(), c.row) == rows_.end() ||
          std::find(o_.persons.begin(), o_.persons.end(), c.person) == o_.persons.end())
        continue;
      // A verb of the box is asked in any run that did not name its verbs.
      RECORD r;
      std::string cp;
      const auto in_run = std::find_if(verbs_.begin(), verbs_.end(), [&](const RECORD& v) {
        return field_utf8(v.verb) == c.verb;
      });
      if (in_run != verbs_.end() && read(static_cast<std::size_t>(in_run - verbs_.begin())))
        r = *in_run;
      else if (!o_.verbs.empty() || !utf8_to_cp437(c.verb, cp) || !record_of(cp, r))
        continue;
      VerbPage page;
      if (!taken(r, c.row, c.person) && build_page(r, page) &&
          !page.cells[c.row][c.person].form.empty())
        qs.push_back({r, c.row, c.person, true});
    }
    for (int tries = 0; qs.size() < static_cast<std::size_t>(o_.count) && tries < 50 * o_.count;
         ++tries) {
      const std::size_t at = pick(verbs_.size());
      const int row = rows_[pick(rows_.size())];
      VerbPage page;
      if (!read(at)) continue;
      const RECORD& v = verbs_[at];
      if (!build_page(v, page)) continue;
      const std::vector<int> persons = persons_with_forms(page, row, o_.persons);
      if (persons.empty()) continue;
      const int p = persons[pick(persons.size())];
      if (!taken(v, row, p)) qs.push_back({v, row, p, false});
    }
    return qs;
  }

  // Asks every question; returns false when Ctrl-C or the end of input stopped it.
  bool ask(const std::vector<Question>& qs, std::istream& in, Box& box) {
    for (std::size_t i = 0; i < qs.size(); ++i) {
      const Question& q = qs[i];
      VerbPage page;
      build_page(q.verb, page);
      const PageCell& cell = page.cells[q.row][q.person];
      const std::string& expected = cell.form;
      out_ << "\n"
           << i + 1 << "/" << qs.size() << "  " << prompt_of(q, o_.naming) << "\n> " << std::flush;
      if (!out_) return false;  // nobody sees the questions: the end reports the failed output
      std::string answer;
      const Read got = interrupted ? Read::kEnd : read_answer(in, answer);
      if (got == Read::kEnd || interrupted) {
        out_ << "\n";
        return false;
      }
      ++asked_;
      // Typed answers show on the terminal; read from a file or pipe they are echoed, so that
      // the transcript reads as a dialogue.
      if (echo_) out_ << printable(answer) << "\n";
      if (got == Read::kTooLong) {
        keep(box, q, false);
        out_ << "that answer is longer than " << kMaxAnswer
             << " characters; the answer: " << marked_form(expected, cell.mark, colour_) << "\n";
        continue;
      }
      const std::string typed = lower_word(with_accent_keys(answer));
      const std::string given = q.row == kImperative ? typed : without_subject(typed, q.person);
      // A compound tense of a verb with two participles takes either (he impreso, he imprimido).
      std::string second;
      if (q.row >= kFirstCompound && q.row < kImperative && !page.participle2.empty() &&
          expected.ends_with(page.participle))
        second = expected.substr(0, expected.size() - page.participle.size()) + page.participle2;
      // vos takes tú's present subjunctive or its own (hables, hablés).
      const bool right = given == lower_word(expected) ||
                         (!cell.variant.empty() && given == lower_word(cell.variant)) ||
                         (!second.empty() && given == lower_word(second));
      keep(box, q, right);  // saved before anything is said
      if (right) {
        ++right_;
        out_ << (given == typed ? "right\n" : "right (the form alone will do)\n");
        continue;
      }
      const std::string want = lower_word(expected);
      std::string what;
      if (!given.empty() && soft_word(given) == soft_word(expected))
        what = "right but for the accents, so counted wrong; ";
      else if (!given.empty() && fold_word(given) == fold_word(expected))
        // ñ and ü are letters of their own, not n and u with an accent.
        what = std::string("right but for the ") +
               (want.find("ñ") != std::string::npos ? "ñ (n~ types it)" : "ü (u: types it)") +
               ", so counted wrong; ";
      else if (!given.empty() && want.size() > given.size() && want.ends_with(" " + given))
        what = missing_words(want.substr(0, want.size() - given.size() - 1));
      else if (const std::string other = other_form(page, given, q, o_); !other.empty())
        what = "that is the " + other + "; ";
      // vos's other right form beside it (tengas/tengás), as on the page.
      out_ << what << "the answer: " << marked_form(expected, cell.mark, colour_)
           << (cell.variant.empty() ? "" : "/" + cell.variant) << "\n";
      const std::string why = reason_for(page, q.row, q.person);
      // vos has no reasons of its own (its forms come from vosotros's).
      if (!why.empty()) out_ << "why: " << (why == "regular" ? "a regular form" : why) << "\n";
      if (!retype(in, expected, {cell.variant, second})) return false;
    }
    return true;
  }

  // The learner types the right form before going on (Enter skips); false when the input ends.
  // `also` holds the other right forms, if any (tengás beside tengas, he impreso).
  bool retype(std::istream& in, const std::string& expected,
              const std::array<std::string, 2>& also) {
    for (int tries = 0; tries < 3; ++tries) {
      out_ << "type it (Enter skips): " << std::flush;
      std::string again;
      const Read got = interrupted ? Read::kEnd : read_answer(in, again);
      if (got == Read::kEnd || interrupted) {
        out_ << "\n";
        return false;
      }
      if (echo_) out_ << printable(again) << "\n";
      const std::string typed = lower_word(with_accent_keys(again));
      if (typed.empty()) return true;
      const auto is = [&typed](const std::string& form) {
        return !form.empty() && typed == lower_word(form);
      };
      if (got == Read::kLine && (is(expected) || is(also[0]) || is(also[1]))) {
        out_ << "good\n";
        return true;
      }
      out_ << "not quite: " << expected << "\n";
    }
    return true;
  }

  // Saves the answer at once; each distinct complaint about the box is said once.
  void keep(Box& box, const Question& q, bool right) {
    std::string note;
    if (!box.answered(field_utf8(q.verb.verb), q.row, q.person, right, note) && !note.empty() &&
        std::find(said_.begin(), said_.end(), note) == said_.end()) {
      err_ << "dalvi: " << note << "\n";
      said_.push_back(note);
    }
  }

  void set_rows(const std::vector<int>& rows) { rows_ = rows; }
  void set_echo(bool echo) { echo_ = echo; }
  void set_colour(bool colour) { colour_ = colour; }
  int asked() const { return asked_; }
  int right() const { return right_; }
  bool missing() const { return missing_; }

 private:
  std::size_t pick(std::size_t n) { return static_cast<std::size_t>(rng_() % n); }

  // What the answer is when it is another form of the same verb: "present, yo".
  static std::string other_form(const VerbPage& page, const std::string& given, const Question& q,
                                const Options& o) {
    if (given.empty()) return "";
    for (const TenseName& t : tense_names())
      for (int p : o.persons) {
        if (t.row == q.row && p == q.person) continue;
        const PageCell& c = page.cells[t.row][p];
        if ((!c.form.empty() && lower_word(c.form) == given) ||
            (!c.variant.empty() && lower_word(c.variant) == given))
          return std::string(tense_full(t.row, o.naming)) + ", " + std::string(person_label(p));
      }
    return "";
  }

  const Options& o_;
  std::ostream& out_;
  std::ostream& err_;
  std::mt19937_64 rng_;
  // The record of verbs_[i], read from the verb files the first time it is asked about; false
  // when the verb files do not hold it.
  bool read(std::size_t i) {
    if (i >= unread_.size() || !unread_[i]) return true;
    RECORD r;
    if (!record_of(verbs_[i].verb, r)) return false;
    verbs_[i] = r;
    unread_[i] = false;
    return true;
  }

  std::vector<RECORD> verbs_;
  std::vector<bool> unread_;  // per verb: only its name is known yet
  std::vector<int> rows_;
  int asked_ = 0, right_ = 0;
  bool missing_ = false;
  bool echo_ = false;
  bool colour_ = false;
  std::vector<std::string> said_;
};

}  // namespace

namespace {

// The drill's box as it is on disk, holding only verbs the data has; what loading it set aside is
// told on `err`.
Box loaded_box(const Environment& env, std::ostream& err) {
  Box box(env.state_dir, [](const std::string& verb) {
    std::string cp;
    RECORD r;
    return utf8_to_cp437(verb, cp) && record_of(cp, r);
  });
  std::vector<std::string> notes;
  box.load(notes);
  for (const std::string& note : notes) err << "dalvi: " << note << "\n";
  return box;
}

struct Tally {
  int asked = 0, wrong = 0;
};

// "preterite 3 wrong of 4; present 1 wrong of 5": the weakest first, at most five.
std::string weakest(const std::map<std::string, Tally>& tallies) {
  std::vector<std::pair<std::string, Tally>> weak;
  for (const auto& [name, t] : tallies)
    if (t.wrong > 0) weak.emplace_back(name, t);
  std::stable_sort(weak.begin(), weak.end(), [](const auto& a, const auto& b) {
    const long long left = 1LL * a.second.wrong * b.second.asked;
    const long long right = 1LL * b.second.wrong * a.second.asked;
    return left != right ? left > right : a.second.wrong > b.second.wrong;
  });
  if (weak.size() > 5) weak.resize(5);
  std::string out;
  for (const auto& [name, t] : weak)
    out += (out.empty() ? "" : "; ") + name + " " + std::to_string(t.wrong) + " wrong of " +
           std::to_string(t.asked);
  return out.empty() ? "none" : out;
}

// dalvi quiz --stats: what the box and the history say.
int quiz_stats(const Environment& env, std::ostream& out, std::ostream& err) {
  if (env.state_dir.empty()) {
    err << "dalvi: " << env.state_problem << ": no drill is kept\n";
    return 1;
  }
  Box box = loaded_box(env, err);
  const std::vector<BoxAnswer> history = box.history();
  std::array<int, kCompartments + 1> in{};
  for (const BoxCard& c : box.cards()) ++in[static_cast<std::size_t>(c.compartment)];
  // A form is learned when its last answer was right and it is not in the box.
  std::map<std::tuple<std::string, int, int>, bool> last;
  std::map<std::string, Tally> by_tense, by_verb;
  int right = 0;
  for (const BoxAnswer& a : history) {
    last[{a.verb, a.row, a.person}] = a.right;
    for (Tally* t : {&by_tense[std::string(tense_name(a.row).full)], &by_verb[a.verb]}) {
      ++t->asked;
      t->wrong += a.right ? 0 : 1;
    }
    right += a.right ? 1 : 0;
  }
  int learned = 0;
  for (const auto& entry : last) {
    const auto& form = entry.first;
    const bool boxed = std::any_of(box.cards().begin(), box.cards().end(), [&](const BoxCard& c) {
      return std::tie(c.verb, c.row, c.person) == form;
    });
    learned += entry.second && !boxed ? 1 : 0;
  }
  out << "dalvi quiz --stats: " << printable(box.path()) << "\n";
  out << "Answers: " << history.size() << ", " << right << " right\n";
  out << "Learned: " << learned << (learned == 1 ? " form" : " forms")
      << " (last answered right, not in the box)\n";
  out << "Due: " << box.cards().size() << (box.cards().size() == 1 ? " form" : " forms")
      << " in the box (" << in[1] << " in compartment 1, asked first; " << in[2] << " in 2; "
      << in[3] << " in 3)\n";
  out << "Weak tenses: " << weakest(by_tense) << "\n";
  out << "Weak verbs: " << weakest(by_verb) << "\n";
  return 0;
}

}  // namespace

int run_quiz(const Options& o, const Environment& env, std::istream& in, std::ostream& out,
             std::ostream& err) {
  if (o.stats) return quiz_stats(env, out, err);
  // The verbs file as the user named it: from the folder dalvi started in, not the data folder.
  Options named = o;
  if (!named.verbs_file.empty() && named.verbs_file[0] != '/' && !env.start_dir.empty())
    named.verbs_file = env.start_dir + "/" + named.verbs_file;
  Drill drill(named, out, err);
  drill.set_rows(o.rows.empty() ? kDefaultRows : o.rows);
  drill.set_echo(!env.stdin_tty);
  drill.set_colour(o.color == ColorWhen::kAlways ||
                   (o.color == ColorWhen::kAuto && env.stdout_tty && !env.no_color));
  if (!drill.choose_verbs()) return 1;
  if (env.state_dir.empty())
    err << "dalvi: " << env.state_problem << ": this drill keeps nothing\n";
  Box box = loaded_box(env, err);
  const std::vector<Question> qs = drill.plan(box);
  if (qs.empty()) {
    err << "dalvi: no form to ask for these verbs and tenses\n";
    return 1;
  }
  out << "dalvi quiz: " << qs.size() << (qs.size() == 1 ? " form" : " forms")
      << ". Type each form and press Enter; Ctrl-C or Ctrl-D stops.\n"
      << "No accent keys? Type a' e' i' o' u' n~ u: for á é í ó ú ñ ü (tendri'a: tendría).\n";
  bool finished;
  int stopped_by = 0;
  {
    InterruptGuard guard;
    finished = drill.ask(qs, in, box);
    stopped_by = interrupted;
  }
  out << "\nScore: " << drill.right() << " of " << drill.asked();
  // The input may end while the last miss is retyped: every form was asked all the same.
  if (!finished && static_cast<std::size_t>(drill.asked()) < qs.size())
    out << " (stopped early; " << qs.size() << " planned)";
  out << "\n";
  const std::size_t left = box.cards().size();
  if (box.lost_answers())
    out << "The box could not be saved (see above): answers of this drill are not kept.\n";
  else if (!box.keeps())
    out << "Nothing was kept: this drill has no box.\n";
  else if (left > 0)
    out << left << (left == 1 ? " form" : " forms") << " in the box, asked first next time.\n";
  out.flush();
  // Killed (a closed terminal, SIGTERM): every answer is saved; the status says how it ended.
  if (stopped_by == SIGHUP || stopped_by == SIGTERM) return 128 + stopped_by;
  return drill.missing() ? 1 : 0;
}
