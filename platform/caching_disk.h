// A disk that reads each file it is told to keep once from the disk below and serves later opens
// and reads from memory, so a run over thousands of verbs does not reread the same files for
// each; every other file (the lookup index, searched by seeks) goes to the disk below. Installs
// itself on construction and puts the disk below back on destruction.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/disk.h"

class CachingDisk : public Disk {
 public:
  using Keep = bool (*)(const std::string& name);
  explicit CachingDisk(Keep keep);
  ~CachingDisk() override;
  CachingDisk(const CachingDisk&) = delete;
  CachingDisk& operator=(const CachingDisk&) = delete;
  std::unique_ptr<InFile> open(const std::string& name) override;
  long read_start(const std::string& name, void* buf, std::size_t size) override;
  std::shared_ptr<const FileView> map(const std::string& name, std::size_t max_size) override;

 private:
  struct Entry {
    bool present = false;
    std::string bytes;
  };
  // The cached entry of a kept file, read from the disk below on first use; nullptr otherwise.
  const Entry* entry(const std::string& name);
  Keep keep_;
  Disk& below_;
  std::map<std::string, Entry, std::less<>> files_;
};
