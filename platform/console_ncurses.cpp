#include "platform/console_ncurses.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <thread>

#include "platform/cp437.h"
#include "platform/terminal.h"

Typed translate_typed_char(char32_t c) {
  if (c == 0) return {TypedKind::ignore, 0};
  if (c == '\r' || c == '\n') return {TypedKind::key, kKeyEnter};
  if (c == 127 || c == 8) return {TypedKind::key, kKeyBackspace};
  if (c < 128) return {TypedKind::key, static_cast<int>(c)};
  // A capital the code page lacks (Á, Í, Ó, Ú) is taken as its small letter, never dropped.
  const int byte = typed_to_cp437(c);
  if (byte < 128) return {TypedKind::reject, 0};
  return {TypedKind::key, byte};
}

int curses_colour(int colour) {
  // Text-mode order is blue-green-red; the ANSI order of curses is red-green-blue.
  static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsi[colour & 7] + ((colour & 8) ? 8 : 0);
}

ColourChoice choose_colour(int fg, int bg, int colours, int pairs) {
  fg &= 15;
  bg &= 7;
  const bool sixteen = colours >= 16 && pairs >= 16 * 8;
  if (!sixteen && (colours < 8 || pairs < 8 * 8)) {
    // Not enough colours for the eight-by-eight plan: light on dark, or reversed.
    return {0, 0, 0, fg >= 8, bg != 0};
  }
  const int shades = sixteen ? 16 : 8;
  const int f = sixteen ? fg : (fg & 7);
  ColourChoice choice{bg * shades + f, curses_colour(f), curses_colour(bg), !sixteen && fg >= 8,
                      false};
  if (pairs > shades * 8) {
    // Room for every combination without pair 0.
    ++choice.pair;
  } else if (bg == 0 && f == 7) {
    choice.pair = 0;  // light grey on black is the terminal's default pair
  } else if (bg == 0 && f == 0) {
    choice.pair = 7;  // black on black takes the slot light grey on black left free
  }
  return choice;
}

NcursesConsole::NcursesConsole() {
  if (has_colors() && start_color() == OK) {
    colours_ = COLORS;
    pairs_ = COLOR_PAIRS;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < 16; ++fg) {
        const ColourChoice c = choose_colour(fg, bg, colours_, pairs_);
        if (c.pair > 0)
          init_pair(static_cast<short>(c.pair), static_cast<short>(c.fg), static_cast<short>(c.bg));
      }
    }
  }
}

void NcursesConsole::draw_cell(int row, int col, const Cell& cell) {
  if (row >= LINES || col >= COLS) return;  // a terminal shrunk below 80x25 shows what fits
  const ColourChoice c = choose_colour(cell.fg, cell.bg, colours_, pairs_);
  attr_t attr = A_NORMAL;
  if (c.bold) attr |= A_BOLD;
  if (c.reverse) attr |= A_REVERSE;
  wchar_t wc[2] = {static_cast<wchar_t>(cell.ch == 0 ? U' ' : cp437_to_unicode(cell.ch)), 0};
  if (wcwidth(wc[0]) != 1) wc[0] = L'?';  // a locale that cannot show it
  cchar_t cc;
  setcchar(&cc, wc, attr, static_cast<short>(c.pair), nullptr);
  mvadd_wch(row, col, &cc);  // the bottom-right cell reports ERR but is drawn
}

void NcursesConsole::present(const Cell (&grid)[kScreenRows][kScreenCols], int cursor_col,
                             int cursor_row) {
  cursor_col_ = cursor_col;
  cursor_row_ = cursor_row;
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenCols; ++c) {
      if (have_shown_ && grid[r][c] == shown_[r][c]) continue;
      shown_[r][c] = grid[r][c];
      if (active_) draw_cell(r, c, grid[r][c]);
    }
  }
  have_shown_ = true;
  if (!active_) return;  // after restore(): kept, and shown when curses resumes
  // The cursor may stand just past the last cell; show it on the last column then.
  const int col = std::min(std::max(cursor_col_, 1), kScreenCols) - 1;
  const int row = std::min(std::max(cursor_row_, 1), kScreenRows) - 1;
  if (row < LINES && col < COLS) move(row, col);
  refresh();
}

void NcursesConsole::repaint_all() {
  erase();
  for (int r = 0; r < kScreenRows; ++r)
    for (int c = 0; c < kScreenCols; ++c) draw_cell(r, c, shown_[r][c]);
  clearok(curscr, TRUE);
  const int col = std::min(std::max(cursor_col_, 1), kScreenCols) - 1;
  const int row = std::min(std::max(cursor_row_, 1), kScreenRows) - 1;
  if (row < LINES && col < COLS) move(row, col);
  refresh();
}

void NcursesConsole::resume() {
  if (active_) return;
  active_ = true;
  terminal_note_active(true);
  refresh();  // the first refresh after endwin puts curses back in charge
  repaint_all();
}

int NcursesConsole::read_key() {
  if (!active_) resume();
  int failures = 0;
  for (;;) {
    wint_t ch = 0;
    const int got = get_wch(&ch);
    if (got == ERR) {
      // A signal can interrupt a read now and then; a stream of failures means the terminal is
      // gone (end of input), which ends the program as a hang-up would.
      if (++failures > 100) terminal_hang_up();
      continue;
    }
    failures = 0;
    if (got == KEY_CODE_YES) {
      switch (ch) {
        case KEY_ENTER:
          return kKeyEnter;
        case KEY_BACKSPACE:
          return kKeyBackspace;
        case KEY_RESIZE:
          repaint_all();
          continue;
        default:
          continue;  // cursor and function keys have no character
      }
    }
    const Typed typed = translate_typed_char(static_cast<char32_t>(ch));
    if (typed.kind == TypedKind::key) return typed.key;
    if (typed.kind == TypedKind::reject) beep();
  }
}

void NcursesConsole::bell() {
  if (active_) {
    beep();
  } else {
    std::fputc('\a', stdout);
    std::fflush(stdout);
  }
}

void NcursesConsole::pause_ms(int ms) {
  // Keys typed meanwhile stay queued for the next read.
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void NcursesConsole::restore() {
  if (!active_) return;
  active_ = false;
  endwin();
  terminal_note_active(false);
}

void NcursesConsole::exit_program(int status) {
  restore();
  // The screen is cleared as the program ends.
  const char* clear_seq = tigetstr("clear");
  if (clear_seq && clear_seq != reinterpret_cast<char*>(-1)) {
    putp(clear_seq);
  } else {
    std::fputs("\033[H\033[2J", stdout);
  }
  std::fflush(stdout);
  std::exit(status);
}

void NcursesConsole::replace_program(const char* file, const std::vector<std::string>& args) {
  // Only a program file of the current directory: no search path, no other folder.
  if (file == nullptr || *file == '\0' || std::strchr(file, '/') != nullptr) {
    errno = EINVAL;
    return;
  }
  const std::string path = std::string("./") + file;
  // A file that plainly cannot start leaves the screen untouched (errno from access).
  if (access(path.c_str(), X_OK) != 0) return;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  if (argv.empty()) argv.push_back(const_cast<char*>(path.c_str()));
  argv.push_back(nullptr);
  restore();
  std::fflush(stdout);
  std::fflush(stderr);
  execv(path.c_str(), argv.data());
  const int why = errno;
  resume();  // the start failed: back as it was
  errno = why;
}
