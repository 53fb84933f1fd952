#include <cstring>

#include "dalvimo/engine/engine_state.h"

void engine_state::clear_tables() {
  std::memset(tenses, 0, sizeof tenses);
  std::memset(ending, 0, sizeof ending);
  std::memset(haber, 0, sizeof haber);
  std::memset(temporary, 0, sizeof temporary);
  std::memset(&pronoun, 0, sizeof pronoun);
  std::memset(&impend, 0, sizeof impend);
}
