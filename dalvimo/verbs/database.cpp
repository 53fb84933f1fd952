#include "dalvimo/verbs/database.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

#include "dalvimo/verbs/lookup.h"
#include "platform/disk.h"

RecordBytes read_all_record_bytes(std::vector<std::string>* missing) {
  // The files' whole records end to end, read in large blocks into one buffer that is never
  // zero-filled first: the database is a few megabytes, read by some programs for every run.
  constexpr std::size_t kBlock = std::size_t{1} << 20;
  RecordBytes out;
  std::size_t size = 4 * kBlock, used = 0;
  out.bytes.reset(new unsigned char[size]);
  for (const char* name : kVerbFileNames) {
    std::unique_ptr<InFile> file = disk().open(name);
    if (!file) {
      if (missing) missing->push_back(name);
      continue;
    }
    const std::size_t start = used;
    for (;;) {
      if (size - used < kBlock) {
        std::unique_ptr<unsigned char[]> bigger(new unsigned char[2 * size]);
        std::memcpy(bigger.get(), out.bytes.get(), used);
        out.bytes = std::move(bigger);
        size *= 2;
      }
      const std::size_t got = file->read(out.bytes.get() + used, kBlock);
      if (got == 0) break;
      used += got;
    }
    used = start + (used - start) / kRecordSize * kRecordSize;
  }
  out.count = used / kRecordSize;
  return out;
}

std::vector<RECORD> read_all_records(std::vector<std::string>* missing) {
  const RecordBytes raw = read_all_record_bytes(missing);
  std::vector<RECORD> records(raw.count);
  for (std::size_t i = 0; i < raw.count; ++i) copy_record(records[i], raw.record(i));
  return records;
}
