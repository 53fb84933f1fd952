#include "tests/support/memory_console.h"

#include <cerrno>

MemoryConsole::MemoryConsole() : previous_(con_backend()) {
  con_install(this);
  con_textcolor(7);
  con_background(0);
  con_clear();
}

MemoryConsole::~MemoryConsole() {
  con_install(previous_);
}

void MemoryConsole::type(std::string_view keys) {
  for (char c : keys) keys_.push_back(static_cast<unsigned char>(c));
}

int MemoryConsole::read_key() {
  if (keys_.empty()) throw KeysExhausted{};
  int key = keys_.front();
  keys_.pop_front();
  return key;
}

void MemoryConsole::exit_program(int status) {
  throw ProgramExit{status};
}

void MemoryConsole::replace_program(const char* file, const std::vector<std::string>& args) {
  started.emplace_back(file, args);
  if (start_succeeds) throw ProgramReplaced{file};
  errno = start_errno;
}

std::string MemoryConsole::dump() const {
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) {
    out += row_text(row);
    out += '\n';
  }
  return out;
}

std::string MemoryConsole::row_text(int row) const {
  std::string line = con_text(1, row, kScreenCols);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}
