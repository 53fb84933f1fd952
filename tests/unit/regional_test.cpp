// The forms computed beside the seventeen tenses, over the shipped database: vos (present,
// command, the subjunctive's voseo variant) for verbs of every family, and the future
// subjunctive, checked by hand and against the reference conjugations.
#include "dalvimo/engine/regional.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

#include "dalvimo/verbs/lookup.h"
#include "platform/cp437.h"
#include "reference_csv.h"
#include "tests/support/memory_disk.h"
#include "tests/support/test_support.h"
#include "tools/dalviexport/export.h"

namespace {

namespace fs = std::filesystem;

class Regional : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const fs::directory_entry& e : fs::directory_iterator(DALVI_RUN_DIR))
      if (e.path().extension() == ".dta")
        disk_.files[e.path().filename().string()] = slurp(e.path().string());
  }
  // The verb's forms, conjugated from fresh tables; false when it is not in the database.
  bool forms_of(const std::string& verb, TenseForms& out) {
    std::string cp;
    RECORD r;
    if (!utf8_to_cp437(verb, cp) || !find_verb_into(choose_verb_file(cp.c_str()), cp.c_str(), r))
      return false;
    engine_state st;
    const Conjugation c = conjugate_record(st, r);
    if (!c.built) return false;
    out = conjugation_of(c);
    return true;
  }
  MemoryDisk disk_;
};

struct VosCase {
  const char* verb;
  const char* present;
  const char* imperative;
  const char* subjunctive;  // the voseo variant; "" where it is tú's form
};

TEST_F(Regional, VosFormsOfEveryFamily) {
  const VosCase cases[] = {
      // regular, the three classes
      {"hablar", "hablás", "hablá", "hablés"},
      {"comer", "comés", "comé", "comás"},
      {"vivir", "vivís", "viví", "vivás"},
      // stem changes undone in the present, kept in the subjunctive (durmás)
      {"poder", "podés", "podé", "podás"},
      {"querer", "querés", "queré", "querás"},
      {"dormir", "dormís", "dormí", "durmás"},
      {"pedir", "pedís", "pedí", "pidás"},
      {"jugar", "jugás", "jugá", "jugués"},
      // irregular stems and short commands
      {"tener", "tenés", "tené", "tengás"},
      {"decir", "decís", "decí", "digás"},
      {"venir", "venís", "vení", "vengás"},
      {"poner", "ponés", "poné", "pongás"},
      {"hacer", "hacés", "hacé", "hagás"},
      {"salir", "salís", "salí", "salgás"},
      {"caber", "cabés", "cabé", "quepás"},
      {"traer", "traés", "traé", "traigás"},
      {"oír", "oís", "oí", "oigás"},
      {"conocer", "conocés", "conocé", "conozcás"},
      // the verbs of their own; one-syllable forms without accent
      {"ser", "sos", "sé", "seás"},
      {"ir", "vas", "andá", "vayás"},
      {"haber", "has", nullptr, "hayás"},
      {"estar", "estás", "está", ""},
      {"dar", "das", "da", ""},
      {"ver", "ves", "ve", "veás"},
      {"fiar", "fias", "fia", "fies"},
      // spelling and accents of the stem
      {"coger", "cogés", "cogé", "cojás"},
      {"seguir", "seguís", "seguí", "sigás"},
      {"enviar", "enviás", "enviá", "enviés"},
      {"actuar", "actuás", "actuá", "actués"},
      {"huir", "huis", "hui", "huyás"},
      {"reír", "reís", "reí", "rias"},
      // reflexive: te, and the command with te attached
      {"sentarse", "te sentás", "sentate", "te sentés"},
      {"acordarse", "te acordás", "acordate", "te acordés"},
      {"irse", "te vas", "andate", "te vayás"},
      {"vestirse", "te vestís", "vestite", "te vistás"},
      {"reírse", "te reís", "reíte", "te rias"},
      {"ponerse", "te ponés", "ponete", "te pongás"},
      // a weather verb has no second person
      {"llover", "", "", ""},
  };
  for (const VosCase& c : cases) {
    TenseForms f;
    ASSERT_TRUE(forms_of(c.verb, f)) << c.verb;
    std::string cp;
    ASSERT_TRUE(utf8_to_cp437(c.verb, cp));
    const VosForms vos = vos_forms(cp, f);
    EXPECT_EQ(cp437_to_utf8(vos.present), c.present) << c.verb;
    if (c.imperative) {
      EXPECT_EQ(cp437_to_utf8(vos.imperative), c.imperative) << c.verb;
    }
    EXPECT_EQ(cp437_to_utf8(vos.subjunctive), c.subjunctive) << c.verb;
  }
}

