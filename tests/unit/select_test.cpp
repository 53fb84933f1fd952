// The verb selection screen on the in-memory console.
#include "dalvimo/screens/select.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "dalvimo/verbs/index_layout.h"
#include "dalvimo/verbs/lookup.h"
#include "dalvimo/verbs/record.h"
#include "dalvimo/verbs/search.h"
#include "dalvimo/verbs/text.h"
#include "platform/disk.h"
#include "tests/support/memory_console.h"
#include "tests/support/memory_disk.h"
#include "tests/support/records.h"
#include "tests/support/test_support.h"

namespace {

std::string record(const char* verb, const char* type1 = "reg") {
  return record_bytes({.verb = verb,
                       .define = "speak, talk",
                       .pres_part = "hablando",
                       .past_part = "hablado",
                       .type1 = type1,
                       .swtch = "0000"});
}

// A line centred in the window's 68 columns, as the suggestions are written.
std::string centred(const std::string& line) {
  const std::size_t left = (68 - line.size()) / 2;
  return std::string(left, ' ') + line + std::string(68 - left - line.size(), ' ');
}

void expect_colours(int col, int row, int fg, int bg) {
  EXPECT_EQ(con_cell(col, row).fg, fg) << "(" << col << ", " << row << ")";
  EXPECT_EQ(con_cell(col, row).bg, bg) << "(" << col << ", " << row << ")";
}

std::string text(int col, int row, const char* want) {
  return con_text(col, row, static_cast<int>(std::strlen(want)));
}

class Select : public ::testing::Test {
 protected:
  RECORD conjugate{};  // the verb the learner selected
  void SetUp() override {
    fs.files["verbs-h.dta"] = record("hablar") + record("hacer", "irr");
    fs.files["verbs-b.dta"] = record("beber");
    fs.files["verbs-a.dta"] = record("abrir") + record("andar");
  }
  // Runs the screen; false when it asked for more keys than were typed.
  bool run(std::int16_t j, const char* string = "") {
    return returns([&] { load_verb(conjugate, j, string); });
  }

