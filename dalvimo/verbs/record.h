// The verb record: 256 bytes of seventeen fixed-width NUL-terminated members, the layout of the
// verb files.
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

// The classes `type1` may name, with the word the builder screen shows for each.
struct VerbClass {
  const char* code;
  const char* name;
};
inline constexpr VerbClass kVerbClasses[] = {
    {"reg", "regular"},      {"ref", "reflexive"}, {"rad", "radical"},   {"inc", "inceptive"},
    {"ort", "orthographic"}, {"irr", "irregular"}, {"aux", "auxiliary"}, {"def", "defective"},
};

// One member of RECORD by position, with its byte offset and width (the file format).
struct RecordMember {
  const char* name;
  std::size_t offset;
  std::size_t width;
};

// The members by position, for code that walks or fills a record member by member.
namespace member {
enum : int {
  verb,
  define,
  pres_part,
  past_part,
  type1,
  type2,
  type3,
  ending,
  stem1,
  stem2,
  stem3,
  stem4,
  stem5,
  stem6,
  stem7,
  stem8,
  swtch,
};
}  // namespace member
inline constexpr int kRecordMembers = member::swtch + 1;

#define DALVI_MEMBER(m) \
  { #m, offsetof(RECORD, m), sizeof(RECORD::m) }
inline constexpr RecordMember kMembers[kRecordMembers] = {
    DALVI_MEMBER(verb),  DALVI_MEMBER(define), DALVI_MEMBER(pres_part), DALVI_MEMBER(past_part),
    DALVI_MEMBER(type1), DALVI_MEMBER(type2),  DALVI_MEMBER(type3),     DALVI_MEMBER(ending),
    DALVI_MEMBER(stem1), DALVI_MEMBER(stem2),  DALVI_MEMBER(stem3),     DALVI_MEMBER(stem4),
    DALVI_MEMBER(stem5), DALVI_MEMBER(stem6),  DALVI_MEMBER(stem7),     DALVI_MEMBER(stem8),
    DALVI_MEMBER(swtch),
};
#undef DALVI_MEMBER
static_assert(kMembers[member::swtch].offset + kMembers[member::swtch].width == sizeof(RECORD),
              "the members fill the record in order");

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
