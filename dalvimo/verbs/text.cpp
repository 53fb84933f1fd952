#include "dalvimo/verbs/text.h"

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
