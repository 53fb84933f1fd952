#include "tools/dalviexport/export.h"

#include <algorithm>
#include <cstring>

#include "dalvimo/engine/dispatch.h"
#include "dalvimo/verbs/lookup.h"
#include "dalvimo/verbs/search_index.h"

namespace {

std::string read_rest(InFile& file) {
  std::string bytes;
  char block[1 << 16];
  for (;;) {
    const std::size_t got = file.read(block, sizeof block);
    if (got == 0) break;
    bytes.append(block, got);
  }
  return bytes;
}

}  // namespace

CachingDisk::CachingDisk() : below_(disk()) {
  install_disk(this);
}

CachingDisk::~CachingDisk() {
  install_disk(&below_);
}

const CachingDisk::Entry& CachingDisk::entry(const std::string& name) {
  auto it = files_.find(name);
  if (it == files_.end()) {
    Entry e;
    if (std::unique_ptr<InFile> file = below_.open(name)) {
      e.present = true;
      e.bytes = read_rest(*file);
    }
    it = files_.emplace(name, std::move(e)).first;
  }
  return it->second;
}

std::unique_ptr<InFile> CachingDisk::open(const std::string& name) {
  // The lookup index is read by a few seeks at a failed search, never whole.
  if (name == kLookupIndexName) return below_.open(name);
  const Entry& e = entry(name);
  if (!e.present) return nullptr;
  // The cache outlives every file it hands out.
  return open_string(e.bytes);
}

// The engine reads its data files for every verb: copied from the cache, with no file object.
long CachingDisk::read_start(const std::string& name, void* buf, std::size_t size) {
  if (name == kLookupIndexName) return below_.read_start(name, buf, size);
  const Entry& e = entry(name);
  if (!e.present) return -1;
  const std::size_t n = std::min(size, e.bytes.size());
  std::memcpy(buf, e.bytes.data(), n);
  return static_cast<long>(n);
}

bool conjugate_fresh(const RECORD& record) {
  copy_record(conjugate, reinterpret_cast<const unsigned char*>(&record));
  clear_tables();
  return run_dispatch();
}

std::vector<RECORD> read_all_records(std::vector<std::string>* missing) {
  std::vector<RECORD> records;
  for (const char* name : kVerbFileNames) {
    std::unique_ptr<InFile> file = disk().open(name);
    if (!file) {
      if (missing) missing->push_back(name);
      continue;
    }
    unsigned char raw[kRecordSize];
    // A trailing part of fewer than 256 bytes is no record, as for the lookup.
    while (file->read(raw, sizeof raw) == sizeof raw) {
      records.emplace_back();
      copy_record(records.back(), raw);
    }
  }
  return records;
}
