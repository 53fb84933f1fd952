// Screen files: fixed 83-byte lines, read into `scrn` (50 lines) and counted in `n`. Shared by the
// conjugator (goodbye screen) and the launcher (title screen); each program has its own copy.
#pragma once

#include <cstddef>

struct bildscreen {
  char line[83];
};
inline constexpr int kScreenLines = 50;

extern bildscreen scrn[kScreenLines];
extern int n;

// How long the title and goodbye screens stay up. The goodbye pause is twice the title pause.
inline constexpr int kTitlePauseMs = 1500;
inline constexpr int kGoodbyePauseMs = 2 * kTitlePauseMs;

// Appends the file's whole records to `scrn` from entry `n` on, never past the 50th line; a
// trailing partial record is not used. A file that cannot be opened adds nothing. Every line is
// left NUL-terminated.
void load_screen_file(const char* name);

// One line of a screen file written over the picture at (col, row).
struct ScreenOverlay {
  int line;
  int col;
  int row;
};

// Draws a loaded screen: yellow on blue, lines 0 to 23 on rows 1 to 24, then the overlays in
// order. Lines are plain text up to their NUL (every byte a glyph, control bytes included); a
// long line goes on at the next row.
void draw_screen_file(const ScreenOverlay* overlays, std::size_t count);
