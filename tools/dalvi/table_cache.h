// The engine reads its data files (endings, imperatives, haber, pronouns) for every verb it
// builds, and a page builds two: this disk serves them from memory after the first read and
// passes every other file (the verb files, the lookup index it reads by seeks) to the disk below.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/disk.h"

class TableCache : public Disk {
 public:
  TableCache();  // installs itself; the destructor puts the disk below back
  ~TableCache() override;
  TableCache(const TableCache&) = delete;
  TableCache& operator=(const TableCache&) = delete;
  std::unique_ptr<InFile> open(const std::string& name) override;
  long read_start(const std::string& name, void* buf, std::size_t size) override;

 private:
  struct Entry {
    bool present = false;
    std::string bytes;
  };
  // The cached entry of an engine data file, nullptr for any other file.
  const Entry* table(const std::string& name);
  Disk& below_;
  std::map<std::string, Entry, std::less<>> files_;
};
