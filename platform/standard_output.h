// The standard streams of a program that writes to the shell: a shell may start it with one of
// them closed (`>&-`), and standard output may fail (a full disk, /dev/full) or be a pipe whose
// reader has gone.
#pragma once

#include <cstddef>
#include <streambuf>
#include <string>
#include <string_view>

// Gives each closed standard stream /dev/null, so that no file opened later takes its number (a
// data file would otherwise become standard output). Standard output gets it read-only: writing
// to it then fails as writing to the closed stream would, and is reported at the end.
void guard_standard_streams();

// Flushes and closes standard output (std::cout and stdout). A failure is told on stderr as
// "PROGRAM: cannot write the output: REASON" and makes the status at least 1; a pipe whose reader
// has gone (EPIPE, when SIGPIPE is ignored) is quiet, as the signal would have been. Returns the
// status to exit with. `failed_with` is the errno of a write that failed earlier, when the writer
// kept it (by now the stream only knows that it failed: /dev/full would be told without ENOSPC).
int finish_standard_output(const char* program, int status, int failed_with = 0);

// How much of what the user typed a message quotes: a word of 100,000 letters would otherwise
// fill the terminal with one line of complaint.
inline constexpr std::size_t kMostQuotedChars = 80;

// The text as a message quotes it: at most kMostQuotedChars characters (a UTF-8 sequence counts
// as one), then "..." when it was longer.
std::string quoted_input(std::string_view text);

// Passes what is written to `to` (not owned) and keeps the errno of the first write that failed,
// for finish_standard_output.
class WriteErrorBuf : public std::streambuf {
 public:
  explicit WriteErrorBuf(std::streambuf* to) : to_(to) {}
  int error() const { return error_; }

 protected:
  int overflow(int c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  std::streambuf* to_;
  int error_ = 0;
};
