// The main program on the in-memory console: the window, the screen files, the goodbye screen,
// the menu loop and its command line.
#include "dalvimo/screens/menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "dalvimo/screens/box.h"
#include "dalvimo/screens/browse.h"
#include "dalvimo/screens/goodbye.h"
#include "dalvimo/screens/program.h"
#include "dalvimo/screens/screenfile.h"
#include "dalvimo/screens/select.h"
#include "dalvimo/screens/viewer.h"
#include "dalvimo/verbs/record.h"
#include "dalvimo/verbs/text.h"
#include "platform/disk.h"
#include "platform/printer.h"
#include "tests/support/memory_console.h"
#include "tests/support/memory_disk.h"
#include "tests/support/records.h"
#include "tests/support/screen_file_fixture.h"
#include "tests/support/test_support.h"

namespace {

unsigned char at(int col, int row) {
  return con_cell(col, row).ch;
}

void expect_colours(int col, int row, int fg, int bg) {
  EXPECT_EQ(con_cell(col, row).fg, fg) << "(" << col << ", " << row << ")";
  EXPECT_EQ(con_cell(col, row).bg, bg) << "(" << col << ", " << row << ")";
}
// The text of line k of a test screen file.
std::string tag(int k) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02d#", k);
  return text;
}

// A screen file of `lines` records, record k holding tag(k) and more bytes after its NUL.
std::string screen_file(int lines) {
  return screen_file_of(lines, tag, "after the NUL");  // bytes after the NUL are not shown
}

class ScreenFile : public ScreenFileTest {};

TEST_F(ScreenFile, LoaderStopsAtFiftyLinesAndAtAPartialRecord) {
  std::string file = screen_file(60);
  file.replace(83 * 2, 83, std::string(83, 'x'));  // a record with no NUL
  fs.files["many.scr"] = file;
  load_screen_file("many.scr");
  EXPECT_EQ(n, kScreenLines);
  EXPECT_STREQ(scrn[49].line, "#49#");
  EXPECT_EQ(std::string(scrn[2].line), std::string(82, 'x'));

  reset();
  fs.files["short.scr"] = screen_file(3) + "#03# partial";
  load_screen_file("short.scr");
  EXPECT_EQ(n, 3);
  EXPECT_STREQ(scrn[3].line, "");

  load_screen_file("missing.scr");
  EXPECT_EQ(n, 3);
}

TEST_F(ScreenFile, LinesArePlainTextAndALongLineGoesOnAtTheNextRow) {
  MemoryConsole con;
  std::string file = screen_file(46);
  // Line 0 holds a bell, a line feed and a carriage return; line 23 is 82 characters long, and
  // so is line 45, written from (16, 25), whose end has no row to go on to.
  file.replace(0, 8,
               std::string("a\x07"
                           "b\nc\rd\0",
                           8));
  file.replace(83 * 23, 82, std::string(80, 'L') + "MN");
  file.replace(83 * 45, 82, std::string(82, 'Z'));
  fs.files["verbs2.cfg"] = file;
  say_goodbye();
  EXPECT_EQ(con_text(1, 1, 8), std::string("a\x07"
                                           "b\nc\rd ",
                                           8));
  EXPECT_EQ(con.bells, 0);
  EXPECT_EQ(con_text(1, 2, 4), tag(1));
  EXPECT_EQ(con_text(1, 24, 80), std::string(80, 'L'));
  EXPECT_EQ(con_text(1, 25, 3), "MN ");
  EXPECT_EQ(con_text(16, 25, 65), std::string(65, 'Z'));
}

TEST_F(ScreenFile, GoodbyeWithShortOrMissingFile) {
  MemoryConsole con;
  fs.files["verbs2.cfg"] = screen_file(24);
  say_goodbye();
  std::string want;
  for (int k = 0; k < 24; ++k) want += tag(k) + "\n";
  EXPECT_EQ(con.dump(), want + "\n");

  reset();
  fs.files.clear();
  say_goodbye();
  EXPECT_EQ(con.dump(), std::string(25, '\n'));
  EXPECT_EQ(con.pauses.size(), 2u);
}

