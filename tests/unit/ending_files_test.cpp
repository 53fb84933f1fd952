// The ending, imperative, haber and pronoun files: which file a verb reads, and what happens when
// a file is missing, short or broken.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "dalvimo/engine/data_files.h"
#include "dalvimo/engine/steps.h"
#include "tests/support/marker_fixture.h"
#include "tests/support/test_support.h"

namespace markers {
namespace {

using DataFiles = EngineTest;

std::string bytes_of(const void* table, std::size_t size) {
  return std::string(static_cast<const char*>(table), size);
}

TEST_F(DataFiles, InfinitiveClassPicksItsFilesWhateverTheCase) {
  disk.files["endar.dta"] = table_bytes([](int r, int p) { return "A" + E(r, p); });
  disk.files["ender.dta"] = table_bytes([](int r, int p) { return "B" + E(r, p); });
  disk.files["endir.dta"] = table_bytes([](int r, int p) { return "C" + E(r, p); });
  disk.files["imperar.dta"] = record_bytes({"", "a", "a", "a", "a", "a"});
  disk.files["imperer.dta"] = record_bytes({"", "b", "b", "b", "b", "b"});
  disk.files["imperir.dta"] = record_bytes({"", "c", "c", "c", "c", "c"});
  const struct {
    const char* member;
    const char* endings;
    const char* imperative;
  } cases[] = {{"ar", "endar.dta", "imperar.dta"},
               {"AR", "endar.dta", "imperar.dta"},
               {"eR", "ender.dta", "imperer.dta"},
               {"ir", "endir.dta", "imperir.dta"},
               {"Ir", "endir.dta", "imperir.dta"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    set(conjugate.ending, c.member);
    std::memset(ending, 'x', sizeof ending);  // what an earlier step changed in place
    std::memset(&impend, 'x', sizeof impend);
    read_endings_files(state);
    EXPECT_EQ(bytes_of(ending, sizeof ending), disk.files[c.endings]);
    EXPECT_EQ(bytes_of(&impend, sizeof impend), disk.files[c.imperative]);
  }
  EXPECT_TRUE(data_faults().empty());
}

TEST_F(DataFiles, OnlyTheLeadingRecordsOfALongFileAreRead) {
  const std::string endings = disk.files["endar.dta"];
  disk.files["endar.dta"] = endings + std::string(500, 'z');
  disk.files["imperar.dta"] += std::string(100, 'z');
  read_endings_files(state);
  EXPECT_EQ(bytes_of(ending, sizeof ending), endings);
  EXPECT_EQ(impend.t_plur, I(5));
  EXPECT_TRUE(data_faults().empty());
}

TEST_F(DataFiles, MissingFileEmptiesItsTableAndIsReported) {
  disk.files.erase("endar.dta");
  std::memset(ending, 'x', sizeof ending);
  read_endings_files(state);
  EXPECT_EQ(bytes_of(ending, sizeof ending), std::string(sizeof ending, '\0'));
  EXPECT_STREQ(impend.s_sing, "I.2");  // the imperative file was there
  ASSERT_EQ(data_faults().size(), 1u);
  EXPECT_EQ(data_faults()[0], "missing data file endar.dta");
}

TEST_F(DataFiles, ShortFileFillsOnlyItsLeadingBytes) {
  // The file ends two bytes into haber[1].s_sing.
  disk.files["haber.dta"] = disk.files["haber.dta"].substr(0, 247);
  std::memset(haber, 0, sizeof haber);
  field_copy(haber[1].s_sing, "..old");
  field_copy(haber[7].t_plur, "old");
  read_table_file(state, kHaberFile, haber, sizeof haber);
  EXPECT_STREQ(haber[0].f_sing, "H0.1");
  EXPECT_STREQ(haber[1].f_sing, "H1.1");
  EXPECT_STREQ(haber[1].s_sing, "H1old");
  EXPECT_STREQ(haber[7].t_plur, "old");
  ASSERT_EQ(data_faults().size(), 1u);
  EXPECT_EQ(data_faults()[0], "short data file haber.dta");
}

TEST_F(DataFiles, FieldWithoutItsNulIsCutAt34) {
  disk.files["pronoun.dta"] = std::string(210, 'q');
  read_table_file(state, kPronounFile, &pronoun, sizeof pronoun);
  for (int p = 0; p < kPersons; ++p)
    EXPECT_EQ(std::string(person(pronoun, p)), std::string(34, 'q'));
}

TEST_F(DataFiles, UnknownInfinitiveClassGivesNoEndingsAndNamesTheClass) {
  set(conjugate.ending, "xx");
  std::memset(ending, 'x', sizeof ending);
  std::memset(&impend, 'x', sizeof impend);
  read_endings_files(state);
  EXPECT_EQ(bytes_of(ending, sizeof ending), std::string(sizeof ending, '\0'));
  EXPECT_EQ(bytes_of(&impend, sizeof impend), std::string(sizeof impend, '\0'));
  ASSERT_EQ(data_faults().size(), 1u);
  EXPECT_NE(data_faults()[0].find("\"xx\""), std::string::npos) << data_faults()[0];
}

TEST_F(DataFiles, EachFaultIsReportedOnceUntilReset) {
  disk.files.erase("haber.dta");
  haber_data(state);
  haber_data(state);
  EXPECT_EQ(data_faults().size(), 1u);
  state.faults.clear();
  EXPECT_TRUE(data_faults().empty());
}

// The compiled data files of the build: real Spanish through the regular and reflexive chains.
class ShippedTables : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (const DataFile& file : kDataFiles) {
      const std::filesystem::path path = std::filesystem::path(DALVI_RUN_DIR) / file.name;
      ASSERT_TRUE(std::filesystem::exists(path)) << path;
      disk.files[file.name] = slurp(path);
    }
  }

