#include "dalvimo/verbs/database.h"

#include <cstddef>
#include <memory>

#include "dalvimo/verbs/lookup.h"
#include "platform/disk.h"

std::vector<RECORD> read_all_records(std::vector<std::string>* missing) {
  // The files' whole records end to end, read in large blocks, then copied out into one vector
  // of the exact size: the database is a few megabytes, read by some programs for every run.
  constexpr std::size_t kBlock = std::size_t{1} << 20;
  std::string bytes;
  bytes.reserve(4 * kBlock);
  for (const char* name : kVerbFileNames) {
    std::unique_ptr<InFile> file = disk().open(name);
    if (!file) {
      if (missing) missing->push_back(name);
      continue;
    }
    const std::size_t start = bytes.size();
    for (;;) {
      const std::size_t have = bytes.size();
      bytes.resize(have + kBlock);
      const std::size_t got = file->read(bytes.data() + have, kBlock);
      bytes.resize(have + got);
      if (got == 0) break;
    }
    bytes.resize(start + (bytes.size() - start) / kRecordSize * kRecordSize);
  }
  // A record without an infinitive (all zeros: a hole in a damaged file) is no verb.
  const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t verbs = 0;
  for (std::size_t at = 0; at < bytes.size(); at += kRecordSize) verbs += raw[at] != 0;
  std::vector<RECORD> records(verbs);
  std::size_t i = 0;
  for (std::size_t at = 0; at < bytes.size(); at += kRecordSize)
    if (raw[at] != 0) copy_record(records[i++], raw + at);
  return records;
}
