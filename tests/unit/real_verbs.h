// Real verb records conjugated with the shipped ending files: a line of the verb source format
// (docs/data-formats.md), compiled by the data compiler as the verb files are, the rows its forms
// are checked against, and a fixture that loads the compiled ending, haber and pronoun files of
// the run folder (DALVI_RUN_DIR) into its memory disk.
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
#include "platform/cp437.h"
#include "tests/support/marker_fixture.h"
#include "tests/support/test_support.h"
#include "tools/dalvidata/verb_source.h"

namespace real_verbs {

// Six forms, blank-separated, UTF-8; "-" is the empty form and "_" the blank inside a form.
using Rows = std::map<int, std::string>;

struct Verb {
  const char* source;  // "infinitive | meaning | classes code field=value ..."
  Rows rows;
};

// The record of the verb's source line; a line the compiler rejects fails the test.
inline RECORD record_of(const Verb& v) {
  RECORD r;
  std::string reason;
  EXPECT_TRUE(parse_verb_line(v.source, r, reason)) << v.source << ": " << reason;
  return r;
}

class RealVerbsTest : public markers::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (const DataFile& file : kDataFiles) {
      const std::filesystem::path path = std::filesystem::path(DALVI_RUN_DIR) / file.name;
      if (!std::filesystem::exists(path)) GTEST_SKIP() << "compiled data file absent: " << path;
      disk.files[file.name] = slurp(path);
    }
  }

  // Selects the verb's record, with `code` in place of its own when given.
  void select(const Verb& v, const char* code = nullptr) {
    conjugate = record_of(v);
    if (code) set(conjugate.swtch, code);
  }

  void expect_row(int row, const std::string& utf8_forms) {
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
      SCOPED_TRACE(v.source);
      select(v);
      ASSERT_TRUE(run_dispatch());
      EXPECT_TRUE(data_faults().empty());
      for (const auto& [row, forms] : v.rows) expect_row(row, forms);
    }
  }
};

}  // namespace real_verbs
