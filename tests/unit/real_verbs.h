// Real verb records conjugated with the shipped ending files: a record with the stems of the verb
// files, the rows its forms are checked against, and a fixture that loads the compiled ending,
// haber and pronoun files of the run folder (DALVI_RUN_DIR) into its memory disk.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "dalvimo/engine/data_files.h"
#include "dalvimo/engine/dispatch.h"
#include "dalvimo/engine/tables.h"
#include "marker_fixture.h"
#include "platform/cp437.h"

namespace real_verbs {

// Six forms, blank-separated, UTF-8; "-" is the empty form and "_" the blank inside a form.
using Rows = std::map<int, std::string>;

struct Verb {
  const char* verb;
  const char* type1;
  const char* type2;
  const char* type3;
  const char* code;
  const char* infinitive_class;
  const char* past_part;
  std::vector<const char*> stems;  // stem1, stem2 ...; the rest are empty
  Rows rows;
};

class RealVerbsTest : public markers::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (const DataFile& file : kDataFiles) {
      const char* name = file.name;
      std::ifstream in(std::filesystem::path(DALVI_RUN_DIR) / name, std::ios::binary);
      if (!in) GTEST_SKIP() << "compiled data file absent: " << name;
      std::stringstream content;
      content << in.rdbuf();
      disk.files[name] = content.str();
    }
  }

  // Selects the verb's record, with `code` in place of its own when given.
  void select(const Verb& v, const char* code = nullptr) {
    verb(v.verb, v.type1, v.type2, v.type3, code ? code : v.code, v.infinitive_class);
    set(conjugate.past_part, markers::cp(v.past_part));
    char(RECORD::*const stems[])[15] = {&RECORD::stem1, &RECORD::stem2, &RECORD::stem3,
                                        &RECORD::stem4, &RECORD::stem5, &RECORD::stem6,
                                        &RECORD::stem7, &RECORD::stem8};
    for (std::size_t i = 0; i < 8; ++i)
      set(conjugate.*stems[i], i < v.stems.size() ? markers::cp(v.stems[i]) : "");
  }

  static void expect_row(int row, const std::string& utf8_forms) {
    std::istringstream words(utf8_forms);
    for (int p = 0; p < kPersons; ++p) {
      std::string want;
      words >> want;
      if (want == "-") want.clear();
      std::replace(want.begin(), want.end(), '_', ' ');
      EXPECT_EQ(want, cp437_to_utf8(person(tenses[row], p)))
          << "tenses[" << row << "]." << markers::kPersonNames[p];
    }
  }

  // Conjugates every verb through its chain, without data-file faults, and checks its rows.
  void expect_rows_of(std::span<const Verb> verbs) {
    for (const Verb& v : verbs) {
      SCOPED_TRACE(v.verb);
      select(v);
      ASSERT_TRUE(run_dispatch());
      EXPECT_TRUE(data_faults().empty());
      for (const auto& [row, forms] : v.rows) expect_row(row, forms);
    }
  }
};

}  // namespace real_verbs
