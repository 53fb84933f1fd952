#include "dalvimo/verbs/text.h"

namespace {

unsigned char folded(unsigned char c) {
  // Only the 26 ASCII letters fold; accented letters match themselves alone.
  return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

}  // namespace

int compare(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = folded(static_cast<unsigned char>(a[i]));
    const unsigned char y = folded(static_cast<unsigned char>(b[i]));
    if (x != y) return x - y;
  }
  // The shorter text ends where the longer goes on, as a NUL would.
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -folded(static_cast<unsigned char>(b[n]))
                             : folded(static_cast<unsigned char>(a[n]));
}

int compare(const char* a, const char* b) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(a);
  const unsigned char* q = reinterpret_cast<const unsigned char*>(b);
  for (;; ++p, ++q) {
    unsigned char x = *p, y = *q;
    if (x != y) {
      // Only the 26 ASCII letters fold; accented letters match themselves alone.
      if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 'a' + 'A');
      if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 'a' + 'A');
      if (x != y) return x - y;
    }
    if (x == 0) return 0;
  }
}
