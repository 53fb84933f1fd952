#include "tools/dalvi/safe_output.h"

#include <algorithm>
#include <cerrno>

namespace {

constexpr unsigned char kEsc = 0x1B;
// Longer than any colour sequence dalvi writes.
constexpr std::size_t kMostEscape = 16;

// Text and line ends pass as they are; a control byte or an escape goes through `put`.
bool passes(unsigned char c) {
  return (c >= 0x20 && c != 0x7F) || c == '\n' || c == '\t';
}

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
  std::streamsize i = 0;
  while (i < n) {
    // A run of bytes that pass goes out in one write, not byte by byte (a page, or the readings
    // of a whole book, is almost nothing else).
    std::streamsize end = i;
    if (escape_.empty())
      while (end < n && passes(static_cast<unsigned char>(s[end]))) ++end;
    if (end > i) {
      errno = 0;
      const std::streamsize wrote = to_->sputn(s + i, end - i);
      if (failed(wrote == end - i)) return i + std::max<std::streamsize>(wrote, 0);
      i = end;
    } else if (put(static_cast<unsigned char>(s[i]))) {
      ++i;
    } else {
      return i;
    }
  }
  return n;
}

int SafeOutputBuf::sync() {
  errno = 0;
  const int r = to_->pubsync();
  failed(r == 0);
  return r;
}
