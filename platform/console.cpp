#include "platform/console.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/printer.h"

namespace {

struct ConsoleState {
  Cell grid[kScreenRows][kScreenCols];
  int col = 1;  // 1-based
  int row = 1;
  unsigned char fg = 7;
  unsigned char bg = 0;
  ConsoleBackend* backend = nullptr;
  std::string start_failure;
};

ConsoleState& state() {
  static ConsoleState s;
  return s;
}

void present() {
  ConsoleState& s = state();
  if (s.backend) s.backend->present(s.grid, s.col, s.row);
}

// Writes one printable cell at the cursor and moves on, wrapping at the right edge.
void put_cell(unsigned char c) {
  ConsoleState& s = state();
  if (s.row < 1 || s.row > kScreenRows || s.col < 1 || s.col > kScreenCols) return;
  s.grid[s.row - 1][s.col - 1] = Cell{c, s.fg, s.bg};
  if (++s.col > kScreenCols) {
    s.col = 1;
    if (s.row < kScreenRows) {
      ++s.row;
    } else {
      s.col = kScreenCols + 1;  // past the last cell: nothing more is written
    }
  }
}

}  // namespace

void con_install(ConsoleBackend* backend) {
  state().backend = backend;
  printer_before_report(con_restore);
}
ConsoleBackend* con_backend() {
  return state().backend;
}

void con_clear() {
  ConsoleState& s = state();
  for (auto& line : s.grid)
    for (auto& cell : line) cell = Cell{' ', s.fg, s.bg};
  s.col = 1;
  s.row = 1;
}

void con_goto(int col, int row) {
  ConsoleState& s = state();
  if (col < 1 || col > kScreenCols || row < 1 || row > kScreenRows) return;
  s.col = col;
  s.row = row;
}

int con_col() {
  return state().col;
}
int con_row() {
  return state().row;
}
void con_textcolor(int colour) {
  state().fg = static_cast<unsigned char>(colour & 15);
}
void con_background(int colour) {
  state().bg = static_cast<unsigned char>(colour & 7);
}
int con_textcolor_now() {
  return state().fg;
}
int con_background_now() {
  return state().bg;
}

void con_putch(unsigned char c) {
  ConsoleState& s = state();
  switch (c) {
    case 7:
      con_bell();
      return;
    case 10:
      if (s.row < kScreenRows) ++s.row;
      return;
    case 13:
      s.col = 1;
      return;
    case 0:
      return;
    default:
      put_cell(c);
  }
}

void con_puts(const char* text) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
    con_putch(*p);
}

void con_printf(const char* format, ...) {
  char line[kScreenCols + 1];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(line, sizeof line, format, ap);
  va_end(ap);
  // The line carries data (verb records, forms): every byte is a glyph, so a control byte in a
  // data file cannot move the cursor out of the window or ring the bell.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(line); *p; ++p) put_cell(*p);
}

void con_bell() {
  if (state().backend) state().backend->bell();
}

int con_getch() {
  present();
  return state().backend ? state().backend->read_key() : kKeyEnter;
}

int con_getche() {
  int key = con_getch();
  if (key >= 32 && key != 127) con_putch(static_cast<unsigned char>(key));
  return key;
}

void con_gets(char* buf, std::size_t size) {
  if (size == 0) return;
  std::size_t len = 0;
  buf[0] = '\0';
  for (;;) {
    int key = con_getch();
    if (key == kKeyEnter || key == 10) break;
    if (key == kKeyBackspace || key == 127) {
      if (len > 0) {
        buf[--len] = '\0';
        ConsoleState& s = state();
        if (s.col > 1) {
          --s.col;
        } else if (s.row > 1) {
          --s.row;
          s.col = kScreenCols;
        }
        int col = s.col, row = s.row;
        put_cell(' ');
        s.col = col;
        s.row = row;
      }
      continue;
    }
    if (key < 32 || len + 1 >= size) {
      con_bell();
      // The rest of a paste would go the same way, one key (and one wait) at a time.
      if (key >= 32 && state().backend) state().backend->drop_typed_text();
      continue;
    }
    buf[len++] = static_cast<char>(key);
    buf[len] = '\0';
    con_putch(static_cast<unsigned char>(key));
  }
}

void con_pause_ms(int ms) {
  present();
  if (state().backend) state().backend->pause_ms(ms);
}

void con_restore() {
  if (state().backend) state().backend->restore();
}

void con_exit(int status) {
  present();
  if (state().backend) state().backend->exit_program(status);
  std::exit(status);
}

void con_replace_program(const char* file, const std::vector<std::string>& args) {
  present();
  errno = 0;
  if (state().backend) state().backend->replace_program(file, args);
  state().start_failure = errno ? std::strerror(errno) : "it did not start";
}

const std::string& con_start_failure() {
  return state().start_failure;
}

void con_hand_over_program(const char* file, const std::vector<std::string>& args) {
  present();
  errno = 0;
  if (state().backend) state().backend->hand_over_program(file, args);
  state().start_failure = errno ? std::strerror(errno) : "it did not start";
}

const Cell& con_cell(int col, int row) {
  static const Cell outside{};
  if (col < 1 || col > kScreenCols || row < 1 || row > kScreenRows) return outside;
  return state().grid[row - 1][col - 1];
}

std::string con_text(int col, int row, int len) {
  std::string out;
  for (int c = col; c < col + len && c <= kScreenCols; ++c)
    out += static_cast<char>(con_cell(c, row).ch);
  return out;
}
