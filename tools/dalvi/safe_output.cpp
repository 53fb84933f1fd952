#include "tools/dalvi/safe_output.h"

#include <cerrno>

namespace {

constexpr unsigned char kEsc = 0x1B;
// Longer than any colour sequence dalvi writes.
constexpr std::size_t kMostEscape = 16;

}  // namespace

SafeOutputBuf::~SafeOutputBuf() {
  if (!escape_.empty()) refuse_escape();
}

bool SafeOutputBuf::failed(bool ok) {
  if (!ok && error_ == 0) error_ = errno;
  return !ok;
}

// A byte that fails fails in the system's write, which sets errno: no clearing a byte.
bool SafeOutputBuf::write(unsigned char c) {
  return !failed(to_->sputc(static_cast<char>(c)) != traits_type::eof());
}

bool SafeOutputBuf::refuse_escape() {
  const std::string rest = escape_.substr(1);
  escape_.clear();
  bool ok = write('?');
  for (const char c : rest) ok = write(static_cast<unsigned char>(c)) && ok;
  return ok;
}

bool SafeOutputBuf::put(unsigned char c) {
  if (!escape_.empty()) {
    const bool opening = escape_.size() == 1;
    if (opening && c == '[') {
      escape_ += static_cast<char>(c);
      return true;
    }
    if (!opening && ((c >= '0' && c <= '9') || c == ';') && escape_.size() < kMostEscape) {
      escape_ += static_cast<char>(c);
      return true;
    }
    if (!opening && c == 'm') {
      escape_ += static_cast<char>(c);
      errno = 0;
      const bool ok =
          !failed(to_->sputn(escape_.data(), static_cast<std::streamsize>(escape_.size())) ==
                  static_cast<std::streamsize>(escape_.size()));
      escape_.clear();
      return ok;
    }
    if (!refuse_escape()) return false;
  }
  if (c == kEsc) {
    escape_.assign(1, static_cast<char>(c));
    return true;
  }
  if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) return write('?');
  return write(c);
}

int SafeOutputBuf::overflow(int c) {
  if (c == traits_type::eof()) return traits_type::not_eof(c);
  return put(static_cast<unsigned char>(c)) ? c : traits_type::eof();
}

std::streamsize SafeOutputBuf::xsputn(const char* s, std::streamsize n) {
  for (std::streamsize i = 0; i < n; ++i)
    if (!put(static_cast<unsigned char>(s[i]))) return i;
  return n;
}

int SafeOutputBuf::sync() {
  errno = 0;
  const int r = to_->pubsync();
  failed(r == 0);
  return r;
}
