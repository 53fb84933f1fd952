#include "tools/dalvidata/source_text.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <sstream>
#include <system_error>

#include "platform/cp437.h"
#include "platform/data_dir.h"

void Diagnostics::error(const std::string& file, int line, const std::string& reason) {
  messages_.push_back(file + ":" + std::to_string(line) + ": " + reason);
  ++errors_;
}

void Diagnostics::warning(const std::string& file, int line, const std::string& reason) {
  messages_.push_back(file + ":" + std::to_string(line) + ": warning: " + reason);
}

void Diagnostics::warning(const std::string& file, const std::string& reason) {
  messages_.push_back(file + ": warning: " + reason);
}

void Diagnostics::error(const std::string& reason) {
  messages_.push_back("dalvidata: " + reason);
  ++errors_;
}

void Diagnostics::print(std::ostream& err) const {
  for (const std::string& m : messages_) err << m << '\n';
}

std::vector<SourceLine> split_lines(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<SourceLine> lines;
  int number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back({++number, std::string(line)});
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::vector<std::string_view> split_words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

bool read_file(const std::string& path, std::string& bytes, std::string* why) {
  auto failed = [why](int err) {
    if (why) *why = std::strerror(err);
    return false;
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return failed(errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd);
    return failed(err);
  }
  std::string text;
  char buf[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int err = errno;
      ::close(fd);
      return failed(err);
    }
    if (got == 0) break;
    text.append(buf, static_cast<std::size_t>(got));
  }
  ::close(fd);
  bytes = std::move(text);
  return true;
}

bool read_source(const std::string& path, std::string& text, Diagnostics& diag) {
  std::string why;
  if (!read_file(path, text, &why)) {
    diag.error("cannot read " + path + ": " + why);
    return false;
  }
  int line = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') ++line;
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) {
      diag.error(path, line,
                 "a carriage return without a line feed: the file has old line ends (CR alone); "
                 "save it with LF or CR LF line ends");
      return false;
    }
  }
  return true;
}

namespace {

// The character column (from 1) of a byte offset in UTF-8 text.
std::size_t column_of(std::string_view utf8, std::size_t byte) {
  std::size_t col = 1;
  for (std::size_t i = 0; i < byte && i < utf8.size(); ++i)
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) ++col;
  return col;
}

}  // namespace

bool source_to_cp437(std::string_view utf8, std::string& out, std::string& reason) {
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (static_cast<unsigned char>(utf8[i]) < 32) {
      reason = "control character (code " + std::to_string(static_cast<int>(utf8[i])) +
               ") at column " + std::to_string(column_of(utf8, i));
      return false;
    }
  }
  std::size_t bad_at = 0;
  if (!utf8_to_cp437(utf8, out, &bad_at)) {
    unsigned char lead = static_cast<unsigned char>(utf8[bad_at]);
    std::string what = "malformed UTF-8";
    // A well-formed sequence that failed has no code-page-437 byte; show it.
    std::size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (len > 1 && bad_at + len <= utf8.size()) {
      bool well_formed = true;
      for (std::size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(utf8[bad_at + k]) & 0xC0) != 0x80) well_formed = false;
      if (well_formed)
        what =
            "character '" + std::string(utf8.substr(bad_at, len)) + "' has no code-page-437 byte";
    }
    reason = what + " at column " + std::to_string(column_of(utf8, bad_at));
    return false;
  }
  // The glyphs of bytes 7, 10 and 13 would ring the bell or move the cursor on the console.
  for (char c : out) {
    if (c == 7 || c == 10 || c == 13) {
      reason = "character '" + cp437_to_utf8(std::string(1, c)) +
               "' is a control code (bell, line feed, return) on the console";
      return false;
    }
  }
  return true;
}

