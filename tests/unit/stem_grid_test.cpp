// The stem grid and the radical, inceptive and orthographic steps, on the marker verb whose stems
// are "s1" .. "s8": a golden grid per chain of steps, written as the stem number of every cell.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "dalvimo/engine/steps.h"
#include "dalvimo/engine/tables.h"
#include "tests/support/stem_grid_fixture.h"

namespace stem_markers {
namespace {

TEST_F(StemGridTest, LoadFillsThePlainStemAndUnloadCopiesIt) {
  field_copy(tenses[kImperative].f_sing, "kept");
  field_copy(tenses[3].s_plur, "old content");
  load_temporary(state);
  expect_stems({kPlain, kPlain, kPlain, kPlain, kPlain, kPlain, kPlain, kPlain, ".11111"});
  unload_temporary(state);
  for (int r = 0; r < kSimpleTenses; ++r)
    for (int p = 0; p < kPersons; ++p) EXPECT_STREQ("s1", person(tenses[r], p));
  EXPECT_STREQ("kept", tenses[kImperative].f_sing);
  for (int p = 1; p < kPersons; ++p) EXPECT_STREQ("s1", person(tenses[kImperative], p));
}

TEST_F(StemGridTest, CatOtherStemsAppendsTheTensesAndCopiesTheImperative) {
  for (int r = 0; r < kSimpleTenses; ++r)
    for (int p = 0; p < kPersons; ++p) field_copy(person(tenses[r], p), "me ");
  for (int p = 0; p < kPersons; ++p) field_copy(person(tenses[kImperative], p), "old");
  load_temporary(state);
  add_rad_stems_one(state);
  cat_other_stems(state);
  EXPECT_STREQ("me s2", tenses[kPresentIndicative].f_sing);
  EXPECT_STREQ("me s1", tenses[kPresentIndicative].f_plur);
  EXPECT_STREQ("me s1", tenses[kImperfectSubjunctiveSe].t_plur);
  EXPECT_STREQ("old", tenses[kImperative].f_sing);
  EXPECT_STREQ("s2", tenses[kImperative].s_sing);
  EXPECT_STREQ("s1", tenses[kImperative].s_plur);
}

// The radical and inceptive steps, each chain on the verb class its codes are used with.
TEST_F(StemGridTest, RadicalAndInceptiveChains) {
  const std::vector<Step> r1 = {add_rad_stems_one};
  const std::vector<Step> r12 = {add_rad_stems_one, add_rad_stems_two};
  const std::vector<Step> r13 = {add_rad_stems_one, add_rad_stems_three};
  const GridCase cases[] = {
      {"0007 0704 0014 0015",
       "rad",
       "",
       "pensar",
       r1,
       {"222112", kPlain, kPlain, kPlain, kPlain, "222112", kPlain, kPlain, ".22112"}},
      {"0008 0804",
       "rad",
       "",
       "sentir",
       r12,
       {"222112", kPlain, "113113", kPlain, kPlain, "222332", "333333", "333333", ".22312"}},
      {"0009 0904",
       "rad",
       "",
       "pedir",
       r13,
       {"222112", kPlain, "112112", kPlain, kPlain, "222222", "222222", "222222", ".22212"}},
      {"1007",
       "ref",
       "rad",
       "acostarse",
       r1,
       {"222112", kPlain, kPlain, kPlain, kPlain, "222112", kPlain, kPlain, ".33113"}},
      {"1008",
       "REF",
       "rad",
       "sentirse",
       r12,
       {"222112", kPlain, "113113", kPlain, kPlain, "222332", "333333", "333333", ".44314"}},
      {"1009",
       "Ref",
       "rad",
       "vestirse",
       r13,
       {"222112", kPlain, "112112", kPlain, kPlain, "222222", "222222", "222222", ".33213"}},
      {"0010",
       "inc",
       "",
       "conocer",
       {add_incept_one},
       {"211111", kPlain, kPlain, kPlain, kPlain, "222222", kPlain, kPlain, ".12212"}},
      {"0011",
       "inc",
       "",
       "traducir",
       {add_incept_two},
       {"211111", kPlain, "333333", kPlain, kPlain, "222222", "333333", "333333", ".12212"}},
      // The accented commands of a reflexive inceptive verb (ofréc-e-te, ofrézc-a-se).
      {"1010",
       "ref",
       "inc",
       "ofrecerse",
       {add_incept_one},
       {"211111", kPlain, kPlain, kPlain, kPlain, "222222", kPlain, kPlain, ".34214"}},
      {"1011",
       "ref",
       "inc",
       "conducirse",
       {add_incept_two},
       {"211111", kPlain, "333333", kPlain, kPlain, "222222", "333333", "333333", ".45215"}},
      {"0710",
       "Rad",
       "",
       "torcer",
       {add_rad_stems_one, add_incept_one},
       {"422112", kPlain, kPlain, kPlain, kPlain, "444334", kPlain, kPlain, ".24314"}},
      {"0711",
       "rad",
       "",
       "x",
       {add_rad_stems_one, add_incept_two},
       {"222112", kPlain, "333333", kPlain, kPlain, "222222", "333333", "333333", ".22212"}},
      {"0810",
       "rad",
       "",
       "x",
       {add_rad_stems_one, add_rad_stems_two, add_incept_one},
       {"422112", kPlain, "113113", kPlain, kPlain, "444334", "333333", "333333", ".24314"}},
      {"0811",
       "rad",
       "",
       "x",
       {add_rad_stems_one, add_rad_stems_two, add_incept_two},
       {"222112", kPlain, "333333", kPlain, kPlain, "222222", "333333", "333333", ".22212"}},
      {"0910",
       "rad",
       "",
       "x",
       {add_rad_stems_one, add_rad_stems_three, add_incept_one},
       {"422112", kPlain, "112112", kPlain, kPlain, "444334", "222222", "222222", ".24314"}},
      {"0911",
       "rad",
       "",
       "x",
       {add_rad_stems_one, add_rad_stems_three, add_incept_two},
       {"222112", kPlain, "333333", kPlain, kPlain, "222222", "333333", "333333", ".22212"}},
  };
  for (const GridCase& c : cases) check(c);
}

TEST_F(StemGridTest, OrthographicChains) {
  const std::vector<Step> o1 = {add_ort_one}, o2 = {add_ort_two}, o3 = {add_ort_three},
                          o5 = {add_ort_five}, o6 = {add_ort_six};
  const StemGrid ort_five = {"222112", kPlain,   "112112", kPlain,  kPlain,
                             "222222", "222222", "222222", ".22212"};
  const StemGrid ort_six = {"333113", kPlain,   "114114", kPlain,  kPlain,
                            "333223", "444444", "444444", ".33213"};
  const GridCase cases[] = {
      {"0201",
       "ort",
       "",
       "buscar",
       o1,
       {kPlain, kPlain, "211111", kPlain, kPlain, "222222", kPlain, kPlain, ".12212"}},
      {"1001",
       "ref",
       "ort",
       "acercarse",
       o1,
       {kPlain, kPlain, "211111", kPlain, kPlain, "222222", kPlain, kPlain, ".34214"}},
      {"0701",
       "rad",
       "",
       "jugar",
       {add_rad_stems_one, add_ort_one},
       {"222112", kPlain, "311111", kPlain, kPlain, "444334", kPlain, kPlain, ".24314"}},
      {"0801",
       "rad",
       "",
       "x",
       {add_rad_stems_one, add_rad_stems_two, add_ort_one},
       {"222112", kPlain, "313113", kPlain, kPlain, "444334", "333333", "333333", ".24314"}},
      {"0901",
       "rad",
       "",
       "x",
       {add_rad_stems_one, add_rad_stems_three, add_ort_one},
       {"222112", kPlain, "312112", kPlain, kPlain, "444334", "222222", "222222", ".24314"}},
      // Radical by its type2: the preterite and subjunctive take stems 3 and 4, the commands 5
      // and 6 (esforc-é, esfuerc-e, esfuérz-a-te, esfuérc-e-se).
      {"1701",
       "ref",
       "rad",
       "esforzarse",
       {add_rad_stems_one, add_ort_one},
       {"222112", kPlain, "311111", kPlain, kPlain, "444334", kPlain, kPlain, ".56316"}},
      {"0202 0242",
       "ort",
       "",
       "coger",
       o2,
       {"211111", kPlain, kPlain, kPlain, kPlain, "222222", kPlain, kPlain, ".12212"}},
      {"0202",
       "ort",
       "",
       "o\xC3\xADr",
       o2,
       {"311111", kPlain, kPlain, kPlain, kPlain, "333333", kPlain, kPlain, ".13313"}},
      {"0202",
       "ort",
       "",
       "O\xC3\xADR",
       o2,
       {"311111", kPlain, kPlain, kPlain, kPlain, "333333", kPlain, kPlain, ".13313"}},
      {"0202",
       "ort",
       "",
       "oir",
       o2,
       {"211111", kPlain, kPlain, kPlain, kPlain, "222222", kPlain, kPlain, ".12212"}},
      {"1002",
       "ref",
       "ort",
       "dirigirse",
       o2,
       {"211111", kPlain, kPlain, kPlain, kPlain, "222222", kPlain, kPlain, ".34214"}},
      {"1002",
       "ref",
       "rad",
       "x",
       o2,
       {"311111", kPlain, kPlain, kPlain, kPlain, "333333", kPlain, kPlain, ".34314"}},
      {"0702",
       "rad",
       "",
       "x",
       {add_rad_stems_one, add_ort_two},
       {"322112", kPlain, kPlain, kPlain, kPlain, "333333", kPlain, kPlain, ".23313"}},
      {"0802",
       "rad",
       "",
       "x",
       {add_rad_stems_one, add_rad_stems_two, add_ort_two},
       {"322112", kPlain, "113113", kPlain, kPlain, "333333", "333333", "333333", ".23313"}},
      {"0902",
       "rad",
       "",
       "elegir",
       {add_rad_stems_one, add_rad_stems_three, add_ort_two},
       {"322112", kPlain, "112112", kPlain, kPlain, "333333", "222222", "222222", ".23313"}},
      {"0902",
       "rad",
       "",
       "seguir",
       {add_rad_stems_one, add_rad_stems_three, add_ort_two},
       {"322112", kPlain, "114114", kPlain, kPlain, "333333", "444444", "444444", ".23313"}},
      {"0902",
       "rad",
       "",
       "PERSEGUIR",
       {add_rad_stems_one, add_rad_stems_three, add_ort_two},
       {"322112", kPlain, "114114", kPlain, kPlain, "333333", "444444", "444444", ".23313"}},
      {"1902",
       "ref",
       "rad",
       "corregirse",
       {add_rad_stems_one, add_rad_stems_three, add_ort_two},
       {"322112", kPlain, "112112", kPlain, kPlain, "333333", "222222", "222222", ".45315"}},
      {"1710",
       "ref",
       "rad",
       "torcerse",
       {add_rad_incept_reflexive},
       {"422112", kPlain, kPlain, kPlain, kPlain, "444334", kPlain, kPlain, ".56316"}},
      {"1252",
       "ref",
       "ort",
       "o\xC3\xADrse",
       {add_ort_five, add_ort_two},
       {"322112", kPlain, "112112", kPlain, kPlain, "333333", "222222", "222222", ".45315"}},
      {"0252",
       "ort",
       "",
       "x",
       {add_ort_five, add_ort_two},
       {"222112", kPlain, "112112", kPlain, kPlain, "222222", "222222", "222222", ".22212"}},
      {"0252",
       "ort",
       "",
       "o\xC3\xADr",
       {add_ort_five, add_ort_two},
       {"322112", kPlain, "112112", kPlain, kPlain, "333333", "222222", "222222", ".23313"}},
      {"0203",
       "ort",
       "",
       "enviar",
       o3,
       {"222112", kPlain, kPlain, kPlain, kPlain, "222112", kPlain, kPlain, ".22112"}},
      {"1003",
       "ref",
       "ort",
       "fiarse",
       o3,
       {"222112", kPlain, kPlain, kPlain, kPlain, "222112", kPlain, kPlain, ".34114"}},
      {"0703",
       "rad",
       "",
       "x",
       {add_rad_stems_one, add_ort_three},
       {"222112", kPlain, kPlain, kPlain, kPlain, "222112", kPlain, kPlain, ".22112"}},
      {"0803",
       "rad",
       "",
       "x",
       {add_rad_stems_one, add_rad_stems_two, add_ort_three},
       {"222112", kPlain, "113113", kPlain, kPlain, "222332", "333333", "333333", ".22312"}},
      {"0903",
       "rad",
       "",
       "x",
       {add_rad_stems_one, add_rad_stems_three, add_ort_three},
       {"222112", kPlain, "112112", kPlain, kPlain, "222222", "222222", "222222", ".22212"}},
      {"0205", "ort", "", "construir", o5, ort_five},
      {"1005",
       "ref",
       "ort",
       "x",
       o5,
       {"222112", kPlain, "112112", kPlain, kPlain, "222222", "222222", "222222", ".34214"}},
      {"0705", "rad", "", "x", {add_rad_stems_one, add_ort_five}, ort_five},
      {"0805", "rad", "", "x", {add_rad_stems_one, add_rad_stems_two, add_ort_five}, ort_five},
      {"0905", "rad", "", "x", {add_rad_stems_one, add_rad_stems_three, add_ort_five}, ort_five},
      {"0206", "ort", "", "re\xC3\xADr", o6, ort_six},
      {"1006",
       "ref",
       "ort",
       "x",
       o6,
       {"333113", kPlain, "114114", kPlain, kPlain, "333223", "444444", "444444", ".34214"}},
      {"1006", "ref", "ort", "re\xC3\xADrse", o6, ort_six},
      {"0706", "rad", "", "x", {add_rad_stems_one, add_ort_six}, ort_six},
      {"0806", "rad", "", "x", {add_rad_stems_one, add_rad_stems_two, add_ort_six}, ort_six},
      {"0906", "rad", "", "x", {add_rad_stems_one, add_rad_stems_three, add_ort_six}, ort_six},
  };
  for (const GridCase& c : cases) check(c);
}

// Stems that fill their member, behind a long pronoun: every form is cut at 34 characters and
// never runs into the next field.
TEST_F(StemGridTest, LongStemsStayInTheirCells) {
  verb("x", "ref", "rad", "", "1008", "ar");
  const std::string fourteen(14, 'a');
  char* stems[] = {conjugate.stem1, conjugate.stem2, conjugate.stem3, conjugate.stem4};
  for (char* stem : stems) std::memset(stem, 'a', sizeof conjugate.stem1);  // no NUL
  const std::string pronoun_and_blank = std::string(25, 'p') + " ";
  for (int r = 0; r < kSimpleTenses; ++r)
    for (int p = 0; p < kPersons; ++p) field_copy(person(tenses[r], p), pronoun_and_blank.c_str());
  load_temporary(state);
  add_rad_stems_one(state);
  add_rad_stems_two(state);
  EXPECT_EQ(fourteen, temporary[kPresentIndicative].f_sing);
  EXPECT_EQ(fourteen, temporary[kImperativeStems].t_plur);
  cat_other_stems(state);
  for (int r = 0; r < kSimpleTenses; ++r)
    for (int p = 0; p < kPersons; ++p) {
      EXPECT_EQ(34u, std::strlen(person(tenses[r], p)));
      EXPECT_EQ(pronoun_and_blank + std::string(8, 'a'), person(tenses[r], p));
    }
}

}  // namespace
}  // namespace stem_markers
