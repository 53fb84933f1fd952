// The page of a verb as terminal text: the header, then the simple tenses of both moods, the
// compound ones and the commands, each section in as few blocks of columns as the width holds.
// The letters that differ from the regular pattern are coloured by kind, or bracketed by kind
// without colour, as the legend explains.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/dalvi/page.h"

struct LayoutOptions {
  int width = 80;
  bool color = false;
  std::vector<int> rows;    // the page rows to show, in page order; empty: every row
  bool short_page = false;  // the compound tenses as one line (haber + the participle)
  // The persons to show, in order (kVos for vos); as the engine orders them by default.
  std::vector<int> persons = {0, 1, 2, 3, 4, 5};
  TenseNames names = TenseNames::kEnglish;
};

// Display columns of a UTF-8 text (every character of a form is one column wide).
int display_width(const std::string& utf8);

// The text as it may go to a terminal: malformed UTF-8 and control characters become U+FFFD;
// at most kMostQuotedChars characters, then "..." (it quotes what the user typed).
std::string printable(const std::string& text);

std::string layout_page(const VerbPage& page, const LayoutOptions& options);

// A form with its marked letters: in the colour of the mark's kind, or without colour between the
// kind's brackets ({qu} spelling change, (ie) stem change, [g] irregular).
std::string marked_form(const std::string& form, const Mark& mark, bool color);
// The legend line of the kinds, for the ones that `present` holds (indexed by MarkKind).
std::string marks_legend(const std::array<bool, 4>& present, const std::string& ending, bool color);

// SGR sequences, empty when colour is off.
struct Paint {
  bool on = false;
  std::string bold() const { return on ? "\x1b[1m" : ""; }
  std::string title() const { return on ? "\x1b[1;36m" : ""; }
  std::string irregular() const { return on ? "\x1b[1;31m" : ""; }
  std::string kind(MarkKind k) const {
    if (!on) return "";
    switch (k) {
      case MarkKind::kSpelling:
        return "\x1b[1;33m";
      case MarkKind::kStem:
        return "\x1b[1;35m";
      case MarkKind::kIrregular:
        return "\x1b[1;31m";
      case MarkKind::kNone:
        break;
    }
    return "";
  }
  std::string dim() const { return on ? "\x1b[2m" : ""; }
  std::string reset() const { return on ? "\x1b[0m" : ""; }
};
