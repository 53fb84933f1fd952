#include "dalvimo/verbs/browse.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "dalvimo/verbs/record.h"
#include "platform/console_memory.h"
#include "platform/disk.h"

namespace {

// One 256-byte record with its verb and meaning, every other member empty.
std::string record(const std::string& verb, const std::string& define) {
  std::string raw(kRecordSize, '\0');
  raw.replace(kMembers[0].offset, verb.size(), verb);
  raw.replace(kMembers[1].offset, define.size(), define);
  return raw;
}

// A verb file of `count` records "verb01" ... with meanings "meaning 1" ...
std::string verb_file(int count) {
  std::string file;
  for (int i = 1; i <= count; ++i) {
    char verb[16];
    std::snprintf(verb, sizeof verb, "verb%02d", i);
    file += record(verb, "meaning " + std::to_string(i));
  }
  return file;
}

std::string listed(long number, const char* verb, const char* define) {
  char line[80];
  std::snprintf(line, sizeof line, "%4ld %-20s %-40s", number, verb, define);
  return line;
}

const std::string kPressEnter = "Press ENTER to return to MENU.....";
const std::string kQuestion = "List more verbs, Y/N ?  ";

class Browser : public ::testing::Test {
 protected:
  // Runs the browser on `keys`; true when it returned, false when it waited for a further key.
  bool run(const std::string& keys) {
    con.type(keys);
    try {
      browse_list();
      return true;
    } catch (const KeysExhausted&) {
      return false;
    }
  }
  bool shows(int col, int row, const std::string& text) const {
    return con_text(col, row, static_cast<int>(text.size())) == text;
  }
  // The body rows from..to hold nothing but blanks (columns 6 to 73).
  bool body_blank(int from, int to) const {
    for (int row = from; row <= to; ++row)
      if (con_text(6, row, 68) != std::string(68, ' ')) return false;
    return true;
  }
  // Rows 5.. show records first..last, in order.
  void expect_listing(int first, int last) const {
    for (int n = first; n <= last; ++n) {
      char verb[16];
      std::snprintf(verb, sizeof verb, "verb%02d", n);
      const int row = 5 + (n - first);
      EXPECT_TRUE(shows(6, row, listed(n, verb, ("meaning " + std::to_string(n)).c_str())))
          << "row " << row << ": " << con.row_text(row);
    }
  }
  bool waiting_for_enter() const { return shows(24, 25, kPressEnter); }

