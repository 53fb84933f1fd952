#include "platform/printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dalvimo/engine/printout.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/verbs/record.h"
#include "dalvimo/verbs/text.h"
#include "tests/support/golden.h"
#include "tests/support/test_support.h"

namespace {

// Fills every tense with forms that name their tense and person ("t5p0"), and a verb.
void fill_verb(engine_state& st) {
  RECORD& conjugate = st.conjugate;
  build_one(&tenses)[kTenses] = st.tenses;
  field_copy(conjugate.verb, "hablar");
  field_copy(conjugate.define, "speak, talk");
  for (int t = 0; t < kTenses; ++t)
    for (int p = 0; p < kPersons; ++p)
      field_copy(person(tenses[t], p), ("t" + std::to_string(t) + "p" + std::to_string(p)).c_str());
}

class PrintedOutput : public ::testing::Test {
 protected:
  engine_state state;
  RECORD& conjugate = state.conjugate;
  build_one (&tenses)[kTenses] = state.tenses;
  void SetUp() override { printer_capture(&out); }
  void TearDown() override { printer_capture(nullptr); }
  std::string out;
};

TEST_F(PrintedOutput, OneTenseIsTenLinesEndedByAnEmptyLine) {
  fill_verb(state);
  print_printer(state, 5);
  EXPECT_EQ(out,
            "VERB CONJUGATED: hablar\n"
            "VERB DEFINITION: speak, talk\n"
            "PRESENT SUBJUNCTIVE\n"
            "First person singular:  t5p0\n"
            "Second person singular: t5p1\n"
            "Third person singular:  t5p2\n"
            "First person plural:    t5p3\n"
            "Second person plural:   t5p4\n"
            "Third person plural:    t5p5\n"
            "\n");
}

TEST_F(PrintedOutput, ImperativeFirstPersonPrintsAsItsLabelOnly) {
  fill_verb(state);
  tenses[kImperative].f_sing[0] = '\0';
  print_printer(state, 16);
  std::vector<std::string> lines = lines_of(out);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[2], "IMPERATIVE or COMMAND");
  EXPECT_EQ(lines[3], "First person singular:  ");
  EXPECT_EQ(lines[4], "Second person singular: t16p1");
}

// The headings and person labels of every tense, in index order, are those of the golden file.
TEST_F(PrintedOutput, AnyIndexOutsideTheTensesPrintsTheWholeConjugation) {
  fill_verb(state);
  print_printer(state, kWholeConjugation);
  const std::string whole = out;
  expect_golden("printed-markers", whole);
  for (int k : {17, 1000, -17}) {
    out.clear();
    print_printer(state, k);
    EXPECT_EQ(out, whole) << "index " << k;
  }
  EXPECT_EQ(lines_of(whole).size(), 121u);
  EXPECT_EQ(whole.find('\f'), std::string::npos);
  EXPECT_EQ(whole.find('\r'), std::string::npos);
}

TEST_F(PrintedOutput, BeforeAnyVerbEveryLineIsItsLabelAlone) {
  print_printer(state, kWholeConjugation);
  std::vector<std::string> lines = lines_of(out);
  ASSERT_EQ(lines.size(), 121u);
  EXPECT_EQ(lines[0], "VERB CONJUGATED: ");
  EXPECT_EQ(lines[1], "VERB DEFINITION: ");
  EXPECT_EQ(lines[2], "PRESENT INDICATIVE");
  EXPECT_EQ(lines[3], "First person singular:  ");
  EXPECT_EQ(lines[120], "Third person plural:    ");
}

TEST_F(PrintedOutput, AccentedLettersAreSentAsTheirSingleBytes) {
  // Code page 437: 0xA1 is "í", 0xA0 "á", 0xA4 "ñ".
  field_copy(conjugate.verb, "re\xa1r");
  field_copy(conjugate.define, "laugh");
  field_copy(tenses[0].f_sing, "r\xa1o");
  field_copy(tenses[0].s_plur, "re\xa1s");
  print_printer(state, 0);
  std::vector<std::string> lines = lines_of(out);
  EXPECT_EQ(lines[0], "VERB CONJUGATED: re\xa1r");
  EXPECT_EQ(lines[3], "First person singular:  r\xa1o");
  EXPECT_EQ(lines[7], "Second person plural:   re\xa1s");
}

