#include "tests/support/memory_disk.h"

#include <algorithm>
#include <cstring>

MemoryDisk::MemoryDisk() : previous_(&disk()) {
  install_disk(this);
}
MemoryDisk::~MemoryDisk() {
  install_disk(previous_);
}

std::unique_ptr<InFile> MemoryDisk::open(const std::string& name) {
  auto it = files.find(name);
  if (it == files.end()) return nullptr;
  // The disk outlives every file opened on it.
  return open_string(it->second);
}

long MemoryDisk::read_start(const std::string& name, void* buf, std::size_t size) {
  auto it = files.find(name);
  if (it == files.end()) return -1;
  const std::size_t n = std::min(size, it->second.size());
  std::memcpy(buf, it->second.data(), n);
  return static_cast<long>(n);
}