  MemoryConsole con;
  MemoryDisk files;
};

TEST_F(Browser, FileMenuInItsWindow) {
  EXPECT_FALSE(run(""));
  EXPECT_EQ(con_cell(1, 1).bg, 2);
  EXPECT_EQ(con_cell(5, 2).ch, 201);
  EXPECT_TRUE(shows(34, 3, "VERB LISTING"));
  EXPECT_EQ(con_cell(34, 3).fg, 15);
  EXPECT_EQ(con_cell(34, 3).bg, 7);
  EXPECT_TRUE(shows(21, 5, "Type the letter of the database"));
  EXPECT_TRUE(shows(29, 6, "you wish to browse."));
  EXPECT_TRUE(shows(15, 11, "K: VERBS-CH.DTA"));
  EXPECT_TRUE(shows(15, 20, "W: VERBS-LL.DTA"));
  EXPECT_TRUE(shows(45, 19, "Z: VERBS-Z.DTA"));
  EXPECT_EQ(con_cell(15, 8).fg, 0);
  EXPECT_EQ(con_cell(15, 8).bg, 7);
}

TEST_F(Browser, TwentyRecordsMakeTwoPagesAndTheLastEndsWithoutAQuestion) {
  files.files["verbs-h.dta"] = verb_file(20);
  EXPECT_FALSE(run("h"));
  expect_listing(1, 16);
  EXPECT_TRUE(body_blank(21, 21));
  EXPECT_TRUE(shows(21, 22, kQuestion));
  // Record 7 is numbered in four columns.
  EXPECT_TRUE(shows(6, 11, "   7 verb07"));

  EXPECT_FALSE(run("hY"));
  expect_listing(17, 20);
  EXPECT_TRUE(body_blank(9, 22));
  EXPECT_TRUE(waiting_for_enter());
  EXPECT_EQ(con_cell(24, 25).fg, 15);
  EXPECT_EQ(con_cell(24, 25).bg, 2);

  EXPECT_TRUE(run("hY\r"));
  EXPECT_EQ(con.keys_left(), 0u);
  // The screen is cleared in green.
  EXPECT_EQ(con.row_text(3), "");
  EXPECT_EQ(con_cell(40, 12).bg, 2);
}

TEST_F(Browser, ExactlySixteenRecordsAskOnceAndThenShowAnEmptyPage) {
  files.files["verbs-h.dta"] = verb_file(16);
  EXPECT_FALSE(run("h"));
  expect_listing(1, 16);
  EXPECT_TRUE(shows(21, 22, kQuestion));
  EXPECT_FALSE(run("hy"));
  EXPECT_TRUE(body_blank(5, 22));
  EXPECT_TRUE(waiting_for_enter());
}

TEST_F(Browser, NoAnswerEndsTheListing) {
  files.files["verbs-h.dta"] = verb_file(40);
  EXPECT_FALSE(run("hn"));
  expect_listing(1, 16);
  EXPECT_TRUE(waiting_for_enter());
  EXPECT_TRUE(run("hYN\r"));
}

TEST_F(Browser, FilesWithNothingToListGoStraightToEnter) {
  struct Case {
    const char* name;
    bool present;
    std::string data;
  };
  const Case cases[] = {
      {"empty file", true, ""},
      {"shorter than a record", true, std::string(255, 'x')},
      {"missing file", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    files.files.clear();
    if (c.present) files.files["verbs-h.dta"] = c.data;
    EXPECT_FALSE(run("h"));
    EXPECT_TRUE(body_blank(5, 22));
    EXPECT_TRUE(waiting_for_enter());
  }
}

TEST_F(Browser, ATrailingPartialRecordIsNotListed) {
  files.files["verbs-h.dta"] = verb_file(3) + record("verb04", "meaning 4").substr(0, 100);
  EXPECT_FALSE(run("h"));
  expect_listing(1, 3);
  EXPECT_TRUE(body_blank(8, 22));
  EXPECT_TRUE(waiting_for_enter());
}

TEST_F(Browser, KeysThatChooseNoFileAreRefusedWhereTheCursorStands) {
  files.files["verbs-a.dta"] = verb_file(1);
  const std::string refusal = "Enter a letter as indicated.";
  EXPECT_FALSE(run("Ax"));
  // The first refusal starts after the last menu entry and runs on into the next row; the
  // second follows it.
  EXPECT_TRUE(shows(59, 19, refusal.substr(0, 22)));
  EXPECT_TRUE(shows(1, 20, refusal.substr(22)));
  EXPECT_TRUE(shows(7, 20, refusal));
  EXPECT_EQ(con_cell(59, 19).fg, 0);
  EXPECT_EQ(con_cell(59, 19).bg, 7);
  EXPECT_FALSE(
      run("A1\r\x1b"
          "a"));
  expect_listing(1, 1);
}

TEST_F(Browser, TheChAndLlFilesHaveKeysOfTheirOwn) {
  files.files["verbs-ch.dta"] = record("charlar", "chat");
  files.files["verbs-ll.dta"] = record("llamar", "call");
  EXPECT_FALSE(run("k"));
  EXPECT_TRUE(shows(6, 5, listed(1, "charlar", "chat")));
  EXPECT_FALSE(run("w"));
  EXPECT_TRUE(shows(6, 5, listed(1, "llamar", "call")));
}

TEST_F(Browser, OnlyYOrNAnswersTheQuestion) {
  files.files["verbs-h.dta"] = verb_file(40);
  EXPECT_FALSE(run("hq"));
  EXPECT_EQ(con.bells, 1);
  EXPECT_TRUE(shows(30, 25, "Enter Y or N please. "));
  EXPECT_EQ(con_cell(30, 25).fg, 15);
  EXPECT_EQ(con_cell(30, 25).bg, 2);
  EXPECT_FALSE(run("hq7Y"));
  EXPECT_EQ(con.bells, 3);
  // The message is wiped, and the next page asks again.
  EXPECT_TRUE(shows(30, 25, std::string(21, ' ')));
  expect_listing(17, 32);
  EXPECT_TRUE(shows(21, 22, kQuestion));
}

TEST_F(Browser, OnlyEnterReturns) {
  files.files["verbs-h.dta"] = verb_file(2);
  EXPECT_FALSE(run("hxY\x1b \n"));
  EXPECT_EQ(con.keys_left(), 0u);
  EXPECT_TRUE(run("hxY\x1b \n\r"));
}

TEST_F(Browser, RecordsWithoutTerminatorsStayInsideTheLine) {
  // Not written by the compiler, but a listed line never reads past a member.
  files.files["verbs-h.dta"] = std::string(kRecordSize, 'Q');
  EXPECT_FALSE(run("h"));
  EXPECT_TRUE(shows(6, 5, "   1 " + std::string(22, 'Q') + " " + std::string(39, 'Q') + " "));
  EXPECT_EQ(con_cell(74, 5).ch, 186);
}

}  // namespace