  MemoryConsole con;
  MemoryDisk fs;
};

TEST_F(Select, FoundVerbShowsItsRecord) {
  con.type("HABLAR\r");  // capitals find the record
  EXPECT_FALSE(run(2));
  EXPECT_EQ(text(30, 7, "VERB TO BE CONJUGATED"), "VERB TO BE CONJUGATED");
  expect_colours(30, 7, 15, 3);
  const struct {
    int col, row;
    const char* line;
  } lines[] = {
      {22, 11, "VERB: hablar"},
      {16, 12, "DEFINITION: to speak, talk"},
      {8, 13, "PRESENT PARTICIPLE: hablando"},
      {11, 14, "PAST PARTICIPLE: hablado"},
      {22, 15, "TYPE: regular"},
      {26, 17, "Choose different verb? Y/N: "},
  };
  for (const auto& l : lines) {
    EXPECT_EQ(text(l.col, l.row, l.line), l.line);
    expect_colours(l.col, l.row, 0, 3);
  }
  EXPECT_EQ(con_text(7, 9, 29), std::string(29, ' '));  // the prompt was blanked
  expect_colours(1, 1, 7, 1);
  EXPECT_STREQ(conjugate.verb, "hablar");
}

TEST_F(Select, ClassLineByType1) {
  const struct {
    const char* type1;
    const char* line;
  } cases[] = {
      {"reg", "TYPE: regular"},
      {"REF", "TYPE: reflexive"},
      {"rad", "TYPE: radical"},
      {"inc", "TYPE: inceptive"},
      {"ort", "TYPE: orthographic"},
      {"irr", "TYPE: irregular"},
      {"aux", "TYPE: auxiliary"},
      {"def", "TYPE: defective"},
      {"xyz", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    fs.files["verbs-t.dta"] = record("tomar", c.type1);
    con.type("n");
    EXPECT_TRUE(run(3, "tomar"));
    std::string row = con_text(22, 15, 20);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    EXPECT_EQ(row, c.line) << c.type1;
  }
}

TEST_F(Select, AnswerNKeepsTheVerbAnswerYAsksAgain) {
  con.type("hablar\ryberber\r");
  EXPECT_FALSE(run(2));
  EXPECT_STREQ(conjugate.verb, "hablar");  // a failed search keeps the verb chosen before
  EXPECT_EQ(text(27, 12, "This verb not in list"), "This verb not in list");
  EXPECT_EQ(text(21, 13, "Please check your spelling carefully."),
            "Please check your spelling carefully.");
  expect_colours(27, 12, 0, 3);
  expect_colours(21, 13, 0, 3);
  EXPECT_EQ(text(7, 9, "Enter verb to be conjugated: berber"),
            "Enter verb to be conjugated: berber");       // the prompt stays
  EXPECT_EQ(con_text(22, 11, 12), std::string(12, ' '));  // the old record was blanked

  con.type("hablar\rn");
  EXPECT_TRUE(run(2));
  EXPECT_STREQ(conjugate.verb, "hablar");
  EXPECT_EQ(con.keys_left(), 0u);
}

TEST_F(Select, EmptyLineSearchesTheAFile) {
  con.type("\rN");
  EXPECT_TRUE(run(2));
  EXPECT_EQ(text(27, 12, "This verb not in list"), "This verb not in list");
  EXPECT_STREQ(conjugate.verb, "");

  fs.files["verbs-a.dta"] = record("abrir") + record("") + record("andar");
  con.type("\rN");
  EXPECT_TRUE(run(2));
  EXPECT_STREQ(conjugate.verb, "");
  EXPECT_EQ(text(22, 11, "VERB: "), "VERB: ");
}

TEST_F(Select, ModeThreeNotFoundThenYShowsThePrompt) {
  con.type("Y");
  EXPECT_FALSE(run(3, "hablaz"));
  // The first pass asked nothing: it showed the not-found lines without a prompt.
  EXPECT_EQ(con.keys_left(), 0u);
  EXPECT_EQ(text(7, 9, "Enter verb to be conjugated: "), "Enter verb to be conjugated: ");
  EXPECT_EQ(con_text(27, 12, 21), std::string(21, ' '));
  EXPECT_STREQ(conjugate.verb, "");

  con.type("n");
  EXPECT_TRUE(run(3, "hablaz"));  // N at once: mode 3 looked up once, asked nothing
  EXPECT_EQ(text(27, 12, "This verb not in list"), "This verb not in list");
  EXPECT_EQ(con_text(7, 9, 29), std::string(29, ' '));
}

TEST_F(Select, YesNoQuestionInsistsAndColoursFollow) {
  con.type("hablar\rq?N");
  EXPECT_TRUE(run(2));
  EXPECT_EQ(con.bells, 2);
  // Only the first answer is echoed, after the question; the insisting reads are silent.
  EXPECT_EQ(con_text(54, 17, 3), "q  ");
  expect_colours(54, 17, 0, 3);
  EXPECT_EQ(con.row_text(24), std::string(29, ' ') + "Enter Y or N please.");
  expect_colours(30, 24, 15, 1);
  expect_colours(50, 24, 15, 1);       // the message's trailing blank
  EXPECT_EQ(con_textcolor_now(), 15);  // N leaves the message colours in force
  EXPECT_EQ(con_background_now(), 1);

  con.type("hablar\rqy");
  EXPECT_FALSE(run(2));
  EXPECT_EQ(con.row_text(24), "");  // message erased before the next pass, in white on blue
  expect_colours(30, 24, 15, 1);
  expect_colours(52, 24, 15, 1);
  expect_colours(7, 9, 0, 3);
  EXPECT_EQ(con_textcolor_now(), 0);
  EXPECT_EQ(con_background_now(), 3);
}

TEST_F(Select, TypedVerbIsBoundedTo24Characters) {
  // Each key past the 24th rings and is dropped (a sanitizer build also sees no overrun).
  con.type(std::string(30, 'h') + "\rn");
  EXPECT_TRUE(run(2));
  EXPECT_EQ(con.bells, 6);
  EXPECT_EQ(con_text(36, 9, 25), std::string(24, 'h') + " ");
}

TEST_F(Select, ForgivingSearchShowsTheRecordsSpelling) {
  fs.files["verbs-o.dta"] = record("o\xA1r");  // oír
  const struct {
    const char* typed;
    const char* verb;
  } cases[] = {
      {"oir", "o\xA1r"},       {"OIR", "o\xA1r"},      {"O\xA1R", "o\xA1r"},
      {"  hablar ", "hablar"}, {"HABLAR\t", "hablar"},
  };
  for (const auto& c : cases) {
    con.type(std::string(c.typed) + "\rn");
    EXPECT_TRUE(run(2)) << c.typed;
    EXPECT_STREQ(conjugate.verb, c.verb) << c.typed;
    const std::string line = std::string("VERB: ") + c.verb;
    EXPECT_EQ(text(22, 11, line.c_str()), line) << c.typed;
  }
}

TEST_F(Select, SuggestionsOnRow15AndTheirKeys) {
  // Every record means "speak, talk": three of them are offered, the most common first (none is
  // ranked here, so alphabetically).
  con.type("hablar\rytalk\r");
  EXPECT_FALSE(run(2));
  EXPECT_EQ(text(27, 12, "This verb not in list"), "This verb not in list");
  EXPECT_EQ(text(21, 13, "Please check your spelling carefully."),
            "Please check your spelling carefully.");
  EXPECT_EQ(con_text(6, 15, 68), centred("1 abrir   2 andar   3 beber"));
  expect_colours(27, 15, 0, 3);
  EXPECT_STREQ(conjugate.verb, "hablar");  // nothing taken yet

  // Its key takes a suggestion: the record is shown and the question asked again.
  con.type("hablar\rytalk\r2n");
  EXPECT_TRUE(run(2));
  EXPECT_STREQ(conjugate.verb, "andar");
  EXPECT_EQ(text(22, 11, "VERB: andar"), "VERB: andar");
  // The class line at (22, 15) replaced the suggestions.
  EXPECT_EQ(con_text(6, 15, 68), std::string(16, ' ') + "TYPE: regular" + std::string(39, ' '));
  EXPECT_EQ(text(26, 17, "Choose different verb? Y/N: n"), "Choose different verb? Y/N: n");
  EXPECT_EQ(con.bells, 0);
}

TEST_F(Select, KeysBeyondTheSuggestionsAreRefused) {
  // "bebr" is close to beber alone: 1 takes it, 2 and 3 are refused as any other key.
  con.type("bebr\r23");
  EXPECT_FALSE(run(2));
  EXPECT_EQ(con_text(6, 15, 68), centred("1 beber"));
  EXPECT_EQ(con.bells, 2);
  EXPECT_EQ(con.row_text(24), std::string(29, ' ') + "Enter Y or N please.");

  // After the message a suggestion's key still takes it, and the message is erased.
  con.type("bebr\r21N");
  EXPECT_TRUE(run(2));
  EXPECT_STREQ(conjugate.verb, "beber");
  EXPECT_EQ(con.row_text(24), "");
  EXPECT_EQ(con_textcolor_now(), 0);
  EXPECT_EQ(con_background_now(), 3);
  EXPECT_EQ(text(22, 11, "VERB: beber"), "VERB: beber");
}

TEST_F(Select, NothingToSuggestLeavesRow15Empty) {
  con.type("xyzzy\rn");
  EXPECT_TRUE(run(2));
  EXPECT_EQ(con_text(6, 15, 68), std::string(68, ' '));
  EXPECT_EQ(con_text(6, 16, 68), std::string(68, ' '));
  EXPECT_STREQ(conjugate.verb, "");
}

TEST_F(Select, UnreadableVerbFileIsNotFound) {
  fs.files.erase("verbs-h.dta");
  con.type("hablar\rn");
  EXPECT_TRUE(run(2));
  EXPECT_EQ(text(27, 12, "This verb not in list"), "This verb not in list");
  EXPECT_STREQ(conjugate.verb, "");
}

// The cases learners type, on the selection screen with the real database of the run folder.
class SelectRealDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path run(DALVI_RUN_DIR);
    if (!std::filesystem::exists(run / kLookupIndexName)) GTEST_SKIP() << "no lookup index";
    for (const char* name : kVerbFileNames) fs.files[name] = slurp(run / name);
    fs.files[kLookupIndexName] = slurp(run / kLookupIndexName);
    forget_search_data();
  }
  void TearDown() override { forget_search_data(); }
  RECORD conjugate{};
  MemoryConsole con;
  MemoryDisk fs;
};

