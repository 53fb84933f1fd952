#include "dalvimo/screens/screenfile.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "dalvimo/screens/toolkit.h"
#include "platform/console.h"
#include "platform/disk.h"

bildscreen scrn[kScreenLines];
int n = 0;

void load_screen_file(const char* name) {
  std::unique_ptr<InFile> in = disk().open(name);
  if (!in) return;
  // Read into a scratch record so that a short read leaves the next line empty.
  bildscreen record;
  while (n < kScreenLines && in->read(record.line, sizeof record.line) == sizeof record.line) {
    record.line[sizeof record.line - 1] = '\0';
    std::memcpy(scrn[n].line, record.line, sizeof record.line);
    ++n;
  }
}

namespace {

// Writes a line as plain text: con_printf draws every byte as its glyph, so a control byte in an
// edited screen file neither moves the cursor nor rings the bell. It takes one screen line at a
// time; a longer line goes on where the first part ended, on the next row.
void put_plain(const char* text) {
  for (std::size_t len = std::strlen(text); len > 0;) {
    const int part = static_cast<int>(std::min<std::size_t>(len, kScreenCols));
    con_printf("%.*s", part, text);
    text += part;
    len -= static_cast<std::size_t>(part);
  }
}

}  // namespace

void draw_screen_file(const ScreenOverlay* overlays, std::size_t count) {
  // Yellow on blue, as the title and goodbye pictures are drawn.
  con_background(kBlue);
  con_textcolor(kYellow);
  con_clear();
  for (int k = 0; k < 24; ++k) {
    con_goto(1, k + 1);
    put_plain(scrn[k].line);
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (overlays[i].line < 0 || overlays[i].line >= kScreenLines) continue;
    con_goto(overlays[i].col, overlays[i].row);
    put_plain(scrn[overlays[i].line].line);
  }
}
