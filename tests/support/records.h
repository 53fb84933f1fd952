// The one way a test writes a verb record: members by name, in the order of the record, each cut
// to its width; every member not named is empty. record_bytes gives the 256 bytes a verb file
// holds, for a test's disk.
//
//   const RECORD r = make_record({.verb = "hablar", .type1 = "reg", .ending = "ar",
//                                 .stems = {"habl"}, .swtch = "0000"});
#pragma once

#include <array>
#include <string>

#include "dalvimo/verbs/record.h"
#include "dalvimo/verbs/text.h"

// Each member has its own initializer, so that a test names only the members it needs.
struct RecordFields {
  std::string verb{};
  std::string define{};
  std::string pres_part{};
  std::string past_part{};
  std::string type1{};
  std::string type2{};
  std::string type3{};
  std::string ending{};
  std::array<std::string, 8> stems{};  // stem1 .. stem8
  std::string swtch{};
};

inline RECORD make_record(const RecordFields& f) {
  RECORD r{};
  field_copy(r.verb, f.verb.c_str());
  field_copy(r.define, f.define.c_str());
  field_copy(r.pres_part, f.pres_part.c_str());
  field_copy(r.past_part, f.past_part.c_str());
  field_copy(r.type1, f.type1.c_str());
  field_copy(r.type2, f.type2.c_str());
  field_copy(r.type3, f.type3.c_str());
  field_copy(r.ending, f.ending.c_str());
  char(*const stems[8])[sizeof RECORD::stem1] = {&r.stem1, &r.stem2, &r.stem3, &r.stem4,
                                                 &r.stem5, &r.stem6, &r.stem7, &r.stem8};
  for (int i = 0; i < 8; ++i) field_copy(*stems[i], f.stems[i].c_str());
  field_copy(r.swtch, f.swtch.c_str());
  return r;
}

inline std::string record_bytes(const RECORD& r) {
  return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}
inline std::string record_bytes(const RecordFields& f) {
  return record_bytes(make_record(f));
}
