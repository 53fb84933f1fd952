#include "dalvimo/verbs/record.h"

#include <cstddef>
#include <cstring>

void copy_record(RECORD& dst, const unsigned char* raw) {
  // The record is moved whole, then each member is cut at its NUL, or at its width less one when
  // it has none, and NUL-filled after it: one move and a short walk over each text, rather than
  // a measure, a copy and a fill of every member.
  char* out = reinterpret_cast<char*>(&dst);
  if (reinterpret_cast<const unsigned char*>(out) != raw) std::memcpy(out, raw, sizeof dst);
  for (const RecordMember& m : kMembers) {
    char* field = out + m.offset;
    std::size_t len = 0;
    while (len < m.width - 1 && field[len]) ++len;
    std::memset(field + len, 0, m.width - len);
  }
}
