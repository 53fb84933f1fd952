// dalvi for each class: the lookup of vos forms, the future subjunctive and second participles
// over the shipped database; the tenses named in English or Spanish, whole or by prefix; the
// persons of each region; and the settings file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/memory_disk.h"
#include "tests/support/test_support.h"
#include "tools/dalvi/settings.h"
#include "tools/dalvi/tenses.h"
#include "tools/dalvi/words.h"

namespace {

namespace fs = std::filesystem;

class DalviRegional : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const fs::directory_entry& e : fs::directory_iterator(DALVI_RUN_DIR))
      if (e.path().extension() == ".dta" || e.path().extension() == ".idx")
        disk_.files[e.path().filename().string()] = slurp(e.path().string());
  }
  MemoryDisk disk_;
};

std::string readings_of(const std::string& word) {
  const WordMatch m = match_word(word);
  std::string out;
  for (const std::string& r : m.readings) out += (out.empty() ? "" : " | ") + r;
  return out;
}

TEST_F(DalviRegional, LooksUpVosFutureSubjunctiveAndSecondParticiples) {
  const std::pair<const char*, const char*> cases[] = {
      // vos: the present, the command, the subjunctive's variant; accents as typed count
      {"tenés", "tener, present, vos"},
      {"sos", "ser, present, vos"},
      {"hablás", "hablar, present, vos"},
      {"hablas", "hablar, present, tú"},
      {"podés", "poder, present, vos | podar, present subjunctive, vos"},  // podar: prune
      {"dormís", "dormir, present, vosotros and vos"},
      {"vení", "venir, imperative, vos"},
      {"decí", "decir, imperative, vos"},
      {"hablá", "hablar, imperative, vos"},
      {"andá", "andar and ir, imperative, vos"},
      {"sentate", "sentarse, imperative, vos"},
      // vos's command with pronouns, its accent lost or kept as the stress needs; exact first
      {"decime", "decir, imperative, vos + me"},
      {"decímelo", "decir, imperative, vos + me + lo"},
      {"hacelo", "hacer, imperative, vos + lo"},
      {"ponételo", "poner, imperative, vos + te + lo"},
      {"dejame", "dejar, imperative, vos + me"},
      {"déjame", "dejar, imperative, tú + me"},
      {"oíme", "oír, imperative, vos + me"},
      {"tengás", "tener, present subjunctive, vos"},
      {"no te sentés", "sentarse, negative imperative, vos"},
      // the future subjunctive and its compound
      {"hablare", "hablar, future subjunctive, yo and él/ella/usted"},
      {"habláremos", "hablar, future subjunctive, nosotros"},
      {"fuere", "ir and ser, future subjunctive, yo and él/ella/usted"},
      {"hubiere", "haber, future subjunctive, yo and él/ella/usted"},
      {"hubiere hablado", "hablar, future perfect subjunctive, yo and él/ella/usted"},
      {"hablaré", "hablar, future, yo"},
      {"hubieremos hablado",
       "hubiéremos hablado, hablar, future perfect subjunctive, nosotros"},  // accents forgiven
      // ñ and ü are letters of their own there too: soñar is not sonar
      {"hubieren soñado", "soñar, future perfect subjunctive, ellos/ellas/ustedes"},
      {"hubieren sonado", "sonar, future perfect subjunctive, ellos/ellas/ustedes"},
      {"hubiere argüido", "argüir, future perfect subjunctive, yo and él/ella/usted"},
      {"hubieremos enseñado", "hubiéremos enseñado, enseñar, future perfect subjunctive, nosotros"},
      {"hubiere enganado", ""},
      // either participle of a verb with two after haber
      {"he impreso", "imprimir, present perfect, yo"},
      {"ha freído", "freír, present perfect, él/ella/usted"},
      {"se han inscripto", "inscribirse, present perfect, ellos/ellas/ustedes"},
      {"hubiere impreso", "imprimir, future perfect subjunctive, yo and él/ella/usted"},
      // the second participle; the record's own as before
      {"impreso", "imprimir, past participle, masculine singular"},
      {"impresas", "imprimir, past participle, feminine plural"},
      {"imprimido", "imprimir, past participle, masculine singular"},
      {"provisto", "proveer, past participle, masculine singular"},
      {"proveído", "proveer, past participle, masculine singular"},
      {"inscripto", "inscribir, past participle, masculine singular"},
  };
  for (const auto& [word, reading] : cases) EXPECT_EQ(readings_of(word), reading) << word;
}

