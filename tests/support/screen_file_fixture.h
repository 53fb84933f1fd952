// Screen files for tests: records of 83 bytes built from a text for each line, and a fixture that
// clears the loaded screen (`scrn` and `n`) around each test.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dalvimo/screens/screenfile.h"
#include "platform/disk.h"
#include "tests/support/memory_disk.h"

// A screen file of `lines` records, record k holding the four characters of text(k) and, from
// byte 10 (past its NUL), `after_nul`.
inline std::string screen_file_of(int lines, std::string (*text)(int), const char* after_nul = "") {
  std::string file;
  for (int k = 0; k < lines; ++k) {
    char rec[83] = {};
    std::memcpy(rec, text(k).c_str(), 4);
    std::memcpy(rec + 10, after_nul, std::strlen(after_nul));
    file.append(rec, sizeof rec);
  }
  return file;
}

class ScreenFileTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    std::memset(scrn, 0, sizeof scrn);
    n = 0;
  }
  MemoryDisk fs;
};
