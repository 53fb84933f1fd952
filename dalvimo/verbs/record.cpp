#include "dalvimo/verbs/record.h"

#include <cstddef>
#include <cstring>

RECORD conjugate;
RECORD filerec;

#define MEMBER(m) \
  { #m, offsetof(RECORD, m), sizeof(RECORD::m) }
const RecordMember kMembers[kRecordMembers] = {
    MEMBER(verb),  MEMBER(define), MEMBER(pres_part), MEMBER(past_part), MEMBER(type1),
    MEMBER(type2), MEMBER(type3),  MEMBER(ending),    MEMBER(stem1),     MEMBER(stem2),
    MEMBER(stem3), MEMBER(stem4),  MEMBER(stem5),     MEMBER(stem6),     MEMBER(stem7),
    MEMBER(stem8), MEMBER(swtch),
};
#undef MEMBER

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
