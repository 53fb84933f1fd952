#include "dalvimo/screens/browse.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "dalvimo/verbs/record.h"
#include "platform/disk.h"
#include "tests/support/memory_console.h"
#include "tests/support/memory_disk.h"
#include "tests/support/records.h"
#include "tests/support/test_support.h"

namespace {

// One 256-byte record with its verb and meaning, every other member empty.
std::string record(const std::string& verb, const std::string& define) {
  return record_bytes({.verb = verb, .define = define});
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

// The file menu as the screen lists it: the letter shown, the part of the file name after
// "verbs-", and where the entry stands. The key is the letter in lower case.
struct FileEntry {
  char letter;
  const char* part;
  int col, row;
};
const FileEntry kFileEntries[] = {
    {'A', "a", 15, 8},   {'B', "b", 15, 9},  {'C', "c", 15, 10}, {'K', "ch", 15, 11},
    {'D', "d", 15, 12},  {'E', "e", 15, 13}, {'F', "f", 15, 14}, {'G', "g", 15, 15},
    {'H', "h", 15, 16},  {'I', "i", 15, 17}, {'J', "j", 15, 18}, {'L', "l", 15, 19},
    {'W', "ll", 15, 20}, {'M', "m", 45, 8},  {'N', "n", 45, 9},  {'O', "o", 45, 10},
    {'P', "p", 45, 11},  {'Q', "q", 45, 12}, {'R', "r", 45, 13}, {'S', "s", 45, 14},
    {'T', "t", 45, 15},  {'U', "u", 45, 16}, {'V', "v", 45, 17}, {'Y', "y", 45, 18},
    {'Z', "z", 45, 19},
};

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

const std::string kPressEnter = "Press ENTER to return to MENU.....";
const std::string kQuestion = "List more verbs, Y/N ?  ";

class Browser : public ::testing::Test {
 protected:
  // Runs the browser on `keys`; true when it returned, false when it waited for a further key.
  bool run(const std::string& keys) {
    con.type(keys);
    return returns(browse_list);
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
  for (const FileEntry& f : kFileEntries) {
    const std::string entry = std::string(1, f.letter) + ": VERBS-" + upper(f.part) + ".DTA";
    EXPECT_TRUE(shows(f.col, f.row, entry)) << entry << " at row " << f.row;
    EXPECT_EQ(con_cell(f.col, f.row).fg, 0) << entry;
    EXPECT_EQ(con_cell(f.col, f.row).bg, 7) << entry;
  }
}

TEST_F(Browser, TwentyRecordsMakeTwoPagesAndTheLastEndsWithoutAQuestion) {
  files.files["verbs-h.dta"] = verb_file(20);
  EXPECT_FALSE(run("h"));
  expect_listing(1, 16);
  EXPECT_TRUE(body_blank(21, 21));
  EXPECT_TRUE(shows(21, 22, kQuestion));
  for (const auto& [col, row] : {std::pair{6, 5}, {71, 20}, {21, 22}, {44, 22}}) {
    EXPECT_EQ(con_cell(col, row).fg, 0) << "(" << col << ", " << row << ")";
    EXPECT_EQ(con_cell(col, row).bg, 7) << "(" << col << ", " << row << ")";
  }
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

TEST_F(Browser, EachLowerCaseLetterListsItsOwnFile) {
  // "k" lists the ch file and "w" the ll file.
  for (const FileEntry& f : kFileEntries) {
    const std::string name = std::string("verbs-") + f.part + ".dta";
    files.files[name] = record(name, "from " + name);
  }
  for (const FileEntry& f : kFileEntries) {
    const std::string name = std::string("verbs-") + f.part + ".dta";
    EXPECT_FALSE(run(std::string(1, static_cast<char>(std::tolower(f.letter)))));
    EXPECT_TRUE(shows(6, 5, listed(1, name.c_str(), ("from " + name).c_str()))) << name;
  }
}

TEST_F(Browser, OnlyYOrNAnswersTheQuestion) {
  files.files["verbs-h.dta"] = verb_file(40);
  EXPECT_FALSE(run("hq"));
  EXPECT_EQ(con.bells, 1);
  EXPECT_TRUE(shows(30, 25, "Enter Y or N please. "));
  EXPECT_TRUE(shows(45, 22, "q "));  // the answer is echoed after the question
  EXPECT_EQ(con_cell(30, 25).fg, 15);
  EXPECT_EQ(con_cell(30, 25).bg, 2);
  EXPECT_EQ(con_cell(50, 25).fg, 15);  // the message's trailing blank
  EXPECT_FALSE(run("hq7Y"));
  EXPECT_EQ(con.bells, 3);
  // The message is wiped, and the next page asks again.
  EXPECT_TRUE(shows(30, 25, std::string(21, ' ')));
  for (int col : {30, 50}) {
    EXPECT_EQ(con_cell(col, 25).fg, 0) << col;
    EXPECT_EQ(con_cell(col, 25).bg, 2) << col;
  }
  EXPECT_TRUE(shows(45, 22, "  "));  // neither the "7" nor the "Y" was echoed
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
