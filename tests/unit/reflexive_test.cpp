// Reflexive framing and the removal steps of the defective verbs, on the marker fixture.
#include "dalvimo/engine/steps.h"
#include "tests/support/marker_fixture.h"

namespace markers {
namespace {

enum { FS, SS, TS, FP, SP, TP };

using Reflexive = EngineTest;

TEST_F(Reflexive, BuildReflexiveReplacesTheSimpleAndCompoundTensesOnly) {
  for (auto& row : tenses)
    for (int p = 0; p < kPersons; ++p) field_copy(person(row, p), "stale");
  build_reflexive(state);
  Grid want;
  for (int r = 0; r < kSimpleTenses; ++r)
    for (int p = 0; p < kPersons; ++p) want[r][p] = P(p) + " ";
  for (int k = 0; k < kSimpleTenses; ++k)
    for (int p = 0; p < kPersons; ++p) want[kFirstCompound + k][p] = P(p) + " " + H(k, p) + " ";
  want[kImperative].fill("stale");
  expect_grid(want, grid_of_tenses());
}

TEST_F(Reflexive, PronounsAreAttachedToTheCommands) {
  build_reflexive(state);  // loads the pronouns
  build_one& imp = tenses[kImperative];
  for (int p = 0; p < kPersons; ++p) field_copy(person(imp, p), "v");
  ref_imp_pronouns(state);
  EXPECT_STREQ(imp.f_sing, "v");
  for (int p = SS; p < kPersons; ++p) EXPECT_EQ(std::string(person(imp, p)), "v" + P(p));
}

TEST_F(Reflexive, ParecerseHasNoCommands) {
  for (const char* name : {"parecerse", "PARECERSE"}) {
    verb(name, "ref", "reg", "", "1000", "er");
    build_reflexive(state);
    cat_reg_stems(state);
    load_endings(state);
    add_past_part(state);
    ref_imp_pronouns(state);
    EXPECT_STREQ(tenses[kImperative].f_sing, "");
    for (int p = SS; p < kPersons; ++p) EXPECT_STREQ(person(tenses[kImperative], p), "") << p;
    EXPECT_EQ(std::string(tenses[0].f_sing), "P1 s1E0.1");
  }
}

class Defective : public EngineTest {
 protected:
  void build_regular(const char* name, const char* type3 = "") {
    verb(name, "def", "", type3, "0013", "ir");
    set(conjugate.pres_part, "nevando");
    add_reg_stems(state);
    load_endings(state);
    haber_data(state);
    add_past_part(state);
  }
};

TEST_F(Defective, AbolirKeepsOnlyThePluralsWithAnI) {
  for (const char* name : {"abolir", "GARANTIR"}) {
    SCOPED_TRACE(name);
    build_regular(name);
    delete_defect(state);
    Grid want = regular_grid();
    for (int p : {FS, SS, TS, TP}) want[kPresentIndicative][p] = "";
    want[kPresentSubjunctive].fill("");
    for (int p : {FS, SS, TS, FP, TP}) want[kImperative][p] = "";
    expect_grid(want, grid_of_tenses());
  }
  build_regular("vivir");
  delete_defect(state);
  expect_grid(regular_grid(), grid_of_tenses());
}

TEST_F(Defective, ThirdPersonsOnly) {
  build_regular("acontecer");
  delete_defect_two(state);
  Grid want = regular_grid();
  for (int r = 0; r < kImperative; ++r)
    for (int p : {FS, SS, FP, SP}) want[r][p] = "";
  want[kImperative] = {"", "", "que s1I.3", "", "", "que s1I.6"};
  expect_grid(want, grid_of_tenses());
}

TEST_F(Defective, ThirdPersonSingularOnly) {
  for (const char* type3 : {"35", "rad"}) {
    SCOPED_TRACE(type3);
    build_regular("nevar", type3);
    delete_defect_three(state);
    Grid want = regular_grid();
    for (int r = 0; r < kImperative; ++r)
      for (int p : {FS, SS, FP, SP, TP}) want[r][p] = "";
    want[kImperative] = {"", "", "que s1I.3", "", "", ""};
    expect_grid(want, grid_of_tenses());
  }
}

TEST_F(Defective, CommandsBuiltOnEmptyOrFullFormsStayInTheirField) {
  build_regular("llover");
  field_copy(tenses[kImperative].t_sing, "");
  field_copy(tenses[kImperative].t_plur, std::string(34, 'x').c_str());
  delete_defect_two(state);
  EXPECT_STREQ(tenses[kImperative].t_sing, "que ");
  EXPECT_EQ(std::string(tenses[kImperative].t_plur), "que " + std::string(30, 'x'));
}

}  // namespace
}  // namespace markers
