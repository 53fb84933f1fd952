// The tense builder: the dispatch table, the data compiler's check of it, the screen, and whole
// chains of steps on the marker fixture.
#include "dalvimo/engine/dispatch.h"

#include <utility>
#include <vector>

#include "dalvimo/engine/steps.h"
#include "dalvimo/screens/builder.h"
#include "tests/support/golden.h"
#include "tests/support/marker_fixture.h"
#include "tests/support/memory_console.h"
#include "tests/support/records.h"

namespace markers {
namespace {

enum { FS, SS, TS, FP, SP, TP };

RECORD record(const char* type1, const char* type2, const char* code, const char* type3 = "") {
  return make_record({.verb = "x", .type1 = type1, .type2 = type2, .type3 = type3, .swtch = code});
}

TEST(Dispatch, EveryCodeHasItsBlock) {
  const std::pair<const char*, int> codes[] = {
      {"0000", 1},  {"1004", 3},  {"0007", 5},  {"0008", 5},  {"0009", 5},  {"0010", 6},
      {"0011", 6},  {"0201", 7},  {"0202", 7},  {"0203", 7},  {"0205", 7},  {"0206", 7},
      {"0204", 8},  {"0252", 9},  {"0242", 10}, {"0710", 11}, {"0711", 11}, {"0701", 12},
      {"0702", 12}, {"0703", 12}, {"0705", 12}, {"0706", 13}, {"0704", 14}, {"0810", 15},
      {"0811", 15}, {"0801", 16}, {"0802", 16}, {"0803", 16}, {"0805", 16}, {"0804", 17},
      {"0806", 18}, {"0910", 19}, {"0911", 19}, {"0901", 20}, {"0902", 20}, {"0903", 20},
      {"0905", 20}, {"0904", 21}, {"0906", 22}, {"0405", 23}, {"0401", 24}, {"0402", 25},
      {"0403", 26}, {"0013", 27}, {"0014", 28}, {"0015", 29}};
  for (const auto& [code, block] : codes) {
    EXPECT_EQ(dispatch_blocks(record("reg", "", code)), std::vector<int>{block}) << code;
    EXPECT_EQ(dispatch_problem(record("reg", "", code)), nullptr) << code;
  }
}

TEST(Dispatch, ReflexiveVerbsGoByTheirClasses) {
  const struct {
    RECORD r;
    std::vector<int> blocks;
  } cases[] = {
      {record("ref", "reg", "1000"), {2}},
      {record("REF", "Rad", "1007"), {2}},
      {record("ref", "inc", "1010"), {2}},
      {record("ref", "ort", "1004"), {2, 3}},
      {record("reg", "", "1004"), {3}},
      {record("ref", "irr", "1402"), {4}},
      {record("ref", "IRR", "9999"), {4}},
      {record("ref", "aux", "1000"), {}},
      {record("ref", "reg", "0000"), {1, 2}},
      {record("reg", "", "00000"), {}},  // the whole field counts
      {record("reg", "", ""), {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dispatch_blocks(c.r), c.blocks) << c.r.type1 << "/" << c.r.type2 << " " << c.r.swtch;
}

TEST(Dispatch, ProblemsForTheDataCompiler) {
  const struct {
    RECORD r;
    bool sound;
  } cases[] = {
      {record("reg", "", "0000"), true},
      {record("ref", "reg", "1000"), true},  // cat_reg_stems gives the stems
      {record("ref", "rad", "1008"), true},
      {record("ref", "ort", "1004"), true},  // block 3 redoes what block 2 did
      {record("ref", "irr", "1405"), true},
      {record("reg", "", "9999"), false},     // no block
      {record("ref", "reg", "0000"), false},  // reflexive and plain chains
      {record("ref", "reg", "0007"), false},
      {record("ref", "rad", "1000"), false},  // no stems: endings on stale commands
      {record("ref", "ort", "1402"), false},
      {record("ref", "irr", "1007"), false},  // not in the irregular table
  };
  for (const auto& c : cases) {
    const char* problem = dispatch_problem(c.r);
    EXPECT_EQ(problem == nullptr, c.sound) << c.r.type1 << "/" << c.r.type2 << " " << c.r.swtch
                                           << ": " << (problem ? problem : "sound");
  }
}

TEST(Dispatch, FieldsWithoutTheirNulAreReadWithinTheirWidth) {
  RECORD r{};
  std::memset(&r, '0', sizeof r);  // every member full, none terminated
  EXPECT_TRUE(dispatch_blocks(r).empty());
  EXPECT_NE(dispatch_problem(r), nullptr);
}

// ---- The builder screen --------------------------------------------------------------------

class BuilderScreen : public EngineTest {
 protected:
  MemoryConsole console;

  std::string text(int col, int row, int len) { return con_text(col, row, len); }
  std::string text_from(int col, int row) {
    std::string line = con_text(col, row, 74 - col);  // up to the frame
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
  }
  // Runs the screen until it asks for a key the script lacks.
  void run_until_keys_run_out() { EXPECT_THROW(build_tenses(state), KeysExhausted); }
};

TEST_F(BuilderScreen, WithoutAVerbOnlyTheGuardShows) {
  std::memset(&conjugate, 0, sizeof conjugate);
  field_copy(tenses[5].f_sing, "kept");
  console.type("x ");
  console.type_key(kKeyEnter);
  build_tenses(state);
  EXPECT_EQ(console.keys_left(), 0u);
  EXPECT_EQ(text_from(31, 7), "BUILD VERB TENSES");
  EXPECT_EQ(con_cell(31, 7).fg, 15);
  EXPECT_EQ(text_from(25, 9), "You must first select a verb.");
  EXPECT_EQ(text_from(27, 12), "Press ENTER to continue.");
  for (int row : {10, 11, 13, 14, 15, 16, 17, 18}) EXPECT_EQ(text_from(6, row), "") << row;
  EXPECT_EQ(con_cell(1, 1).bg, 7);   // the screen background
  EXPECT_EQ(con_cell(40, 9).bg, 3);  // the window
  EXPECT_STREQ(tenses[5].f_sing, "kept");
}

TEST_F(BuilderScreen, ShowsTheVerbAndReportsCompletion) {
  set(conjugate.pres_part, "hablando");
  set(conjugate.past_part, "hablado");
  console.type("q");  // not Enter: the completion prompt waits on
  run_until_keys_run_out();
  EXPECT_EQ(text_from(18, 9), "The following verb is being conjugated:");
  EXPECT_EQ(text_from(22, 11), "VERB: hablar");
  EXPECT_EQ(text_from(16, 12), "DEFINITION: to speak");
  EXPECT_EQ(text_from(8, 13), "PRESENT PARTICIPLE: hablando");
  EXPECT_EQ(text_from(11, 14), "PAST PARTICIPLE: hablado");
  EXPECT_EQ(text_from(22, 15), "TYPE: regular");
  for (int row = 11; row <= 15; ++row) EXPECT_EQ(text(26, row, 1), ":") << row;
  EXPECT_EQ(text_from(6, 16), "");  // sound data files: no warning
  EXPECT_EQ(text_from(26, 17), "*** CONJUGATION COMPLETE ***");
  EXPECT_EQ(text_from(28, 18), "Press ENTER to continue...");
  EXPECT_EQ(con_cell(22, 11).fg, 0);
  EXPECT_EQ(con_cell(22, 11).bg, 3);
  EXPECT_STREQ(tenses[5].f_sing, "s1E5.1");  // the chain ran before the prompt
}

TEST_F(BuilderScreen, ClassLabelIgnoresCaseAndOnlyKnownClassesShowOne) {
  const std::pair<const char*, const char*> labels[] = {
      {"reg", "TYPE: regular"},   {"REF", "TYPE: reflexive"},    {"rad", "TYPE: radical"},
      {"Inc", "TYPE: inceptive"}, {"ort", "TYPE: orthographic"}, {"irr", "TYPE: irregular"},
      {"aux", "TYPE: auxiliary"}, {"def", "TYPE: defective"},    {"xyz", ""},
  };
  for (const auto& [type1, label] : labels) {
    verb("hablar", type1, "", "", "9999", "ar");
    run_until_keys_run_out();
    EXPECT_EQ(text_from(22, 15), label) << type1;
  }
}

TEST_F(BuilderScreen, SampleOfThePresentSubjunctive) {
  console.type("z");
  console.type_key(kKeyEnter);
  console.type("z");
  console.type_key(kKeyEnter);
  build_tenses(state);
  EXPECT_EQ(console.keys_left(), 0u);
  expect_screen("builder-sample-markers");
}

TEST_F(BuilderScreen, FullLengthFormsFitTheWindow) {
  const std::string long34(34, 'e');
  disk.files["endar.dta"] = table_bytes([&](int, int) { return long34; });
  console.type("\r\r");
  build_tenses(state);
  EXPECT_EQ(text_from(40, 11), "s1" + std::string(32, 'e'));  // columns 40 to 73
  EXPECT_EQ(con_cell(74, 11).ch, 186);                        // the frame is untouched
}

TEST_F(BuilderScreen, WarnsWhenADataFileIsMissing) {
  disk.files.erase("haber.dta");
  run_until_keys_run_out();
  const std::string warning = text_from(7, 16);
  EXPECT_NE(warning.find("missing data file haber.dta"), std::string::npos) << warning;
  EXPECT_EQ(con_cell(7, 16).fg, 4);
  EXPECT_EQ(con_cell(7, 16).bg, 3);
  EXPECT_EQ(text_from(26, 17), "*** CONJUGATION COMPLETE ***");
}

TEST_F(BuilderScreen, ManyFaultsAreCutToTheWindow) {
  disk.files.clear();
  console.type("\r\r");
  build_tenses(state);
  EXPECT_EQ(text(73, 17, 1), " ");
  EXPECT_EQ(con_cell(74, 17).ch, 186);
  EXPECT_NE(text_from(7, 17).find("missing data file"), std::string::npos);
  // The next verb with sound files shows no warning: the faults start afresh.
  disk.files.clear();
  SetUp();
  console.type("\r\r");
  build_tenses(state);
  EXPECT_EQ(text_from(6, 17), "");
}

// ---- Whole chains --------------------------------------------------------------------------

using Chains = EngineTest;

void fill_stale(build_one (&tenses)[kTenses]) {
  for (auto& row : tenses)
    for (int p = 0; p < kPersons; ++p) field_copy(person(row, p), "stale");
}

TEST_F(Chains, NoBlockLeavesTheTablesAsTheyWere) {
  fill_stale(tenses);
  verb("x", "reg", "", "", "9999", "ar");
  EXPECT_FALSE(run_dispatch());
  Grid want;
  for (auto& row : want) row.fill("stale");
  expect_grid(want, grid_of_tenses());
}

TEST_F(Chains, RegularCode) {
  fill_stale(tenses);
  EXPECT_TRUE(run_dispatch());
  Grid want = regular_grid();
  want[kImperative][FS] = "stale";  // never written
  expect_grid(want, grid_of_tenses());
}

TEST_F(Chains, ReflexiveRegular) {
  verb("levantarse", "ref", "reg", "", "1000", "ar");
  EXPECT_TRUE(run_dispatch());
  expect_grid(reflexive_grid("\x82mo", "I"), grid_of_tenses());
}

TEST_F(Chains, Code1004WithBlockTwoEqualsBlockThreeAlone) {
  for (const char* type2 : {"reg", "rad", "inc", "ort"}) {
    SCOPED_TRACE(type2);
    verb("x", "ref", type2, "cs0", "1004", "ir");
    fill_stale(tenses);
    build_reflexive(state);
    cat_reg_stems(state);
    load_endings_two(state);
    add_past_part(state);
    ref_imp_pronouns(state);
    const Grid alone = grid_of_tenses();
    fill_stale(tenses);
    EXPECT_TRUE(run_dispatch());
    expect_grid(alone, grid_of_tenses());
  }
}

// Every pattern code runs exactly its chain of steps: the tables built by the dispatch equal those
// of the chain called step by step. Two class settings tell the three ending steps apart
// (ort/ort/83 takes the y-table in load_endings_two only, rad/708 in load_endings_three only).
TEST_F(Chains, EveryCodeRunsItsChain) {
  using Step = void (*)(engine_state&);
  const std::vector<Step> tail = {load_endings, haber_data, add_past_part};
  const std::vector<Step> tail_two = {load_endings_two, haber_data, add_past_part};
  const std::vector<Step> tail_three = {load_endings_three, haber_data, add_past_part};
  const auto grid = [](std::vector<Step> stems, const std::vector<Step>& end) {
    stems.insert(stems.begin(), load_temporary);
    stems.push_back(unload_temporary);
    stems.insert(stems.end(), end.begin(), end.end());
    return stems;
  };
  const auto r1 = add_rad_stems_one, r2 = add_rad_stems_two, r3 = add_rad_stems_three;
  const struct {
    const char* code;
    std::vector<Step> chain;
  } plain[] = {
      {"0000", {add_reg_stems, load_endings, haber_data, add_past_part}},
      {"0007", grid({r1}, tail)},
      {"0008", grid({r1, r2}, tail)},
      {"0009", grid({r1, r3}, tail)},
      {"0010", grid({add_incept_one}, tail)},
      {"0011", grid({add_incept_two}, tail)},
      {"0201", grid({add_ort_one}, tail)},
      {"0202", grid({add_ort_two}, tail)},
      {"0203", grid({add_ort_three}, tail)},
      {"0205", grid({add_ort_five}, tail)},
      {"0206", grid({add_ort_six}, tail)},
      {"0204", {add_reg_stems, load_endings_two, haber_data, add_past_part}},
      {"0252", grid({add_ort_five, add_ort_two}, tail)},
      {"0242", grid({add_ort_two}, tail_two)},
      {"0710", grid({r1, add_incept_one}, tail)},
      {"0711", grid({r1, add_incept_two}, tail)},
      {"0701", grid({r1, add_ort_one}, tail)},
      {"0702", grid({r1, add_ort_two}, tail)},
      {"0703", grid({r1, add_ort_three}, tail)},
      {"0705", grid({r1, add_ort_five}, tail)},
      {"0706", grid({r1, add_ort_six}, tail_three)},
      {"0704", grid({r1}, tail_three)},
      {"0810", grid({r1, r2, add_incept_one}, tail)},
      {"0811", grid({r1, r2, add_incept_two}, tail)},
      {"0801", grid({r1, r2, add_ort_one}, tail)},
      {"0802", grid({r1, r2, add_ort_two}, tail)},
      {"0803", grid({r1, r2, add_ort_three}, tail)},
      {"0805", grid({r1, r2, add_ort_five}, tail)},
      {"0804", grid({r1, r2}, tail_three)},
      {"0806", grid({r1, r2, add_ort_six}, tail_three)},
      {"0910", grid({r1, r3, add_incept_one}, tail)},
      {"0911", grid({r1, r3, add_incept_two}, tail)},
      {"0901", grid({r1, r3, add_ort_one}, tail)},
      {"0902", grid({r1, r3, add_ort_two}, tail)},
      {"0903", grid({r1, r3, add_ort_three}, tail)},
      {"0905", grid({r1, r3, add_ort_five}, tail)},
      {"0904", grid({r1, r3}, tail_three)},
      {"0906", grid({r1, r3, add_ort_six}, tail_three)},
      {"0405", grid({r1, irregular_stems_one}, {load_irreg_end_one, haber_data, add_past_part})},
      {"0401", grid({irregular_stems_one}, {load_irreg_end_one, haber_data, add_past_part})},
      {"0402", grid({irregular_stems_two}, {load_irreg_end_two, haber_data, add_past_part})},
      {"0403", grid({irregular_stems_two}, {load_irreg_end_two, haber_data, add_past_part})},
      {"0013", {add_reg_stems, load_endings, haber_data, add_past_part, delete_defect}},
      {"0014", grid({}, {load_endings, haber_data, add_past_part, delete_defect_two})},
      {"0015", grid({}, {load_endings, haber_data, add_past_part, delete_defect_three})},
  };
  // Reflexive stem chains (table R, type2 "rad"; table I, type2 "irr") between build_reflexive
  // and the endings, and code 1004.
  const std::vector<Step> ref_tail = {load_endings, add_past_part, ref_imp_pronouns};
  const auto ref = [&](std::vector<Step> stems, Step hand_back = cat_other_stems,
                       const std::vector<Step>& end = {}) {
    stems.insert(stems.begin(), {build_reflexive, load_temporary});
    stems.push_back(hand_back);
    stems.insert(stems.end(), end.begin(), end.end());
    if (end.empty())
      stems.insert(stems.end(), ref_tail.begin(), ref_tail.end());
    else
      stems.insert(stems.end(), {add_past_part, ref_imp_pronouns});
    return stems;
  };
  const struct {
    const char* code;
    const char* type2;
    std::vector<Step> chain;
  } reflexive[] = {
      {"1007", "rad", ref({r1})},
      {"1008", "rad", ref({r1, r2})},
      {"1009", "rad", ref({r1, r3})},
      {"1701", "rad", ref({r1, add_ort_one})},
      {"1902", "rad", ref({r1, r3, add_ort_two})},
      {"1010", "inc", ref({add_incept_one})},
      {"1011", "inc", ref({add_incept_two})},
      {"1710", "rad", ref({add_rad_incept_reflexive})},
      {"1001", "ort", ref({add_ort_one})},
      {"1002", "ort", ref({add_ort_two})},
      {"1003", "ort", ref({add_ort_three})},
      {"1005", "ort", ref({add_ort_five})},
      {"1006", "ort", ref({add_ort_six})},
      {"1252", "ort", ref({add_ort_five, add_ort_two})},
      {"1405", "irr", ref({r1, irregular_stems_one}, cat_other_stems, {load_irreg_end_one})},
      {"1401", "irr", ref({irregular_stems_one}, cat_other_stems, {load_irreg_end_one})},
      {"1402", "irr", ref({irregular_stems_two}, cat_other_stems, {load_irreg_end_two})},
      {"1403", "irr", ref({irregular_stems_two}, cat_other_stems, {load_irreg_end_two})},
      {"1000",
       "reg",
       {build_reflexive, cat_reg_stems, load_endings, add_past_part, ref_imp_pronouns}},
  };
  const auto same_as_steps = [&](const std::vector<Step>& chain) {
    // Behind the first family's stems the radical step of 0405 and 1405 shows only where an
    // empty stem2 leaves its cells.
    if (compare(conjugate.swtch + 1, "405") == 0) conjugate.stem2[0] = '\0';
    fill_stale(tenses);
    for (Step step : chain) step(state);
    const Grid want = grid_of_tenses();
    fill_stale(tenses);
    EXPECT_TRUE(run_dispatch());
    expect_grid(want, grid_of_tenses());
  };
  const struct {
    const char* type1;
    const char* type2;
    const char* type3;
  } classes[] = {{"ort", "ort", "83"}, {"rad", "708", ""}};
  for (const auto& c : plain)
    for (const auto& k : classes) {
      SCOPED_TRACE(std::string(c.code) + " " + k.type1 + "/" + k.type2 + "/" + k.type3);
      verb("x", k.type1, k.type2, k.type3, c.code, "er");
      same_as_steps(c.chain);
    }
  for (const auto& c : reflexive) {
    SCOPED_TRACE(std::string(c.code) + " ref/" + c.type2);
    verb("x", "ref", c.type2, "", c.code, "er");
    same_as_steps(c.chain);
  }
  SCOPED_TRACE("1004");
  verb("x", "reg", "ort", "cs0", "1004", "er");
  same_as_steps(
      {build_reflexive, cat_reg_stems, load_endings_two, add_past_part, ref_imp_pronouns});
}

TEST_F(Chains, RepeatedBuildsOnStaleCommandsStayInTheirField) {
  // A reflexive radical verb without a stem chain appends its command endings to what the
  // imperative held: the forms grow with every build but never past 34 characters.
  verb("x", "ref", "rad", "", "1000", "er");
  for (int i = 0; i < 20; ++i) run_dispatch();
  for (int p = 0; p < kPersons; ++p)
    EXPECT_LT(strnlen(person(tenses[kImperative], p), 35), 35u) << p;
  EXPECT_EQ(std::string(tenses[0].f_sing), "P1 E0.1");  // pronoun, blank, ending
}

// The chains below run the stem-grid steps; the expectations follow the stem tables.

// The marker grid with the stems of `cells` in place of stem1.
struct StemCell {
  int row;  // of tenses
  int person;
  const char* stem;
};
Grid with_stems(Grid g, const std::vector<StemCell>& cells, bool reflexive) {
  for (const StemCell& c : cells) {
    std::string& cell = g[c.row][c.person];
    const std::string front = reflexive && c.row != kImperative ? P(c.person) + " " : "";
    const std::size_t at = cell.find("s", front.size());
    cell = front + c.stem + cell.substr(at + 2);
  }
  return g;
}

std::vector<StemCell> present_change(const char* stem) {
  std::vector<StemCell> cells;
  for (int row : {0, 5})
    for (int p : {FS, SS, TS, TP}) cells.push_back({row, p, stem});
  for (int p : {SS, TS, TP}) cells.push_back({kImperative, p, stem});
  return cells;
}

std::vector<StemCell> second_change(const char* stem) {
  std::vector<StemCell> cells = {
      {2, TS, stem}, {2, TP, stem}, {5, FP, stem}, {5, SP, stem}, {kImperative, FP, stem}};
  for (int row : {6, 7})
    for (int p = 0; p < kPersons; ++p) cells.push_back({row, p, stem});
  return cells;
}

std::vector<StemCell> join(std::vector<StemCell> a, const std::vector<StemCell>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(Chains, ReflexiveRadicalCodes) {
  const Grid base = reflexive_grid("\xA0mo", "I");
  // The commands of a reflexive radical verb take their own stems (stem3, or stem4 with the
  // second change), whatever cat_reg_stems would have given.
  const std::vector<StemCell> singular3 = {
      {kImperative, SS, "s3"}, {kImperative, TS, "s3"}, {kImperative, TP, "s3"}};
  const std::vector<StemCell> singular4 = {
      {kImperative, SS, "s4"}, {kImperative, TS, "s4"}, {kImperative, TP, "s4"}};
  const struct {
    const char* code;
    std::vector<StemCell> cells;
  } cases[] = {
      {"1007", join(present_change("s2"), singular3)},
      {"1008", join(join(present_change("s2"), second_change("s3")), singular4)},
      {"1009", join(join(present_change("s2"), second_change("s2")), singular3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    verb("x", "ref", "rad", "", c.code, "er");
    fill_stale(tenses);
    EXPECT_TRUE(run_dispatch());
    // Cells that no step changed keep stem1, the reflexive singular commands included.
    Grid want = with_stems(
        base, {{kImperative, SS, "s1"}, {kImperative, TS, "s1"}, {kImperative, TP, "s1"}}, true);
    want = with_stems(want, c.cells, true);
    want[kImperative][FS] = "stale";  // never written
    expect_grid(want, grid_of_tenses());
  }
}

TEST_F(Chains, DefectiveCodesTakeTheRadicalChangeOnlyWhenMarked) {
  const struct {
    const char* code;
    const char* type3;
    bool changed;
  } cases[] = {
      {"0014", "rad", true}, {"0014", "35", false}, {"0015", "35", true}, {"0015", "rad", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.type3);
    verb("x", "def", "", c.type3, c.code, "ar");
    EXPECT_TRUE(run_dispatch());
    const bool third_plural = std::string(c.code) == "0014";
    Grid want = regular_grid();
    if (c.changed) want = with_stems(want, present_change("s2"), false);
    for (int r = 0; r < kImperative; ++r)
      for (int p : {FS, SS, FP, SP}) want[r][p] = "";
    if (!third_plural)
      for (int r = 0; r < kImperative; ++r) want[r][TP] = "";
    // The marker stems differ in their last letters, as a change of spelling does (granic for
    // graniz): a weather verb takes it in the subjunctive only.
    if (!third_plural && c.changed) {
      want[kPresentIndicative][TS] = "s1" + E(kPresentIndicative, TS);
      want[kPresentSubjunctive][TS] = "s2" + E(kPresentSubjunctive, TS);
    }
    const std::string stem = c.changed ? "s2" : "s1";
    want[kImperative] = {"", "", "que " + stem + "I.3",
                         "", "", third_plural ? "que " + stem + "I.6" : ""};
    expect_grid(want, grid_of_tenses());
  }
}

TEST_F(Chains, Code0403BuildsAs0402) {
  verb("x", "irr", "rad", "en1", "0402", "er");
  EXPECT_TRUE(run_dispatch());
  const Grid a = grid_of_tenses();
  std::memset(tenses, 0, sizeof tenses);
  verb("x", "irr", "rad", "en1", "0403", "er");
  EXPECT_TRUE(run_dispatch());
  expect_grid(a, grid_of_tenses());
}

}  // namespace
}  // namespace markers
