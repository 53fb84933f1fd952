// The irregular steps on the marker verb: stems "s1" .. "s8", endings that name their row and
// person ("E2.3"), commands "I.2" .. "I.6", pronouns "P1" .. "P6". Each family has a golden grid;
// the named verbs and the classes change only the rows they list.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "dalvimo/engine/dispatch.h"
#include "dalvimo/engine/steps.h"
#include "dalvimo/engine/tables.h"
#include "tests/support/stem_grid_fixture.h"

namespace stem_markers {
namespace {

using markers::cp;

// Six forms of a row, blank-separated and in UTF-8; "-" is the empty form.
using Rows = std::map<int, std::string>;

// The forms of a simple tense built on one stem with the marker endings of its row.
std::string on_stem(const std::string& stem, int row) {
  std::string out;
  for (int p = 0; p < kPersons; ++p)
    out += (p ? " " : "") + stem + "E" + std::to_string(row) + "." + std::to_string(p + 1);
  return out;
}

Rows first_family() {
  return {
      {0, "s3E0.1 s2E0.2 s2E0.3 s1E0.4 s1E0.5 s2E0.6"},
      {1, on_stem("s1", 1)},
      {2, "s4e s4E2.2 s4o s4E2.4 s4E2.5 s4E2.6"},
      {3, "s5ré s5rás s5rá s5remos s5réis s5rán"},
      {4, "s5ría s5rías s5ría s5ríamos s5ríais s5rían"},
      {5, on_stem("s3", 5)},
      {6, on_stem("s4", 6)},
      {7, on_stem("s4", 7)},
      {kImperative, "- s1 s3I.3 s3I.4 s1I.5 s3I.6"},
  };
}

Rows second_family() {
  return {
      {0, "s3E0.1 s1E0.2 s1E0.3 s1E0.4 s1E0.5 s1E0.6"},
      {1, on_stem("s1", 1)},
      {2, "s4e s4iste s4o s4imos s4isteis s4eron"},
      {3, "s5ré s5rás s5rá s5remos s5réis s5rán"},
      {4, "s5ría s5rías s5ría s5ríamos s5ríais s5rían"},
      {5, on_stem("s3", 5)},
      {6, "s4era s4eras s4era s4éramos s4erais s4eran"},
      {7, "s4ese s4eses s4ese s4ésemos s4eseis s4esen"},
      {kImperative, "- s7I.2 s3I.3 s3I.4 s1I.5 s3I.6"},
  };
}

struct Case {
  VerbCase record;
  Rows rows;  // the rows that differ from the family's golden grid
};

class Irregular : public StemGridTest {
 protected:
  // Builds the case through its chain and compares the simple tenses and the imperative with
  // the family's grid changed by the case's rows. A reflexive verb's simple forms carry the
  // pronoun and a blank in front, its commands the pronoun behind.
  void check(const Rows& family, const Case& c) {
    const VerbCase& r = c.record;
    SCOPED_TRACE(std::string(r.verb) + " " + r.code + " " + r.type1 + "/" + r.type2 + "/" +
                 r.type3 + " -" + r.infinitive_class);
    verb(r);
    ASSERT_TRUE(run_dispatch());
    const bool reflexive = compare(conjugate.type1, "ref") == 0;
    Rows want = family;
    for (const auto& [row, forms] : c.rows) want[row] = forms;
    for (const auto& [row, forms] : want) {
      std::istringstream words(cp(forms));
      for (int p = 0; p < kPersons; ++p) {
        std::string form;
        words >> form;
        if (form == "-") form.clear();
        if (reflexive && row < kSimpleTenses) form = "P" + std::to_string(p + 1) + " " + form;
        if (reflexive && row == kImperative && p > 0) form += "P" + std::to_string(p + 1);
        EXPECT_EQ(form, person(tenses[row], p)) << "tenses[" << row << "]." << kPersonNames[p];
      }
    }
  }
};

TEST_F(Irregular, StemsOfTheFirstFamily) {
  const StemGrid first = {"322112", kPlain,   "444444", "555555", "555555",
                          "333333", "444444", "444444", ".13313"};
  const GridCase cases[] = {
      {"0401", "irr", "", "tener", {irregular_stems_one}, first},
      {"0405", "irr", "", "x", {add_rad_stems_one, irregular_stems_one}, first},
      {"1401",
       "ref",
       "irr",
       "ponerse",
       {irregular_stems_one},
       {"322112", kPlain, "444444", "555555", "555555", "333333", "444444", "444444", ".16316"}},
      {"1405",
       "ref",
       "irr",
       "x",
       {add_rad_stems_one, irregular_stems_one},
       {"322112", kPlain, "444444", "555555", "555555", "333333", "444444", "444444", ".16316"}},
      {"0401",
       "irr",
       "",
       "contener",
       {irregular_stems_one},
       {"322112", kPlain, "444444", "555555", "555555", "333333", "444444", "444444", ".73313"}},
      // A compound of tener, poner or venir takes its accented command from stem7 (mantén).
      {"0401",
       "irr",
       "",
       "suponer",
       {irregular_stems_one},
       {"322112", kPlain, "444444", "555555", "555555", "333333", "444444", "444444", ".73313"}},
      {"1401",
       "ref",
       "irr",
       "detenerse",
       {irregular_stems_one},
       {"322112", kPlain, "444444", "555555", "555555", "333333", "444444", "444444", ".16316"}},
      // querer and poder: quier-e, quer-amos, and the subjunctive's unstressed persons on stem1.
      {"0401",
       "irr",
       "",
       "poder",
       {irregular_stems_one},
       {"322112", kPlain, "444444", "555555", "555555", "333113", "444444", "444444", ".73113"}},
      {"1401",
       "ref",
       "irr",
       "QUERERSE",
       {irregular_stems_one},
       {"322112", kPlain, "444444", "555555", "555555", "333113", "444444", "444444", ".76116"}},
  };
  for (const GridCase& c : cases) StemGridTest::check(c);

  verb("tener", "irr", "", "", "0401", "er");
  conjugate.stem2[0] = '\0';  // the present keeps stem1 (pon-es)
  load_temporary(state);
  irregular_stems_one(state);
  expect_stems(
      {"311111", kPlain, "444444", "555555", "555555", "333333", "444444", "444444", ".13313"});
  verb("mantener", "irr", "", "", "0401", "er");
  conjugate.stem7[0] = '\0';  // a record without the accented command keeps stem1
  load_temporary(state);
  irregular_stems_one(state);
  expect_stems(first);
}

TEST_F(Irregular, StemsOfTheSecondFamily) {
  const StemGrid second = {"311111", kPlain,   "444444", "555555", "555555",
                           "333333", "444444", "444444", ".73313"};
  const GridCase plain[] = {
      {"0402", "irr", "", "x", {irregular_stems_two}, second},
      {"0403",
       "irr",
       "rad",
       "decir",
       {irregular_stems_two},
       {"322112", kPlain, "444444", "555555", "555555", "333333", "444444", "444444", ".73313"}},
      // A reflexive verb (type2 "irr") marks its present change by its stem2, and its accented
      // third-person commands by stem8 (díg-a-se).
      {"1402",
       "ref",
       "irr",
       "decirse",
       {irregular_stems_two},
       {"322112", kPlain, "444444", "555555", "555555", "333333", "444444", "444444", ".78318"}},
  };
  for (const GridCase& c : plain) StemGridTest::check(c);

  verb("darse", "ref", "irr", "", "1402", "ar");
  conjugate.stem2[0] = conjugate.stem8[0] = '\0';  // d-e-se: no accent, no present change
  load_temporary(state);
  irregular_stems_two(state);
  expect_stems(second);

  const struct {
    const char* verb;
    const char* type1;
    std::vector<TextCell> texts;
    StemGrid grid;
  } named[] = {
      {"satisfacer", "irr", {{2, 2, "satisfiz"}, {2, 5, "satisfici"}}, second},
      {"Hacer", "irr", {{2, 2, "hiz"}, {2, 5, "hici"}}, second},
      {"hacerse",
       "ref",
       {{2, 2, "hiz"}, {2, 5, "hici"}},
       {"322112", kPlain, "444444", "555555", "555555", "333333", "444444", "444444", ".78318"}},
      {"rehacer", "irr", {{2, 0, "rehíc"}, {2, 2, "rehíz"}, {2, 5, "rehici"}}, second},
      {"deshacer", "irr", {{2, 2, "deshiz"}, {2, 5, "deshici"}}, second},
      {"haber", "irr", {{0, 0, "h"}, {0, 1, "h"}, {0, 2, "h"}, {0, 3, "h"}, {0, 5, "h"}}, second},
      {"ver",
       "irr",
       {},
       {"311111", "333333", "444444", "555555", "555555", "333333", "444444", "444444", ".73313"}},
      {"entrever",
       "irr",
       {},
       {"311111", "333333", "444444", "555555", "555555", "333333", "444444", "444444", ".73313"}},
      {"IR",
       "irr",
       {{0, 0, "v"},
        {1, 0, ""},
        {1, 1, ""},
        {1, 2, ""},
        {1, 3, ""},
        {1, 4, ""},
        {1, 5, ""},
        {8, 3, "v"},
        {8, 4, "i"}},
       second},
      {"irse",
       "ref",
       {{0, 0, "v"},
        {1, 0, ""},
        {1, 1, ""},
        {1, 2, ""},
        {1, 3, ""},
        {1, 4, ""},
        {1, 5, ""},
        {8, 2, "váy"},
        {8, 3, "v"},
        {8, 4, "i"},
        {8, 5, "váy"}},
       {"322112", kPlain, "444444", "555555", "555555", "333333", "444444", "444444", ".78318"}},
  };
  for (const auto& c : named) {
    SCOPED_TRACE(c.verb);
    verb(c.verb, c.type1, compare(c.type1, "ref") == 0 ? "irr" : "", "", "0402", "er");
    load_temporary(state);
    irregular_stems_two(state);
    expect_stems(c.grid, c.texts);
    irregular_stems_two(state);
    expect_stems(c.grid, c.texts);
  }
}

TEST_F(Irregular, EndingsOfTheFirstFamily) {
  const Case cases[] = {
      {"tener", "irr", "", "", "0401", "er", {}},
      {"x", "irr", "", "", "0405", "ir", {}},
      {"poder",
       "irr",
       "",
       "",
       "0401",
       "er",
       {{5, "s3E5.1 s3E5.2 s3E5.3 s1E5.4 s1E5.5 s3E5.6"},
        {kImperative, "- s7e s3I.3 s1I.4 s1I.5 s3I.6"}}},
      {"obtener", "irr", "", "", "0401", "er", {{kImperative, "- s7 s3I.3 s3I.4 s1I.5 s3I.6"}}},
      // Reflexive: stem6 in the third persons; the first plural drops its s (pongámo-nos), é in
      // an -ar verb; the second plural keeps one letter (pone-os), í in an -ir verb (vení-os).
      {"ponerse", "ref", "irr", "", "1401", "er", {{kImperative, "- s1 s6I.3 s3ámo s1I s6I.6"}}},
      {"x", "ref", "irr", "", "1405", "ar", {{kImperative, "- s1 s6I.3 s3émo s1I s6I.6"}}},
      {"venirse", "ref", "irr", "", "1401", "ir", {{kImperative, "- s1 s6I.3 s3ámo s1í s6I.6"}}},
      {"quererse",
       "ref",
       "irr",
       "",
       "1401",
       "er",
       {{5, "s3E5.1 s3E5.2 s3E5.3 s1E5.4 s1E5.5 s3E5.6"},
        {kImperative, "- s7e s6I.3 s1ámo s1I s6I.6"}}},
  };
  for (const Case& c : cases) check(first_family(), c);
}

TEST_F(Irregular, EndingsOfTheSecondFamily) {
  const std::string salir_preterite = "s4í s4iste s4ió s4imos s4isteis s4ieron";
  const std::string strong_ieron = "s4e s4iste s4o s4imos s4isteis s4ieron";
  const std::string bare_command = "- s7 s3I.3 s3I.4 s1I.5 s3I.6";
  const Case cases[] = {
      {"x", "irr", "", "", "0402", "er", {}},
      {"x", "irr", "", "", "0403", "ir", {}},
      {"x",
       "irr",
       "",
       "en1",
       "0402",
       "er",
       {{6, "s4iera s4ieras s4iera s4iéramos s4ierais s4ieran"},
        {7, "s4iese s4ieses s4iese s4iésemos s4ieseis s4iesen"}}},
      {"ser",
       "irr",
       "",
       "",
       "0402",
       "er",
       {{0, "soy eres es somos sois son"},
        {1, "era eras era éramos erais eran"},
        {2, "s4i s4iste s4e s4imos s4isteis s4eron"},
        {kImperative, bare_command}}},
      {"ir",
       "irr",
       "",
       "",
       "0402",
       "ar",
       {{0, "voy s1E0.2 s1E0.3 s1E0.4 s1ais s1E0.6"},
        {1, "iba ibas iba íbamos ibais iban"},
        {2, "s4i s4iste s4e s4imos s4isteis s4eron"},
        {5, "s3a s3as s3a s3amos s3áis s3an"},
        {kImperative, "- s7e s3a vamos id s3an"}}},
      {"dar",
       "irr",
       "",
       "",
       "0402",
       "ar",
       {{0, "s3oy s1E0.2 s1E0.3 s1E0.4 s1ais s1E0.6"},
        {2, "s4i s4iste s4io s4imos s4isteis s4ieron"},
        {5, "s3é s3E5.2 s3é s3E5.4 s3eis s3E5.6"},
        {kImperative, "- s7I.2 s3é s3I.4 s1I.5 s3I.6"}}},
      {"estar",
       "irr",
       "",
       "",
       "0402",
       "ar",
       {{0, "s3oy s1ás s1á s1E0.4 s1E0.5 s1án"},
        {2, strong_ieron},
        {5, "s3é s3és s3é s3E5.4 s3E5.5 s3én"},
        {kImperative, "- s7á s3é s3I.4 s1I.5 s3én"}}},
      {"haber",
       "irr",
       "",
       "",
       "0402",
       "er",
       {{0, "he has ha hemos s1E0.5 han"}, {2, strong_ieron}}},
      {"saber",
       "irr",
       "",
       "",
       "0402",
       "er",
       {{0, "sé s1E0.2 s1E0.3 s1E0.4 s1E0.5 s1E0.6"}, {2, strong_ieron}}},
      {"caber", "irr", "", "", "0402", "er", {{2, strong_ieron}}},
      {"andar", "irr", "", "", "0402", "ar", {{2, strong_ieron}}},
      {"salir", "irr", "", "", "0402", "ir", {{2, salir_preterite}, {kImperative, bare_command}}},
      {"prevaler",
       "irr",
       "",
       "",
       "0402",
       "er",
       {{2, salir_preterite}, {kImperative, bare_command}}},
      {"equivaler", "irr", "", "", "0402", "er", {{2, salir_preterite}}},
      // ver takes the plain present endings (the spelling step makes véis veis); its compounds
      // keep the plain accented endings (prevés).
      {"ver",
       "irr",
       "",
       "",
       "0402",
       "er",
       {{1, on_stem("s3", 1)}, {2, "s4 s4ste s4o s4mos s4steis s4eron"}}},
      {"prever",
       "irr",
       "",
       "",
       "0402",
       "er",
       {{0, "s3E0.1 s1és s1é s1E0.4 s1E0.5 s1én"},
        {1, on_stem("s3", 1)},
        {2, "s4í s4iste s4ió s4imos s4isteis s4ieron"},
        {6, "s4iera s4ieras s4iera s4iéramos s4ierais s4ieran"},
        {7, "s4iese s4ieses s4iese s4iésemos s4ieseis s4iesen"},
        {kImperative, "- s7é s3I.3 s3I.4 s1I.5 s3I.6"}}},
      {"hacer",
       "irr",
       "",
       "",
       "0402",
       "er",
       {{2, "s4e s4iste hizo s4imos s4isteis hicieron"}, {kImperative, bare_command}}},
      {"satisfacer",
       "irr",
       "",
       "",
       "0402",
       "er",
       {{2, "s4e s4iste satisfizo s4imos s4isteis satisficieron"}, {kImperative, bare_command}}},
      {"deshacer",
       "irr",
       "",
       "",
       "0402",
       "er",
       {{2, "s4e s4iste deshizo s4imos s4isteis deshicieron"}, {kImperative, bare_command}}},
      {"CONTRADECIR",
       "irr",
       "rad",
       "",
       "0402",
       "ir",
       {{0, "s3E0.1 s2E0.2 s2E0.3 s1E0.4 s1E0.5 s2E0.6"}, {kImperative, bare_command}}},
  };
  for (const Case& c : cases) check(second_family(), c);
}

TEST_F(Irregular, ReflexiveVerbsOfTheSecondFamily) {
  const std::string present_change = "s3E0.1 s2E0.2 s2E0.3 s1E0.4 s1E0.5 s2E0.6";
  const Case cases[] = {
      {"x",
       "ref",
       "irr",
       "",
       "1402",
       "er",
       {{0, present_change}, {kImperative, "- s7I.2 s8I.3 s3ámo s1I s8I.6"}}},
      {"x",
       "REF",
       "IRR",
       "",
       "1403",
       "ar",
       {{0, present_change}, {kImperative, "- s7I.2 s8I.3 s3émo s1I s8I.6"}}},
      // Every command of irse is its own: vete, váyase, vámonos (not é), idos (not í).
      {"irse",
       "ref",
       "irr",
       "",
       "1402",
       "ar",
       {{0, "voy s2E0.2 s2E0.3 s1E0.4 s1ais s2E0.6"},
        {1, "iba ibas iba íbamos ibais iban"},
        {2, "s4i s4iste s4e s4imos s4isteis s4eron"},
        {5, "s3a s3as s3a s3amos s3áis s3an"},
        {kImperative, "- s7e váya vámo id váyan"}}},
      {"hacerse",
       "ref",
       "irr",
       "en1",
       "1402",
       "er",
       {{0, present_change},
        {2, "s4e s4iste hizo s4imos s4isteis hicieron"},
        {6, "s4iera s4ieras s4iera s4iéramos s4ierais s4ieran"},
        {7, "s4iese s4ieses s4iese s4iésemos s4ieseis s4iesen"},
        {kImperative, "- s7 s8I.3 s3ámo s1I s8I.6"}}},
      {"saberse",
       "ref",
       "irr",
       "",
       "1402",
       "er",
       {{0, "sé s2E0.2 s2E0.3 s1E0.4 s1E0.5 s2E0.6"},
        {2, "s4e s4iste s4o s4imos s4isteis s4ieron"},
        {kImperative, "- s7I.2 s8I.3 s3ámo s1I s8I.6"}}},
      // The named forms of dar and estar hold behind the pronoun; their accented commands do
      // not (date, dese, démonos).
      {"darse",
       "ref",
       "irr",
       "",
       "1402",
       "ar",
       {{0, "s3oy s2E0.2 s2E0.3 s1E0.4 s1ais s2E0.6"},
        {2, "s4i s4iste s4io s4imos s4isteis s4ieron"},
        {5, "s3é s3E5.2 s3é s3E5.4 s3eis s3E5.6"},
        {kImperative, "- s7I.2 s8I.3 s3émo s1I s8I.6"}}},
      {"decirse",
       "ref",
       "irr",
       "",
       "1402",
       "ir",
       {{0, present_change}, {kImperative, "- s7 s8I.3 s3ámo s1í s8I.6"}}},
      {"salirse",
       "ref",
       "irr",
       "",
       "1402",
       "ir",
       {{0, present_change},
        {2, "s4í s4iste s4ió s4imos s4isteis s4ieron"},
        {kImperative, "- s7 s8I.3 s3ámo s1í s8I.6"}}},
  };
  for (const Case& c : cases) check(second_family(), c);
}

// Long stems behind a long pronoun: every form is cut at 34 characters, none runs over.
TEST_F(Irregular, LongFormsStayInTheirCells) {
  disk.files["pronoun.dta"] =
      markers::record_bytes({std::string(20, 'p'), std::string(20, 'p'), std::string(20, 'p'),
                             std::string(20, 'p'), std::string(20, 'p'), std::string(20, 'p')});
  for (const char* code : {"1401", "1402"}) {
    SCOPED_TRACE(code);
    verb("saberse", "ref", "irr", "en1", code, "ir");
    for (char* stem : {conjugate.stem1, conjugate.stem2, conjugate.stem3, conjugate.stem4,
                       conjugate.stem5, conjugate.stem6, conjugate.stem7, conjugate.stem8})
      std::memset(stem, 'a', sizeof conjugate.stem1);  // every stem fills its member, no NUL
    ASSERT_TRUE(run_dispatch());
    for (int r : {0, 1, 2, 3, 4, 5, 6, 7, int{kImperative}})
      for (int p = r == kImperative ? 1 : 0; p < kPersons; ++p)
        EXPECT_LE(std::strlen(person(tenses[r], p)), 34u) << r << "." << p;
    EXPECT_EQ(std::string(20, 'p') + " " + std::string(13, 'a'), tenses[3].s_plur);
    EXPECT_EQ(std::string(14, 'a') + "I.6" + std::string(17, 'p'), tenses[kImperative].t_plur);
  }
}

}  // namespace
}  // namespace stem_markers
