#include "dalvimo/engine/engine_state.h"

void engine_state::clear_tables() {
  static_cast<engine_tables&>(*this) = engine_tables{};
}
