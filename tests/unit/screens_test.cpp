// Every screen of dalvimo and dalvishow, and the printed conjugation, against the golden files
// of tests/screens/ (see tests/support/golden.h for how to regenerate them). The programs run on
// the in-memory console with a small verb database of their own, the shipped ending tables and
// the shipped screen files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dalvimo/engine/data_files.h"
#include "dalvimo/engine/printout.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/forms/index_builder.h"
#include "dalvimo/screens/goodbye.h"
#include "dalvimo/screens/program.h"
#include "dalvimo/screens/screenfile.h"
#include "dalvimo/verbs/index_layout.h"
#include "dalvimo/verbs/lookup.h"
#include "dalvimo/verbs/record.h"
#include "dalvimo/verbs/search.h"
#include "dalvishow/launcher.h"
#include "platform/cp437.h"
#include "platform/printer.h"
#include "tests/support/golden.h"
#include "tests/support/memory_console.h"
#include "tests/support/memory_disk.h"
#include "tests/support/test_support.h"
#include "tools/dalvidata/verb_source.h"

namespace {

namespace fs = std::filesystem;

std::string record_bytes(const char* source_line) {
  RECORD r;
  std::string reason;
  EXPECT_TRUE(parse_verb_line(source_line, r, reason)) << source_line << ": " << reason;
  return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

class Screens : public ::testing::Test {
 protected:
  void SetUp() override {
    reset();
    for (const DataFile& file : kDataFiles)
      disk_.files[file.name] = slurp(fs::path(DALVI_RUN_DIR) / file.name);
    for (const char* name : {"verbs2.scr", "verbs2.cfg"})
      disk_.files[name] = slurp(fs::path(DALVI_RUN_DIR) / name);
    disk_.files["verbs-h.dta"] = record_bytes("hablar | speak | reg 0000");
    disk_.files["verbs-t.dta"] =
        record_bytes("tener | have | irr 0401 s2=tien s3=teng s4=tuv s5=tend s7=ten");
    // Twenty records: a browser page and a second one.
    std::string a;
    for (char c = 'a'; c < 'a' + 20; ++c)
      a += record_bytes(("a" + std::string(1, c) + "ar | meaning " + c + " | reg 0000").c_str());
    disk_.files["verbs-a.dta"] = a;
    disk_.files["verbs-o.dta"] = record_bytes("oír | hear | ort 0252 s2=oy s3=oig");
    index_verbs();
    printer_capture(&printed_);
  }
  // The lookup index of the verb files above, as the build makes it, for the suggestions.
  void index_verbs() {
    std::vector<RECORD> records;
    for (const char* name : kVerbFileNames) {
      const std::string& bytes = disk_.files[name];
      for (std::size_t at = 0; at + sizeof(RECORD) <= bytes.size(); at += sizeof(RECORD)) {
        records.emplace_back();
        copy_record(records.back(), reinterpret_cast<const unsigned char*>(bytes.data() + at));
      }
    }
    std::string index;
    ASSERT_TRUE(build_lookup_index(records, {{"tener", 1}, {"hablar", 2}}, index));
    disk_.files[kLookupIndexName] = index;
    forget_search_data();
    reset();
  }
  void TearDown() override {
    printer_capture(nullptr);
    reset();
  }
  engine_state state_;  // kept from run to run of one test, as within one run
  void reset() {
    state_ = engine_state{};
    std::memset(scrn, 0, sizeof scrn);
    n = 0;
  }

  // dalvimo on these keys, until it waits for one more or ends.
  void run(const std::string& keys) {
    con_.type(keys);
    char name[] = "dalvimo";
    char* argv[] = {name, nullptr};
    try {
      dalvimo_main(1, argv, nullptr, &state_);
    } catch (const KeysExhausted&) {
    } catch (const ProgramExit&) {
    }
  }

  MemoryConsole con_;
  MemoryDisk disk_;
  std::string printed_;
};

// Selecting hablar and going on to its conjugation.
const std::string kHablar = "3hablar\rn\r\r";

TEST_F(Screens, MainProgram) {
  const struct {
    const char* name;
    std::string keys;
  } screens[] = {
      {"menu", ""},
      {"menu-invalid-key", "x"},
      {"menu-exit-question", "6"},
      {"menu-exit-insists", "6q"},
      {"select-prompt", "3"},
      {"select-found", "3hablar\r"},
      {"select-found-irregular", "3tener\r"},
      {"select-not-found", "3xyz\r"},
      {"select-refusal", "3hablar\rq"},
      {"select-again", "3hablar\rqy"},
      {"select-forgiving", "3oir\r"},
      {"select-suggest-form", "3tengo\r"},
      {"select-suggest-spelling", "3hablr\r"},
      {"select-suggestion-taken", "3tengo\r1"},
      {"select-suggestion-refused", "3tengo\r2"},
      {"builder-no-verb", "3xyz\rn"},
      {"builder-complete", "3hablar\rn"},
      {"builder-sample", "3hablar\rn\r"},
      {"viewer-letters", kHablar + "4"},
      {"viewer-invalid-key", kHablar + "4z"},
      {"viewer-printed", kHablar + "4ap"},
      {"browser-files", "2"},
      {"browser-first-page", "2a"},
      {"browser-last-page", "2ay"},
      {"browser-invalid-letter", "2x"},
      {"browser-refusal", "2ax"},
      {"browser-end", "2ayx"},
  };
  for (const auto& s : screens) {
    SCOPED_TRACE(s.name);
    reset();
    MemoryConsole con;
    printer_capture(&printed_);
    con.type(s.keys);
    char name[] = "dalvimo";
    char* argv[] = {name, nullptr};
    try {
      dalvimo_main(1, argv, nullptr, &state_);
    } catch (const KeysExhausted&) {
    }
    expect_screen(s.name);
  }
}

TEST_F(Screens, BuilderWithAMissingEndingFile) {
  disk_.files.erase("endar.dta");
  run("3hablar\rn");
  expect_screen("builder-missing-file");
}

TEST_F(Screens, Goodbye) {
  say_goodbye();
  expect_screen("goodbye");
  EXPECT_EQ(con_.pauses, std::vector<int>{kGoodbyePauseMs});
}

// Every letter of the viewer, in either case, shows its tense of hablar.
TEST_F(Screens, ViewerEveryTense) {
  for (char letter = 'a'; letter <= 'q'; ++letter)
    for (char key : {letter, static_cast<char>(letter - 'a' + 'A')}) {
      SCOPED_TRACE(key);
      reset();
      MemoryConsole con;
      con.type(kHablar + "4" + key);
      char name[] = "dalvimo";
      char* argv[] = {name, nullptr};
      returns([&] { dalvimo_main(1, argv, nullptr, &state_); });
      expect_screen(std::string("viewer-tense-") + letter);
    }
  EXPECT_EQ(printed_, "");
}

TEST_F(Screens, Title) {
  say_hello();
  expect_screen("title");
}

TEST_F(Screens, PrintedConjugation) {
  run(kHablar + "5");
  expect_golden("printed-conjugation", cp437_to_utf8(printed_));
  printed_.clear();
  run("4bp");
  expect_golden("printed-tense", cp437_to_utf8(printed_));
}

}  // namespace
