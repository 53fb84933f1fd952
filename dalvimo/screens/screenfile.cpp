#include "dalvimo/screens/screenfile.h"

#include <memory>

#include "platform/disk.h"

bildscreen scrn[kScreenLines];
int n = 0;

void load_screen_file(const char* name) {
  std::unique_ptr<InFile> in = disk().open(name);
  if (!in) return;
  while (n < kScreenLines && in->read(scrn[n].line, sizeof scrn[n].line) == sizeof scrn[n].line) {
    scrn[n].line[sizeof scrn[n].line - 1] = '\0';
    ++n;
  }
}