  void expect_row(int row, const std::string& utf8_forms) {
    std::istringstream words(cp(utf8_forms));
    for (int p = 0; p < kPersons; ++p) {
      std::string want;
      words >> want;
      if (want == "-") want.clear();
      std::replace(want.begin(), want.end(), '_', ' ');
      EXPECT_EQ(std::string(person(tenses[row], p)), want)
          << "tenses[" << row << "]." << kPersonNames[p];
    }
  }
};

TEST_F(ShippedTables, RegularVerbsOfTheThreeClasses) {
  const struct {
    const char* verb;
    const char* stem;
    const char* class_;
    const char* past;
    const char* rows[9];  // tenses 0 to 7, then the imperative
  } verbs[] = {
      {"hablar",
       "habl",
       "ar",
       "hablado",
       {"hablo hablas habla hablamos habláis hablan",
        "hablaba hablabas hablaba hablábamos hablabais hablaban",
        "hablé hablaste habló hablamos hablasteis hablaron",
        "hablaré hablarás hablará hablaremos hablaréis hablarán",
        "hablaría hablarías hablaría hablaríamos hablaríais hablarían",
        "hable hables hable hablemos habléis hablen",
        "hablara hablaras hablara habláramos hablarais hablaran",
        "hablase hablases hablase hablásemos hablaseis hablasen",
        "- habla hable hablemos hablad hablen"}},
      {"comer",
       "com",
       "er",
       "comido",
       {"como comes come comemos coméis comen", "comía comías comía comíamos comíais comían",
        "comí comiste comió comimos comisteis comieron",
        "comeré comerás comerá comeremos comeréis comerán",
        "comería comerías comería comeríamos comeríais comerían",
        "coma comas coma comamos comáis coman",
        "comiera comieras comiera comiéramos comierais comieran",
        "comiese comieses comiese comiésemos comieseis comiesen",
        "- come coma comamos comed coman"}},
      {"vivir",
       "viv",
       "ir",
       "vivido",
       {"vivo vives vive vivimos vivís viven", "vivía vivías vivía vivíamos vivíais vivían",
        "viví viviste vivió vivimos vivisteis vivieron",
        "viviré vivirás vivirá viviremos viviréis vivirán",
        "viviría vivirías viviría viviríamos viviríais vivirían",
        "viva vivas viva vivamos viváis vivan",
        "viviera vivieras viviera viviéramos vivierais vivieran",
        "viviese vivieses viviese viviésemos vivieseis viviesen",
        "- vive viva vivamos vivid vivan"}},
  };
  for (const auto& v : verbs) {
    SCOPED_TRACE(v.verb);
    verb(v.verb, "reg", "", "", "0000", v.class_);
    set(conjugate.stem1, v.stem);
    set(conjugate.past_part, v.past);
    add_reg_stems(state);
    load_endings(state);
    haber_data(state);
    add_past_part(state);
    for (int r = 0; r < kSimpleTenses; ++r) expect_row(r, v.rows[r]);
    expect_row(kImperative, v.rows[8]);
    EXPECT_EQ(std::string(tenses[8].f_sing), "he " + std::string(v.past));
    EXPECT_EQ(std::string(tenses[10].t_plur), "hubieron " + std::string(v.past));
    EXPECT_EQ(std::string(tenses[14].f_plur), cp("hubiéramos ") + v.past);
    EXPECT_EQ(std::string(tenses[15].s_plur), "hubieseis " + std::string(v.past));
  }
  EXPECT_TRUE(data_faults().empty());
}

TEST_F(ShippedTables, ReflexiveVerbsCarryTheirPronouns) {
  const struct {
    const char* verb;
    const char* stem1;
    const char* stem2;
    const char* class_;
    const char* present;  // "_" is the blank inside a form
    const char* pluperfect;
    const char* imperative;
  } verbs[] = {
      {"levantarse", "levant", "levánt", "ar",
       "me_levanto te_levantas se_levanta nos_levantamos os_levantáis se_levantan",
       "me_había_x te_habías_x se_había_x nos_habíamos_x os_habíais_x se_habían_x",
       "- levántate levántese levantémonos levantaos levántense"},
      {"meterse", "met", "mét", "er", "me_meto te_metes se_mete nos_metemos os_metéis se_meten",
       "me_había_x te_habías_x se_había_x nos_habíamos_x os_habíais_x se_habían_x",
       "- métete métase metámonos meteos métanse"},
      {"aburrirse", "aburr", "abúrr", "ir",
       "me_aburro te_aburres se_aburre nos_aburrimos os_aburrís se_aburren",
       "me_había_x te_habías_x se_había_x nos_habíamos_x os_habíais_x se_habían_x",
       "- abúrrete abúrrase aburrámonos aburríos abúrranse"},
  };
  for (const auto& v : verbs) {
    SCOPED_TRACE(v.verb);
    verb(v.verb, "ref", "reg", "", "1000", v.class_);
    set(conjugate.stem1, v.stem1);
    set(conjugate.stem2, cp(v.stem2));
    set(conjugate.past_part, "x");
    build_reflexive(state);
    cat_reg_stems(state);
    load_endings(state);
    add_past_part(state);
    ref_imp_pronouns(state);
    expect_row(kPresentIndicative, v.present);
    expect_row(kFirstCompound + kImperfectIndicative, v.pluperfect);
    expect_row(kImperative, v.imperative);
  }
}

}  // namespace
}  // namespace markers
