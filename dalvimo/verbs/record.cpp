#include "dalvimo/verbs/record.h"

#include <cstddef>
#include <cstring>

void copy_record(RECORD& dst, const unsigned char* raw) {
  for (const RecordMember& m : kMembers) {
    char* out = reinterpret_cast<char*>(&dst) + m.offset;
    const char* in = reinterpret_cast<const char*>(raw) + m.offset;
    std::size_t len = strnlen(in, m.width);
    if (len == m.width) len = m.width - 1;  // no NUL: keep the member terminated
    std::memcpy(out, in, len);
    std::memset(out + len, 0, m.width - len);
  }
}
