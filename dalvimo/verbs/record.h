// The verb record: 256 bytes of seventeen fixed-width NUL-terminated members, the layout of the
// verb files. `conjugate` is the verb the learner selected; `filerec` the browser's read buffer.
#pragma once

#include <cstddef>

struct RECORD {
  char verb[23];       // the infinitive, with "se" for a reflexive verb
  char define[40];     // the English meaning, shown after "to "
  char pres_part[23];  // present participle
  char past_part[20];  // past participle
  char type1[5];       // verb class: reg ref rad inc ort irr aux def
  char type2[5];       // second class code
  char type3[5];       // third class code
  char ending[5];      // infinitive class: ar er ir
  char stem1[15];      // the regular stem
  char stem2[15];      // changed stems 2 to 8
  char stem3[15];
  char stem4[15];
  char stem5[15];
  char stem6[15];
  char stem7[15];
  char stem8[15];
  char swtch[10];  // the pattern code, four digits
};
static_assert(sizeof(RECORD) == 256, "a verb record is 256 bytes");

inline constexpr std::size_t kRecordSize = sizeof(RECORD);

extern RECORD conjugate;
extern RECORD filerec;

// One member of RECORD by position, with its byte offset and width (the file format).
struct RecordMember {
  const char* name;
  std::size_t offset;
  std::size_t width;
};
inline constexpr int kRecordMembers = 17;
extern const RecordMember kMembers[kRecordMembers];

inline char* member_of(RECORD& r, int i) {
  return reinterpret_cast<char*>(&r) + kMembers[i].offset;
}
inline const char* member_of(const RECORD& r, int i) {
  return reinterpret_cast<const char*>(&r) + kMembers[i].offset;
}

// Copies a raw 256-byte record into `dst` member by member: each member's text up to its NUL or its
// width, the rest NUL-filled. A member without a NUL is cut to width - 1, so every member of `dst`
// is a terminated text.
void copy_record(RECORD& dst, const unsigned char* raw);
