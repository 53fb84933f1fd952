#include "tools/dalvidata/screens.h"

#include <vector>

bool compile_screen_text(const std::string& file, std::string_view text, std::string& out,
                         Diagnostics& diag) {
  out.clear();
  std::vector<SourceLine> lines = split_lines(text);
  if (lines.size() > kScreenLines) {
    diag.error(file, lines[kScreenLines].number,
               "more than " + std::to_string(kScreenLines) + " lines; a screen file holds " +
                   std::to_string(kScreenLines));
    return false;
  }
  bool ok = true;
  for (const SourceLine& line : lines) {
    std::string bytes, reason;
    if (!source_to_cp437(line.text, bytes, reason)) {
      diag.error(file, line.number, reason);
      ok = false;
      continue;
    }
    if (bytes.size() > kScreenLine - 1) {
      diag.error(file, line.number,
                 std::to_string(bytes.size()) + " characters; a line holds at most " +
                     std::to_string(kScreenLine - 1));
      ok = false;
      continue;
    }
    bytes.resize(kScreenLine, '\0');
    out += bytes;
  }
  return ok;
}

bool compile_screen(const std::string& src, const std::string& out_path, Diagnostics& diag) {
  std::string text, bytes;
  if (!read_source(src, text, diag)) return false;
  if (!compile_screen_text(src, text, bytes, diag)) return false;
  return commit_outputs({{out_path, bytes}}, diag);
}
