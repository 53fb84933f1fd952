// The Leitner box of the drill: the forms the learner got wrong, each in a compartment from 1
// (ask first) to 3, kept in a text file between runs. Reading never fails the drill: a damaged
// file is reported and set aside; a file that cannot be written is reported.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct BoxCard {
  std::string verb;  // the infinitive, UTF-8
  int row = 0;       // page row (tenses.h)
  int person = 0;    // 0..5
  int compartment = 1;
};

inline constexpr int kCompartments = 3;

class Box {
 public:
  // The file is `dir`/box; an empty `dir` keeps the box in memory only.
  explicit Box(std::string dir);

  // Reads the file; a missing file is an empty box. A damaged one is renamed to box.damaged and
  // the box starts empty; `note` then says so (one line, no line end). True unless damaged.
  bool load(std::string& note);
  // Writes the box atomically (a temporary file renamed over the old one), making the folder
  // when needed. False with the reason in `note`.
  bool save(std::string& note) const;

  // Cards in the order they are due: compartment 1 first, then file order.
  std::vector<BoxCard> due() const;
  // A wrong answer puts the card in compartment 1; a right one moves it up, out of the box
  // after the last.
  void answered(const std::string& verb, int row, int person, bool right);

  const std::vector<BoxCard>& cards() const { return cards_; }
  std::string path() const;

 private:
  std::string dir_;
  std::vector<BoxCard> cards_;
};