TEST_F(DalviRegional, ReadingsInSpanish) {
  const std::pair<const char*, const char*> cases[] = {
      {"fui", "ir y ser, pretérito perfecto simple, yo"},
      {"tenés", "tener, presente, vos"},
      {"impresas", "imprimir, participio, femenino plural"},
      {"hubiere hablado", "hablar, futuro compuesto de subjuntivo, yo y él/ella/usted"},
  };
  for (const auto& [word, reading] : cases) {
    const WordMatch m = match_word(word, TenseNames::kSpanish);
    ASSERT_EQ(m.readings.size(), 1u) << word;
    EXPECT_EQ(m.readings.front(), reading) << word;
  }
}

TEST(DalviTenseNames, EnglishSpanishAndPrefixes) {
  const std::pair<const char*, int> cases[] = {
      {"present", 0},
      {"pres", 0},
      {"presente", 0},
      {"pret", 2},
      {"pretérito", 2},
      {"preterito", 2},
      {"indefinido", 2},
      {"pretérito perfecto simple", 2},
      {"PRETERITO-PERFECTO-COMPUESTO", 8},
      {"pret perf comp", 8},
      {"pretérito perfecto", 8},
      {"imperfecto", 1},
      {"copretérito", 1},
      {"pospretérito", 4},
      {"antepresente", 8},
      {"pluscuamperfecto", 9},
      {"presente de subjuntivo", 5},
      {"imperfecto de subjuntivo -ra", 6},
      {"future-subjunctive", kFutureSubjunctive},
      {"futuro de subjuntivo", kFutureSubjunctive},
      {"futuro compuesto de subjuntivo", kFuturePerfectSubjunctive},
      {"futuro", 3},
      {"imperativo negativo", kNegativeImperative},
      {"negative-imperative", kNegativeImperative},
      // "de" left out or "del"; the mood named first, or the indicative named at all
      {"presente subjuntivo", 5},
      {"presente del subjuntivo", 5},
      {"subjuntivo imperfecto -se", 7},
      {"subjunctive imperfect -ra", 6},
      {"subjuntivo futuro", kFutureSubjunctive},
      {"subjuntivo pluscuamperfecto -ra", 14},
      {"futuro de indicativo", 3},
      {"imperfect indicative", 1},
      {"pluscuamperfecto de indicativo", 9},
      // the titles of the page's columns; abbreviations with their stops
      {"imperfect -ra", 6},
      {"imperfecto -se", 7},
      {"pluperfect -se", 15},
      {"pluscuamperfecto -ra", 14},
      {"pret. imperf.", 1},
      {"pres. subj.", 5},
      {"pret. perf. comp.", 8},
  };
  for (const auto& [name, row] : cases) EXPECT_EQ(parse_tense(name), row) << name;
  // Refused: a prefix of several tenses, a mood alone, and names of none.
  for (const char* name : {"imp", "p", "plural", "", "subjuntivo", "subjuntivo imperfecto"})
    EXPECT_FALSE(parse_tense(name)) << name;
  EXPECT_EQ(tense_candidates("imp"), (std::vector<int>{1, 6, 7, 16, 17}));
  // The academy's name of a tense with two forms names both, -ra and -se; a prefix of other
  // tenses as well still names none.
  const std::pair<const char*, std::vector<int>> pairs[] = {
      {"pretérito imperfecto de subjuntivo", {6, 7}},
      {"imperfecto de subjuntivo", {6, 7}},
      {"subjuntivo imperfecto", {6, 7}},
      {"imperfect subjunctive", {6, 7}},
      {"pluscuamperfecto de subjuntivo", {14, 15}},
      {"pluperfect-subjunctive", {14, 15}},
      {"imperfecto de subjuntivo -se", {7}},
      {"pres", {0}},
      {"imp", {}},
      {"subjuntivo", {}},
  };
  for (const auto& [name, rows] : pairs) EXPECT_EQ(parse_tenses(name), rows) << name;
  EXPECT_EQ(tense_candidates("subjuntivo"),
            (std::vector<int>{5, 6, 7, kFutureSubjunctive, 13, 14, 15, kFuturePerfectSubjunctive}));
}

