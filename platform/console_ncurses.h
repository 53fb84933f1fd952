// The console on a real terminal, through wide-character ncurses. The grid is drawn at the top
// left of the terminal in its Unicode characters; keys typed in UTF-8 arrive as code-page-437
// bytes (decoded by KeyDecoder from the bytes curses reads). Only this file and terminal.cpp know
// curses; nothing here needs its header.
#pragma once

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/key_decoder.h"

// How one console colour combination is shown with the terminal's colours.
struct ColourChoice {
  int pair;  // the curses colour pair (0: the terminal's fixed default pair)
  int fg;    // the curses colour numbers the pair is set up with (pair > 0)
  int bg;
  bool bold;     // a bright foreground shown as bold on a terminal with eight colours
  bool reverse;  // no usable colours: a background shown as reverse video
};
// The pair plan for foreground 0..15 and background 0..7, given the terminal's number of colours
// and colour pairs. Sixteen foregrounds are used directly when the terminal has them and enough
// pairs; otherwise the low three bits plus bold. Pair 0 cannot be set up, so it only ever stands
// for light grey on black, the terminal's own default.
ColourChoice choose_colour(int fg, int bg, int colours, int pairs);
// The curses colour number (ANSI order) of a text-mode colour 0..15.
int curses_colour(int colour);

class NcursesConsole : public ConsoleBackend {
 public:
  // Curses must be running (terminal.cpp starts it); sets up the colour pairs.
  NcursesConsole();

  void present(const Cell (&grid)[kScreenRows][kScreenCols], int cursor_col,
               int cursor_row) override;
  int read_key() override;
  void bell() override;
  void drop_typed_text() override;
  void pause_ms(int ms) override;
  void restore() override;
  [[noreturn]] void exit_program(int status) override;
  void replace_program(const char* file, const std::vector<std::string>& args) override;
  void hand_over_program(const char* file, const std::vector<std::string>& args) override;

  bool active() const { return active_; }

 private:
  void draw_cell(int row, int col, const Cell& cell);
  // Draw every cell again and make the terminal redraw all of it (after a resize or a resume).
  void repaint_all();
  // Back to curses after restore(), the screen drawn again as it was.
  void resume();
  // Starts ./file; returns only when the start failed. `keep_screen`: the terminal's modes are
  // given back but its picture stays for the new program to draw over.
  void start_program(const char* file, const std::vector<std::string>& args, bool keep_screen);
  // Sounds a bell that waits for the input to pause (see bell()).
  void ring_pending_bell();

  Cell shown_[kScreenRows][kScreenCols];
  int cursor_col_ = 1;
  int cursor_row_ = 1;
  bool have_shown_ = false;
  bool active_ = true;
  bool handed_over_ = false;   // modes given back for a program that keeps the screen
  bool bell_pending_ = false;  // a bell to sound once no more input is waiting
  KeyDecoder decoder_;
  int colours_ = 0;
  int pairs_ = 0;
};
