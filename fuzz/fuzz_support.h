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

#include "dalvimo/engine/data_files.h"
#include "dalvimo/verbs/lookup.h"
#include "dalvimo/verbs/record.h"
#include "platform/console.h"
#include "tests/support/memory_console.h"
#include "tests/support/memory_disk.h"
#include "tests/support/test_support.h"

// Ends the run with a message: libFuzzer saves the input that led here.
[[noreturn]] inline void fuzz_fail(const char* what, int a = 0, int b = 0) {
  if (auto* console = dynamic_cast<MemoryConsole*>(con_backend()))
    std::fprintf(stderr, "----- screen -----\n%s------------------\n", console->dump().c_str());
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

// The checks below run at every wait; they are the harness, not code to explore.
#define DALVI_FUZZ_HARNESS __attribute__((no_sanitize("coverage")))

// The side frames of a window: the double lines in columns `left` and `right` on rows
// `top`..`bottom` (the divider's ends included).
DALVI_FUZZ_HARNESS inline void expect_frame(int left, int right, int top, int bottom) {
  for (int row = top; row <= bottom; ++row) {
    const unsigned char l = con_cell(left, row).ch, r = con_cell(right, row).ch;
    if (l != 186 && l != 204) fuzz_fail("text ran over the left frame", left, row);
    if (r != 186 && r != 185) fuzz_fail("text ran over the right frame", right, row);
  }
}

// Rows of the screen outside every window, blank in the screen background, from column `col`.
DALVI_FUZZ_HARNESS inline void expect_blank(int col, int top, int bottom) {
  for (int row = top; row <= bottom; ++row)
    for (int c = col; c <= kScreenCols; ++c)
      if (con_cell(c, row).ch != ' ') fuzz_fail("text outside the window", c, row);
}

// The shipped data of the run folder in memory: each verb file cut to its first `records` records
// (so a run stays quick) and the engine's data files whole. Targets add the files they need more.
inline MemoryDisk* shipped_disk(std::size_t records) {
  auto* disk = new MemoryDisk;
  const std::string dir = DALVI_RUN_DIR "/";
  for (const char* name : kVerbFileNames)
    disk->files[name] = slurp(dir + name).substr(0, records * kRecordSize);
  for (const DataFile& file : kDataFiles) disk->files[file.name] = slurp(dir + file.name);
  return disk;
}
