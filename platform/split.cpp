/*
 * Cuts text into its non-empty pieces in one left-to-right pass; stepping past the last piece ends
 * the loop.
 */
#include "platform/split.h"

std::vector<std::string> split_at(std::string_view text, char separator) {
  std::vector<std::string> out;
  std::size_t from = 0;
  while (from <= text.size()) {
    std::size_t to = text.find(separator, from);
    if (to == std::string_view::npos) to = text.size();
    if (to > from) out.emplace_back(text.substr(from, to - from));
    from = to + 1;
  }
  return out;
}
