// Helpers the tests share.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/memory_console.h"

// The whole file, bytes as they are; empty when it cannot be read.
inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The lines of a text without their line breaks; a final break does not start another line.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs a screen on the keys scripted so far: true when it returned, false when it waited for a
// key the script does not hold.
template <typename Screen>
bool returns(Screen&& screen) {
  try {
    screen();
    return true;
  } catch (const KeysExhausted&) {
    return false;
  }
}

// A verb of a test case by its record's name, classes, pattern code and infinitive class.
struct VerbCase {
  const char* verb;
  const char* type1;
  const char* type2;
  const char* type3;
  const char* code;
  const char* infinitive_class;
};
