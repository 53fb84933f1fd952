// Reading data files by bare name from the current directory. Everything the programs read goes
// through a Disk, so tests can hand them in-memory files instead of real ones.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// One file open for reading raw bytes.
class InFile {
 public:
  virtual ~InFile() = default;
  // Reads up to `count` bytes; returns how many were delivered (0 at the end or on an error).
  virtual std::size_t read(void* buf, std::size_t count) = 0;
  // Sets the read position, in bytes from the start.
  virtual bool seek(long offset) = 0;
};

// A whole file's bytes, read-only, for lookups that read a few rows of a large file: mapped from
// the file system, or held in memory by a disk that has no files.
class FileView {
 public:
  virtual ~FileView() = default;
  virtual const unsigned char* data() const = 0;
  virtual std::size_t size() const = 0;
};

class Disk {
 public:
  virtual ~Disk() = default;
  // Opens a file for reading; nullptr when it cannot be opened (missing, unreadable, a folder).
  virtual std::unique_ptr<InFile> open(const std::string& name) = 0;
  // Reads as much of the start of the file as fits into `buf`, as one read of an opened file
  // would; the bytes delivered, or -1 when the file cannot be opened. A disk that holds its files
  // in memory copies the bytes without opening anything.
  virtual long read_start(const std::string& name, void* buf, std::size_t size);
  // The file's bytes as one view, or nullptr when it cannot be opened or is larger than
  // `max_size`. The real disk maps the file (nothing is copied or read ahead); this default
  // reads it through open().
  virtual std::shared_ptr<const FileView> map(const std::string& name, std::size_t max_size);
};

// No data file read whole may be larger than the largest verb file (65,536 records of 256
// bytes): a verb file past it is refused when it is opened, and so is a larger file that a
// caching disk would read into memory. The engine's tables and the screen files are read only up
// to their size, whatever their length; the lookup index is searched by seeks.
inline constexpr long long kMostDataFileBytes = 65536LL * 256;
// Whether a data file of this name and size (-1: larger than the limit, by how much unknown) is
// refused. Each refusal is noted once, with its reason, for refused_files().
bool refuse_data_file(const std::string& name, long long size);
// The refusals so far, each a sentence: "verbs-h.dta is refused: 2147483648 bytes, more than a
// data file can hold (16777216 bytes)".
const std::vector<std::string>& refused_files();

// The folder the programs read their data files from (the current directory), for messages.
std::string current_folder();

// The disk in use: the real file system unless a test installed another.
Disk& disk();
// Installs `d` (not owned) as the disk in use; nullptr goes back to the real file system.
void install_disk(Disk* d);
// How many times a disk was installed: what was read from the disk in use before is stale once
// this changes.
unsigned long disk_installs();

// A file that reads `bytes` in place, from the start: the bytes must outlive it.
std::unique_ptr<InFile> open_string(const std::string& bytes);
