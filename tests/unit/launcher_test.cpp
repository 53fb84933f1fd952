// The title-screen launcher.
#include "dalvishow/launcher.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/disk.h"
#include "tests/support/memory_console.h"
#include "tests/support/screen_file_fixture.h"

namespace {

std::string title_line(int k) {
  char text[8];
  std::snprintf(text, sizeof text, "<%02d>", k);
  return text;
}

std::string title_file(int lines) {
  return screen_file_of(lines, title_line);
}

class Launcher : public ScreenFileTest {
 protected:
  // Runs the launcher; the status it ends with, or -2 when it was replaced.
  int run(const char* arg = nullptr) {
    char name[] = "dalvishow";
    std::vector<char*> argv = {name};
    if (arg) argv.push_back(const_cast<char*>(arg));
    argv.push_back(nullptr);
    try {
      return dalvishow_main(static_cast<int>(argv.size() - 1), argv.data(), start);
    } catch (const ProgramExit& e) {
      return e.status;
    } catch (const ProgramReplaced&) {
      return -2;
    }
  }
  static void start() { ++starts; }
  static inline int starts = 0;
  MemoryConsole con;
};

TEST_F(Launcher, TitleOf38LinesThenStartsTheConjugator) {
  fs.files["verbs2.scr"] = title_file(38);
  fs.files["verbs-a.dta"] = "";
  con.start_succeeds = true;
  EXPECT_EQ(run(), -2);
  for (int k = 0; k < 24; ++k) EXPECT_EQ(con_text(1, k + 1, 4), title_line(k)) << k;
  const struct {
    int line, col, row;
  } placed[] = {{33, 22, 7},  {34, 22, 8},  {35, 22, 9},  {24, 28, 11}, {25, 28, 12}, {26, 28, 13},
                {30, 22, 15}, {31, 22, 16}, {32, 22, 17}, {36, 25, 19}, {37, 17, 25}};
  for (const auto& p : placed) EXPECT_EQ(con_text(p.col, p.row, 4), title_line(p.line)) << p.line;
  const std::string screen = con.dump();
  for (int k : {27, 28, 29}) EXPECT_EQ(screen.find(title_line(k)), std::string::npos) << k;
  EXPECT_EQ(con_cell(80, 25).fg, 14);
  EXPECT_EQ(con_cell(80, 25).bg, 1);
  EXPECT_EQ(con.pauses, std::vector<int>{kTitlePauseMs});
  ASSERT_EQ(con.started.size(), 1u);
  EXPECT_EQ(con.started[0].first, "dalvimo.exe");
  EXPECT_EQ(con.started[0].second, std::vector<std::string>{"dalvimo.exe"});
}

TEST_F(Launcher, ShortOrMissingTitleAndAFailedStart) {
  fs.files["verbs2.scr"] = title_file(24);
  fs.files["verbs-a.dta"] = "";
  testing::internal::CaptureStderr();
  EXPECT_EQ(run(), 1);  // the start fails: a non-zero status and the reason, the terminal restored
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "dalvishow: cannot start ./dalvimo.exe: " + std::string(std::strerror(ENOENT)) + "\n");
  EXPECT_EQ(con.restores, 1);
  std::string want;
  for (int k = 0; k < 24; ++k) want += title_line(k) + "\n";
  EXPECT_EQ(con.dump(), want + "\n");
  EXPECT_EQ(con.started.size(), 1u);

  reset();
  fs.files.clear();
  fs.files["verbs-z.dta"] = "";
  testing::internal::CaptureStderr();
  EXPECT_EQ(run("ignored"), 1);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(con.dump(), std::string(25, '\n'));
  EXPECT_EQ(con.started.size(), 2u);  // still started
}

TEST_F(Launcher, WithoutVerbFilesNamesTheFolderAndStartsNothing) {
  fs.files["verbs2.scr"] = title_file(38);
  starts = 0;
  testing::internal::CaptureStderr();
  EXPECT_EQ(run(), kLauncherWrongFolderStatus);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.rfind("dalvishow: no verb file opens in " + current_folder(), 0), 0u) << err;
  EXPECT_NE(err.find("verbs-a.dta"), std::string::npos) << err;
  EXPECT_EQ(err.back(), '\n');
  EXPECT_EQ(starts, 0);  // before the terminal
  EXPECT_TRUE(con.started.empty());
}

TEST_F(Launcher, HelpPrintsAndStartsNothing) {
  starts = 0;
  testing::internal::CaptureStdout();
  EXPECT_EQ(run("--help"), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("dalvimo.exe"), std::string::npos);
  EXPECT_EQ(starts, 0);
  EXPECT_TRUE(con.started.empty());
}

}  // namespace
