#include "tools/dalvi/box.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/cp437.h"
#include "tools/dalvi/tenses.h"

namespace {

constexpr const char* kHeader =
    "# dalvi practice box: verb, tense, person (1-6), compartment (1-3)";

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
  return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

Box::Box(std::string dir) : dir_(std::move(dir)) {}

std::string Box::path() const {
  return dir_ + "/box";
}

bool Box::load(std::string& note) {
  cards_.clear();
  note.clear();
  if (dir_.empty()) return true;
  std::ifstream in(path(), std::ios::binary);
  if (!in) return true;
  std::string line, why;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = fields(line);
    BoxCard card;
    std::string cp;
    std::optional<int> row = f.size() == 4 ? parse_tense(f[1]) : std::nullopt;
    int person = 0;
    if (f.size() != 4 || f[0].empty() || !utf8_to_cp437(f[0], cp) || !row ||
        !small_number(f[2], 1, 6, person) ||
        !small_number(f[3], 1, kCompartments, card.compartment)) {
      why = "line " + std::to_string(number);
      break;
    }
    card.verb = f[0];
    card.row = *row;
    card.person = person - 1;
    cards_.push_back(card);
  }
  if (why.empty() && in.bad()) why = "cannot be read";
  if (why.empty()) return true;
  cards_.clear();
  const std::string aside = path() + ".damaged";
  note = path() + " is damaged (" + why + ")";
  if (std::rename(path().c_str(), aside.c_str()) == 0)
    note += "; set aside as " + aside + ", starting with an empty box";
  else
    note += "; starting with an empty box";
  return false;
}

bool Box::save(std::string& note) const {
  note.clear();
  if (dir_.empty()) return true;
  if (!make_dirs(dir_)) {
    note = "cannot make the folder " + dir_ + ": " + std::strerror(errno);
    return false;
  }
  std::string text = std::string(kHeader) + "\n";
  for (const BoxCard& c : cards_)
    text += c.verb + "\t" + std::string(tense_name(c.row).key) + "\t" +
            std::to_string(c.person + 1) + "\t" + std::to_string(c.compartment) + "\n";
  const std::string temp = path() + ".tmp." + std::to_string(getpid());
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool ok = fd >= 0;
  int err = errno;
  if (ok) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (ok && left > 0) {
      const ssize_t n = write(fd, p, left);
      if (n < 0 && errno == EINTR) continue;
      ok = n > 0;
      if (ok) {
        p += n;
        left -= static_cast<std::size_t>(n);
      }
    }
    ok = ok && fsync(fd) == 0;
    err = errno;
    ok = (close(fd) == 0) && ok;
    if (ok && std::rename(temp.c_str(), path().c_str()) != 0) {
      ok = false;
      err = errno;
    }
    if (!ok) unlink(temp.c_str());
  }
  if (!ok) note = "cannot save " + path() + ": " + std::strerror(err);
  return ok;
}

std::vector<BoxCard> Box::due() const {
  std::vector<BoxCard> out = cards_;
  std::stable_sort(out.begin(), out.end(), [](const BoxCard& a, const BoxCard& b) {
    return a.compartment < b.compartment;
  });
  return out;
}

void Box::answered(const std::string& verb, int row, int person, bool right) {
  auto it = std::find_if(cards_.begin(), cards_.end(), [&](const BoxCard& c) {
    return c.verb == verb && c.row == row && c.person == person;
  });
  if (!right) {
    if (it == cards_.end())
      cards_.push_back({verb, row, person, 1});
    else
      it->compartment = 1;
    return;
  }
  if (it == cards_.end()) return;
  if (++it->compartment > kCompartments) cards_.erase(it);
}
