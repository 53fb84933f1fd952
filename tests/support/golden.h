// Golden files under tests/screens/: whole screens of the in-memory console (the text of every
// row, the colours of every cell, the cursor) and printed text, compared with what the code
// draws now. A difference fails with the lines that differ. After a deliberate change to a
// screen, run the tests with UPDATE_GOLDEN=1 in the environment: the files are written anew
// (and the tests pass); review them with `git diff tests/screens` before committing.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "tests/support/test_support.h"

// The screen as it stands: 25 rows of text in UTF-8 (every cell as its glyph, trailing blanks
// dropped), then for each row the foreground and the background of its 80 cells as hex digits,
// then the cursor.
inline std::string screen_dump() {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) {
    std::string line = cp437_to_utf8(con_text(1, row, kScreenCols));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + '\n';
  }
  out += "-- colours: foreground, background\n";
  for (int row = 1; row <= kScreenRows; ++row) {
    std::string fg, bg;
    for (int col = 1; col <= kScreenCols; ++col) {
      fg += kHex[con_cell(col, row).fg & 15];
      bg += kHex[con_cell(col, row).bg & 15];
    }
    out += fg + ' ' + bg + '\n';
  }
  out += "-- cursor " + std::to_string(con_col()) + "," + std::to_string(con_row()) + '\n';
  return out;
}

// Compares `actual` with tests/screens/<name>.txt (or writes it, with UPDATE_GOLDEN=1).
inline void expect_golden(const std::string& name, const std::string& actual) {
  const std::filesystem::path file =
      std::filesystem::path(DALVI_SOURCE_DIR) / "tests" / "screens" / (name + ".txt");
  const char* update = std::getenv("UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    std::ofstream(file, std::ios::binary) << actual;
    return;
  }
  if (!std::filesystem::exists(file)) {
    ADD_FAILURE() << file << " is missing; run the tests with UPDATE_GOLDEN=1 to write it";
    return;
  }
  const std::string want = slurp(file);
  if (want == actual) return;
  const std::vector<std::string> w = lines_of(want), a = lines_of(actual);
  std::ostringstream diff;
  diff << name << " differs from " << file << " (- golden, + now):\n";
  for (std::size_t i = 0; i < std::max(w.size(), a.size()); ++i) {
    const std::string* wl = i < w.size() ? &w[i] : nullptr;
    const std::string* al = i < a.size() ? &a[i] : nullptr;
    if (wl && al && *wl == *al) continue;
    diff << "@@ line " << i + 1 << '\n';
    if (wl) diff << "- " << *wl << '\n';
    if (al) diff << "+ " << *al << '\n';
  }
  ADD_FAILURE() << diff.str();
}

inline void expect_screen(const std::string& name) {
  expect_golden(name, screen_dump());
}
