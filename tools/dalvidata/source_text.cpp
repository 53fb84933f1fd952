#include "tools/dalvidata/source_text.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <system_error>

#include "platform/cp437.h"

void Diagnostics::error(const std::string& file, int line, const std::string& reason) {
  messages_.push_back(file + ":" + std::to_string(line) + ": " + reason);
  ++errors_;
}

void Diagnostics::warning(const std::string& file, int line, const std::string& reason) {
  messages_.push_back(file + ":" + std::to_string(line) + ": warning: " + reason);
}

void Diagnostics::warning(const std::string& file, const std::string& reason) {
  messages_.push_back(file + ": warning: " + reason);
}

void Diagnostics::error(const std::string& reason) {
  messages_.push_back("dalvidata: " + reason);
  ++errors_;
}

void Diagnostics::print(std::ostream& err) const {
  for (const std::string& m : messages_) err << m << '\n';
}

std::vector<SourceLine> split_lines(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<SourceLine> lines;
  int number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back({++number, std::string(line)});
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::vector<std::string_view> split_words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

bool read_file(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buf;
  buf << in.rdbuf();
  if (in.bad()) return false;
  bytes = buf.str();
  return true;
}

namespace {

// The character column (from 1) of a byte offset in UTF-8 text.
std::size_t column_of(std::string_view utf8, std::size_t byte) {
  std::size_t col = 1;
  for (std::size_t i = 0; i < byte && i < utf8.size(); ++i)
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) ++col;
  return col;
}

}  // namespace

bool source_to_cp437(std::string_view utf8, std::string& out, std::string& reason) {
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (static_cast<unsigned char>(utf8[i]) < 32) {
      reason = "control character (code " + std::to_string(static_cast<int>(utf8[i])) +
               ") at column " + std::to_string(column_of(utf8, i));
      return false;
    }
  }
  std::size_t bad_at = 0;
  if (!utf8_to_cp437(utf8, out, &bad_at)) {
    unsigned char lead = static_cast<unsigned char>(utf8[bad_at]);
    std::string what = "malformed UTF-8";
    // A well-formed sequence that failed has no code-page-437 byte; show it.
    std::size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (len > 1 && bad_at + len <= utf8.size()) {
      bool well_formed = true;
      for (std::size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(utf8[bad_at + k]) & 0xC0) != 0x80) well_formed = false;
      if (well_formed)
        what =
            "character '" + std::string(utf8.substr(bad_at, len)) + "' has no code-page-437 byte";
    }
    reason = what + " at column " + std::to_string(column_of(utf8, bad_at));
    return false;
  }
  // The glyphs of bytes 7, 10 and 13 would ring the bell or move the cursor on the console.
  for (char c : out) {
    if (c == 7 || c == 10 || c == 13) {
      reason = "character '" + cp437_to_utf8(std::string(1, c)) +
               "' is a control code (bell, line feed, return) on the console";
      return false;
    }
  }
  return true;
}

bool commit_outputs(const std::vector<OutputFile>& files, Diagnostics& diag) {
  namespace fs = std::filesystem;
  std::vector<std::string> temps;
  auto discard = [&temps] {
    std::error_code ec;
    for (const std::string& t : temps) fs::remove(t, ec);
  };
  for (const auto& [path, bytes] : files) {
    std::string temp = path + ".tmp";
    temps.push_back(temp);
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      diag.error("cannot write " + temp);
      discard();
      return false;
    }
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::error_code ec;
    fs::rename(temps[i], files[i].first, ec);
    if (ec) {
      diag.error("cannot rename " + temps[i] + " to " + files[i].first + ": " + ec.message());
      discard();
      return false;
    }
  }
  return true;
}
