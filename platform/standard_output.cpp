/*
 * Fills closed standard streams at the start and accounts for lost output at the end.
 * guard_standard_streams has to run before other files are opened. WriteErrorBuf keeps the first
 * errno of a failed write, which a caller can pass to finish_standard_output for when the last
 * flush leaves none.
 */
#include "platform/standard_output.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

void guard_standard_streams() {
  for (int fd = 0; fd <= 2; ++fd) {
    // Going upwards, the lower numbers are taken already, so open normally returns `fd` itself.
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int got = open("/dev/null", fd == 2 ? O_WRONLY : O_RDONLY);
    if (got >= 0 && got != fd) {
      dup2(got, fd);
      close(got);
    }
  }
}

namespace {

// Why writing to standard output failed, when the write itself left no errno behind (a stream
// that failed earlier): the reader of a pipe gone, or a stream not open for writing.
int reason_now() {
  pollfd p{STDOUT_FILENO, POLLOUT, 0};
  if (poll(&p, 1, 0) == 1 && (p.revents & POLLERR)) return EPIPE;
  const int flags = fcntl(STDOUT_FILENO, F_GETFL);
  if (flags == -1 || (flags & O_ACCMODE) == O_RDONLY) return EBADF;
  return 0;
}

}  // namespace

int finish_standard_output(const char* program, int status, int failed_with) {
  errno = 0;
  std::cout.flush();
  bool failed = !std::cout;
  int why = errno;
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    // An earlier std::cout failure keeps its own errno, even 0, which then falls back to
    // `failed_with` and reason_now.
    if (!failed) why = errno;
    failed = true;
  }
  if (failed && why == 0) why = failed_with;
  if (failed && why == 0) why = reason_now();  // before the close: it looks at the stream
  errno = 0;
  if (std::fclose(stdout) != 0 && !failed) {
    failed = true;
    why = errno;
  }
  if (!failed || why == EPIPE) return status;
  std::fprintf(stderr, "%s: cannot write the output%s%s\n", program, why ? ": " : "",
               why ? std::strerror(why) : "");
  return status == 0 ? 1 : status;
}

std::string quoted_input(std::string_view text) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // goes on a character
    // With 81 characters the cut falls before the first byte of the 81st, so no valid UTF-8
    // sequence is split.
    if (++chars > kMostQuotedChars) return std::string(text.substr(0, i)) + "...";
  }
  return std::string(text);
}

int WriteErrorBuf::overflow(int c) {
  // An eof argument carries no character: not_eof reports success and `to_` is not touched.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  errno = 0;
  const int r = to_->sputc(traits_type::to_char_type(c));
  if (traits_type::eq_int_type(r, traits_type::eof()) && error_ == 0) error_ = errno;
  return r;
}

std::streamsize WriteErrorBuf::xsputn(const char* s, std::streamsize n) {
  errno = 0;
  const std::streamsize r = to_->sputn(s, n);
  // A short count is a failure too; errno was cleared first, so no stale value is kept.
  if (r != n && error_ == 0) error_ = errno;
  return r;
}

int WriteErrorBuf::sync() {
  errno = 0;
  const int r = to_->pubsync();
  if (r != 0 && error_ == 0) error_ = errno;
  return r;
}
