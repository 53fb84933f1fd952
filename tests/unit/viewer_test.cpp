#include "dalvimo/screens/viewer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dalvimo/engine/printout.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/verbs/record.h"
#include "dalvimo/verbs/text.h"
#include "platform/printer.h"
#include "tests/support/memory_console.h"
#include "tests/support/test_support.h"

namespace {

constexpr char kEsc[] = "\x1b";

class Viewer : public ::testing::Test {
 protected:
  engine_state state;
  RECORD& conjugate = state.conjugate;
  build_one (&tenses)[kTenses] = state.tenses;
  void SetUp() override {
    field_copy(conjugate.verb, "hablar");
    field_copy(conjugate.define, "speak, talk");
    for (int t = 0; t < kTenses; ++t)
      for (int p = 0; p < kPersons; ++p)
        field_copy(person(tenses[t], p),
                   ("t" + std::to_string(t) + "p" + std::to_string(p)).c_str());
    printer_capture(&printed);
  }
  void TearDown() override { printer_capture(nullptr); }

  // Runs the viewer on `keys`; true when it returned, false when it waited for a further key.
  bool run(const std::string& keys) {
    con.type(keys);
    return returns([&] { print_to_screen(state); });
  }
  std::string at(int col, int row, std::size_t len) const {
    return con_text(col, row, static_cast<int>(len));
  }
  bool shows(int col, int row, const std::string& text) const {
    return at(col, row, text.size()) == text;
  }
  bool letter_menu_shown() const {
    return shows(18, 5, "To see the CONJUGATED VERB in the following") &&
           shows(8, 8, "A.  PRESENT INDICATIVE") && shows(42, 19, "Q.  IMPERATIVE or COMMAND") &&
           shows(23, 22, "or press ESCAPE to return to MENU");
  }
  // The six forms of tenses[t] after their labels (the labels themselves are in the golden
  // screens), the fourth row left blank.
  void expect_persons(int t) const {
    const std::string p = "t" + std::to_string(t) + "p";
    const int rows[kPersons] = {10, 11, 12, 14, 15, 16};
    for (int k = 0; k < kPersons; ++k)
      EXPECT_TRUE(shows(38, rows[k], p + std::to_string(k) + " ")) << rows[k];
    EXPECT_EQ(con.row_text(13).substr(5, 68), std::string(68, ' '));
  }

  MemoryConsole con;
  std::string printed;
};

TEST_F(Viewer, EmptyAndFullWidthForms) {
  tenses[kImperative].f_sing[0] = '\0';
  const std::string longest(34, 'z');
  field_copy(tenses[kImperative].t_plur, longest.c_str());
  EXPECT_FALSE(run("Q"));
  EXPECT_EQ(at(22, 10, 20), "First Singular:     ");
  // A 34-character form written from column 38 ends in column 71, inside the window.
  EXPECT_TRUE(shows(38, 16, longest));
  EXPECT_EQ(con_cell(72, 16).ch, ' ');
  EXPECT_EQ(con_cell(75, 16).ch, 186);
}

TEST_F(Viewer, EscapeOnATenseScreenOnlyReturnsToTheLetterMenu) {
  EXPECT_FALSE(run(std::string("A") + kEsc));
  EXPECT_TRUE(letter_menu_shown());
  EXPECT_TRUE(shows(31, 6, "completed tenses"));
  // Nothing of the tense screen is left.
  EXPECT_EQ(con.dump().find("First Singular"), std::string::npos);
  EXPECT_EQ(con.dump().find("Type P to print"), std::string::npos);
}

TEST_F(Viewer, EscapeInTheLetterMenuLeaves) {
  EXPECT_TRUE(run(kEsc));
  EXPECT_TRUE(run(std::string("A") + kEsc + kEsc));
  EXPECT_EQ(con.keys_left(), 0u);
  EXPECT_EQ(con.bells, 0);
  EXPECT_EQ(printed, "");
}

TEST_F(Viewer, ALetterOnATenseScreenIsNotTakenAsAChoice) {
  EXPECT_FALSE(run("AB"));
  EXPECT_TRUE(letter_menu_shown());
  EXPECT_FALSE(run("ABB"));
  EXPECT_TRUE(shows(20, 6, "The IMPERFECT INDICATIVE is of the form:"));
  expect_persons(1);
}

TEST_F(Viewer, POnATenseScreenPrintsThatTenseOnce) {
  for (const char* keys : {"Fp", "fP"}) {
    printed.clear();
    EXPECT_TRUE(run(std::string(keys) + kEsc));
    std::string expected;
    printer_capture(&expected);
    print_printer(state, 5);
    printer_capture(&printed);
    EXPECT_EQ(printed, expected) << keys;
  }
  // Any other key leaves the tense screen without printing.
  printed.clear();
  EXPECT_TRUE(run(std::string("Fx") + kEsc));
  EXPECT_TRUE(run(std::string("F") + kEsc + kEsc));
  EXPECT_EQ(printed, "");
}

TEST_F(Viewer, AnInvalidKeyRingsAndItsMessageStaysOnRow24) {
  const std::string message = "Enter a letter from A to Q please";
  for (const char* key : {"5", "R", "\r", " "}) {
    con.bells = 0;
    EXPECT_FALSE(run(key)) << key;
    EXPECT_EQ(con.bells, 1);
    EXPECT_TRUE(shows(23, 24, message));
    EXPECT_EQ(con_cell(23, 24).fg, 0);
    EXPECT_EQ(con_cell(23, 24).bg, 3);
    EXPECT_TRUE(letter_menu_shown());
  }
  // Still there while tenses are chosen, on a tense screen and back in the letter menu.
  EXPECT_FALSE(run("7D"));
  EXPECT_TRUE(shows(23, 24, message));
  expect_persons(3);
  EXPECT_FALSE(run(std::string("7D") + kEsc));
  EXPECT_TRUE(shows(23, 24, message));
  EXPECT_TRUE(letter_menu_shown());
}

}  // namespace
