// Current spelling of the finished forms, and the verb families whose forms the rules name: real
// records with the stems of the verb files, conjugated with the shipped ending files.
#include "dalvimo/engine/spelling.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dalvimo/engine/dispatch.h"
#include "dalvimo/engine/steps.h"
#include "dalvimo/engine/tables.h"
#include "platform/cp437.h"
#include "real_verbs.h"
#include "tests/support/marker_fixture.h"

namespace spelling_checks {
namespace {

using markers::cp;
using markers::kPersonNames;

std::string respelled(const std::string& utf8) {
  std::string word = cp(utf8);
  spell_monosyllable(word.data(), word.size());
  return cp437_to_utf8(word);
}

TEST(Spelling, OneSyllableWordsLoseTheirAccent) {
  const struct {
    const char* in;
    const char* out;
  } kWords[] = {
      // a weak vowel beside another vowel: one syllable
      {"guié", "guie"},
      {"guió", "guio"},
      {"guiáis", "guiais"},
      {"guiéis", "guieis"},
      {"crié", "crie"},
      {"lió", "lio"},
      {"rió", "rio"},
      {"riáis", "riais"},
      {"frió", "frio"},
      {"vió", "vio"},
      {"fué", "fue"},
      // an accented í or ú beside a weak vowel or a consonant is only stressed
      {"huí", "hui"},
      {"huís", "huis"},
      {"fluí", "flui"},
      {"FIÉ", "FIE"},
      // the diacritic accents
      {"dé", "dé"},
      {"sé", "sé"},
      {"Dé", "Dé"},
      // í or ú beside a strong vowel is a syllable of its own
      {"reí", "reí"},
      {"oí", "oí"},
      {"caí", "caí"},
      {"leí", "leí"},
      {"ríe", "ríe"},
      {"guíe", "guíe"},
      {"reíos", "reíos"},
      // two syllables or more; h keeps the syllables apart (re-huí)
      {"sonrió", "sonrió"},
      {"desvié", "desvié"},
      {"enviáis", "enviáis"},
      {"construí", "construí"},
      {"rehuí", "rehuí"},
      {"fiémonos", "fiémonos"},
      {"está", "está"},
      // no Spanish word
      {"s1í", "s1í"},
      {"s5ré", "s5ré"},
  };
  for (const auto& w : kWords) EXPECT_EQ(w.out, respelled(w.in)) << w.in;
}

TEST(Spelling, EveryWordOfEveryFormOfEveryTense) {
  engine_state state;
  build_one(&tenses)[kTenses] = state.tenses;
  const struct {
    int row;
    int person;
    const char* in;
    const char* out;
  } kCells[] = {
      {2, 2, "se rió", "se rio"},
      {5, 4, "os riáis", "os riais"},
      {10, 2, "se hubo reído", "se hubo reído"},
      {0, 2, "está riendo", "está riendo"},
      {16, 2, "que fió", "que fio"},
      {16, 5, "guié guié guié guié guié guié guió", "guie guie guie guie guie guie guio"},
  };
  for (const auto& c : kCells) field_copy(person(tenses[c.row], c.person), cp(c.in).c_str());
  spell_monosyllables(state);
  for (const auto& c : kCells)
    EXPECT_EQ(c.out, cp437_to_utf8(person(tenses[c.row], c.person)))
        << "tenses[" << c.row << "]." << kPersonNames[c.person];
}

using real_verbs::Verb;

const Verb kVerbs[] = {
    // current spelling of the monosyllables
    {"guiar | - | rad 0007 past=guiado s1=gui s2=guí",
     {{0, "guío guías guía guiamos guiais guían"},
      {2, "guie guiaste guio guiamos guiasteis guiaron"},
      {5, "guíe guíes guíe guiemos guieis guíen"},
      {kImperative, "- guía guíe guiemos guiad guíen"}}},
    {"criar | - | rad 0007 past=criado s1=cri s2=crí",
     {{2, "crie criaste crio criamos criasteis criaron"},
      {5, "críe críes críe criemos crieis críen"}}},
    {"liar | - | rad 0007 past=liado s1=li s2=lí", {{0, "lío lías lía liamos liais lían"}}},
    {"fiarse | - | ref/rad 1007 past=fiado s1=fi s2=fí s3=fí",
     {{2, "me_fie te_fiaste se_fio nos_fiamos os_fiasteis se_fiaron"},
      {5, "me_fíe te_fíes se_fíe nos_fiemos os_fieis se_fíen"},
      {kImperative, "- fíate fíese fiémonos fiaos fíense"}}},
    {"huir | - | ort 0205 past=huido s1=hu s2=huy",
     {{0, "huyo huyes huye huimos huis huyen"},
      {2, "hui huiste huyó huimos huisteis huyeron"},
      {kImperative, "- huye huya huyamos huid huyan"}}},
    {"fluir | - | ort 0205 past=fluido s1=flu s2=fluy",
     {{0, "fluyo fluyes fluye fluimos fluis fluyen"},
      {2, "flui fluiste fluyó fluimos fluisteis fluyeron"}}},
    {"reír | - | rad/ort 0206 past=reído s1=re s2=ri s3=rí s4=r",
     {{0, "río ríes ríe reímos reís ríen"},
      {2, "reí reíste rio reímos reísteis rieron"},
      {5, "ría rías ría riamos riais rían"},
      {8, "he_reído has_reído ha_reído hemos_reído habéis_reído han_reído"},
      {kImperative, "- ríe ría riamos reíd rían"}}},
    {"reírse | - | ref/ort 1006 past=reído s1=re s2=ri s3=rí s4=r",
     {{2, "me_reí te_reíste se_rio nos_reímos os_reísteis se_rieron"},
      {5, "me_ría te_rías se_ría nos_riamos os_riais se_rían"},
      {kImperative, "- ríete ríase riámonos reíos ríanse"}}},
    {"freír | - | ort 0206 past=frito s1=fre s2=fri s3=frí s4=fr",
     {{2, "freí freíste frio freímos freísteis frieron"},
      {5, "fría frías fría friamos friais frían"}}},
    {"sonreír | - | ort 0206 past=sonreído s1=sonre s2=sonri s3=sonrí s4=sonr",
     {{2, "sonreí sonreíste sonrió sonreímos sonreísteis sonrieron"},
      {5, "sonría sonrías sonría sonriamos sonriáis sonrían"}}},
    {"enviar | - | ort 0203 past=enviado s1=envi s2=enví",
     {{0, "envío envías envía enviamos enviáis envían"},
      {2, "envié enviaste envió enviamos enviasteis enviaron"}}},
    {"leer | - | ort/cs8 0204 past=leído s1=le", {{2, "leí leíste leyó leímos leísteis leyeron"}}},
    {"dar | - | irr//en1 0402 past=dado s1=d s2= s3=d s4=d s5=da s6= s7=d",
     {{2, "di diste dio dimos disteis dieron"},
      {5, "dé des dé demos deis den"},
      {kImperative, "- da dé demos dad den"}}},
    {"saber | - | irr//en1 0402 past=sabido s1=sab s2= s3=sep s4=sup s5=sab s6= s7=sab",
     {{0, "sé sabes sabe sabemos sabéis saben"}}},
    // oír and its compounds
    {"oír | - | ort 0252 past=oído s1=o s2=oy s3=oig",
     {{0, "oigo oyes oye oímos oís oyen"}, {2, "oí oíste oyó oímos oísteis oyeron"}}},
    {"desoír | - | ort 0252 past=desoído s1=deso s2=desoy s3=desoig",
     {{0, "desoigo desoyes desoye desoímos desoís desoyen"},
      {2, "desoí desoíste desoyó desoímos desoísteis desoyeron"},
      {5, "desoiga desoigas desoiga desoigamos desoigáis desoigan"},
      {6, "desoyera desoyeras desoyera desoyéramos desoyerais desoyeran"},
      {kImperative, "- desoye desoiga desoigamos desoíd desoigan"}}},
    {"entreoír | - | ort 0252 past=entreoído s1=entreo s2=entreoy s3=entreoig",
     {{0, "entreoigo entreoyes entreoye entreoímos entreoís entreoyen"},
      {kImperative, "- entreoye entreoiga entreoigamos entreoíd entreoigan"}}},
    // the accent of the hiatus re-í (and none in des-hi-ce)
    {"rehacer | - | irr//en1 0402 past=rehecho s1=rehac s2= s3=rehag s4=rehic s5=reha s6= s7=rehaz",
     {{2, "rehíce rehiciste rehízo rehicimos rehicisteis rehicieron"},
      {6, "rehiciera rehicieras rehiciera rehiciéramos rehicierais rehicieran"}}},
    {"deshacer | - | irr//en1 0402 past=deshecho s1=deshac s2= s3=deshag s4=deshic s5=desha s6= "
     "s7=deshaz",
     {{2, "deshice deshiciste deshizo deshicimos deshicisteis deshicieron"}}},
    // reflexive -llir and -uir verbs: the endings without i of 0205
    {"escabullirse | - | ref/ort 1005 past=escabullido s1=escabull s2=escabull s3=escabúll "
     "s4=escabúll",
     {{2,
       "me_escabullí te_escabulliste se_escabulló nos_escabullimos os_escabullisteis "
       "se_escabulleron"},
      {7,
       "me_escabullese te_escabulleses se_escabullese nos_escabullésemos os_escabulleseis "
       "se_escabullesen"}}},
    {"inmiscuirse | - | ref/ort 1005 past=inmiscuido s1=inmiscu s2=inmiscuy s3=inmiscúy "
     "s4=inmiscúy",
     {{2,
       "me_inmiscuí te_inmiscuiste se_inmiscuyó nos_inmiscuimos os_inmiscuisteis se_inmiscuyeron"},
      {6,
       "me_inmiscuyera te_inmiscuyeras se_inmiscuyera nos_inmiscuyéramos os_inmiscuyerais "
       "se_inmiscuyeran"},
      {kImperative, "- inmiscúyete inmiscúyase inmiscuyámonos inmiscuíos inmiscúyanse"}}},
    // a reflexive verb of the y-endings: caig-o with cay-ó
    {"caerse | - | ref/ort/cs8 1002 past=caído s1=ca s2=caig s3=cá s4=cáig",
     {{0, "me_caigo te_caes se_cae nos_caemos os_caéis se_caen"},
      {2, "me_caí te_caíste se_cayó nos_caímos os_caísteis se_cayeron"},
      {5, "me_caiga te_caigas se_caiga nos_caigamos os_caigáis se_caigan"},
      {6, "me_cayera te_cayeras se_cayera nos_cayéramos os_cayerais se_cayeran"},
      {7, "me_cayese te_cayeses se_cayese nos_cayésemos os_cayeseis se_cayesen"},
      {kImperative, "- cáete cáigase caigámonos caeos cáiganse"}}},
    // after ñ and ll the i of -ió, -ieron, -iera, -iese is not written, whatever the code
    {"atañer | - | def 0014 past=atañido s1=atañ",
     {{0, "- - atañe - - atañen"},
      {2, "- - atañó - - atañeron"},
      {7, "- - atañese - - atañesen"},
      {kImperative, "- - que_ataña - - que_atañan"}}},
    {"bullir | - | reg 0000 past=bullido s1=bull",
     {{2, "bullí bulliste bulló bullimos bullisteis bulleron"},
      {6, "bullera bulleras bullera bulléramos bullerais bulleran"}}},
    // a pronominal verb used only with an indirect object: its third persons, no commands
    {"antojarse | - | ref/reg/dat 1000 past=antojado s1=antoj s2=antój",
     {{0, "- - se_antoja - - se_antojan"},
      {8, "- - se_ha_antojado - - se_han_antojado"},
      {5, "- - se_antoje - - se_antojen"},
      {kImperative, "- - - - - -"}}},
    {"ocurrirse | - | ref/reg/dat 1000 past=ocurrido s1=ocurr s2=ocúrr",
     {{2, "- - se_ocurrió - - se_ocurrieron"}, {kImperative, "- - - - - -"}}},
    // a third-person verb with the inceptive stem
    {"acontecer | - | def//inc 0014 past=acontecido s1=acontec s2=acontezc",
     {{0, "- - acontece - - acontecen"},
      {5, "- - acontezca - - acontezcan"},
      {kImperative, "- - que_acontezca - - que_acontezcan"}}},
    // rehuir: the accented stem of rehúyo with the y endings of huir
    {"rehuir | - | ort 0206 past=rehuido s1=rehu s2=rehuy s3=rehúy s4=rehuy",
     {{0, "rehúyo rehúyes rehúye rehuimos rehuís rehúyen"},
      {2, "rehuí rehuiste rehuyó rehuimos rehuisteis rehuyeron"},
      {5, "rehúya rehúyas rehúya rehuyamos rehuyáis rehúyan"},
      {kImperative, "- rehúye rehúya rehuyamos rehuid rehúyan"}}},
};

class Markers : public markers::EngineTest {};

// A reflexive orthographic verb of class cs8 or cs0 takes the endings load_endings_two gives the
// class without the pronoun: the y-table, or the accented i with its command in í.
TEST_F(Markers, ReflexiveVerbsOfTheYAndAccentedIClasses) {
  verb("x", "ref", "ort", "cs8", "1002", "er");
  ASSERT_TRUE(run_dispatch());
  EXPECT_EQ(cp("P2 s1íste"), tenses[kPreterite].s_sing);
  EXPECT_EQ(cp("P3 s1yó"), tenses[kPreterite].t_sing);
  EXPECT_EQ("P6 s1yeron", std::string(tenses[kPreterite].t_plur));
  EXPECT_EQ("P1 s1yera", std::string(tenses[kImperfectSubjunctiveRa].f_sing));
  EXPECT_EQ(cp("P4 s1yésemos"), tenses[kImperfectSubjunctiveSe].f_plur);
  EXPECT_EQ("P4 s1E0.4", std::string(tenses[kPresentIndicative].f_plur));

  verb("x", "ref", "ort", "cs0", "1002", "er");
  ASSERT_TRUE(run_dispatch());
  EXPECT_EQ(cp("P4 s1ímos"), tenses[kPresentIndicative].f_plur);
  EXPECT_EQ(cp("P5 s1ísteis"), tenses[kPreterite].s_plur);
  EXPECT_EQ("P3 s1E2.3", std::string(tenses[kPreterite].t_sing));
  EXPECT_EQ(cp("s1íP5"), tenses[kImperative].s_plur);

  // Without the pronoun the class codes go to load_endings_two's own codes, not here.
  verb("x", "ort", "ort", "cs8", "0202", "er");
  ASSERT_TRUE(run_dispatch());
  EXPECT_EQ("s1E2.3", std::string(tenses[kPreterite].t_sing));
}

class Families : public real_verbs::RealVerbsTest {};

TEST_F(Families, FormsOfTheNamedFamiliesInCurrentSpelling) {
  expect_rows_of(kVerbs);
}

}  // namespace
}  // namespace spelling_checks
