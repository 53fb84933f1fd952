// What dalvi writes may carry text of the data files, and a record can hold any byte: an ESC that
// starts a title sequence, a bell, a backspace, a carriage return. Everything dalvi writes passes
// through this filter, which lets through text, line feeds, tabs and dalvi's own colour sequences
// (ESC [ digits and ; m) and shows every other control byte as "?".
#pragma once

#include <streambuf>
#include <string>

class SafeOutputBuf : public std::streambuf {
 public:
  // Writes what passes to `to` (not owned).
  explicit SafeOutputBuf(std::streambuf* to) : to_(to) {}
  ~SafeOutputBuf() override;
  // The errno of the first write to `to` that failed, or 0.
  int error() const { return error_; }
  SafeOutputBuf(const SafeOutputBuf&) = delete;
  SafeOutputBuf& operator=(const SafeOutputBuf&) = delete;

 protected:
  int overflow(int c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  bool put(unsigned char c);
  bool write(unsigned char c);
  // An escape that turned out not to be a colour sequence: "?" and the text after the ESC.
  bool refuse_escape();

  std::streambuf* to_;
  std::string escape_;  // a colour sequence so far, ESC first
  int error_ = 0;
  bool failed(bool ok);  // keeps errno when !ok
};
