// Files the user names on the command line or in the environment: a settings file, a list of
// verbs, the PDF or deck to write. Any path can be given: a FIFO nobody writes to, /dev/zero, a
// folder, a device, a symlink planted where a temporary file will go.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Reads a small text file whole: only a regular file (a FIFO or a device is refused without
// waiting on it), at most `most` bytes. False with the reason in `why` ("not a regular file",
// "larger than 1 MiB", the system's words); errno is then the open's error (ENOENT: no such
// file), or 0 when the file was opened.
bool read_small_file(const std::string& path, std::size_t most, std::string& text,
                     std::string& why);

// Writes `bytes` as the file at `path`. Where the path is a regular file, or nothing yet, the
// bytes go to a fresh temporary file beside it (made with O_EXCL, never through a link), synced
// and renamed over the path, so a failure leaves no partial file; a device or a FIFO at the path
// (/dev/stdout, /dev/full) is written in place, never replaced. False with the reason in `why`.
bool write_whole_file(const std::string& path, std::string_view bytes, std::string& why);
