#include "tools/dalvidata/tables.h"

#include <filesystem>
#include <vector>

#include "dalvimo/engine/data_files.h"

namespace {

bool is_blank_or_comment(std::string_view line) {
  std::size_t i = line.find_first_not_of(" \t");
  return i == std::string_view::npos || line[i] == '#';
}

}  // namespace

bool compile_table_text(const std::string& file, std::string_view text, int rows, std::string& out,
                        Diagnostics& diag) {
  out.clear();
  int found = 0, last_line = 0;
  bool ok = true;
  for (const SourceLine& line : split_lines(text)) {
    last_line = line.number;
    if (is_blank_or_comment(line.text)) continue;
    ++found;
    if (found > rows) {
      diag.error(file, line.number, "more than " + std::to_string(rows) + " rows");
      return false;
    }
    std::vector<std::string_view> cells = split_words(line.text);
    if (cells.size() != static_cast<std::size_t>(kPersons)) {
      diag.error(file, line.number,
                 std::to_string(cells.size()) + " words; a row holds six, one per person");
      ok = false;
      continue;
    }
    std::string record(kTableRecord, '\0');
    for (std::size_t p = 0; p < static_cast<std::size_t>(kPersons); ++p) {
      if (cells[p] == "-") continue;  // the empty text
      std::string word, reason;
      if (!source_to_cp437(cells[p], word, reason)) {
        diag.error(file, line.number, reason);
        ok = false;
        break;
      }
      if (word.size() > kPersonField - 1) {
        std::string too_long = "'";
        too_long.append(cells[p]);
        too_long.append("' is ").append(std::to_string(word.size()));
        too_long.append(" characters long; at most ").append(std::to_string(kPersonField - 1));
        too_long.append(" fit");
        diag.error(file, line.number, too_long);
        ok = false;
        break;
      }
      record.replace(p * kPersonField, word.size(), word);
    }
    out += record;
  }
  if (ok && found < rows) {
    diag.error(file, last_line,
               std::to_string(found) + " rows; the table needs " + std::to_string(rows));
    ok = false;
  }
  return ok;
}

bool compile_table(const std::string& src, int rows, const std::string& out_path,
                   Diagnostics& diag) {
  if (rows < 0) {
    const std::string name = std::filesystem::path(out_path).filename().string();
    const DataFile* file = find_data_file(name);
    if (!file) {
      diag.error(out_path + ": not a data file the engine reads; give --rows");
      return false;
    }
    rows = static_cast<int>(file->rows);
  }
  std::string text, bytes;
  if (!read_source(src, text, diag)) return false;
  if (!compile_table_text(src, text, rows, bytes, diag)) return false;
  return commit_outputs({{out_path, bytes}}, diag);
}
