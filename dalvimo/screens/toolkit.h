// What every screen is drawn with: the colours by name, each screen's window, text at a place,
// a blanked body, the Y/N question and the display of the selected verb's record.
#pragma once

#include <cstdint>

#include "dalvimo/verbs/record.h"

// The sixteen colours of the text console.
enum Colour : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

// A screen's framed window: its bounds as box() takes them (rows top..bottom + 1, columns
// left..right - 1) and its colours: the text, the title, the screen around it, the body.
struct Window {
  std::int16_t top, left, bottom, right;
  int text, title, screen, body;
};
inline constexpr Window kMenuWindow{4, 21, 19, 59, kBlack, kWhite, kCyan, kLightGrey};
inline constexpr Window kSelectWindow{6, 5, 18, 75, kBlack, kWhite, kBlue, kCyan};
inline constexpr Window kBuilderWindow{6, 5, 18, 75, kBlack, kWhite, kLightGrey, kCyan};
// The viewer's screen colour is light green, which shows as its low three bits: green.
inline constexpr Window kViewerWindow{2, 4, 22, 76, kBlack, kRed, kLightGreen, kCyan};
inline constexpr Window kBrowserWindow{2, 5, 22, 75, kBlack, kWhite, kGreen, kLightGrey};

// Clears the screen in the window's screen colour, draws the window and writes its title at
// (col, row); the text colour and the body colour are then in force.
void open_window(const Window& w, int col, int row, const char* title);

// Writes code-page-437 text at (col, row) in the colours in force.
void put_at(int col, int row, const char* text);

// Blanks the inside of a window, columns 6 to 73, over rows `top` to `bottom`.
void blank_body(int top, int bottom);

// A Y/N question; each screen asks it its own way, told by these fields.
struct YesNoQuestion {
  bool bell_first;  // ring before asking
  int col, row;     // where the question goes, in the colours in force
  const char* question;
  bool echo;       // the answer is echoed after the question
  int wipe_width;  // before each refusal, blank this many cells at (col, row) (0: none)
  int refusal_col, refusal_row;
  int refusal_fg, refusal_bg;  // the refusal's colours; -1 keeps those in force
};
inline constexpr const char* kYesNoRefusal = "Enter Y or N please. ";
// Asks until Y or N (either case) is typed, ringing and refusing any other key. True for Y.
bool ask_yes_no(const YesNoQuestion& q);
// The same, taking also the keys from `extra_from` to `extra_to`: returns 'y', 'n' or that key;
// *refused (when given) tells whether the refusal was shown.
int ask_yes_no_or(const YesNoQuestion& q, int extra_from, int extra_to, bool* refused);

// The verb's record as the selection screen and the builder show it: rows 11 to 15 from
// "VERB:" to the class line (none for a class the record should not hold).
void show_record(const RECORD& r);
