// A marker fixture for the engine: ending files whose every ending names its row and person
// ("E2.3" is row 2, third person singular), imperative endings "I.2" to "I.6", haber forms
// "H0.1" .. "H7.6", pronouns "P1" .. "P6", and a verb whose stems are "s1" .. "s8". A built
// grid then shows at a glance which stem and which ending went into every form.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dalvimo/engine/data_files.h"
#include "dalvimo/engine/dispatch.h"
#include "dalvimo/engine/engine_state.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/verbs/record.h"
#include "dalvimo/verbs/text.h"
#include "platform/cp437.h"
#include "platform/disk.h"
#include "tests/support/memory_disk.h"
#include "tests/support/names.h"
#include "tests/support/test_support.h"

namespace markers {

using ::kPersonNames;

inline std::string E(int row, int p) {
  return "E" + std::to_string(row) + "." + std::to_string(p + 1);
}
inline std::string I(int p) {
  return "I." + std::to_string(p + 1);
}
inline std::string H(int row, int p) {
  return "H" + std::to_string(row) + "." + std::to_string(p + 1);
}
inline std::string P(int p) {
  return "P" + std::to_string(p + 1);
}

// One 210-byte record of six person fields.
inline std::string record_bytes(const std::array<std::string, kPersons>& words) {
  build_one row{};
  for (int p = 0; p < kPersons; ++p) field_copy(person(row, p), words[p].c_str());
  return std::string(reinterpret_cast<const char*>(&row), sizeof row);
}

// Eight records whose person p of row r is `name(r, p)`.
template <typename Name>
std::string table_bytes(Name name) {
  std::string out;
  for (int r = 0; r < kSimpleTenses; ++r) {
    std::array<std::string, kPersons> words;
    for (int p = 0; p < kPersons; ++p) words[p] = name(r, p);
    out += record_bytes(words);
  }
  return out;
}

// UTF-8 in the test source, code page 437 in the tables.
inline std::string cp(const std::string& utf8) {
  std::string out;
  EXPECT_TRUE(utf8_to_cp437(utf8, out)) << utf8;
  return out;
}

using Row = std::array<std::string, kPersons>;
using Grid = std::array<Row, kTenses>;

inline Grid grid_of_tenses(const engine_state& st) {
  Grid g;
  for (int r = 0; r < kTenses; ++r)
    for (int p = 0; p < kPersons; ++p) g[r][p] = person(st.tenses[r], p);
  return g;
}

// Cell by cell, so that a failure names the tense and the person.
inline void expect_grid(const Grid& want, const Grid& got) {
  for (int r = 0; r < kTenses; ++r)
    for (int p = 0; p < kPersons; ++p)
      EXPECT_EQ(want[r][p], got[r][p]) << "tenses[" << r << "]." << kPersonNames[p];
}

// The compound tenses of a non-reflexive verb with past participle "pp".
inline void compound_rows(Grid& g, const std::string& front = "") {
  for (int k = 0; k < kSimpleTenses; ++k)
    for (int p = 0; p < kPersons; ++p) g[kFirstCompound + k][p] = front + H(k, p) + " pp";
}

// What the regular chain gives with the marker files: stem1 before every ending.
inline Grid regular_grid() {
  Grid g;
  for (int r = 0; r < kSimpleTenses; ++r)
    for (int p = 0; p < kPersons; ++p) g[r][p] = "s1" + E(r, p);
  compound_rows(g);
  g[kImperative][0] = "";
  for (int p = 1; p < kPersons; ++p) g[kImperative][p] = "s1" + I(p);
  return g;
}

// What a reflexive verb of type2 "reg" gives: pronoun and blank in front, stem2 in the singular
// and third plural commands, pronoun attached to every command.
inline Grid reflexive_grid(const std::string& first_plural, const std::string& second_plural) {
  Grid g;
  for (int r = 0; r < kSimpleTenses; ++r)
    for (int p = 0; p < kPersons; ++p) g[r][p] = P(p) + " s1" + E(r, p);
  for (int k = 0; k < kSimpleTenses; ++k)
    for (int p = 0; p < kPersons; ++p) g[kFirstCompound + k][p] = P(p) + " " + H(k, p) + " pp";
  Row& imp = g[kImperative];
  imp = {"",       "s2I.2P2", "s2I.3P3", "s1" + first_plural + "P4", "s1" + second_plural + "P5",
         "s2I.6P6"};
  return g;
}

class EngineTest : public ::testing::Test {
 protected:
  MemoryDisk disk;
  // A fresh engine for every test, its tables under their own names.
  engine_state state;
  RECORD& conjugate = state.conjugate;
  build_one (&tenses)[kTenses] = state.tenses;
  build_one (&ending)[kSimpleTenses] = state.ending;
  build_one (&haber)[kSimpleTenses] = state.haber;
  build_one (&temporary)[9] = state.temporary;
  build_one& pronoun = state.pronoun;
  build_one& impend = state.impend;

  bool run_dispatch() { return ::run_dispatch(state); }
  const std::vector<std::string>& data_faults() const { return state.faults; }
  Grid grid_of_tenses() const { return markers::grid_of_tenses(state); }

  template <std::size_t N>
  static void set(char (&field)[N], const std::string& value) {
    field_copy(field, value.c_str());
  }

  void SetUp() override {
    const std::string endings = table_bytes(E);
    const std::string imperative = record_bytes({"", I(1), I(2), I(3), I(4), I(5)});
    for (const char* c : {"ar", "er", "ir"}) {
      disk.files[std::string("end") + c + ".dta"] = endings;
      disk.files[std::string("imper") + c + ".dta"] = imperative;
    }
    disk.files["haber.dta"] = table_bytes(H);
    disk.files["pronoun.dta"] = record_bytes({P(0), P(1), P(2), P(3), P(4), P(5)});

    verb("hablar", "reg", "", "", "0000", "ar");
  }

  // The selected verb: the marker stems and participles with these names and classes.
  void verb(const std::string& name, const std::string& type1, const std::string& type2,
            const std::string& type3, const std::string& code, const std::string& class_) {
    conjugate = RECORD{};
    set(conjugate.verb, cp(name));
    set(conjugate.define, "speak");
    set(conjugate.pres_part, "prp");
    set(conjugate.past_part, "pp");
    set(conjugate.type1, type1);
    set(conjugate.type2, type2);
    set(conjugate.type3, type3);
    set(conjugate.ending, class_);
    char* stems[] = {conjugate.stem1, conjugate.stem2, conjugate.stem3, conjugate.stem4,
                     conjugate.stem5, conjugate.stem6, conjugate.stem7, conjugate.stem8};
    for (int i = 0; i < 8; ++i) std::snprintf(stems[i], sizeof conjugate.stem1, "s%d", i + 1);
    set(conjugate.swtch, code);
  }
  void verb(const VerbCase& v) {
    verb(v.verb, v.type1, v.type2, v.type3, v.code, v.infinitive_class);
  }
};

}  // namespace markers