// The menu loop, driven with scripted keys. The screen file is a global: each test starts it
// afresh; the selected verb lives in the test's own engine state.
class MenuLoop : public ::testing::Test {
 protected:
  engine_state state;
  RECORD& conjugate = state.conjugate;
  void SetUp() override {
    std::memset(scrn, 0, sizeof scrn);
    n = 0;
    RecordFields hablar{.verb = "hablar",
                        .define = "speak, talk",
                        .type1 = "reg",
                        .ending = "ar",
                        .stems = {"habl"},
                        .swtch = "0000"};
    fs.files["verbs-h.dta"] = record_bytes(hablar);
    hablar.verb = "re\xa1r";
    fs.files["verbs-r.dta"] = record_bytes(hablar);
  }
  // Runs the program with these arguments until it exits (its status) or runs out of keys (-1).
  int run(std::initializer_list<const char*> args) {
    std::vector<char*> argv;
    for (const char* a : args) argv.push_back(const_cast<char*>(a));
    argv.push_back(nullptr);
    try {
      return dalvimo_main(static_cast<int>(args.size()), argv.data(), start, &state);
    } catch (const ProgramExit& e) {
      return e.status;
    } catch (const KeysExhausted&) {
      return -1;
    }
  }
  static void start() { ++starts; }
  bool menu_on_screen() const {
    return con.row_text(5).find("WELCOME TO SPANISH QUORVANDELI") == 24;
  }

  static inline int starts = 0;
  MemoryConsole con;
  MemoryDisk fs;
};

TEST_F(MenuLoop, InvalidKeysRingAndLeaveTheMenu) {
  con.type("A7\r");
  EXPECT_EQ(run({"dalvimo"}), -1);
  EXPECT_EQ(con.bells, 3);
  EXPECT_EQ(con_text(23, 19, 34), "Enter a number from 1 to 6 please.");
  expect_colours(23, 19, 0, 7);
  // Not redrawn: the echoed keys stay, the second after the message.
  EXPECT_EQ(at(54, 18), 'A');
  EXPECT_EQ(at(57, 19), '7');
}

TEST_F(MenuLoop, KeyOneStartsAuxilAndGoesOnWhenThatFails) {
  con.type("1Z");
  EXPECT_EQ(run({"dalvimo"}), -1);
  ASSERT_EQ(con.started.size(), 1u);
  EXPECT_EQ(con.started[0].first, "auxil.exe");
  EXPECT_EQ(con.started[0].second, (std::vector<std::string>{"auxil.exe", "auxil.exe", "two"}));
  EXPECT_EQ(con.bells, 1);  // the "Z" after the failed start was read as a menu key
  EXPECT_TRUE(menu_on_screen());

  con.start_succeeds = true;
  con.type("1");
  EXPECT_THROW(run({"dalvimo"}), ProgramReplaced);
}

TEST_F(MenuLoop, ExitAsksUntilYesOrNo) {
  con.type("6");
  EXPECT_EQ(run({"dalvimo"}), -1);
  EXPECT_EQ(con.bells, 1);
  EXPECT_EQ(con.row_text(24), std::string(21, ' ') + "Do you really want to EXIT: Y/N ?");
  expect_colours(22, 24, 15, 3);
  expect_colours(54, 24, 15, 3);

  con.bells = 0;
  con.type("6q");  // the answer is not echoed: the wipe and the message replace the question
  EXPECT_EQ(run({"dalvimo"}), -1);
  EXPECT_EQ(con.bells, 2);
  EXPECT_EQ(con.row_text(24), std::string(29, ' ') + "Enter Y or N please.");
  for (int col : {22, 30, 56}) expect_colours(col, 24, 15, 3);

  con.type("6qn");  // No: the menu comes back, without the question
  EXPECT_EQ(run({"dalvimo"}), -1);
  EXPECT_TRUE(menu_on_screen());
  EXPECT_EQ(con.row_text(24), "");

  for (const char* yes : {"6Y", "6xy"}) {
    con.type(yes);
    EXPECT_EQ(run({"dalvimo"}), kExitStatus) << yes;
  }
}

