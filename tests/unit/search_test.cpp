// The forgiving search and the suggestions: the cases learners type, on the real database of the
// run folder, and the rules themselves on a few records of their own.
#include "dalvimo/verbs/search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dalvimo/engine/data_files.h"
#include "dalvimo/forms/index_builder.h"
#include "dalvimo/verbs/index_layout.h"
#include "dalvimo/verbs/lookup.h"
#include "dalvimo/verbs/text.h"
#include "platform/cp437.h"
#include "tests/support/memory_disk.h"
#include "tests/support/test_support.h"

namespace {

std::string cp(const char* utf8) {
  std::string out;
  EXPECT_TRUE(typed_utf8_to_cp437(utf8, out)) << utf8;
  return out;
}

std::string utf8(const std::string& cp437) {
  return cp437_to_utf8(cp437);
}

std::vector<std::string> utf8(const std::vector<std::string>& verbs) {
  std::vector<std::string> out;
  for (const std::string& v : verbs) out.push_back(utf8(v));
  return out;
}

TEST(Fold, TrimsLowersAndDropsAccents) {
  const struct {
    const char* typed;
    const char* folded;
    const char* lower;
  } cases[] = {
      {"  hablar ", "hablar", "  hablar "},
      {"REÍRSE", "reirse", "reírse"},
      {"BRUÑIR", "brunir", "bruñir"},
      {"Oír", "oir", "oír"},
      {"Vámonos", "vamonos", "vámonos"},
      {"me \t voy", "me voy", "me \t voy"},
      {"ARGÜIR", "arguir", "argüir"},
      {"ÉL", "el", "él"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8(fold(cp(c.typed))), c.folded) << c.typed;
    EXPECT_EQ(utf8(fold_case(cp(c.typed))), c.lower) << c.typed;
  }
  EXPECT_EQ(trim_blanks("\t hablar  "), "hablar");
}

// The real verb files, ending files and lookup index of the run folder.
class RealDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path run(DALVI_RUN_DIR);
    if (!std::filesystem::exists(run / kLookupIndexName)) GTEST_SKIP() << "no lookup index";
    for (const char* name : kVerbFileNames) fs.files[name] = slurp(run / name);
    for (const DataFile& f : kDataFiles) fs.files[f.name] = slurp(run / f.name);
    fs.files[kLookupIndexName] = slurp(run / kLookupIndexName);
    forget_search_data();
  }
  void TearDown() override { forget_search_data(); }
  MemoryDisk fs;
};

TEST_F(RealDatabase, SearchTakesExactThenAUniqueForgivingMatch) {
  const struct {
    const char* typed;
    Match match;
    const char* verb;  // the record taken, or "" when none is
  } cases[] = {
      {"hablar", Match::kExact, "hablar"},
      {"HABLAR", Match::kExact, "hablar"},   // the Compare rule
      {"hablar ", Match::kExact, "hablar"},  // trimmed
      {"  hablar", Match::kExact, "hablar"},
      {"reír", Match::kExact, "reír"},  // reir and reír are records of their own
      {"reir", Match::kExact, "reir"},
      {"REÍRSE", Match::kExact, "reírse"},  // Í typed as í: Compare finds it
      {"oir", Match::kForgiving, "oír"},
      {"Oír", Match::kExact, "oír"},
      {"OÍR", Match::kExact, "oír"},
      {"reirse", Match::kForgiving, "reírse"},
      {"desoir ", Match::kForgiving, "desoír"},
      {"tengo", Match::kNone, ""},
      {"xyzzy", Match::kNone, ""},
      {"", Match::kNone, ""},
  };
  for (const auto& c : cases) {
    RECORD out{};
    field_copy(out.verb, "before");
    const SearchResult r = search_verb(cp(c.typed), out);
    EXPECT_EQ(r.match, c.match) << c.typed;
    EXPECT_EQ(utf8(out.verb), *c.verb ? c.verb : "before") << c.typed;
    if (c.match == Match::kForgiving) {
      EXPECT_EQ(utf8(r.candidates), std::vector<std::string>{c.verb}) << c.typed;
    }
  }
}