std::string joined(const PersonForms& forms) {
  std::string out;
  for (int p = 0; p < kPersons; ++p) out += (p == 0 ? "" : ",") + cp437_to_utf8(forms[p]);
  return out;
}

TEST_F(Regional, FutureSubjunctiveFromTheRaImperfect) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"hablar", "hablare,hablares,hablare,habláremos,hablareis,hablaren",
       "hubiere hablado,hubieres hablado,hubiere hablado,hubiéremos hablado,hubiereis "
       "hablado,hubieren hablado"},
      {"ser", "fuere,fueres,fuere,fuéremos,fuereis,fueren", nullptr},
      {"tener", "tuviere,tuvieres,tuviere,tuviéremos,tuviereis,tuvieren", nullptr},
      {"lavarse", "me lavare,te lavares,se lavare,nos laváremos,os lavareis,se lavaren",
       "me hubiere lavado,te hubieres lavado,se hubiere lavado,nos hubiéremos lavado,os "
       "hubiereis lavado,se hubieren lavado"},
      {"llover", ",,lloviere,,,", ",,hubiere llovido,,,"},
  };
  for (const auto& [verb, simple, compound] : cases) {
    TenseForms f;
    ASSERT_TRUE(forms_of(verb, f)) << verb;
    EXPECT_EQ(joined(future_subjunctive(f)), simple) << verb;
    if (compound) {
      EXPECT_EQ(joined(future_perfect_subjunctive(f)), compound) << verb;
    }
  }
}

// Wherever the reference's -ra imperfect (or pluperfect) is ours, its future is ours too.
TEST_F(Regional, FutureSubjunctiveMatchesTheReference) {
  const fs::path csv = reference_csv::path();
  if (!fs::exists(csv)) GTEST_SKIP() << "reference absent: " << csv;
  std::ifstream in(csv);
  std::vector<std::string> row;
  std::map<std::pair<std::string, std::string>, std::vector<std::string>> rows;
  while (reference_csv::csv_record(in, row))
    if (row.size() >= 13 && row[2] == "Subjuntivo")
      rows[{row[0], row[4]}] = std::vector<std::string>(row.begin() + 7, row.begin() + 13);
  int compared = 0;
  for (const auto& [key, forms] : rows) {
    const bool compound = key.second == "Futuro perfecto";
    if (key.second != "Futuro" && !compound) continue;
    auto ra = rows.find({key.first, compound ? "Pluscuamperfecto" : "Imperfecto"});
    TenseForms f;
    if (ra == rows.end() || !forms_of(key.first, f)) continue;
    const PersonForms ours = compound ? future_perfect_subjunctive(f) : future_subjunctive(f);
    const int ra_row =
        compound ? kFirstCompound + kImperfectSubjunctiveRa : kImperfectSubjunctiveRa;
    for (int p = 0; p < kPersons; ++p) {
      if (cp437_to_utf8(f[ra_row][p]) != ra->second[p]) continue;
      ++compared;
      EXPECT_EQ(cp437_to_utf8(ours[p]), forms[p]) << key.first << " " << key.second << " " << p;
    }
  }
  EXPECT_GT(compared, 1000);
}

}  // namespace
