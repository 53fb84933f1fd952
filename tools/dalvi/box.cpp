#include "tools/dalvi/box.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <tuple>

#include "platform/cp437.h"
#include "tools/dalvi/tenses.h"

namespace {

constexpr const char* kHeader =
    "# dalvi practice box: verb, tense, person (1-6, 7 vos), compartment (1-3)";
// How long a run waits for another one that holds the lock (it holds it for one answer only).
constexpr auto kLockWait = std::chrono::seconds(10);

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out(1);
  for (char c : line) {
    if (c == '\t')
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

bool small_number(const std::string& s, int least, int most, int& value) {
  if (s.size() != 1 || s[0] < '0' || s[0] > '9') return false;
  value = s[0] - '0';
  return value >= least && value <= most;
}

// The row of a tense as the files write it (its key); the forgiving reading of a name typed on
// the command line is far slower, and a box of thousands of cards is read at every answer.
std::optional<int> tense_row(const std::string& key) {
  static const std::map<std::string, int, std::less<>> kRows = [] {
    std::map<std::string, int, std::less<>> rows;
    for (const TenseName& t : tense_names()) rows.emplace(std::string(t.key), t.row);
    return rows;
  }();
  if (const auto it = kRows.find(key); it != kRows.end()) return it->second;
  return parse_tense(key);
}

std::string error_text(int e) {
  return std::strerror(e);
}

// Makes `dir` and the folders above it, as mkdir -p.
bool make_dirs(const std::string& dir) {
  std::string path;
  std::stringstream parts(dir);
  std::string part;
  if (!dir.empty() && dir[0] == '/') path = "/";
  while (std::getline(parts, part, '/')) {
    if (part.empty()) continue;
    path += part;
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    path += '/';
  }
  struct stat st {};
  if (stat(dir.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  return true;
}

// Opens a file that must be a regular one, never following a link and never waiting on a FIFO
// or a device; -1 with errno set otherwise (EINVAL: not a regular file).
int open_regular(const std::string& path, int flags, struct stat& st) {
  const int fd = open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == ELOOP) errno = EINVAL;
    return -1;
  }
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

bool write_all(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Reads at most `most` bytes from `offset`; false on a read error.
bool read_some(int fd, off_t offset, std::size_t most, std::string& out) {
  out.clear();
  char buffer[65536];
  while (out.size() < most) {
    const std::size_t want = std::min(sizeof buffer, most - out.size());
    const ssize_t n = pread(fd, buffer, want, offset + static_cast<off_t>(out.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

// Replaces `path` by `text` atomically: a temporary of mkstemp's in the same folder (created
// exclusively, so a planted link is never followed), written, fsynced, renamed over the old file.
bool replace_file(const std::string& dir, const std::string& path, const std::string& text,
                  int& err) {
  std::string temp = dir + "/.dalvi.XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    err = errno;
    return false;
  }
  bool ok = fchmod(fd, 0600) == 0 && write_all(fd, text) && fsync(fd) == 0;
  err = errno;
  ok = (close(fd) == 0) && ok;
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder.
  if (const int d = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
    fsync(d);
    close(d);
  }
  return true;
}

// Moves a box aside as box.damaged.N, the first N free: every damaged box is kept. The name of
// the copy, or "" when it could not be moved.
std::string set_aside(const std::string& path) {
  for (int n = 1; n < 10000; ++n) {
    const std::string target = path + ".damaged." + std::to_string(n);
    struct stat st {};
    if (lstat(target.c_str(), &st) == 0) continue;
    if (errno != ENOENT) return "";
    return std::rename(path.c_str(), target.c_str()) == 0 ? target : "";
  }
  return "";
}

// The exclusive lock of the box's folder, held for one read-change-write.
class Lock {
 public:
  explicit Lock(const std::string& dir) {
    struct stat st {};
    fd_ = open_regular(dir + "/box.lock", O_RDWR | O_CREAT, st);
    if (fd_ < 0) {
      why_ = "cannot lock " + dir +
             "/box.lock: " + (errno == EINVAL ? "not a regular file" : error_text(errno));
      return;
    }
    const auto until = std::chrono::steady_clock::now() + kLockWait;
    while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() > until) {
        why_ = "cannot lock " + dir + "/box.lock: " +
               (errno == EWOULDBLOCK ? "another drill holds it" : error_text(errno));
        close(fd_);
        fd_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  ~Lock() {
    if (fd_ >= 0) close(fd_);  // closing releases the lock
  }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
  bool held() const { return fd_ >= 0; }
  const std::string& why() const { return why_; }

 private:
  int fd_ = -1;
  std::string why_;
};

std::string card_line(const BoxCard& c) {
  return c.verb + "\t" + std::string(tense_name(c.row).key) + "\t" + std::to_string(c.person + 1) +
         "\t" + std::to_string(c.compartment) + "\n";
}

// The lines of a text, each without its line end (CRLF read as LF); a line longer than the limit
// comes back empty, flagged in `too_long`.
std::vector<std::string> lines_of(const std::string& text, std::vector<bool>& too_long) {
  std::vector<std::string> lines;
  too_long.clear();
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::size_t len = end - at;
    if (len > 0 && text[at + len - 1] == '\r') --len;
    const bool is_long = len > kMaxBoxLine;
    lines.push_back(is_long ? std::string() : text.substr(at, len));
    too_long.push_back(is_long);
    at = end + 1;
  }
  return lines;
}

}  // namespace

Box::Box(std::string dir, std::function<bool(const std::string&)> known)
    : dir_(std::move(dir)), known_(std::move(known)) {}

std::string Box::path() const {
  return dir_ + "/box";
}

std::string Box::history_path() const {
  return dir_ + "/history";
}

bool Box::is_known(const std::string& verb) {
  if (!known_) return true;
  auto it = known_cache_.find(verb);
  if (it == known_cache_.end()) it = known_cache_.emplace(verb, known_(verb)).first;
  return it->second;
}

// Reads the box file into `cards`. False when the box is not a regular file (refused: it is
// neither read nor replaced). Called under the lock when the folder has one.
bool Box::read(std::vector<BoxCard>& cards, std::vector<std::string>& notes) {
  cards.clear();
  const std::string file = path();
  struct stat st {};
  if (lstat(file.c_str(), &st) != 0) {
    if (errno == ENOENT) return true;
    notes.push_back("cannot read " + file + ": " + error_text(errno));
    return true;
  }
  const std::string refused = file +
                              " is not a regular file (a link, a folder, a FIFO or a device): "
                              "it is left alone, and this drill keeps nothing";
  if (!S_ISREG(st.st_mode)) {
    notes.push_back(refused);
    return false;
  }
  const int fd = open_regular(file, O_RDONLY, st);
  if (fd < 0) {
    if (errno == EINVAL) {
      notes.push_back(refused);
      return false;
    }
    notes.push_back("cannot read " + file + ": " + error_text(errno));
    return true;
  }
  std::string text;
  const bool too_large = static_cast<std::size_t>(st.st_size) > kMaxBoxBytes;
  const bool read_ok = too_large || read_some(fd, 0, kMaxBoxBytes + 1, text);
  close(fd);
  if (too_large || text.size() > kMaxBoxBytes || !read_ok) {
    const std::string why =
        read_ok ? "larger than " + std::to_string(kMaxBoxBytes >> 10) + " KiB" : "cannot be read";
    const std::string aside = set_aside(file);
    notes.push_back(file + " is " + why + (aside.empty() ? "" : "; set aside as " + aside) +
                    ", starting with an empty box");
    return true;
  }
  std::vector<bool> too_long;
  const std::vector<std::string> lines = lines_of(text, too_long);
  int bad = 0, first_bad = 0, dropped = 0;
  std::set<std::tuple<std::string, int, int>> seen;  // a card twice is kept once
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (!too_long[i] && (line.empty() || line[0] == '#')) continue;
    const std::vector<std::string> f = fields(line);
    BoxCard card;
    std::string cp;
    const std::optional<int> row = f.size() == 4 ? tense_row(f[1]) : std::nullopt;
    int person = 0;
    if (too_long[i] || f.size() != 4 || f[0].empty() || !utf8_to_cp437(f[0], cp) || !row ||
        !small_number(f[2], 1, kPagePersons, person) ||
        !small_number(f[3], 1, kCompartments, card.compartment)) {
      if (bad++ == 0) first_bad = static_cast<int>(i) + 1;
      continue;
    }
    card.verb = f[0];
    card.row = *row;
    card.person = person - 1;
    if (!is_known(card.verb)) {
      ++dropped;
      continue;
    }
    if (seen.insert({card.verb, card.row, card.person}).second) cards.push_back(card);
  }
  if (bad > 0) {
    // The file as it was is kept; the good cards are written back at once.
    const std::string aside = set_aside(file);
    std::string note = file + ": " + std::to_string(bad) +
                       (bad == 1 ? " damaged line skipped" : " damaged lines skipped") +
                       " (the first: line " + std::to_string(first_bad) + ")";
    if (!aside.empty()) note += "; the file as it was is kept as " + aside;
    notes.push_back(note);
  }
  if (dropped > 0)
    notes.push_back(file + ": " + std::to_string(dropped) +
                    (dropped == 1 ? " card for a verb" : " cards for verbs") +
                    " not in the data dropped");
  if (bad > 0 || dropped > 0) {
    std::string note;
    if (!write(cards, note)) notes.push_back(note);
  }
  return true;
}

bool Box::write(const std::vector<BoxCard>& cards, std::string& note) const {
  if (!make_dirs(dir_)) {
    note = "cannot make the folder " + dir_ + ": " + error_text(errno);
    return false;
  }
  std::string text = std::string(kHeader) + "\n";
  for (const BoxCard& c : cards) text += card_line(c);
  int err = 0;
  if (!replace_file(dir_, path(), text, err)) {
    note = "cannot save " + path() + ": " + error_text(err);
    return false;
  }
  return true;
}

void Box::load(std::vector<std::string>& notes) {
  cards_.clear();
  if (dir_.empty()) return;
  struct stat st {};
  if (lstat(path().c_str(), &st) != 0 && errno == ENOENT) return;
  Lock lock(dir_);
  if (!lock.held() && S_ISREG(st.st_mode)) notes.push_back(lock.why());
  refused_ = !read(cards_, notes);
}

bool Box::answered(const std::string& verb, int row, int person, bool right, std::string& note) {
  note.clear();
  auto apply = [&](std::vector<BoxCard>& cards) {
    auto it = std::find_if(cards.begin(), cards.end(), [&](const BoxCard& c) {
      return c.verb == verb && c.row == row && c.person == person;
    });
    if (!right) {
      if (it == cards.end())
        cards.push_back({verb, row, person, 1});
      else
        it->compartment = 1;
    } else if (it != cards.end() && ++it->compartment > kCompartments) {
      cards.erase(it);
    }
  };
  if (!keeps()) {
    apply(cards_);
    return true;
  }
  if (!make_dirs(dir_)) {
    apply(cards_);
    lost_ = true;
    note = "cannot make the folder " + dir_ + ": " + error_text(errno);
    return false;
  }
  Lock lock(dir_);
  if (!lock.held()) {
    apply(cards_);
    lost_ = true;
    note = lock.why();
    return false;
  }
  // Another run may have written the box since: its answers count too.
  std::vector<BoxCard> cards;
  std::vector<std::string> notes;
  if (!read(cards, notes)) {
    refused_ = true;
    lost_ = true;
    apply(cards_);
    note = notes.empty() ? "" : notes.back();
    return false;
  }
  apply(cards);
  std::string why;
  const bool saved = write(cards, why);
  if (saved) {
    cards_ = cards;
  } else {
    apply(cards_);
    lost_ = true;
    notes.push_back(why);
  }
  const BoxAnswer a{static_cast<long long>(std::time(nullptr)), verb, row, person, right};
  if (!append_history(a, why)) notes.push_back(why);
  for (const std::string& n : notes) note += (note.empty() ? "" : "; ") + n;
  return saved && note.empty();
}

bool Box::append_history(const BoxAnswer& a, std::string& note) const {
  const std::string file = history_path();
  const std::string line = std::to_string(a.time) + "\t" + a.verb + "\t" +
                           std::string(tense_name(a.row).key) + "\t" +
                           std::to_string(a.person + 1) + "\t" + (a.right ? "1" : "0") + "\n";
  struct stat st {};
  int fd = open_regular(file, O_WRONLY | O_APPEND | O_CREAT, st);
  if (fd < 0) {
    note = "cannot write " + file + ": " +
           (errno == EINVAL ? "not a regular file" : error_text(errno));
    return false;
  }
  if (static_cast<std::size_t>(st.st_size) + line.size() > kMaxHistoryBytes) {
    // Keep the newer half, from a line start.
    std::string tail;
    const std::size_t keep = kMaxHistoryBytes / 2;
    int err = 0;
    if (read_some(fd, st.st_size - static_cast<off_t>(keep), keep, tail)) {
      const std::size_t nl = tail.find('\n');
      tail = nl == std::string::npos ? std::string() : tail.substr(nl + 1);
      close(fd);
      fd = -1;
      if (replace_file(dir_, file, tail + line, err)) return true;
      note = "cannot write " + file + ": " + error_text(err);
      return false;
    }
  }
  const bool ok = write_all(fd, line);
  const int err = errno;
  close(fd);
  if (!ok) note = "cannot write " + file + ": " + error_text(err);
  return ok;
}

std::vector<BoxAnswer> Box::history() const {
  std::vector<BoxAnswer> out;
  if (dir_.empty()) return out;
  struct stat st {};
  const int fd = open_regular(history_path(), O_RDONLY, st);
  if (fd < 0) return out;
  const std::size_t size = static_cast<std::size_t>(st.st_size);
  const std::size_t from = size > kMaxHistoryBytes ? size - kMaxHistoryBytes : 0;
  std::string text;
  const bool ok = read_some(fd, static_cast<off_t>(from), kMaxHistoryBytes, text);
  close(fd);
  if (!ok) return out;
  if (from > 0) text.erase(0, std::min(text.size(), text.find('\n') + 1));
  std::vector<bool> too_long;
  for (const std::string& line : lines_of(text, too_long)) {
    const std::vector<std::string> f = fields(line);
    if (f.size() != 5) continue;
    BoxAnswer a;
    int person = 0;
    const std::optional<int> row = tense_row(f[2]);
    char* end = nullptr;
    a.time = std::strtoll(f[0].c_str(), &end, 10);
    if (f[0].empty() || *end != '\0' || f[1].empty() || !row ||
        !small_number(f[3], 1, kPagePersons, person) || (f[4] != "0" && f[4] != "1"))
      continue;
    a.verb = f[1];
    a.row = *row;
    a.person = person - 1;
    a.right = f[4] == "1";
    out.push_back(a);
  }
  return out;
}

std::vector<BoxCard> Box::due() const {
  std::vector<BoxCard> out = cards_;
  std::stable_sort(out.begin(), out.end(), [](const BoxCard& a, const BoxCard& b) {
    return a.compartment < b.compartment;
  });
  return out;
}
