#include "platform/caching_disk.h"

#include <algorithm>
#include <cstring>

CachingDisk::CachingDisk(Keep keep) : keep_(keep), below_(disk()) {
  install_disk(this);
}

CachingDisk::~CachingDisk() {
  install_disk(&below_);
}

const CachingDisk::Entry* CachingDisk::entry(const std::string& name) {
  if (!keep_(name)) return nullptr;
  auto it = files_.find(name);
  if (it == files_.end()) {
    Entry e;
    if (std::unique_ptr<InFile> file = below_.open(name)) {
      e.present = true;
      char block[1 << 16];
      // Never more than a data file can hold (a 4 GB ending file once took 4 GB and 21 s): one
      // byte past the limit shows the file too large, and it is refused.
      for (std::size_t got; (got = file->read(block, sizeof block)) > 0;) {
        e.bytes.append(block, got);
        if (static_cast<long long>(e.bytes.size()) > kMostDataFileBytes) break;
      }
      if (static_cast<long long>(e.bytes.size()) > kMostDataFileBytes) {
        refuse_data_file(name, -1);
        e.present = false;
        e.bytes = std::string();
      }
    }
    it = files_.emplace(name, std::move(e)).first;
  }
  return &it->second;
}

std::unique_ptr<InFile> CachingDisk::open(const std::string& name) {
  const Entry* e = entry(name);
  if (!e) return below_.open(name);
  // The cache outlives every file it hands out.
  return e->present ? open_string(e->bytes) : nullptr;
}

// The engine reads its data files for every verb: copied from the cache, with no file object.
long CachingDisk::read_start(const std::string& name, void* buf, std::size_t size) {
  const Entry* e = entry(name);
  if (!e) return below_.read_start(name, buf, size);
  if (!e->present) return -1;
  const std::size_t n = std::min(size, e->bytes.size());
  std::memcpy(buf, e->bytes.data(), n);
  return static_cast<long>(n);
}

// A file that is not kept (the lookup index) is mapped by the disk below, never read whole.
std::shared_ptr<const FileView> CachingDisk::map(const std::string& name, std::size_t max_size) {
  if (!keep_(name)) return below_.map(name, max_size);
  return Disk::map(name, max_size);
}
