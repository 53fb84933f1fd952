#include "dalvimo/verbs/database.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

#include "dalvimo/verbs/lookup.h"
#include "platform/disk.h"

RecordBytes read_all_record_bytes(std::vector<std::string>* missing) {
  RecordBytes out;
  for (const char* name : kVerbFileNames) {
    constexpr auto kMost = static_cast<std::size_t>(kMostDataFileBytes);
    std::shared_ptr<const FileView> file = disk().map(name, kMost);
    // Not mapped: read through open(), which tells a missing file, no regular file and one too
    // large (noting the refusal) from one that merely could not be mapped.
    if (!file) file = disk().Disk::map(name, kMost);
    if (!file) {
      if (missing) missing->push_back(name);
      continue;
    }
    const std::size_t whole = file->size() / kRecordSize;
    for (std::size_t i = 0; i < whole; ++i) out.records.push_back(file->data() + i * kRecordSize);
    out.files.push_back(std::move(file));
  }
  out.count = out.records.size();
  return out;
}

std::vector<RECORD> read_all_records(std::vector<std::string>* missing) {
  const RecordBytes raw = read_all_record_bytes(missing);
  std::vector<RECORD> records(raw.count);
  for (std::size_t i = 0; i < raw.count; ++i) copy_record(records[i], raw.record(i));
  return records;
}