TEST_F(MenuLoop, ExitShowsGoodbyeThenRestoresAndClears) {
  fs.files["verbs2.cfg"] = screen_file(50);
  con.type("6y");
  EXPECT_EQ(run({"dalvimo"}), 8);
  EXPECT_EQ(con.pauses, std::vector<int>{kGoodbyePauseMs});  // the goodbye screen was held
  EXPECT_EQ(n, 50);
  EXPECT_EQ(con.restores, 1);
  EXPECT_EQ(con.dump(), std::string(25, '\n'));
  expect_colours(1, 1, 7, 0);
}

TEST_F(MenuLoop, CommandLineVerbIsSelectedAtOnce) {
  // Only the first argument counts; the selection asks nothing before showing the record.
  EXPECT_EQ(run({"dalvimo", "HABLAR", "comer"}), -1);
  EXPECT_EQ(con_text(22, 11, 12), "VERB: hablar");
  EXPECT_EQ(con_text(7, 9, 29), std::string(29, ' '));
  EXPECT_STREQ(conjugate.verb, "hablar");

  // N, then the builder's two Enters, then the menu; "a" now looks up the emptied verb.
  con.type("n\r\ra");
  EXPECT_EQ(run({"dalvimo", "hablar"}), -1);
  EXPECT_EQ(con_text(27, 12, 21), "This verb not in list");
  EXPECT_EQ(con_text(7, 9, 29), std::string(29, ' '));
}

TEST_F(MenuLoop, CommandLineVerbFromUtf8Terminal) {
  EXPECT_EQ(run({"dalvimo", "re\xc3\xadr"}), -1);  // "reír" as a UTF-8 terminal sends it
  EXPECT_STREQ(conjugate.verb, "re\xa1r");
}

TEST_F(MenuLoop, KeyThreeSelectsBuildsAndReturns) {
  con.type("3hablar\rn\r\r");
  EXPECT_EQ(run({"dalvimo"}), -1);
  EXPECT_STREQ(conjugate.verb, "hablar");
  EXPECT_TRUE(menu_on_screen());
  EXPECT_EQ(con.keys_left(), 0u);
}

TEST_F(MenuLoop, KeysTwoFourFiveReachTheirScreens) {
  con.type("2");  // the browser's window (row 2, column 5)
  EXPECT_EQ(run({"dalvimo"}), -1);
  EXPECT_EQ(at(5, 2), 201);
  EXPECT_FALSE(menu_on_screen());

  con.type("4");  // the viewer's window (row 2, column 4)
  EXPECT_EQ(run({"dalvimo"}), -1);
  EXPECT_EQ(at(4, 2), 201);

  con.type(std::string("4") + static_cast<char>(kKeyEscape));
  EXPECT_EQ(run({"dalvimo"}), -1);
  EXPECT_TRUE(menu_on_screen());

  std::string printed;
  printer_capture(&printed);
  con.type("5");
  EXPECT_EQ(run({"dalvimo"}), -1);
  printer_capture(nullptr);
  EXPECT_NE(printed.find("IMPERATIVE"), std::string::npos);  // all seventeen tenses
  EXPECT_TRUE(menu_on_screen());
}

class CommandLine : public MenuLoop {};

TEST_F(CommandLine, HelpAndVersionPrintUsageBeforeTheConsole) {
  for (const char* opt : {"--help", "--version"}) {
    starts = 0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(run({"dalvimo", opt}), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("DALVIMO_PRINTER: where printed text goes: a file path (appended to) or\n"
                       "|command; default dalvimo-print.txt in the current directory"),
              std::string::npos);
    EXPECT_NE(out.find("current directory"), std::string::npos);
    EXPECT_EQ(starts, 0);
  }
}

TEST_F(CommandLine, VerbLongerThan24IsRefused) {
  starts = 0;
  testing::internal::CaptureStderr();
  EXPECT_EQ(run({"dalvimo", "abcdefghijklmnopqrstuvwxy"}), kBadArgumentStatus);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
  EXPECT_EQ(starts, 0);
  EXPECT_NE(kBadArgumentStatus, kExitStatus);

  // 24 characters fit, counted as code-page-437 characters ("í" is two UTF-8 bytes).
  EXPECT_EQ(run({"dalvimo", "abcdefghijklmnopqrstuvw\xc3\xad"}), -1);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(con_text(27, 12, 21), "This verb not in list");
}

}  // namespace
