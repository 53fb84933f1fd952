#include "tools/dalvidata/dump.h"

#include <cstring>
#include <filesystem>
#include <ostream>

#include "dalvimo/engine/data_files.h"
#include "dalvimo/verbs/record.h"
#include "platform/cp437.h"
#include "tools/dalvidata/tables.h"
#include "tools/dalvidata/verb_source.h"

namespace {

// A member's text: up to its NUL, or its whole width when it has none.
std::string member_text(const unsigned char* record, int m) {
  const char* at = reinterpret_cast<const char*>(record) + kMembers[m].offset;
  return cp437_to_utf8(std::string(at, strnlen(at, kMembers[m].width)));
}

bool has_nul(const unsigned char* record, int m) {
  const char* at = reinterpret_cast<const char*>(record) + kMembers[m].offset;
  return strnlen(at, kMembers[m].width) < kMembers[m].width;
}

// Text that the source format cannot carry as it is: a '|' anywhere, a blank in a word field.
bool fits_source(const std::string& text, bool word) {
  if (text.find('|') != std::string::npos) return false;
  if (word && text.find_first_of(" \t") != std::string::npos) return false;
  if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) return false;  // trimmed
  return true;
}

}  // namespace

std::string verb_line(const unsigned char* record) {
  std::string classes = member_text(record, member::type1);
  std::string t2 = member_text(record, member::type2), t3 = member_text(record, member::type3);
  if (!t2.empty() || !t3.empty()) classes += "/" + t2;
  if (!t3.empty()) classes += "/" + t3;
  std::string line = member_text(record, member::verb) + " | " +
                     member_text(record, member::define) + " | " + classes + " " +
                     member_text(record, member::swtch);
  for (const FieldKey& k : kFieldKeys)
    line += std::string(" ") + k.key + "=" + member_text(record, k.member);
  return line;
}

void dump_verb_bytes(const std::string& file, std::string_view bytes, std::ostream& out,
                     Diagnostics& diag) {
  std::size_t count = bytes.size() / kRecordSize;
  out << "# " << file << ": " << count << " verbs\n";
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* rec =
        reinterpret_cast<const unsigned char*>(bytes.data()) + i * kRecordSize;
    int line = static_cast<int>(i + 1);
    for (int m = 0; m < kRecordMembers; ++m) {
      if (!has_nul(rec, m))
        diag.warning(file, "record " + std::to_string(line) + ": member " + kMembers[m].name +
                               " has no NUL");
      bool word = m != member::define;  // only the meaning may hold blanks
      if (!fits_source(member_text(rec, m), word))
        diag.warning(file, "record " + std::to_string(line) + ": member " + kMembers[m].name +
                               " holds a blank or '|'; its line will not compile back to the " +
                               "same bytes");
    }
    out << verb_line(rec) << '\n';
  }
  if (std::size_t rest = bytes.size() % kRecordSize)
    diag.warning(file, "a trailing part of " + std::to_string(rest) + " bytes after record " +
                           std::to_string(count) + " is shorter than a record and is never read");
}

void dump_table_bytes(const std::string& file, std::string_view bytes, std::ostream& out,
                      Diagnostics& diag) {
  std::size_t count = bytes.size() / kTableRecord;
  out << "# " << file << ": " << count << " rows\n";
  for (std::size_t i = 0; i < count; ++i) {
    std::string row;
    for (std::size_t p = 0; p < static_cast<std::size_t>(kPersons); ++p) {
      const char* at = bytes.data() + i * kTableRecord + p * kPersonField;
      std::string word = cp437_to_utf8(std::string(at, strnlen(at, kPersonField)));
      if (word.empty()) word.assign(1, '-');
      if (!row.empty()) row += ' ';
      row += word;
    }
    out << row << '\n';
  }
  if (std::size_t rest = bytes.size() % kTableRecord)
    diag.warning(file, "a trailing part of " + std::to_string(rest) + " bytes after record " +
                           std::to_string(count) + " is shorter than a record and is never read");
}

bool is_table_file(const std::string& path) {
  std::string name = std::filesystem::path(path).filename().string();
  return find_data_file(name) != nullptr;
}

bool dump_file(const std::string& path, std::ostream& out, Diagnostics& diag) {
  std::string bytes;
  std::string why;
  if (!read_file(path, bytes, &why)) {
    diag.error("cannot read " + path + ": " + why);
    return false;
  }
  if (is_table_file(path))
    dump_table_bytes(path, bytes, out, diag);
  else
    dump_verb_bytes(path, bytes, out, diag);
  return true;
}