TEST_F(SelectRealDatabase, WhatLearnersType) {
  const struct {
    const char* typed;  // code page 437, as the console hands it over
    const char* shown;  // row 11 of a verb taken, or row 15 of the suggestions
  } cases[] = {
      {"reirse", "VERB: re\xA1rse"}, {"oir", "VERB: o\xA1r"},
      {"hablar ", "VERB: hablar"},   {"RE\xA1RSE", "VERB: re\xA1rse"},  // REÍRSE
      {"reir", "VERB: reir"},        {"re\xA1r", "VERB: re\xA1r"},      // each finds itself
      {"tengo", "1 tener"},          {"habl\x82", "1 hablar"},          // hablé
      {"me voy", "1 irse"},          {"v\xA0monos", "1 irse"},          // vámonos
      {"speak", "1 hablar"},         {"to speak", "1 hablar"},
      {"hablr", "1 hablar"},         {"aser", "1 hacer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    conjugate = RECORD{};
    con.type(std::string(c.typed) + "\rn");
    load_verb(conjugate, 2, "");
    const bool taken = std::strncmp(c.shown, "VERB: ", 6) == 0;
    const std::string row = con_text(6, taken ? 11 : 15, 68);
    EXPECT_NE(row.find(c.shown), std::string::npos) << row;
    EXPECT_STREQ(conjugate.verb, taken ? c.shown + 6 : "");
  }
}

TEST_F(SelectRealDatabase, AFailedSearchKeepsTheVerbChosenBefore) {
  con.type("hablar\ryreirse \rytengo\rn");
  load_verb(conjugate, 2, "");
  EXPECT_STREQ(conjugate.verb, "re\xA1rse");  // not the last record of verbs-t.dta
  con.type("n");
  load_verb(conjugate, 3, "xyzzy");  // the command line's word
  EXPECT_EQ(con.keys_left(), 0u);
  EXPECT_STREQ(conjugate.verb, "re\xA1rse");
}

}  // namespace
