// The homograph list of dalvi read: the shipped list parses without a fault, and a bad line
// costs only itself, named by its number.
#include <gtest/gtest.h>

#include "tools/dalvi/homographs.h"

TEST(DalviHomographs, TheShippedListIsSound) {
  const Homographs h = parse_homographs(homograph_source());
  EXPECT_TRUE(h.faults.empty()) << h.faults.front();
  ASSERT_TRUE(h.what.count("vino"));
  EXPECT_EQ(h.what.at("vino"), "noun (wine)");
  EXPECT_TRUE(h.what.count("como") && h.what.count("para") && h.what.count("sueño"));
}

TEST(DalviHomographs, BadLinesAreNamed) {
  const Homographs h = parse_homographs(
      "# a comment\n"
      "vino: noun\n"
      "para preposition\n"
      "Casa: noun\n"
      "cura:\n"
      "vino: noun again\n"
      "  río : noun (river)  # trailing comment\r\n");
  const std::vector<std::string> want = {
      "line 3: no colon after the word", "line 4: the word is not in small Spanish letters",
      "line 5: nothing says what else the word is", "line 6: \"vino\" is listed twice"};
  EXPECT_EQ(h.faults, want);
  EXPECT_EQ(h.what.size(), 2u);
  EXPECT_EQ(h.what.at("río"), "noun (river)");
}
