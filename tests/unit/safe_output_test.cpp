// dalvi's output filter: text, line ends, tabs and colour sequences pass; every other control byte
// shows as "?", whether the text comes in one piece or byte by byte.
#include "tools/dalvi/safe_output.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What reaches the terminal when `pieces` are written one after another (or byte by byte).
std::string filtered(const std::vector<std::string>& pieces, bool bytewise) {
  std::ostringstream to;
  {
    SafeOutputBuf buf(to.rdbuf());
    std::ostream out(&buf);
    for (const std::string& p : pieces)
      if (bytewise)
        for (const char c : p) out.put(c);
      else
        out << p;
  }
  return to.str();
}

TEST(SafeOutput, ControlBytesShowAsQuestionMarksAndColourPasses) {
  const struct {
    std::vector<std::string> in;
    std::string out;
  } cases[] = {
      {{"tuve: tener, preterite, yo\n\tdíme"}, "tuve: tener, preterite, yo\n\tdíme"},
      {{"\x1b[1;31mtuv\x1b[0me"}, "\x1b[1;31mtuv\x1b[0me"},
      // A colour sequence cut between two writes is still one.
      {{"a\x1b[1;3", "1mb"}, "a\x1b[1;31mb"},
      // A title sequence, a bell, a carriage return, a backspace, DEL.
      {{"a\x1b]0;x\x07z"}, "a?]0;x?z"},
      {{"x\ry\bz\x7f"}, "x?y?z?"},
      // An escape that never becomes a colour sequence, at the very end.
      {{"end\x1b[12"}, "end?[12"},
      {{"\x1b\x1b[0m"}, "?\x1b[0m"},
  };
  for (const auto& c : cases)
    for (const bool bytewise : {false, true})
      EXPECT_EQ(filtered(c.in, bytewise), c.out) << c.out << (bytewise ? " byte by byte" : "");
}

}  // namespace
