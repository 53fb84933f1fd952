#include "dalvimo/screens/screenfile.h"

#include <cstring>
#include <memory>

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

void draw_screen_file(const ScreenOverlay* overlays, std::size_t count) {
  con_background(1);
  con_textcolor(14);
  con_clear();
  for (int k = 0; k < 24; ++k) {
    con_goto(1, k + 1);
    con_puts(scrn[k].line);
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (overlays[i].line < 0 || overlays[i].line >= kScreenLines) continue;
    con_goto(overlays[i].col, overlays[i].row);
    con_puts(scrn[overlays[i].line].line);
  }
}