namespace {

// A temporary of our own beside `path`: ".NAME.XXXXXX", created with O_EXCL. -1 on a failure.
int create_temp(const std::string& path, const char* tag, std::string& temp) {
  namespace fs = std::filesystem;
  const fs::path p(path);
  const fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
  temp = (dir / ("." + p.filename().string() + tag + ".XXXXXX")).string();
  return ::mkostemp(temp.data(), O_CLOEXEC);
}

bool write_all(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The folder of `path`, flushed so that its renames reach the disk.
void sync_folder(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path p(path);
  const std::string dir = p.has_parent_path() ? p.parent_path().string() : ".";
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The folder of an output path.
std::string folder_of(const std::string& path) {
  const std::filesystem::path p(path);
  return p.has_parent_path() ? p.parent_path().string() : ".";
}

// Whether `entry` is one of our temporaries beside the output `base`: ".BASE.XXXXXX" or
// ".BASE.old.XXXXXX".
bool temporary_of(const std::string& entry, const std::string& base) {
  const std::string head = "." + base + ".";
  if (entry.rfind(head, 0) != 0) return false;
  const std::string tail = entry.substr(head.size());
  return tail.size() == 6 || (tail.size() == 10 && tail.rfind("old.", 0) == 0);
}

// Temporaries that a run killed before its end left beside these outputs. Only called with the
// folder's lock held, when no other run has temporaries of its own there.
void remove_leftovers(const std::vector<OutputFile>& files) {
  DIR* dir = ::opendir(folder_of(files.front().first).c_str());
  if (!dir) return;
  std::vector<std::string> gone;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    for (const auto& file : files)
      if (temporary_of(name, std::filesystem::path(file.first).filename().string()))
        gone.push_back((std::filesystem::path(folder_of(file.first)) / name).string());
  }
  ::closedir(dir);
  for (const std::string& path : gone) ::unlink(path.c_str());
}

// Holds a lock on the folder itself for the life of the object (blocking until another run lets
// go): no lock file is left in the folder.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace

bool commit_outputs(const std::vector<OutputFile>& files, Diagnostics& diag) {
  if (files.empty()) return true;
  const std::string folder = folder_of(files.front().first);
  // One run at a time replaces outputs in a folder: two runs used to interleave their renames
  // and leave a set part from each.
  const FolderLock lock(folder);
  if (!lock.held()) {
    diag.error("cannot lock " + folder + ": " + std::strerror(errno));
    return false;
  }
  remove_leftovers(files);
  const std::string marker = (std::filesystem::path(folder) / kReplacingMarker).string();
  struct Step {
    std::string temp;    // the new contents, complete
    std::string backup;  // a second name of the old output, empty when there was none
  };
  std::vector<Step> steps(files.size());
  auto discard = [&steps] {
    for (const Step& s : steps) {
      if (!s.temp.empty()) ::unlink(s.temp.c_str());
      if (!s.backup.empty()) ::unlink(s.backup.c_str());
    }
  };
  // An output that a rename cannot replace stops everything before anything is replaced.
  for (const auto& [path, bytes] : files) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      diag.error("cannot replace " + path + ": " + std::strerror(EISDIR));
      return false;
    }
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const auto& [path, bytes] = files[i];
    const int fd = create_temp(path, "", steps[i].temp);
    if (fd < 0) {
      diag.error("cannot write a temporary beside " + path + ": " + std::strerror(errno));
      steps[i].temp.clear();
      discard();
      return false;
    }
    const bool ok = ::fchmod(fd, 0666 & ~mask) == 0 && write_all(fd, bytes) && ::fsync(fd) == 0;
    const int err = errno;
    if (::close(fd) != 0 || !ok) {
      diag.error("cannot write " + steps[i].temp + ": " + std::strerror(ok ? errno : err));
      discard();
      return false;
    }
  }
  // Second names for the old outputs, so that a rename failing halfway can put them back.
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& path = files[i].first;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) continue;
    for (int tries = 0; tries < 100; ++tries) {
      std::string name;
      const int fd = create_temp(path, ".old", name);
      if (fd < 0) break;
      ::close(fd);
      ::unlink(name.c_str());
      if (::link(path.c_str(), name.c_str()) == 0) {
        steps[i].backup = name;
        break;
      }
      if (errno != EEXIST) break;
    }
    if (steps[i].backup.empty()) {
      diag.error("cannot keep the old " + path + " while replacing it: " + std::strerror(errno));
      discard();
      return false;
    }
  }
  // From the first rename to the last the set is mixed: the marker says so to the programs, and
  // to the next run, should this one be stopped in between.
  if (files.size() > 1) {
    const int fd =
        ::open(marker.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666 & ~mask);
    bool ok = fd >= 0;
    for (const auto& file : files) ok = ok && write_all(fd, file.first + "\n");
    ok = ok && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    sync_folder(marker);
    if (!ok) {
      diag.error("cannot write " + marker + ": " + std::strerror(errno));
      ::unlink(marker.c_str());
      discard();
      return false;
    }
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (::rename(steps[i].temp.c_str(), files[i].first.c_str()) == 0) {
      steps[i].temp.clear();
      continue;
    }
    diag.error("cannot rename " + steps[i].temp + " to " + files[i].first + ": " +
               std::strerror(errno));
    for (std::size_t j = 0; j < i; ++j) {
      if (!steps[j].backup.empty()) {
        if (::rename(steps[j].backup.c_str(), files[j].first.c_str()) == 0) steps[j].backup.clear();
      } else {
        ::unlink(files[j].first.c_str());
      }
    }
    discard();
    ::unlink(marker.c_str());  // the old set is back whole
    return false;
  }
  discard();  // the second names of the old outputs
  for (const auto& [path, bytes] : files) sync_folder(path);
  ::unlink(marker.c_str());
  sync_folder(marker);
  return true;
}
