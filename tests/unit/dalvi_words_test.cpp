// dalvi's word lookup over the shipped database and its built lookup index (ranks included): an
// infinitive, forgiven accents and case, conjugated forms with one or several readings, a
// negative command, English meanings, and a miss with its suggestions.
#include <gtest/gtest.h>

#include <filesystem>

#include "dalvimo/verbs/index_layout.h"
#include "dalvimo/verbs/search.h"
#include "platform/cp437.h"
#include "tests/support/memory_disk.h"
#include "tests/support/test_support.h"
#include "tools/dalvi/words.h"
#include "tools/dalviexport/export.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> names(const std::vector<RECORD>& verbs) {
  std::vector<std::string> out;
  for (const RECORD& r : verbs) out.push_back(cp437_to_utf8(r.verb));
  return out;
}

class DalviWords : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const fs::directory_entry& e : fs::directory_iterator(DALVI_RUN_DIR))
      if (e.path().extension() == ".dta")
        disk_.files[e.path().filename().string()] = slurp(e.path());
    const fs::path index = fs::path(DALVI_RUN_DIR) / kLookupIndexName;
    ASSERT_TRUE(fs::exists(index)) << index;
    disk_.files[kLookupIndexName] = slurp(index);
    forget_search_data();
  }
  void TearDown() override { forget_search_data(); }
  MemoryDisk disk_;
};

