#include "platform/console_ncurses.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>
#include <poll.h>
#include <termios.h>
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
#include "platform/printer.h"
#include "platform/terminal.h"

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
  // Nothing changed (a key dropped at a full field): nothing to compare cell by cell or send.
  if (have_shown_ && active_ && cursor_col == cursor_col_ && cursor_row == cursor_row_ &&
      std::memcmp(grid, shown_, sizeof shown_) == 0)
    return;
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
  if (handed_over_) {
    handed_over_ = false;
    reset_prog_mode();  // the screen never left: only the modes come back
  } else {
    refresh();  // the first refresh after endwin puts curses back in charge
  }
  repaint_all();
}

namespace {

long now_ms() {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now().time_since_epoch())
                               .count());
}

// A key that curses recognised from the terminal description, as the decoder takes it.
int recognised_key(int code) {
  switch (code) {
    case KEY_ENTER:
      return kKeyEnter;
    case KEY_BACKSPACE:
      return kKeyBackspace;
    // The keypad's corners and centre, where the description names them (application mode).
    case KEY_A1:
      return '7';
    case KEY_A3:
      return '9';
    case KEY_B2:
      return '5';
    case KEY_C1:
      return '1';
    case KEY_C3:
      return '3';
    default:
      return 0;  // cursor and function keys have no character
  }
}

}  // namespace

int NcursesConsole::read_key() {
  if (!active_) resume();
  int failures = 0;
  for (;;) {
    DecodedKey decoded{};
    while (decoder_.take(decoded)) {
      if (decoded.kind == DecodedKey::Kind::key) return decoded.key;
      bell_pending_ = true;
    }
    // Bytes, not wide characters: the decoder judges UTF-8 itself, so a byte that is not UTF-8
    // costs only itself, and it waits for the rest of a sequence that comes slowly.
    const int wait = decoder_.wait_ms(now_ms());
    int ch = ERR;
    if (bell_pending_) {
      // A bell rings once the input stops: a pasted megabyte beyond a full field is one bell.
      timeout(0);
      ch = getch();
      if (ch == ERR) ring_pending_bell();
    }
    if (ch == ERR) {
      timeout(wait);
      ch = getch();
    }
    if (ch == ERR) {
      if (wait >= 0) {
        decoder_.feed_time(now_ms());
        continue;
      }
      // A signal can interrupt a read now and then; a stream of failures means the terminal is
      // gone (end of input), which ends the program as a hang-up would.
      if (++failures > 100) terminal_hang_up();
      continue;
    }
    failures = 0;
    if (ch == KEY_RESIZE) {
      repaint_all();
      continue;
    }
    if (ch == KEY_MOUSE) {
      // Curses matched the description's mouse prefix (ESC [ M, or ESC [ < under xterm) but
      // leaves the rest of the report to us: the decoder reads it as the report it is.
      const char* prefix = tigetstr("kmous");
      if (prefix == reinterpret_cast<char*>(-1)) prefix = nullptr;
      decoder_.feed_mouse_prefix(prefix ? prefix : "\033[M", now_ms());
      continue;
    }
    if (ch >= KEY_MIN) {
      decoder_.feed_key(recognised_key(ch), now_ms());
      continue;
    }
    decoder_.feed_byte(static_cast<unsigned char>(ch), now_ms());
  }
}

void NcursesConsole::drop_typed_text() {
  // Read past curses, in large pieces: curses reads one byte per call. Only when no sequence is
  // pending, so no byte is taken from the middle of one.
  if (!active_ || decoder_.pending() > 0) return;
  static unsigned char buf[1 << 16];
  // A paste reaches the terminal in pieces: the next one may be a moment behind.
  constexpr int kPasteGapMs = 100;
  for (;;) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (poll(&p, 1, kPasteGapMs) != 1 || (p.revents & POLLIN) == 0) return;
    const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n <= 0) return;
    for (ssize_t i = 0; i < n; ++i) {
      if (buf[i] >= 0x20 && buf[i] != 0x7F) continue;
      // A control byte ends the text: it and what follows are keys again.
      const long now = now_ms();
      for (ssize_t k = i; k < n; ++k) decoder_.feed_byte(buf[k], now);
      return;
    }
  }
}

void NcursesConsole::ring_pending_bell() {
  if (!bell_pending_) return;
  bell_pending_ = false;
  if (active_) beep();
}

void NcursesConsole::bell() {
  if (active_) {
    // Held until the input pauses (read_key), or rung before a pause or the end: a bell for
    // every key of a paste would keep the screen busy for seconds.
    bell_pending_ = true;
  } else {
    std::fputc('\a', stdout);
    std::fflush(stdout);
  }
}

void NcursesConsole::pause_ms(int ms) {
  ring_pending_bell();
  // Keys typed meanwhile stay queued for the next read.
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void NcursesConsole::restore() {
  ring_pending_bell();
  if (!active_ && !handed_over_) return;
  active_ = false;
  handed_over_ = false;
  endwin();
  terminal_note_active(false);
}

void NcursesConsole::exit_program(int status) {
  restore();
  // Keys typed during the last pause would reach the shell and run there as a command.
  tcflush(STDIN_FILENO, TCIFLUSH);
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
  start_program(file, args, false);
}

void NcursesConsole::hand_over_program(const char* file, const std::vector<std::string>& args) {
  start_program(file, args, true);
}

void NcursesConsole::start_program(const char* file, const std::vector<std::string>& args,
                                   bool keep_screen) {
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
  if (keep_screen && active_) {
    // The new program finds the terminal in its normal modes, as at our start, while the picture
    // (and the terminal's alternate screen) stays until it draws its own.
    reset_shell_mode();
    active_ = false;
    handed_over_ = true;
    terminal_note_active(false);
  } else {
    restore();
  }
  // This program ends here as far as printing goes: a failure is told now, after the restore.
  const std::string failure = printer_close();
  if (!failure.empty()) std::fprintf(stderr, "%s\n", failure.c_str());
  std::fflush(stdout);
  std::fflush(stderr);
  execv(path.c_str(), argv.data());
  const int why = errno;
  resume();  // the start failed: back as it was
  errno = why;
}
