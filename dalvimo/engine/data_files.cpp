#include "dalvimo/engine/data_files.h"

#include <algorithm>
#include <cstring>

#include "platform/disk.h"

namespace {

// Every record of the engine's data files is a row of 35-byte person fields.
constexpr std::size_t kField = sizeof(person_field);

std::vector<std::string>& faults() {
  static std::vector<std::string> list;
  return list;
}

}  // namespace

void add_data_fault(const std::string& what) {
  // A file read by several steps of one chain is reported once.
  if (std::find(faults().begin(), faults().end(), what) == faults().end()) faults().push_back(what);
}

const std::vector<std::string>& data_faults() {
  return faults();
}

void reset_data_faults() {
  faults().clear();
}

void read_table_file(const char* name, void* table, std::size_t size) {
  unsigned char* bytes = static_cast<unsigned char*>(table);
  const long got = disk().read_start(name, bytes, size);
  if (got < 0) {
    // Nothing is read from a file that was never opened: the forms are left without endings
    // rather than with stale ones.
    std::memset(bytes, 0, size);
    add_data_fault(std::string("missing data file ") + name);
    return;
  }
  if (static_cast<std::size_t>(got) < size) add_data_fault(std::string("short data file ") + name);
  // A field without its NUL would run into the next one when appended.
  for (std::size_t end = kField; end <= size; end += kField) bytes[end - 1] = '\0';
}

const DataFile* find_data_file(const std::string& name) {
  for (const DataFile& f : kDataFiles)
    if (name == f.name) return &f;
  return nullptr;
}
