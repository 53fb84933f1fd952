// The screen-file loader on arbitrary bytes: the goodbye screen of the conjugator and the title
// screen of the launcher, loaded into `scrn` (50 lines) and drawn with their overlays.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "dalvimo/screens/goodbye.h"
#include "dalvimo/screens/screenfile.h"
#include "dalvishow/launcher.h"
#include "fuzz/fuzz_support.h"
#include "platform/disk.h"
#include "tests/support/memory_disk.h"

namespace {

void expect_lines_sound(int before) {
  if (n < before || n > kScreenLines) fuzz_fail("the line count left its range", before, n);
  for (int k = 0; k < kScreenLines; ++k)
    if (!terminated(scrn[k].line)) fuzz_fail("a screen line lacks its NUL", k);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  MemoryDisk disk;
  disk.files["verbs2.cfg"] = bytes;
  disk.files["verbs2.scr"] = bytes;
  CheckingConsole console;

  std::memset(scrn, 0, sizeof scrn);
  n = 0;
  say_goodbye();
  expect_lines_sound(0);
  const int whole = static_cast<int>(size / sizeof(bildscreen));
  if (n != std::min(whole, kScreenLines)) fuzz_fail("whole lines not all loaded", whole, n);
  // Drawn line k on row k + 1, up to its NUL: row 1 shows line 0 as far as it reaches.
  if (n > 0) {
    const std::size_t len = std::min<std::size_t>(std::strlen(scrn[0].line), kScreenCols);
    std::string want(scrn[0].line, len);
    bool plain = true;
    for (char c : want) plain = plain && static_cast<unsigned char>(c) >= 32;
    if (plain && con_text(1, 1, static_cast<int>(len)) != want)
      fuzz_fail("line 0 is not drawn on row 1");
  }

  // A second load goes on from `n` and still stops at the 50th line.
  const int before = n;
  say_hello();
  expect_lines_sound(before);
  return 0;
}
