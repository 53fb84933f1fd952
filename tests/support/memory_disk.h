// A disk of named byte strings: installs itself for its lifetime, so the code under test reads
// these files instead of real ones.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/disk.h"

class MemoryDisk : public Disk {
 public:
  MemoryDisk();
  ~MemoryDisk() override;
  std::map<std::string, std::string> files;
  std::unique_ptr<InFile> open(const std::string& name) override;
  long read_start(const std::string& name, void* buf, std::size_t size) override;

 private:
  Disk* previous_;
};
