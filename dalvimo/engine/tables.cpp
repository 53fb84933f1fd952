#include "dalvimo/engine/tables.h"

#include <cstring>

build_one tenses[kTenses];
build_one ending[kSimpleTenses];
build_one haber[kSimpleTenses];
build_one temporary[9];
build_one pronoun;
build_one impend;

void clear_tables() {
  std::memset(tenses, 0, sizeof tenses);
  std::memset(ending, 0, sizeof ending);
  std::memset(haber, 0, sizeof haber);
  std::memset(temporary, 0, sizeof temporary);
  std::memset(&pronoun, 0, sizeof pronoun);
  std::memset(&impend, 0, sizeof impend);
}