TEST_F(RealDatabase, SuggestionsComeFromFormsMeaningsAndSpellings) {
  const struct {
    const char* typed;
    const char* first;  // the best suggestion
    SuggestionSource source;
  } cases[] = {
      {"tengo", "tener", SuggestionSource::kForm},
      {"hablé", "hablar", SuggestionSource::kForm},
      {"hable", "hablar", SuggestionSource::kForm},  // accents forgiven
      {"me voy", "irse", SuggestionSource::kForm},   // a reflexive form with its pronoun
      {"vámonos", "irse", SuggestionSource::kForm},  // the pronoun attached
      {"voy", "ir", SuggestionSource::kForm},
      {"arrepiento", "arrepentirse", SuggestionSource::kForm},  // the pronoun left out
      {"he hablado", "hablar", SuggestionSource::kForm},
      {"nos hemos ido", "irse", SuggestionSource::kForm},
      {"hablando", "hablar", SuggestionSource::kForm},
      {"speak", "hablar", SuggestionSource::kMeaning},
      {"to speak", "hablar", SuggestionSource::kMeaning},
      {"Speak", "hablar", SuggestionSource::kMeaning},
      {"hablr", "hablar", SuggestionSource::kSpelling},
      {"aser", "hacer", SuggestionSource::kSpelling},  // sounds the same
      {"bever", "beber", SuggestionSource::kSpelling},
  };
  for (const auto& c : cases) {
    const std::vector<Suggestion> s = suggest(cp(c.typed));
    ASSERT_FALSE(s.empty()) << c.typed;
    EXPECT_LE(s.size(), 3u);
    EXPECT_EQ(utf8(s[0].verb), c.first) << c.typed;
    EXPECT_EQ(s[0].source, c.source) << c.typed;
  }
  EXPECT_TRUE(suggest(cp("xyzzy")).empty());
  EXPECT_TRUE(suggest(cp("zz")).empty());
}

TEST_F(RealDatabase, FormReadingsNameTenseAndPerson) {
  const std::vector<FormReading> tengo = form_readings(cp("tengo"));
  ASSERT_EQ(tengo.size(), 1u);
  EXPECT_EQ(utf8(tengo[0].verb), "tener");
  EXPECT_EQ(tengo[0].tense, 0);
  EXPECT_EQ(tengo[0].person, 0);

  // "hablé": preterite yo; "hable": present subjunctive yo and él, and the imperative usted.
  bool preterite = false;
  for (const FormReading& r : form_readings(cp("hablé"))) {
    EXPECT_EQ(utf8(r.verb), "hablar");
    preterite = preterite || (r.tense == 2 && r.person == 0);
  }
  EXPECT_TRUE(preterite);

  const std::vector<FormReading> gone = form_readings(cp("me he ido"));
  ASSERT_FALSE(gone.empty());
  EXPECT_EQ(utf8(gone[0].verb), "irse");
  EXPECT_EQ(gone[0].tense, 8);
  EXPECT_EQ(gone[0].person, 0);

  const std::vector<FormReading> spoken = form_readings(cp("hablado"));
  ASSERT_FALSE(spoken.empty());
  EXPECT_EQ(spoken[0].tense, kPastParticipleRow);
  EXPECT_EQ(spoken[0].person, -1);
}

TEST_F(RealDatabase, WithoutTheIndexTheSearchStillForgives) {
  fs.files.erase(kLookupIndexName);
  RECORD out{};
  EXPECT_EQ(search_verb(cp("oir"), out).match, Match::kForgiving);
  EXPECT_EQ(utf8(out.verb), "oír");
  EXPECT_TRUE(form_readings(cp("tengo")).empty());
  EXPECT_EQ(utf8(suggest_verbs(cp("hablr"))).at(0), "hablar");
}

TEST_F(RealDatabase, NoVerbFileNamesTheFolder) {
  EXPECT_TRUE(missing_verb_files().empty());
  EXPECT_EQ(wrong_folder_message(), "");
  for (const char* name : kVerbFileNames) fs.files.erase(name);
  EXPECT_EQ(missing_verb_files().size(), static_cast<std::size_t>(kVerbFiles));
  const std::string message = wrong_folder_message();
  EXPECT_NE(message.find(current_folder()), std::string::npos) << message;
  EXPECT_NE(message.find("verbs-a.dta"), std::string::npos) << message;
  EXPECT_EQ(message.find('\n'), std::string::npos);
}

// A few records of its own, indexed as the build indexes the real ones.
class SmallDatabase : public RealDatabase {
 protected:
  void SetUp() override {
    RealDatabase::SetUp();
    if (IsSkipped()) return;
    for (const char* name : kVerbFileNames) fs.files[name].clear();
  }

  static RECORD record(const char* verb, const char* define, const char* stem, const char* ending) {
    RECORD r{};
    field_copy(r.verb, cp(verb).c_str());
    field_copy(r.define, define);
    field_copy(r.type1, "reg");
    field_copy(r.ending, ending);
    field_copy(r.stem1, cp(stem).c_str());
    field_copy(r.swtch, "0000");
    field_copy(r.past_part, (cp(stem) + (std::string(ending) == "ar" ? "ado" : "ido")).c_str());
    return r;
  }

