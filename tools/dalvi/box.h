// The Leitner box of the drill: the forms the learner got wrong, each in a compartment from 1
// (ask first) to 3, kept in a text file between runs, with a history of every answer beside it.
//
// The files are shared by every run of the drill at once: each answer is applied under a lock
// (flock on box.lock) to the box as it is on disk then, and written back at once through a
// temporary file (mkstemp, fsync, rename), so runs side by side merge and a run killed at any
// moment loses at most the answer being typed. Reading never fails the drill: a box that is not a
// regular file is left alone (never opened for reading) and nothing is kept; a damaged or
// oversized box is set aside as box.damaged.N; a bad line costs only itself.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct BoxCard {
  std::string verb;  // the infinitive, UTF-8
  int row = 0;       // page row (tenses.h)
  int person = 0;    // 0..5
  int compartment = 1;
};

// One answer as the history keeps it.
struct BoxAnswer {
  long long time = 0;  // seconds since the epoch
  std::string verb;
  int row = 0;
  int person = 0;
  bool right = false;
};

inline constexpr int kCompartments = 3;
// Past these sizes a box is set aside (it is never read whole) and a line is skipped.
inline constexpr std::size_t kMaxBoxBytes = 1 << 20;
inline constexpr std::size_t kMaxBoxLine = 200;
// The history is cut to its newer half when it grows past this.
inline constexpr std::size_t kMaxHistoryBytes = 256 << 10;

class Box {
 public:
  // The files are in `dir` (absolute); an empty `dir` keeps nothing. `known` tells whether the
  // data has a verb; cards for other verbs are dropped.
  explicit Box(std::string dir, std::function<bool(const std::string&)> known = {});

  // Reads the box; `notes` gets one line for each thing set aside, skipped or dropped.
  void load(std::vector<std::string>& notes);
  // Applies one answer to the box on disk and appends it to the history; a wrong answer puts the
  // card in compartment 1, a right one moves it up, out of the box after the last. False with the
  // reason in `note` when it could not be kept (the drill goes on; later answers try again).
  bool answered(const std::string& verb, int row, int person, bool right, std::string& note);

  // False when nothing is written: no folder, or a box that is not a regular file.
  bool keeps() const { return !dir_.empty() && !refused_; }
  // True once an answer could not be saved in the box: what is on disk lacks it.
  bool lost_answers() const { return lost_; }
  // Cards in the order they are due: compartment 1 first, then file order.
  std::vector<BoxCard> due() const;
  const std::vector<BoxCard>& cards() const { return cards_; }
  std::string path() const;
  std::string history_path() const;
  // The history, oldest first (the newest part only, when the file is larger than its limit).
  std::vector<BoxAnswer> history() const;

 private:
  bool read(std::vector<BoxCard>& cards, std::vector<std::string>& notes);
  bool write(const std::vector<BoxCard>& cards, std::string& note) const;
  bool append_history(const BoxAnswer& a, std::string& note) const;
  bool is_known(const std::string& verb);

  std::string dir_;
  std::function<bool(const std::string&)> known_;
  std::map<std::string, bool> known_cache_;
  std::vector<BoxCard> cards_;
  bool refused_ = false;
  bool lost_ = false;
};
