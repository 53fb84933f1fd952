// Screen files: fixed 83-byte lines, read into `scrn` (50 lines) and counted in `n`.
#pragma once

struct bildscreen {
  char line[83];
};
inline constexpr int kScreenLines = 50;

extern bildscreen scrn[kScreenLines];
extern int n;

// Appends the file's whole records to `scrn` from entry `n` on; never past the 50th line. A file
// that cannot be opened adds nothing. Every line is left NUL-terminated.
void load_screen_file(const char* name);
