#include "tools/dalvi/table_cache.h"

#include <algorithm>
#include <cstring>

#include "dalvimo/engine/data_files.h"

TableCache::TableCache() : below_(disk()) {
  install_disk(this);
}

TableCache::~TableCache() {
  install_disk(&below_);
}

const TableCache::Entry* TableCache::table(const std::string& name) {
  if (std::none_of(std::begin(kDataFiles), std::end(kDataFiles),
                   [&](const DataFile& f) { return name == f.name; }))
    return nullptr;
  auto it = files_.find(name);
  if (it == files_.end()) {
    Entry e;
    if (std::unique_ptr<InFile> file = below_.open(name)) {
      e.present = true;
      char block[4096];
      for (std::size_t got; (got = file->read(block, sizeof block)) > 0;)
        e.bytes.append(block, got);
    }
    it = files_.emplace(name, std::move(e)).first;
  }
  return &it->second;
}

std::unique_ptr<InFile> TableCache::open(const std::string& name) {
  const Entry* e = table(name);
  if (!e) return below_.open(name);
  // The cache outlives every file it hands out.
  return e->present ? open_string(e->bytes) : nullptr;
}

long TableCache::read_start(const std::string& name, void* buf, std::size_t size) {
  const Entry* e = table(name);
  if (!e) return below_.read_start(name, buf, size);
  if (!e->present) return -1;
  const std::size_t n = std::min(size, e->bytes.size());
  std::memcpy(buf, e->bytes.data(), n);
  return static_cast<long>(n);
}
