#include "platform/disk.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

class RealFile : public InFile {
 public:
  explicit RealFile(std::FILE* f) : f_(f) {}
  ~RealFile() override { std::fclose(f_); }
  std::size_t read(void* buf, std::size_t count) override { return std::fread(buf, 1, count, f_); }
  bool seek(long offset) override { return std::fseek(f_, offset, SEEK_SET) == 0; }

 private:
  std::FILE* f_;
};

std::vector<std::string>& refusals() {
  static std::vector<std::string> r;
  return r;
}

bool is_verb_file(const std::string& name) {
  return name.rfind("verbs-", 0) == 0 && name.size() > 10 &&
         name.compare(name.size() - 4, 4, ".dta") == 0;
}

class MappedFile : public FileView {
 public:
  MappedFile(void* at, std::size_t size) : at_(at), size_(size) {}
  ~MappedFile() override {
    if (size_ > 0) ::munmap(at_, size_);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  const unsigned char* data() const override { return static_cast<const unsigned char*>(at_); }
  std::size_t size() const override { return size_; }

 private:
  void* at_;
  std::size_t size_;
};

class BytesView : public FileView {
 public:
  explicit BytesView(std::string bytes) : bytes_(std::move(bytes)) {}
  const unsigned char* data() const override {
    return reinterpret_cast<const unsigned char*>(bytes_.data());
  }
  std::size_t size() const override { return bytes_.size(); }

 private:
  std::string bytes_;
};

class RealDisk : public Disk {
 public:
  std::shared_ptr<const FileView> map(const std::string& name, std::size_t max_size) override {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    std::shared_ptr<const FileView> view;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
        static_cast<unsigned long long>(st.st_size) <= max_size) {
      const auto size = static_cast<std::size_t>(st.st_size);
      if (size == 0) {
        view = std::make_shared<BytesView>(std::string());
      } else if (void* at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
                 at != MAP_FAILED) {
        view = std::make_shared<MappedFile>(at, size);
      }
    }
    ::close(fd);
    return view;
  }

  std::unique_ptr<InFile> open(const std::string& name) override {
    // Only regular files count: a folder of that name is as good as no file.
    struct stat st;
    if (::stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    // A verb file is scanned whole for a word that is missing: one of gigabytes is refused.
    if (is_verb_file(name) && refuse_data_file(name, st.st_size)) return nullptr;
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (!f) return nullptr;
    return std::make_unique<RealFile>(f);
  }
};

class StringFile : public InFile {
 public:
  explicit StringFile(const std::string& data) : data_(data) {}
  std::size_t read(void* buf, std::size_t count) override {
    if (pos_ >= data_.size()) return 0;
    std::size_t n = std::min(count, data_.size() - pos_);
    std::memcpy(buf, data_.data() + pos_, n);
    pos_ += n;
    return n;
  }
  bool seek(long offset) override {
    if (offset < 0) return false;
    pos_ = static_cast<std::size_t>(offset);
    return true;
  }

 private:
  const std::string& data_;
  std::size_t pos_ = 0;
};

RealDisk real_disk;
Disk* current = nullptr;
// Counted so that tables read from one disk are never taken for another's.
unsigned long installs = 0;

}  // namespace

bool refuse_data_file(const std::string& name, long long size) {
  if (size >= 0 && size <= kMostDataFileBytes) return false;
  const std::string how = size < 0 ? "larger than" : std::to_string(size) + " bytes, more than";
  const std::string why = name + " is refused: " + how + " a data file can hold (" +
                          std::to_string(kMostDataFileBytes) + " bytes)";
  std::vector<std::string>& r = refusals();
  if (std::find(r.begin(), r.end(), why) == r.end()) r.push_back(why);
  return true;
}

const std::vector<std::string>& refused_files() {
  return refusals();
}

Disk& disk() {
  return current ? *current : real_disk;
}
void install_disk(Disk* d) {
  current = d;
  ++installs;
}
unsigned long disk_installs() {
  return installs;
}

std::unique_ptr<InFile> open_string(const std::string& bytes) {
  return std::make_unique<StringFile>(bytes);
}

long Disk::read_start(const std::string& name, void* buf, std::size_t size) {
  std::unique_ptr<InFile> f = open(name);
  if (!f) return -1;
  return static_cast<long>(f->read(buf, size));
}

std::shared_ptr<const FileView> Disk::map(const std::string& name, std::size_t max_size) {
  std::unique_ptr<InFile> f = open(name);
  if (!f) return nullptr;
  std::string bytes;
  char block[1 << 16];
  for (std::size_t got; (got = f->read(block, sizeof block)) > 0;) {
    if (bytes.size() + got > max_size) return nullptr;
    bytes.append(block, got);
  }
  return std::make_shared<BytesView>(std::move(bytes));
}

std::string current_folder() {
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  return ec ? std::string(".") : here.string();
}
