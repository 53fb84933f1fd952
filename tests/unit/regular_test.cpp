// Regular stems and endings, the compound tenses, and the corrections the ending steps make for
// named verbs and classes, on the marker fixture.
#include <vector>

#include "dalvimo/engine/steps.h"
#include "tests/support/marker_fixture.h"

namespace markers {
namespace {

enum { FS, SS, TS, FP, SP, TP };
constexpr int kImp = kImperative;

// An ending that differs from the marker file: row (kImp for the imperative), person, text.
struct Fix {
  int row;
  int person;
  const char* text;  // UTF-8
};

const std::vector<Fix> kAccentedI = {
    {0, FP, "ímos"}, {2, SS, "íste"}, {2, FP, "ímos"}, {2, SP, "ísteis"}};
const std::vector<Fix> kWithoutI = {
    {2, TS, "ó"},      {2, TP, "eron"},   {6, FS, "era"},   {6, SS, "eras"}, {6, TS, "era"},
    {6, FP, "éramos"}, {6, SP, "erais"},  {6, TP, "eran"},  {7, FS, "ese"},  {7, SS, "eses"},
    {7, TS, "ese"},    {7, FP, "ésemos"}, {7, SP, "eseis"}, {7, TP, "esen"}};
const std::vector<Fix> kStrongPreterite = {{2, FS, "e"}, {2, TS, "o"}};
const std::vector<Fix> kYTable = {
    {2, SS, "íste"},   {2, TS, "yó"},    {2, FP, "ímos"},  {2, SP, "ísteis"},  {2, TP, "yeron"},
    {6, FS, "yera"},   {6, SS, "yeras"}, {6, TS, "yera"},  {6, FP, "yéramos"}, {6, SP, "yerais"},
    {6, TP, "yeran"},  {7, FS, "yese"},  {7, SS, "yeses"}, {7, TS, "yese"},    {7, FP, "yésemos"},
    {7, SP, "yeseis"}, {7, TP, "yesen"}};

std::vector<Fix> join(std::initializer_list<std::vector<Fix>> parts) {
  std::vector<Fix> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The stem in front of an ending: stem2 in the reflexive commands of the singular and the third
// plural (cat_reg_stems), stem1 everywhere else.
std::string stem_for(bool reflexive, int row, int p) {
  return reflexive && row == kImp && (p == SS || p == TS || p == TP) ? "s2" : "s1";
}

// The marker grid with `fixes` in place of the file's endings.
Grid expected(bool reflexive, const std::vector<Fix>& fixes) {
  Grid g = reflexive ? reflexive_grid("I.4", "I.5") : regular_grid();
  for (const Fix& fix : fixes) {
    const std::string stem = stem_for(reflexive, fix.row, fix.person);
    std::string& cell = g[fix.row][fix.person];
    if (fix.row == kImp)
      cell = stem + cp(fix.text) + (reflexive ? P(fix.person) : "");
    else
      cell = (reflexive ? P(fix.person) + " " : "") + stem + cp(fix.text);
  }
  return g;
}

struct Case {
  VerbCase record;
  std::vector<Fix> fixes;
};

class Endings : public EngineTest {
 protected:
  // The chain of the tense builder for a plain or a reflexive verb, with the given ending step.
  void build(const Case& c, void (*ending_step)(engine_state&)) {
    verb(c.record);
    if (compare(c.record.type1, "ref") == 0) {
      build_reflexive(state);
      cat_reg_stems(state);
      ending_step(state);
      add_past_part(state);
      ref_imp_pronouns(state);
    } else {
      add_reg_stems(state);
      ending_step(state);
      haber_data(state);
      add_past_part(state);
    }
  }

  void check(const std::vector<Case>& cases, void (*ending_step)(engine_state&)) {
    for (const Case& c : cases) {
      const VerbCase& r = c.record;
      SCOPED_TRACE(std::string(r.verb) + " " + r.type1 + "/" + r.type2 + "/" + r.type3 + " " +
                   r.code + " -" + r.infinitive_class);
      build(c, ending_step);
      expect_grid(expected(compare(r.type1, "ref") == 0, c.fixes), grid_of_tenses());
    }
    EXPECT_TRUE(data_faults().empty());
  }
};

TEST_F(Endings, RegularVerbTakesStem1AndTheFileEndings) {
  check({{"hablar", "reg", "", "", "0000", "ar", {}},
         {"vivir", "reg", "", "", "0000", "ir", {}},
         {"abolir", "def", "", "", "0013", "ir", {}}},
        load_endings);
}

TEST_F(Endings, LoadEndingsCorrectsTheNamedVerbs) {
  const std::vector<Fix> rei = join({kAccentedI, {{kImp, SP, "íd"}}});
  const std::vector<Fix> ducir = join({kWithoutI, kStrongPreterite});
  std::vector<Case> cases = {
      {"oír", "irr", "", "", "0201", "ir", join({kAccentedI, kWithoutI, {{kImp, SP, "íd"}}})},
      {"creer", "ort", "", "", "0205", "er", kWithoutI},  // the code alone is enough
      {"vivir", "reg", "", "", "0201", "ir", {}},
      // Every verb in -ducir has the strong preterite, reflexive ones too.
      {"inducir", "ort", "", "", "0201", "ir", ducir},
      {"REDUCIR", "ort", "", "", "0201", "ir", ducir},
      {"conducir", "ort", "", "", "0201", "ir", ducir},
      {"producir", "ort", "", "", "0201", "ir", ducir},
      {"traducir", "ort", "", "", "0201", "ir", ducir},
      {"introducir", "ort", "", "", "0201", "ir", ducir},
      {"reproducir", "ort", "", "", "0201", "ir", ducir},
      {"conducirse", "ref", "ort", "", "1001", "ir",
       join({ducir, {{kImp, FP, "ámo"}}, {{kImp, SP, "í"}}})},
  };
  // The reír family, as the verb files spell it and with its accent, in any case of letters.
  for (const char* name :
       {"reir", "REIR", "sonreir", "freir", "engreir", "reír", "sonreír", "freír", "engreír"})
    cases.push_back({name, "rad", "", "", "0009", "ir", rei});
  check(cases, load_endings);
}

TEST_F(Endings, ReflexiveCommandsDropTheirLetters) {
  check(
      {
          // levantémonos, levantaos
          {"levantarse", "ref", "reg", "", "1000", "ar", {{kImp, FP, "émo"}, {kImp, SP, "I"}}},
          {"LEVANTARSE", "REF", "reg", "", "1000", "AR", {{kImp, FP, "émo"}, {kImp, SP, "I"}}},
          // comámonos, meteos
          {"meterse", "ref", "rad", "", "1000", "er", {{kImp, FP, "ámo"}, {kImp, SP, "I"}}},
          // vestíos, and every other -ir verb: dirigíos, aburríos
          {"vestirse", "ref", "rad", "", "1000", "ir", {{kImp, FP, "ámo"}, {kImp, SP, "í"}}},
          {"dirigirse", "ref", "ort", "", "1000", "ir", {{kImp, FP, "ámo"}, {kImp, SP, "í"}}},
          // reírse: the accented endings and "í", not "íd"
          {"reírse", "ref", "rad", "", "1000", "ir",
           join({kAccentedI, {{kImp, FP, "ámo"}, {kImp, SP, "í"}}})},
      },
      load_endings);
  // Without ending files for its class a named verb still gets its "í".
  verb("vestirse", "ref", "rad", "", "1000", "");
  build_reflexive(state);
  cat_reg_stems(state);
  load_endings(state);
  EXPECT_EQ(std::string(tenses[kImp].s_plur), "s1" + cp("í"));
}

TEST_F(Endings, LoadEndingsTwoByClassFields) {
  const std::vector<Fix> cs0 = join({kAccentedI, {{kImp, SP, "íd"}}});
  check(
      {
          {"x", "ort", "cs0", "", "0204", "er", cs0},
          {"x", "reg", "ort", "CS0", "0204", "er", cs0},
          {"x", "ort", "cs8", "", "0204", "ir", kYTable},
          {"x", "irr", "ort", "cs8", "0204", "ir", kYTable},
          {"x", "ort", "ort", "83", "0204", "ir", kYTable},
          {"x", "ort", "ort", "85", "0204", "ir", kYTable},
          {"x", "ort", "ort", "84", "0204", "ir", {}},
          {"x", "reg", "cs0", "", "0204", "er", {}},
          // Reflexive: the -ar first plural keeps its é (acerquémonos), the -ir second plural
          // its í; with the class of the í-correction "íd" is cut to "í". A class that is none
          // of the three gets "ámo" and the first letter.
          {"x", "ref", "reg", "", "1004", "ar", {{kImp, FP, "émo"}, {kImp, SP, "I"}}},
          {"x", "ref", "reg", "", "1004", "er", {{kImp, FP, "ámo"}, {kImp, SP, "I"}}},
          {"x", "ref", "reg", "", "1004", "ir", {{kImp, FP, "ámo"}, {kImp, SP, "í"}}},
          {"x", "ref", "ort", "cs0", "1004", "er",
           join({kAccentedI, {{kImp, FP, "ámo"}, {kImp, SP, "í"}}})},
      },
      load_endings_two);
}

TEST_F(Endings, LoadEndingsThreeByClassFields) {
  const std::vector<Fix> accented = join({kAccentedI, {{kImp, SP, "íd"}}});
  check(
      {
          {"x", "rad", "ort", "510", "0704", "ir", accented},
          {"x", "rad", "ort", "610", "0704", "ir", accented},
          {"x", "rad", "ort", "710", "0704", "ir", accented},
          {"x", "rad", "ort", "508", "0704", "ir", kYTable},
          {"x", "rad", "608", "", "0704", "ir", kYTable},
          {"x", "rad", "708", "", "0704", "ir", kYTable},
          // Each value counts only in its own field.
          {"x", "rad", "508", "", "0704", "ir", {}},
          {"x", "rad", "ort", "608", "0704", "ir", {}},
          {"x", "ref", "rad", "", "0704", "ar", {{kImp, FP, "émo"}, {kImp, SP, "I"}}},
          {"x", "ref", "rad", "", "0704", "ir", {{kImp, FP, "ámo"}, {kImp, SP, "í"}}},
      },
      load_endings_three);
}

TEST_F(Endings, EachStepStartsFromTheFiles) {
  // A correction for one verb does not carry over to the next.
  Case oir{"oír", "irr", "", "", "0201", "ir", {}};
  build(oir, load_endings);
  Case vivir{"vivir", "reg", "", "", "0000", "ir", {}};
  build(vivir, load_endings);
  expect_grid(regular_grid(), grid_of_tenses());
}

TEST_F(Endings, CompoundTensesAreHaberABlankAndTheParticiple) {
  std::memset(tenses, 'x', sizeof tenses);
  for (auto& row : tenses)
    for (int p = 0; p < kPersons; ++p) person(row, p)[34] = '\0';
  haber_data(state);
  for (int k = 0; k < kSimpleTenses; ++k)
    for (int p = 0; p < kPersons; ++p)
      EXPECT_EQ(std::string(person(tenses[kFirstCompound + k], p)), H(k, p) + " ");
  set(conjugate.past_part, "");
  add_past_part(state);  // an empty participle leaves the blank at the end
  EXPECT_STREQ(tenses[15].t_plur, "H7.6 ");
  set(conjugate.past_part, "dicho");
  add_past_part(state);
  EXPECT_STREQ(tenses[8].f_sing, "H0.1 dicho");
  EXPECT_STREQ(tenses[15].t_plur, "H7.6 dicho");
}

// Every cell of every table holds at most 34 characters and its NUL.
void expect_all_terminated(const build_one (&tenses)[kTenses]) {
  for (int r = 0; r < kTenses; ++r)
    for (int p = 0; p < kPersons; ++p)
      ASSERT_LT(strnlen(person(tenses[r], p), 35), 35u) << "tenses[" << r << "]." << p;
}

TEST_F(Endings, OverlongFormsAreCutAt34) {
  const std::string long34(34, 'e');
  disk.files["ender.dta"] = table_bytes([&](int, int) { return long34; });
  disk.files["imperer.dta"] = record_bytes({"", long34, long34, long34, long34, long34});
  disk.files["haber.dta"] = table_bytes([&](int, int) { return std::string(30, 'h'); });
  disk.files["pronoun.dta"] = record_bytes({long34, long34, long34, long34, long34, long34});
  const std::string stem(14, 's');
  const std::string cut = stem + std::string(20, 'e');

  verb("comer", "reg", "", "", "0000", "er");
  set(conjugate.stem1, stem);
  set(conjugate.past_part, std::string(19, 'p'));
  add_reg_stems(state);
  load_endings(state);
  haber_data(state);
  add_past_part(state);
  expect_all_terminated(tenses);
  EXPECT_EQ(std::string(tenses[3].t_plur), cut);
  EXPECT_EQ(std::string(tenses[kImp].s_plur), cut);
  EXPECT_EQ(std::string(tenses[12].f_sing), std::string(30, 'h') + " ppp");

  verb("comerse", "ref", "reg", "", "1000", "er");
  set(conjugate.stem1, stem);
  set(conjugate.stem2, stem);
  build_reflexive(state);
  cat_reg_stems(state);
  load_endings(state);
  add_past_part(state);
  ref_imp_pronouns(state);
  expect_all_terminated(tenses);
  EXPECT_EQ(std::string(tenses[0].f_sing), long34);  // the pronoun fills the field
  EXPECT_EQ(std::string(tenses[kImp].t_plur), cut);
}

}  // namespace
}  // namespace markers