// One table of typed words: exact first, accents forgiven only when nothing matches exactly
// (the reading then names its spelling), ñ and ü never read as n and u, pronouns attached, the
// words with no row of their own, the unaccented duplicates, misses.
TEST_F(DalviWords, WordsFindTheirVerbs) {
  struct Case {
    const char* word;
    std::vector<std::string> verbs;
    std::vector<std::string> readings;
    std::vector<std::string> suggestions = {};
  };
  const Case cases[] = {
      // Infinitives, exact and forgiven.
      {"hablar", {"hablar"}, {}},
      {"  HABLAR ", {"hablar"}, {}},
      {"oir", {"oír"}, {}},
      {"REÍRSE", {"reírse"}, {}},
      // One spelling a verb: the unaccented duplicate is never shown.
      {"reir", {"reír"}, {}},
      {"freir", {"freír"}, {}},
      {"río", {"reír"}, {"reír, present, yo"}},
      // Exact before forgiving.
      {"tuve", {"tener"}, {"tener, preterite, yo"}},
      {"fui", {"ir", "ser"}, {"ir and ser, preterite, yo"}},
      {"habló", {"hablar"}, {"hablar, preterite, él/ella/usted"}},
      {"hablo", {"hablar"}, {"hablar, present, yo"}},
      {"hable",
       {"hablar"},
       {"hablar, present subjunctive, yo and él/ella/usted; imperative, él/ella/usted"}},
      {"hablé", {"hablar"}, {"hablar, preterite, yo"}},
      {"hablará", {"hablar"}, {"hablar, future, él/ella/usted"}},
      {"Tenía", {"tener"}, {"tener, imperfect, yo and él/ella/usted"}},
      {"tenia", {"tener"}, {"tenía, tener, imperfect, yo and él/ella/usted"}},
      {"tuvieramos", {"tener"}, {"tuviéramos, tener, imperfect subjunctive (-ra), nosotros"}},
      {"me voy", {"irse"}, {"irse, present, yo"}},
      {"no te acuestes", {"acostarse"}, {"acostarse, negative imperative, tú"}},
      {"no os vayáis", {"irse"}, {"irse, negative imperative, vosotros"}},
      {"arrepiento", {"arrepentirse"}, {"arrepentirse, present, yo"}},
      // ñ is a letter of its own: teñir is only a suggestion for "tenir".
      {"teñía", {"teñir"}, {"teñir, imperfect, yo and él/ella/usted"}},
      {"tenir", {}, {}, {"teñir", "tener", "reñir"}},
      {"averigue", {}, {}, {"averiguar"}},
      {"hubieramos hablado",
       {"hablar"},
       {"hubiéramos hablado, hablar, pluperfect subjunctive (-ra), nosotros"}},
      // Pronouns attached to commands, infinitives and gerunds.
      {"dímelo", {"decir"}, {"decir, imperative, tú + me + lo"}},
      {"dimelo", {"decir"}, {"dímelo, decir, imperative, tú + me + lo"}},
      {"dáselo", {"dar"}, {"dar, imperative, tú and vos + se + lo"}},  // vos: da
      {"póntelo", {"poner"}, {"poner, imperative, tú + te + lo"}},
      {"cómpralo", {"comprar"}, {"comprar, imperative, tú + lo"}},
      {"hazlo", {"hacer"}, {"hacer, imperative, tú + lo"}},
      {"dile", {"decir"}, {"decir, imperative, tú + le"}},
      {"dime", {"decir"}, {"decir, imperative, tú + me"}},
      {"dale", {"dar"}, {"dar, imperative, tú and vos + le"}},
      {"tenlo", {"tener"}, {"tener, imperative, tú + lo"}},
      {"escríbeme", {"escribir"}, {"escribir, imperative, tú + me"}},
      {"díganme", {"decir"}, {"decir, imperative, ellos/ellas/ustedes + me"}},
      {"démoselo", {"dar"}, {"dar, imperative, nosotros + se + lo"}},
      {"deme", {"dar"}, {"dar, imperative, él/ella/usted + me"}},
      {"decírselo", {"decir"}, {"decir, infinitive + se + lo"}},
      {"diciéndole", {"decir"}, {"decir, gerund + le"}},
      {"ocurrírsele", {"ocurrir"}, {"ocurrir, infinitive + se + le"}},  // se le ocurre
      {"olvidándosele", {"olvidar"}, {"olvidar, gerund + se + le"}},
      // The words a sentence puts before a form: a subject, "no", object pronouns.
      {"yo tengo", {"tener"}, {"tener, present, yo"}},
      {"vos hablaste", {"hablar"}, {"hablar, preterite, vos"}},
      {"me gusta", {"gustar"}, {"gustar, present, él/ella/usted"}},  // not the command gusta
      {"no lo sé", {"saber"}, {"saber, present, yo"}},
      {"se lo dije", {"decir"}, {"decir, preterite, yo"}},
      {"no me digas", {"decir"}, {"decir, negative imperative, tú"}},
      {"lo he dicho", {"decir"}, {"decir, present perfect, yo"}},
      {"él tengo", {}, {}},
      // Reflexive commands stay the reflexive verb's.
      {"vámonos", {"irse"}, {"irse, imperative, nosotros"}},
      {"sentaos", {"sentarse"}, {"sentarse, imperative, vosotros"}},
      {"siéntese", {"sentarse"}, {"sentarse, imperative, él/ella/usted"}},
      // The words with no row: hay, participles as texts use them, compounds of weather verbs.
      {"hay", {"haber"}, {"haber, impersonal present"}},
      {"escritas", {"escribir"}, {"escribir, past participle, feminine plural"}},
      {"hechas", {"hacer"}, {"hacer, past participle, feminine plural"}},
      {"abiertos", {"abrir"}, {"abrir, past participle, masculine plural"}},
      {"satisfechas", {"satisfacer"}, {"satisfacer, past participle, feminine plural"}},
      {"concluida", {"concluir"}, {"concluir, past participle, feminine singular"}},
      // A participle that stands only after haber never agrees.
      {"sidas", {}, {}, {"sudar", "sedar", "sisar"}},
      {"podidas", {}, {}},
      // A participle's feminine form that is also another verb's form keeps both readings.
      {"vistas",
       {"ver", "vestir"},
       {"ver, past participle, feminine plural", "vestir, present subjunctive, tú"}},
      {"rota",
       {"romper", "rotar"},
       {"romper, past participle, feminine singular",
        "rotar, present, él/ella/usted; imperative, tú"}},
      {"fritas",
       {"freír", "fritar"},
       {"freír, past participle, feminine plural", "fritar, present, tú"}},
      {"llueve", {"llover"}, {"llover, present, él/ella/usted"}},
      {"nieva", {"nevar"}, {"nevar, present, él/ella/usted"}},
      {"truena", {"tronar"}, {"tronar, present, él/ella/usted"}},
      {"llovía", {"llover"}, {"llover, imperfect, él/ella/usted"}},
      {"hubiese llovido", {"llover"}, {"llover, pluperfect subjunctive (-se), él/ella/usted"}},
      // The perfect infinitive and gerund, their pronouns on haber, as dalvi read gives them; a
      // participle that agrees is no compound.
      {"haber hecho", {"hacer"}, {"hacer, perfect infinitive"}},
      {"habiendo llovido", {"llover"}, {"llover, perfect gerund"}},
      {"haberlo dicho", {"decir"}, {"decir, perfect infinitive + lo"}},
      {"habiéndoselo dado", {"dar"}, {"dar, perfect gerund + se + lo"}},
      {"haberse ido", {"ir"}, {"ir, perfect infinitive + se"}},
      {"haber impreso", {"imprimir"}, {"imprimir, perfect infinitive"}},
      {"habiendolo hecho", {"hacer"}, {"habiéndolo hecho, hacer, perfect gerund + lo"}},
      {"haber hechas", {}, {}},
      // Misses: a wrong accent on a pronoun's form, a word of no verb.
      {"dimélos", {"decir"}, {"dímelos, decir, imperative, tú + me + los"}},
      {"xyzzyq", {}, {}},
  };
  for (const Case& c : cases) {
    const WordMatch m = match_word(c.word);
    EXPECT_EQ(names(m.verbs), c.verbs) << c.word;
    EXPECT_EQ(m.readings, c.readings) << c.word;
    EXPECT_EQ(m.suggestions, c.suggestions) << c.word;
  }
}

TEST_F(DalviWords, AMissGivesSuggestionsOnly) {
  const WordMatch slip = match_word("hablr");
  EXPECT_TRUE(slip.verbs.empty());
  EXPECT_NE(std::find(slip.suggestions.begin(), slip.suggestions.end(), "hablar"),
            slip.suggestions.end());
  const WordMatch nothing = match_word("xyzzyq");
  EXPECT_TRUE(nothing.verbs.empty());
  EXPECT_TRUE(nothing.readings.empty());
  // A character the verb files cannot hold is simply not found.
  EXPECT_TRUE(match_word("hablar☃").verbs.empty());
}

TEST_F(DalviWords, EnglishMeanings) {
  const std::vector<std::string> speak = names(verbs_by_english("speak"));
  ASSERT_FALSE(speak.empty());
  EXPECT_EQ(speak.front(), "hablar");
  EXPECT_TRUE(verbs_by_english("xyzzyq").empty());
}

TEST(DalviFolding, CapitalsAndAccents) {
  EXPECT_EQ(lower_word("  ÁRBOL  Ñandú "), "árbol ñandú");
  EXPECT_EQ(fold_word("Tuviéramos"), "tuvieramos");
}

}  // namespace
