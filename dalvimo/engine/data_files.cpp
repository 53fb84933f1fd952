#include "dalvimo/engine/data_files.h"

#include <algorithm>
#include <cstring>

#include "dalvimo/verbs/lookup.h"
#include "platform/disk.h"

namespace {

// Every record of the engine's data files is a row of 35-byte person fields.
constexpr std::size_t kField = sizeof(person_field);

std::size_t index_of(const DataFile& file) {
  // The steps pass the constants of data_files.h, whose names are the very strings of the list:
  // told apart by address before any name is compared.
  for (std::size_t i = 0; i < kDataFileCount; ++i)
    if (kDataFiles[i].name == file.name) return i;
  for (std::size_t i = 0; i < kDataFileCount; ++i)
    if (std::strcmp(kDataFiles[i].name, file.name) == 0) return i;
  return kDataFileCount;
}

}  // namespace

std::shared_ptr<const engine_data> load_engine_data() {
  auto data = std::make_shared<engine_data>();
  data->disk = disk_installs();
  for (std::size_t i = 0; i < kDataFileCount; ++i) {
    engine_data::file& f = data->files[i];
    f.bytes.assign(kDataFiles[i].rows * sizeof(build_one), 0);
    f.got = disk().read_start(kDataFiles[i].name, f.bytes.data(), f.bytes.size());
  }
  return data;
}

void add_data_fault(engine_state& st, const std::string& what) {
  // A file read by several steps of one chain is reported once.
  if (std::find(st.faults.begin(), st.faults.end(), what) == st.faults.end())
    st.faults.push_back(what);
}

void read_table_file(engine_state& st, const DataFile& file, void* table, std::size_t size) {
  // Read on first use, and again when another disk was installed since (a test's own files).
  if (!st.data || st.data->disk != disk_installs()) st.data = load_engine_data();
  unsigned char* bytes = static_cast<unsigned char*>(table);
  const std::size_t i = index_of(file);
  const long got = i < kDataFileCount ? st.data->files[i].got : -1;
  if (got < 0) {
    // Nothing is read from a file that was never opened: the forms are left without endings
    // rather than with stale ones.
    std::memset(bytes, 0, size);
    add_data_fault(st, std::string("missing data file ") + file.name);
    return;
  }
  const std::vector<unsigned char>& loaded = st.data->files[i].bytes;
  std::memcpy(bytes, loaded.data(), std::min({size, loaded.size(), static_cast<std::size_t>(got)}));
  if (static_cast<std::size_t>(got) < size)
    add_data_fault(st, std::string("short data file ") + file.name);
  // A field without its NUL would run into the next one when appended.
  for (std::size_t end = kField; end <= size; end += kField) bytes[end - 1] = '\0';
}

std::vector<std::string> data_set_files() {
  std::vector<std::string> names(std::begin(kVerbFileNames), std::end(kVerbFileNames));
  for (const DataFile& f : kDataFiles) names.emplace_back(f.name);
  return names;
}

const DataFile* find_data_file(const std::string& name) {
  for (const DataFile& f : kDataFiles)
    if (name == f.name) return &f;
  return nullptr;
}
