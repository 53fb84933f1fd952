// The text console: an 80x25 grid of code-page-437 cells with sixteen colours, a keyboard read one
// key at a time, and line input. The programs draw through the con_* functions only; a backend
// (the real terminal, or the in-memory screen of the tests) is installed once at start.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

inline constexpr int kScreenCols = 80;
inline constexpr int kScreenRows = 25;

// Key codes that arrive from con_getch.
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyBackspace = 8;

struct Cell {
  unsigned char ch = ' ';
  unsigned char fg = 7;
  unsigned char bg = 0;
  bool operator==(const Cell&) const = default;
};

// What a backend must do. The grid, the cursor and the colours live in the console itself, so
// every backend shows the same picture; a backend only shows it, reads keys and ends processes.
class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;
  // Bring the visible screen up to date with the grid (called before every wait).
  virtual void present(const Cell (&grid)[kScreenRows][kScreenCols], int cursor_col,
                       int cursor_row) = 0;
  // One key as a code-page-437 byte (1..255); keys without a character never arrive.
  virtual int read_key() = 0;
  virtual void bell() = 0;
  // Drops the plain text already typed ahead (a paste that runs past a full field) up to the
  // first control key (Enter, Backspace, Escape), which still arrives with all after it.
  virtual void drop_typed_text() {}
  // A pause a person can see, in milliseconds.
  virtual void pause_ms(int ms) = 0;
  // Give the terminal back in the mode it had at start (idempotent).
  virtual void restore() = 0;
  // End the process with a status, the terminal restored.
  [[noreturn]] virtual void exit_program(int status) = 0;
  // Start a program file of the current directory in place of this one. Returns only when the
  // start failed, with errno telling why; the screen is then shown again as it was.
  virtual void replace_program(const char* file, const std::vector<std::string>& args) = 0;
  // The same for a program that draws on this same screen: the terminal's modes are given back,
  // but the picture stays until the new program draws over it.
  virtual void hand_over_program(const char* file, const std::vector<std::string>& args) {
    replace_program(file, args);
  }
};

// Install the backend the console draws on. The console does not own it.
void con_install(ConsoleBackend* backend);
ConsoleBackend* con_backend();

// Fill the screen with spaces in the current background; cursor to (1, 1).
void con_clear();
// Cursor to (column, row), both from 1.
void con_goto(int col, int row);
int con_col();
int con_row();
void con_textcolor(int colour);
// A background above 7 shows as its low three bits.
void con_background(int colour);
int con_textcolor_now();
int con_background_now();
// Write code-page-437 text at the cursor; text reaching the right edge goes on at the next row.
// Character 7 sounds the bell, 10 moves down a row, 13 goes to column 1. Nothing is written
// below the last row.
void con_puts(const char* text);
void con_putch(unsigned char c);
// Write a formatted line, bounded to one screen line (80 characters), as plain text: every byte
// is drawn as its glyph, control bytes included (for text that comes from data files).
void con_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void con_bell();
// Read one key: without echo, or echoed at the cursor.
int con_getch();
int con_getche();
// Read a line with echo and backspace into buf (at most size - 1 characters, NUL-terminated).
// Enter ends it and is not kept; a key beyond the limit rings the bell and is dropped.
void con_gets(char* buf, std::size_t size);
void con_pause_ms(int ms);
void con_restore();
[[noreturn]] void con_exit(int status);
void con_replace_program(const char* file, const std::vector<std::string>& args);
void con_hand_over_program(const char* file, const std::vector<std::string>& args);
// Why the last con_replace_program did not start its program, in words (the system's reason,
// such as "No such file or directory"); empty before any failed start.
const std::string& con_start_failure();

// The grid as it stands (for tests and for redrawing); a blank cell outside the screen.
const Cell& con_cell(int col, int row);
// The text of row `row` (1..25) from column `col` for `len` cells, as code-page-437 bytes.
std::string con_text(int col, int row, int len);
