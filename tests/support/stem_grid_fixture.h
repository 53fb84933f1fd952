// The marker fixture of the stem grid: the grid written as the stem number of every cell, and a
// table of chains of steps with the grid each must give.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "dalvimo/engine/steps.h"
#include "dalvimo/engine/tables.h"
#include "tests/support/marker_fixture.h"

namespace stem_markers {

using markers::kPersonNames;
using Step = void (*)(engine_state&);

// Row r of `temporary` as six stem numbers ("222112" is stem2 but for the plurals f and s); the
// imperative row starts with '.', its first person singular, which must stay untouched.
using StemGrid = std::array<const char*, 9>;
inline constexpr const char* kUntouched = "untouched";

inline constexpr const char* kPlain = "111111";

struct TextCell {
  int row;
  int person;
  const char* utf8;
};

struct GridCase {
  const char* codes;  // the pattern codes that run these steps on such a verb, the first as swtch
  const char* type1;
  const char* type2;
  const char* verb;
  std::vector<Step> steps;
  StemGrid want;  // rows 0 .. 8
};

class StemGridTest : public markers::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    field_copy(temporary[kImperativeStems].f_sing, kUntouched);
  }

  void check(const GridCase& c) {
    SCOPED_TRACE(std::string(c.codes) + " " + c.type1 + "/" + c.type2 + " " + c.verb);
    verb(c.verb, c.type1, c.type2, "", std::string(c.codes, 4), "ar");
    load_temporary(state);
    for (Step step : c.steps) step(state);
    expect_stems(c.want);
    // Every step copies whole cells, so a second run changes nothing.
    for (Step step : c.steps) step(state);
    expect_stems(c.want);
  }

  // `texts` are cells that hold a fixed text instead of the stem the grid names.
  void expect_stems(const StemGrid& want, const std::vector<TextCell>& texts = {}) {
    for (int r = 0; r < 9; ++r)
      for (int p = 0; p < kPersons; ++p) {
        const char c = want[r][p];
        std::string cell = c == '.' ? kUntouched : std::string("s") + c;
        for (const TextCell& t : texts)
          if (t.row == r && t.person == p) cell = markers::cp(t.utf8);
        EXPECT_EQ(cell, person(temporary[r], p)) << "temporary[" << r << "]." << kPersonNames[p];
      }
  }
};

}  // namespace stem_markers