  void install(const std::vector<RECORD>& records, const std::map<std::string, int>& ranks) {
    for (const RECORD& r : records)
      fs.files[choose_verb_file(r.verb)].append(reinterpret_cast<const char*>(&r), sizeof r);
    std::string bytes;
    ASSERT_TRUE(build_lookup_index(records, ranks, bytes));
    fs.files[kLookupIndexName] = bytes;
    forget_search_data();
  }
};

TEST_F(SmallDatabase, SeveralForgivingMatchesAreAmbiguousMostCommonFirst) {
  // Two records differing only in accents; neither is what was typed.
  install({record("pasár", "pass", "pas", "ar"), record("pásar", "pass again", "pas", "ar")},
          {{cp("pásar"), 1}});
  RECORD out{};
  field_copy(out.verb, "before");
  const SearchResult r = search_verb("pasar", out);
  EXPECT_EQ(r.match, Match::kAmbiguous);
  EXPECT_EQ(utf8(r.candidates), (std::vector<std::string>{"pásar", "pasár"}));
  EXPECT_STREQ(out.verb, "before");
  EXPECT_EQ(suggest("pasar")[0].source, SuggestionSource::kForgiving);
}

TEST_F(SmallDatabase, TiesGoToTheMoreCommonVerb) {
  // "tomo" is a form of both; "toma" the meaning of neither.
  install({record("tomar", "take", "tom", "ar"), record("tomer", "eat", "tom", "er")},
          {{"tomer", 5}, {"tomar", 40}});
  EXPECT_EQ(suggest_verbs("tomo"), (std::vector<std::string>{"tomer", "tomar"}));
  EXPECT_EQ(verb_rank("tomer"), 5);
  EXPECT_EQ(verb_rank("tomar"), 40);
  EXPECT_EQ(verb_rank("nada"), kUnranked);
  install({record("tomar", "take", "tom", "ar"), record("tomer", "eat", "tom", "er")},
          {{"tomer", 40}, {"tomar", 5}});
  EXPECT_EQ(suggest_verbs("tomo"), (std::vector<std::string>{"tomar", "tomer"}));
}

TEST_F(SmallDatabase, FormsComeBeforeMeaningsAndMeaningsBeforeSpellings) {
  // "cantas" is a form of cantar, a meaning of bailar ("cantas" made up), and close to cantear.
  install({record("cantar", "sing", "cant", "ar"), record("bailar", "dance; cantas", "bail", "ar"),
           record("cantear", "edge", "cante", "ar")},
          {});
  const std::vector<Suggestion> s = suggest("cantas");
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].verb, "cantar");
  EXPECT_EQ(s[0].source, SuggestionSource::kForm);
  EXPECT_EQ(s[1].verb, "bailar");
  EXPECT_EQ(s[1].source, SuggestionSource::kMeaning);
  EXPECT_EQ(s[2].verb, "cantear");
  EXPECT_EQ(s[2].source, SuggestionSource::kSpelling);
  EXPECT_EQ(suggest("cantas", 1).size(), 1u);
}

TEST_F(SmallDatabase, ADamagedIndexIsSaidAndFindsNothing) {
  install({record("cantar", "sing", "cant", "ar")}, {});
  EXPECT_FALSE(lookup_index_damaged());
  EXPECT_FALSE(form_readings("canto").empty());
  // Cut short, or with a section counted beyond its end: damaged, never read past its end.
  const std::string whole = fs.files[kLookupIndexName];
  for (const std::size_t keep : {std::size_t{10}, lookup_index::kHeaderSize, whole.size() - 1}) {
    fs.files[kLookupIndexName] = whole.substr(0, keep);
    forget_search_data();
    EXPECT_TRUE(lookup_index_damaged()) << keep;
    EXPECT_TRUE(form_readings("canto").empty()) << keep;
  }
  fs.files.erase(kLookupIndexName);
  forget_search_data();
  EXPECT_FALSE(lookup_index_damaged());
}

TEST_F(SmallDatabase, ReadingsOfOneWordAreCapped) {
  // Sixty verbs with the same forms: a word has more readings than are shown.
  std::vector<RECORD> records;
  for (int i = 0; i < 60; ++i) {
    records.push_back(record(("cant" + std::string(1, static_cast<char>('a' + i % 26)) +
                              std::string(1, static_cast<char>('a' + i / 26)) + "ar")
                                 .c_str(),
                             "sing", "cant", "ar"));
  }
  install(records, {});
  const FormLookup found = look_up_form("canto");
  EXPECT_TRUE(found.capped);
  EXPECT_EQ(found.readings.size(), kMaxReadings);
}

}  // namespace