TEST(DalviPersons, RegionsAndOptions) {
  using P = std::vector<int>;
  EXPECT_EQ(persons_of(Region::kSpain, {}, {}), (P{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(persons_of(Region::kLatam, {}, {}), (P{0, 1, 2, 3, 5}));
  EXPECT_EQ(persons_of(Region::kRioplatense, {}, {}), (P{0, kVos, 2, 3, 5}));
  EXPECT_EQ(persons_of(Region::kSpain, true, false), (P{0, 1, kVos, 2, 3, 5}));
  EXPECT_EQ(persons_of(Region::kRioplatense, false, {}), (P{0, 1, 2, 3, 5}));
  EXPECT_EQ(persons_of(Region::kLatam, {}, true), (P{0, 1, 2, 3, 4, 5}));
}

TEST(DalviSettings, MissingDamagedAndGood) {
  const fs::path dir = fs::path(testing::TempDir()) / "dalvi-settings";
  fs::create_directories(dir);
  std::ostringstream err;
  const Settings none = read_settings((dir / "absent").string(), err);
  EXPECT_FALSE(none.region || none.names || none.color);
  EXPECT_EQ(err.str(), "");

  const fs::path file = dir / "config";
  std::ofstream(file) << "# my class\n"
                         "region = mars\n"
                         "\n"
                         "names=spanish\n"
                         "just words\n"
                         "  color =  never  \n"
                         "pager = less\n"
                         "region = rioplatense\r\n"
                         "p\x1b[2Jger = less\n";
  const Settings s = read_settings(file.string(), err);
  EXPECT_EQ(s.region, Region::kRioplatense);
  EXPECT_EQ(s.names, TenseNames::kSpanish);
  EXPECT_EQ(s.color, ColorWhen::kNever);
  const std::string path = file.string();
  EXPECT_EQ(err.str(),
            "dalvi: " + path + ":2: region is spain, latam or rioplatense; line skipped\n" +
                "dalvi: " + path + ":5: not \"key = value\"; line skipped\n" + "dalvi: " + path +
                ":7: unknown key \"pager\" (region, names, color); " + "line skipped\n" +
                "dalvi: " + path + ":9: unknown key \"p\xEF\xBF\xBD[2Jger\" (region, names, " +
                "color); line skipped\n");

  // An editor's byte order mark, a comment after the value; a file of no settings at all is
  // said in a few lines.
  err.str("");
  std::ofstream(file) << "\xEF\xBB\xBFregion = latam   # 3B\n"
                         "names = spanish#\n";
  const Settings marked = read_settings(file.string(), err);
  EXPECT_EQ(marked.region, Region::kLatam);
  EXPECT_FALSE(marked.names);
  EXPECT_EQ(err.str(), "dalvi: " + path + ":2: names is english or spanish; line skipped\n");
  err.str("");
  {
    std::ofstream junk(file);
    for (int i = 0; i < 30; ++i) junk << "junk " << i << "\n";
  }
  read_settings(file.string(), err);
  const std::string said = err.str();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 11) << said;
  EXPECT_NE(said.find(path + ": 20 more bad lines skipped\n"), std::string::npos) << said;
  fs::remove_all(dir);
}

TEST(DalviSettings, Path) {
  EXPECT_EQ(settings_path("/x/config", "/home/a"), "/x/config/dalvi/config");
  EXPECT_EQ(settings_path("relative", "/home/a"), "/home/a/.config/dalvi/config");
  EXPECT_EQ(settings_path(nullptr, "/home/a"), "/home/a/.config/dalvi/config");
  EXPECT_EQ(settings_path(nullptr, nullptr), "");
}

}  // namespace
