// dalvi's word lookup over the shipped database and its built lookup index (ranks included): an
// infinitive, forgiven accents and case, conjugated forms with one or several readings, a
// negative command, English meanings, and a miss with its suggestions.
#include <gtest/gtest.h>

#include <filesystem>

#include "dalvimo/verbs/search.h"
#include "dalvimo/verbs/search_index.h"
#include "platform/cp437.h"
#include "tests/support/memory_disk.h"
#include "tests/support/test_support.h"
#include "tools/dalvi/words.h"
#include "tools/dalviexport/export.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> names(const std::vector<RECORD>& verbs) {
  std::vector<std::string> out;
  for (const RECORD& r : verbs) out.push_back(cp437_to_utf8(r.verb));
  return out;
}

class DalviWords : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const fs::directory_entry& e : fs::directory_iterator(DALVI_RUN_DIR))
      if (e.path().extension() == ".dta")
        disk_.files[e.path().filename().string()] = slurp(e.path());
    const fs::path index = fs::path(DALVI_RUN_DIR) / kLookupIndexName;
    ASSERT_TRUE(fs::exists(index)) << index;
    disk_.files[kLookupIndexName] = slurp(index);
    forget_search_data();
  }
  void TearDown() override { forget_search_data(); }
  MemoryDisk disk_;
};

TEST_F(DalviWords, WordsFindTheirVerbs) {
  struct Case {
    const char* word;
    std::vector<std::string> verbs;
    std::vector<std::string> readings;
  };
  const Case cases[] = {
      {"hablar", {"hablar"}, {}},
      {"  HABLAR ", {"hablar"}, {}},
      {"oir", {"oír"}, {}},
      {"REÍRSE", {"reírse"}, {}},
      {"tuve", {"tener"}, {"tener, preterite, yo"}},
      {"fui", {"ir", "ser"}, {"ir and ser, preterite, yo"}},
      {"tuvieramos", {"tener"}, {"tener, imperfect subjunctive (-ra), nosotros"}},
      {"me voy", {"irse"}, {"irse, present, yo"}},
      {"no te acuestes", {"acostarse"}, {"acostarse, negative imperative, tú"}},
      {"no os vayáis", {"irse"}, {"irse, negative imperative, vosotros"}},
  };
  for (const Case& c : cases) {
    const WordMatch m = match_word(c.word);
    EXPECT_EQ(names(m.verbs), c.verbs) << c.word;
    EXPECT_EQ(m.readings, c.readings) << c.word;
    EXPECT_TRUE(m.suggestions.empty()) << c.word;
  }
}

TEST_F(DalviWords, AMissGivesSuggestionsOnly) {
  const WordMatch slip = match_word("hablr");
  EXPECT_TRUE(slip.verbs.empty());
  EXPECT_NE(std::find(slip.suggestions.begin(), slip.suggestions.end(), "hablar"),
            slip.suggestions.end());
  const WordMatch nothing = match_word("xyzzyq");
  EXPECT_TRUE(nothing.verbs.empty());
  EXPECT_TRUE(nothing.readings.empty());
  // A character the verb files cannot hold is simply not found.
  EXPECT_TRUE(match_word("hablar☃").verbs.empty());
}

TEST_F(DalviWords, EnglishMeanings) {
  const std::vector<std::string> speak = names(verbs_by_english("speak"));
  ASSERT_FALSE(speak.empty());
  EXPECT_EQ(speak.front(), "hablar");
  EXPECT_TRUE(verbs_by_english("xyzzyq").empty());
}

TEST(DalviFolding, CapitalsAndAccents) {
  EXPECT_EQ(lower_word("  ÁRBOL  Ñandú "), "árbol ñandú");
  EXPECT_EQ(fold_word("Tuviéramos"), "tuvieramos");
}

}  // namespace
