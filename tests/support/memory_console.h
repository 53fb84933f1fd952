// The in-memory console of the tests: the grid is the screen, keys come from a script.
#pragma once

#include <cerrno>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

// Thrown when a flow asks for a key the script does not hold.
struct KeysExhausted {};
// Thrown where the real program would end.
struct ProgramExit {
  int status;
};
// Thrown where the real program would have been replaced by another.
struct ProgramReplaced {
  std::string file;
};

class MemoryConsole : public ConsoleBackend {
 public:
  // Installs itself and clears the screen to the power-on state (light grey on black).
  MemoryConsole();
  ~MemoryConsole() override;

  // Queue keys: each byte of `keys` is one key press (code page 437).
  void type(std::string_view keys);
  void type_key(int key) { keys_.push_back(key); }

  void present(const Cell (&)[kScreenRows][kScreenCols], int, int) override { ++presents_; }
  int read_key() override;
  void bell() override { ++bells; }
  void pause_ms(int ms) override { pauses.push_back(ms); }
  void restore() override { ++restores; }
  [[noreturn]] void exit_program(int status) override;
  void replace_program(const char* file, const std::vector<std::string>& args) override;

  // Whole-screen dump, one line per row, for golden comparisons (code-page-437 bytes).
  std::string dump() const;
  // The text of one row, trailing blanks removed.
  std::string row_text(int row) const;

  int bells = 0;
  int restores = 0;
  std::vector<int> pauses;
  std::vector<std::pair<std::string, std::vector<std::string>>> started;
  bool start_succeeds = false;
  int start_errno = ENOENT;  // why a start that does not succeed failed
  std::size_t keys_left() const { return keys_.size(); }

 private:
  std::deque<int> keys_;
  int presents_ = 0;
  ConsoleBackend* previous_;
};
