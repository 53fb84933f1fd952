#include "tools/dalvi/quiz.h"

#include <signal.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <istream>
#include <ostream>
#include <random>

#include "platform/cp437.h"
#include "tools/dalvi/box.h"
#include "tools/dalvi/frequency.h"
#include "tools/dalvi/layout.h"
#include "tools/dalvi/page.h"
#include "tools/dalvi/tenses.h"
#include "tools/dalvi/words.h"

namespace {

constexpr int kDefaultCommon = 100;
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

template <std::size_t N>
std::string utf8_of(const char (&field)[N]) {
  return cp437_to_utf8(std::string_view(field, strnlen(field, N)));
}

struct Question {
  RECORD verb;
  int row;
  int person;
};

std::string prompt_of(const Question& q, TenseNames names) {
  return utf8_of(q.verb.verb) + " · " + std::string(tense_full(q.row, names)) + " · " +
         std::string(person_label(q.person));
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
    if (!o_.verbs.empty()) {
      for (const std::string& v : o_.verbs) {
        const WordMatch m = match_word(v);
        if (m.verbs.empty()) {
          err_ << "dalvi: " << printable(v) << ": not found\n";
          missing_ = true;
          continue;
        }
        verbs_.push_back(m.verbs.front());
      }
    } else {
      const int n = o_.common > 0 ? o_.common : kDefaultCommon;
      for (const std::string& inf : common_infinitives(static_cast<std::size_t>(n))) {
        RECORD r;
        if (record_of(inf, r)) verbs_.push_back(r);
      }
      if (verbs_.empty()) err_ << "dalvi: no verb ranks in the data folder (frequency.dta)\n";
    }
    return !verbs_.empty();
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
      const auto in_run = std::find_if(verbs_.begin(), verbs_.end(),
                                       [&](const RECORD& v) { return utf8_of(v.verb) == c.verb; });
      if (in_run != verbs_.end())
        r = *in_run;
      else if (!o_.verbs.empty() || !utf8_to_cp437(c.verb, cp) || !record_of(cp, r))
        continue;
      VerbPage page;
      if (!taken(r, c.row, c.person) && build_page(r, page) &&
          !page.cells[c.row][c.person].form.empty())
        qs.push_back({r, c.row, c.person});
    }
    for (int tries = 0; qs.size() < static_cast<std::size_t>(o_.count) && tries < 50 * o_.count;
         ++tries) {
      const RECORD& v = verbs_[pick(verbs_.size())];
      const int row = rows_[pick(rows_.size())];
      VerbPage page;
      if (!build_page(v, page)) continue;
      const std::vector<int> persons = persons_with_forms(page, row, o_.persons);
      if (persons.empty()) continue;
      const int p = persons[pick(persons.size())];
      if (!taken(v, row, p)) qs.push_back({v, row, p});
    }
    return qs;
  }

  // Asks every question; returns false when Ctrl-C or the end of input stopped it.
  bool ask(const std::vector<Question>& qs, std::istream& in, Box& box) {
    for (std::size_t i = 0; i < qs.size(); ++i) {
      const Question& q = qs[i];
      VerbPage page;
      build_page(q.verb, page);
      const std::string expected = page.cells[q.row][q.person].form;
      // vos takes tú's present subjunctive or its own (hables, hablés).
      const std::string& variant = page.cells[q.row][q.person].variant;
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
        out_ << "that answer is longer than " << kMaxAnswer
             << " characters; the answer: " << expected << "\n";
        keep(box, q, false);
        continue;
      }
      const std::string given = lower_word(answer);
      const bool right =
          given == lower_word(expected) || (!variant.empty() && given == lower_word(variant));
      if (right) {
        ++right_;
        out_ << "right\n";
      } else if (!given.empty() && fold_word(given) == fold_word(expected)) {
        out_ << expected << ": mind the accent\n";
      } else if (const std::string want = lower_word(expected);
                 !given.empty() && want.size() > given.size() && want.ends_with(" " + given)) {
        out_ << expected << ": mind the pronoun\n";
      } else if (const std::string other = other_form(page, given, q, o_); !other.empty()) {
        out_ << "that is the " << other << "; the answer: " << expected << "\n";
      } else {
        out_ << "the answer: " << expected << "\n";
      }
      keep(box, q, right);
    }
    return true;
  }

  // Saves the answer at once; each distinct complaint about the box is said once.
  void keep(Box& box, const Question& q, bool right) {
    std::string note;
    if (!box.answered(utf8_of(q.verb.verb), q.row, q.person, right, note) && !note.empty() &&
        std::find(said_.begin(), said_.end(), note) == said_.end()) {
      err_ << "dalvi: " << note << "\n";
      said_.push_back(note);
    }
  }

  void set_rows(const std::vector<int>& rows) { rows_ = rows; }
  void set_echo(bool echo) { echo_ = echo; }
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
        const std::string& form = page.cells[t.row][p].form;
        if (!form.empty() && lower_word(form) == given)
          return std::string(tense_full(t.row, o.naming)) + ", " + std::string(person_label(p));
      }
    return "";
  }

  const Options& o_;
  std::ostream& out_;
  std::ostream& err_;
  std::mt19937_64 rng_;
  std::vector<RECORD> verbs_;
  std::vector<int> rows_;
  int asked_ = 0, right_ = 0;
  bool missing_ = false;
  bool echo_ = false;
  std::vector<std::string> said_;
};

}  // namespace

int run_quiz(const Options& o, const Environment& env, std::istream& in, std::ostream& out,
             std::ostream& err) {
  Drill drill(o, out, err);
  drill.set_rows(o.rows.empty() ? kDefaultRows : o.rows);
  drill.set_echo(!env.stdin_tty);
  if (!drill.choose_verbs()) return 1;
  if (env.state_dir.empty())
    err << "dalvi: " << env.state_problem << ": this drill keeps nothing\n";
  Box box(env.state_dir, [](const std::string& verb) {
    std::string cp;
    RECORD r;
    return utf8_to_cp437(verb, cp) && record_of(cp, r);
  });
  std::vector<std::string> notes;
  box.load(notes);
  for (const std::string& note : notes) err << "dalvi: " << note << "\n";
  const std::vector<Question> qs = drill.plan(box);
  if (qs.empty()) {
    err << "dalvi: no form to ask for these verbs and tenses\n";
    return 1;
  }
  out << "dalvi quiz: " << qs.size() << (qs.size() == 1 ? " form" : " forms")
      << ". Type each form and press Enter; Ctrl-C or Ctrl-D stops.\n";
  bool finished;
  int stopped_by = 0;
  {
    InterruptGuard guard;
    finished = drill.ask(qs, in, box);
    stopped_by = interrupted;
  }
  out << "\nScore: " << drill.right() << " of " << drill.asked();
  if (!finished) out << " (stopped early; " << qs.size() << " planned)";
  out << "\n";
  const std::size_t left = box.cards().size();
  if (!box.keeps())
    out << "Nothing was kept: this drill has no box.\n";
  else if (left > 0)
    out << left << (left == 1 ? " form" : " forms") << " in the box, asked first next time.\n";
  out.flush();
  // Killed (a closed terminal, SIGTERM): every answer is saved; the status says how it ended.
  if (stopped_by == SIGHUP || stopped_by == SIGTERM) return 128 + stopped_by;
  return drill.missing() ? 1 : 0;
}