TEST_F(PrintedOutput, FormsFillingTheirWholeFieldAreNotReadPastIt) {
  // A field without its NUL (never written by the engine) still prints only its own bytes.
  std::memset(tenses[3].f_sing, 'x', sizeof tenses[3].f_sing);
  std::memset(tenses[3].s_sing, 'y', sizeof tenses[3].s_sing);
  print_printer(state, 3);
  EXPECT_EQ(lines_of(out)[3], "First person singular:  " + std::string(35, 'x'));
}

TEST_F(PrintedOutput, HeadingSwitchPrintsNothingOutsideTheTenses) {
  print_switch(-1);
  print_switch(17);
  EXPECT_EQ(out, "");
  print_switch(10);
  EXPECT_EQ(out, "PAST ANTERIOR or PRETERIT PERFECT\n");
}

// The real stream: each test works in its own folder with its own setting.
class PrinterStream : public ::testing::Test {
 protected:
  engine_state state;
  build_one (&tenses)[kTenses] = state.tenses;
  void SetUp() override {
    printer_close();
    const char* was = std::getenv(kPrinterVariable);
    had_setting_ = was != nullptr;
    if (was) saved_setting_ = was;
    old_dir_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() /
           ("dalvi-printer-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    fill_verb(state);
  }
  void TearDown() override {
    printer_close();
    if (had_setting_) {
      ::setenv(kPrinterVariable, saved_setting_.c_str(), 1);
    } else {
      ::unsetenv(kPrinterVariable);
    }
    std::filesystem::current_path(old_dir_);
    std::filesystem::remove_all(dir_);
  }
  static void set(const std::string& value) { ::setenv(kPrinterVariable, value.c_str(), 1); }
  std::string one_tense() {
    std::string text;
    printer_capture(&text);
    print_printer(state, 5);
    printer_capture(nullptr);
    return text;
  }

  std::filesystem::path dir_;

 private:
  std::filesystem::path old_dir_;
  std::string saved_setting_;
  bool had_setting_ = false;
};

TEST_F(PrinterStream, UnsetPrintsToTheDefaultFileInTheCurrentFolder) {
  for (const char* value : {static_cast<const char*>(nullptr), ""}) {
    if (value) {
      set(value);
    } else {
      ::unsetenv(kPrinterVariable);
    }
    std::filesystem::remove(dir_ / "dalvimo-print.txt");
    print_printer(state, 5);
    EXPECT_EQ(printer_close(), "");
    EXPECT_EQ(slurp(dir_ / "dalvimo-print.txt"), one_tense());
  }
}

TEST_F(PrinterStream, AFileIsAppendedToAndNeverTruncated) {
  const auto file = dir_ / "out.txt";
  std::ofstream(file, std::ios::binary) << "printed long ago\n";
  set(file.string());
  print_printer(state, 5);
  // Each print reaches the file at once, before the stream is closed.
  EXPECT_EQ(slurp(file), "printed long ago\n" + one_tense());
  print_printer(state, 5);
  EXPECT_EQ(printer_close(), "");
  // A second run opens the same file again.
  print_printer(state, 5);
  EXPECT_EQ(printer_close(), "");
  EXPECT_EQ(slurp(file), "printed long ago\n" + one_tense() + one_tense() + one_tense());
}

TEST_F(PrinterStream, ACommandReceivesTheTextOnItsStandardInput) {
  set("|cat > piped.txt");
  print_printer(state, 5);
  print_printer(state, 5);
  EXPECT_EQ(printer_close(), "");
  EXPECT_EQ(slurp(dir_ / "piped.txt"), one_tense() + one_tense());
}

TEST_F(PrinterStream, AFailingPrinterIsReportedOnceAndNeverStopsTheProgram) {
  struct Case {
    std::string target;
    std::string reason;  // how the report ends
  };
  std::filesystem::create_directory(dir_ / "a-folder");
  const Case cases[] = {
      {(dir_ / "no-such-folder" / "out.txt").string(), "No such file or directory"},
      {(dir_ / "a-folder").string(), "Is a directory"},
      {"/dev/full", "No space left on device"},
      // The command leaves at once: the writes meet a closed pipe (SIGPIPE must not kill us).
      {"|true", "Broken pipe"},
      {"|exit 3", "command exited with status 3"},
      {"|echo no printer here >&2; exit 2", "command exited with status 2 (no printer here)"},
      {"|", "no command given"},
  };
  for (const Case& c : cases) {
    set(c.target);
    // More than a pipe holds, so a command that is gone is noticed while writing.
    for (int i = 0; i < 30; ++i) print_printer(state, kWholeConjugation);
    std::string line = printer_close();
    const std::string head = "dalvimo: printing failed: " + c.target + ": ";
    EXPECT_EQ(line.substr(0, head.size()), head) << c.target;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
  }
}

// An environment variable set for one scope, put back as it was afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* was = std::getenv(name)) saved_ = was;
    had_ = std::getenv(name) != nullptr;
    set(value);
  }
  ~ScopedEnv() { set(had_ ? saved_.c_str() : nullptr); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  void set(const char* value) {
    if (value) {
      ::setenv(name_, value, 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::string saved_;
  bool had_ = false;
};

TEST_F(PrinterStream, TextIsWrittenInTheUsersCharacterSet) {
  field_copy(person(tenses[5], 4), "habl\x82is");  // "é" in code page 437
  const auto file = dir_ / "out.txt";
  set(file.string());
  ScopedEnv all("LC_ALL", nullptr);
  ScopedEnv charset(kPrinterCharsetVariable, nullptr);
  struct Case {
    const char* locale;   // LC_ALL
    const char* setting;  // DALVIMO_PRINTER_CHARSET
    const char* form;     // how the form arrives
  };
  const Case cases[] = {
      {"C.UTF-8", nullptr, "habl\xc3\xa9is"},
      {"C", nullptr, "habl\xc3\xa9is"},  // a locale of plain ASCII: UTF-8, as on the screen
      {"C.UTF-8", "cp437", "habl\x82is"},
      {"C.UTF-8", "IBM437", "habl\x82is"},
      {"C", "utf-8", "habl\xc3\xa9is"},
      {"C.UTF-8", "ISO-8859-1", "habl\xe9is"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + (c.setting ? c.setting : "-"));
    all.set(c.locale);
    charset.set(c.setting);
    std::filesystem::remove(file);
    print_printer(state, 5);
    EXPECT_EQ(printer_close(), "");
    const std::vector<std::string> lines = lines_of(slurp(file));
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[7], std::string("Second person plural:   ") + c.form);
  }
  charset.set("no-such-charset");
  print_printer(state, 5);
  EXPECT_EQ(printer_close(),
            "dalvimo: printing failed: " + file.string() +
                ": unknown character set \"no-such-charset\" in DALVIMO_PRINTER_CHARSET");
}

TEST_F(PrinterStream, AFileRemovedOrRenamedIsOpenedAgain) {
  const auto file = dir_ / "out.txt";
  set(file.string());
  print_printer(state, 5);
  std::filesystem::remove(file);
  print_printer(state, 5);
  EXPECT_EQ(slurp(file), one_tense());
  std::filesystem::rename(file, dir_ / "moved.txt");
  print_printer(state, 5);
  print_printer(state, 5);
  EXPECT_EQ(printer_close(), "");
  EXPECT_EQ(slurp(dir_ / "moved.txt"), one_tense());
  EXPECT_EQ(slurp(file), one_tense() + one_tense());
}

TEST(PrinterFailureLine, NamesTheTargetAndTheReason) {
  EXPECT_EQ(printer_failure_line("|lp", "command exited with status 1"),
            "dalvimo: printing failed: |lp: command exited with status 1");
  EXPECT_EQ(printer_failure_line("/dev/full", "No space left on device"),
            "dalvimo: printing failed: /dev/full: No space left on device");
}

}  // namespace
