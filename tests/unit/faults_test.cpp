// Data files that users edit by hand may hold anything. A control byte (bell, line feed, carriage
// return) in a verb record or an ending file is data like any other: every screen shows it as
// its glyph, it never moves the cursor out of the window, never rings the bell, and the window
// frames stay whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "dalvimo/engine/dispatch.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/screens/browse.h"
#include "dalvimo/screens/builder.h"
#include "dalvimo/screens/select.h"
#include "dalvimo/screens/viewer.h"
#include "dalvimo/verbs/record.h"
#include "dalvimo/verbs/text.h"
#include "platform/disk.h"
#include "tests/support/memory_console.h"
#include "tests/support/memory_disk.h"
#include "tests/support/test_support.h"
#include "tools/dalviexport/export.h"

namespace {

std::string shipped(const std::string& name) {
  return slurp(std::filesystem::path(DALVI_RUN_DIR) / name);
}

// The side frames of a window: columns `left` and `right`, rows `top` to `bottom`.
void expect_frame(int left, int right, int top, int bottom, const std::string& where) {
  for (int row = top; row <= bottom; ++row) {
    const unsigned char l = con_cell(left, row).ch, r = con_cell(right, row).ch;
    EXPECT_TRUE(l == 186 || l == 204) << where << ": left frame, row " << row;
    EXPECT_TRUE(r == 186 || r == 185) << where << ": right frame, row " << row;
  }
}

// Rows below a window hold nothing but the screen background.
void expect_blank_rows(int top, int bottom, const std::string& where) {
  for (int row = top; row <= bottom; ++row)
    EXPECT_EQ(con_text(1, row, kScreenCols), std::string(kScreenCols, ' '))
        << where << ": row " << row;
}

struct ControlCase {
  const char* name;
  char byte;
};
void PrintTo(const ControlCase& c, std::ostream* os) {
  *os << c.name;
}

class ControlBytes : public ::testing::TestWithParam<ControlCase> {
 protected:
  engine_state state;
  RECORD& conjugate = state.conjugate;
  void SetUp() override {
    for (const char* f : {"endar.dta", "imperar.dta", "haber.dta", "pronoun.dta"})
      disk.files[f] = shipped(f);
    ASSERT_EQ(disk.files["endar.dta"].size(), 1680u) << "the shipped data is not built";
  }
  // A regular -ar verb whose displayed members and stem all carry the byte in their middle and
  // fill their fields; an ending file whose endings carry it too.
  std::string verb_with(char c) {
    RECORD r{};
    auto fill = [c](char* member, std::size_t width, const char* text) {
      std::string s(text);
      s.resize(width - 1, 'x');
      s[s.size() / 2] = c;
      std::memcpy(member, s.c_str(), s.size());
    };
    fill(r.verb, sizeof r.verb, "hablar");
    fill(r.define, sizeof r.define, "speak, talk");
    fill(r.pres_part, sizeof r.pres_part, "hablando");
    fill(r.past_part, sizeof r.past_part, "hablado");
    fill(r.stem1, 6, "habl");
    field_copy(r.type1, "reg");
    field_copy(r.ending, "ar");
    field_copy(r.swtch, "0000");
    std::string endings = disk.files["endar.dta"];
    for (std::size_t at = 0; at + 35 <= endings.size(); at += 35) endings[at + 1] = c;
    disk.files["endar.dta"] = endings;
    verb = r.verb;
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
  }

  MemoryConsole con;
  MemoryDisk disk;
  std::string verb;
};

TEST_P(ControlBytes, StayInsideEveryWindowAsGlyphs) {
  const char c = GetParam().byte;
  disk.files["verbs-h.dta"] = verb_with(c);

  con.type("n");
  load_verb(conjugate, 3, verb.c_str());
  expect_frame(5, 74, 7, 18, "selection");
  expect_blank_rows(21, 23, "selection");
  EXPECT_EQ(con_text(28, 11, static_cast<int>(verb.size())), verb) << "the byte is its glyph";

  con.type("\r\r");
  build_tenses(state);
  expect_frame(5, 74, 7, 18, "builder");
  expect_blank_rows(21, 25, "builder");
  // The form "ha?lx" of the sample starts in column 40.
  EXPECT_EQ(con_cell(42, 11).ch, static_cast<unsigned char>(c)) << "sample form";

  con.type("Fx");
  con.type_key(kKeyEscape);
  print_to_screen(state);
  expect_frame(4, 75, 3, 22, "viewer");

  con.type("hn\r");
  browse_list();
  EXPECT_EQ(con.bells, 0) << "a control byte in the data rang the bell";
}

TEST_P(ControlBytes, BrowserLineStaysInsideItsWindow) {
  const char c = GetParam().byte;
  disk.files["verbs-h.dta"] = verb_with(c);
  con.type("h");
  // Stop at "Press ENTER to return to MENU....." while the listing is still on screen.
  EXPECT_THROW(browse_list(), KeysExhausted);
  expect_frame(5, 74, 3, 22, "browser");
  EXPECT_EQ(con_text(11, 5, static_cast<int>(verb.size())), verb);
  EXPECT_EQ(con.bells, 0);
}

TEST_P(ControlBytes, AFaultLineNamingTheDataStaysOnItsRow) {
  const char c = GetParam().byte;
  RECORD r{};
  field_copy(r.verb, "hablar");
  field_copy(r.type1, "reg");
  field_copy(r.swtch, "0000");
  const char ending[] = {'a', c, 'r', '\0'};
  field_copy(r.ending, ending);
  copy_record(conjugate, reinterpret_cast<const unsigned char*>(&r));
  con.type("\r\r");
  build_tenses(state);
  // The class has no ending files: the report names it on row 17 of the sample screen.
  EXPECT_EQ(con_text(7, 17, 51), "FORMS NOT RELIABLE: no ending files for the class \"");
  EXPECT_EQ(con_cell(7 + 52, 17).ch, static_cast<unsigned char>(c));
  expect_frame(5, 74, 7, 18, "builder");
  expect_blank_rows(21, 25, "builder");
  EXPECT_EQ(con.bells, 0);
}

TEST_P(ControlBytes, ExportedTsvKeepsOneFormALine) {
  const char c = GetParam().byte;
  RECORD r;
  const std::string raw = verb_with(c);
  std::memcpy(&r, raw.data(), sizeof r);
  const Conjugation verb_forms = conjugate_record(state, r);
  ASSERT_TRUE(verb_forms.built);
  std::string tsv;
  append_tsv(verb_forms, tsv);
  std::size_t lines = 0, start = 0;
  for (std::size_t end; (end = tsv.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = tsv.substr(start, end - start);
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 3) << line;
    ++lines;
  }
  EXPECT_EQ(lines, 102u);
  EXPECT_EQ(start, tsv.size());
}

INSTANTIATE_TEST_SUITE_P(Faults, ControlBytes,
                         ::testing::Values(ControlCase{"Bell", '\a'}, ControlCase{"Tab", '\t'},
                                           ControlCase{"LineFeed", '\n'},
                                           ControlCase{"CarriageReturn", '\r'}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
