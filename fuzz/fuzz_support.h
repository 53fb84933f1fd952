// What the fuzz targets share: an in-memory console that checks the picture at every wait, and
// helpers for the properties every target asserts.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/console.h"
#include "platform/console_memory.h"

// Ends the run with a message: libFuzzer saves the input that led here.
[[noreturn]] inline void fuzz_fail(const char* what, int a = 0, int b = 0) {
  std::fprintf(stderr, "FUZZ PROPERTY FAILED: %s (%d, %d)\n", what, a, b);
  std::abort();
}

// A member or field holds its NUL inside its width.
template <std::size_t N>
bool terminated(const char (&field)[N]) {
  return strnlen(field, N) < N;
}

// Every wait for a key first checks the screen with `check` (when set): a screen's frame column
// still standing shows that no text ran out of the window body.
class CheckingConsole : public MemoryConsole {
 public:
  std::function<void()> check;
  void present(const Cell (&grid)[kScreenRows][kScreenCols], int col, int row) override {
    MemoryConsole::present(grid, col, row);
    if (check) check();
  }
};

// The right frame of a window: the double line in column `col` on rows `top`..`bottom`.
inline void expect_frame(int col, int top, int bottom) {
  for (int row = top; row <= bottom; ++row)
    if (con_cell(col, row).ch != 186 && con_cell(col, row).ch != 185)
      fuzz_fail("text ran over the window frame", col, row);
}

inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
