// What every compiler command shares: reading UTF-8 sources line by line, turning their text into
// code page 437, collecting diagnostics, and writing outputs only once everything succeeded.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Errors and warnings in the form "FILE:LINE: reason", in the order they were found.
class Diagnostics {
 public:
  void error(const std::string& file, int line, const std::string& reason);
  void warning(const std::string& file, int line, const std::string& reason);
  // A warning about a whole file (a compiled file has records, not lines).
  void warning(const std::string& file, const std::string& reason);
  // An error that belongs to no line (a file that cannot be read or written).
  void error(const std::string& reason);
  bool failed() const { return errors_ > 0; }
  // Writes every message, one a line.
  void print(std::ostream& err) const;
  const std::vector<std::string>& messages() const { return messages_; }

 private:
  std::vector<std::string> messages_;
  int errors_ = 0;
};

// One line of a source, numbered from 1, without its line break (a CR before it is dropped too).
struct SourceLine {
  int number;
  std::string text;
};

// Splits a whole source into lines; a UTF-8 byte-order mark at the start is dropped, and a final
// line break does not start another line.
std::vector<SourceLine> split_lines(std::string_view text);

// The words of a line, split at blanks and tabs.
std::vector<std::string_view> split_words(std::string_view line);

// Reads a whole file as bytes; false when it cannot be read (a folder cannot), with the reason
// in `why` when given.
bool read_file(const std::string& path, std::string& bytes, std::string* why = nullptr);

// Reads a source for a compiler command: false (reported) when it cannot be read or has line
// ends of carriage returns alone, which would make the whole file one line.
bool read_source(const std::string& path, std::string& text, Diagnostics& diag);

// UTF-8 to code page 437. False with a reason on malformed UTF-8, on a character without a
// code-page-437 byte, and on a control character (a tab or the like would draw as a glyph).
bool source_to_cp437(std::string_view utf8, std::string& out, std::string& reason);

// A file to write: its path and its whole contents.
using OutputFile = std::pair<std::string, std::string>;

// Writes each file to a fresh temporary in its own folder (created with O_EXCL, so nothing
// planted at a temporary's name is ever followed or overwritten), flushes them to the disk, and
// renames all into place only when every temporary is ready. A failure leaves every output as it
// was: before any rename, an output that is a folder stops the commit; a rename that fails even so
// puts back the outputs renamed before it. False (reported) on a failure.
//
// A machine that stops in the middle of the renames leaves every output whole, either its old or
// its new contents (each is one rename of a complete file), but the set may be part old, part new
// until the compiler runs again; hidden temporaries (".NAME.XXXXXX") may be left in the folder.
bool commit_outputs(const std::vector<OutputFile>& files, Diagnostics& diag);
