#include "tools/dalviexport/export.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dalvimo/engine/data_files.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/verbs/lookup.h"
#include "dalvimo/verbs/record.h"
#include "dalvimo/verbs/text.h"
#include "platform/cp437.h"
#include "platform/disk.h"
#include "tests/support/memory_disk.h"
#include "tests/support/records.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// A small database, one verb per file where it tests the routing order (c before ch, l before
// ll), compiled by the data compiler.
const char kSource[] =
    "hablar | speak, talk | reg 0000\n"
    "comer | eat | reg 0000\n"
    "charlar | chat | reg 0000\n"
    "llamar | call | reg 0000\n"
    "lavarse | wash oneself | ref/reg 1000\n"
    "añadir | add | reg 0000\n";

std::vector<std::string> split_tabs(const std::string& line) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t tab = line.find('\t', start);
    parts.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
    if (tab == std::string::npos) return parts;
    start = tab + 1;
  }
}

// A raw record the data compiler would refuse, for the cases it exists to keep out.
std::string raw_record(const char* verb, const char* type1, const char* type2, const char* ending,
                       const char* stem1, const char* swtch) {
  return record_bytes({.verb = verb,
                       .define = "test",
                       .past_part = "testado",
                       .type1 = type1,
                       .type2 = type2,
                       .ending = ending,
                       .stems = {stem1, stem1},
                       .swtch = swtch});
}

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

class Exporter : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/dalviexport-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = new fs::path(pattern);
    std::ofstream(*folder_ / "verbs.txt") << kSource;
    const std::string command = std::string(DALVI_TOOLS_DIR "/dalvidata verbs --out ") +
                                folder_->string() + " " + (*folder_ / "verbs.txt").string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  static void TearDownTestSuite() {
    fs::remove_all(*folder_);
    delete folder_;
  }

  void SetUp() override {
    for (const char* name : kVerbFileNames)
      if (fs::exists(*folder_ / name)) disk_.files[name] = slurp(*folder_ / name);
    for (const DataFile& file : kDataFiles) {
      const char* name = file.name;
      const fs::path shipped = fs::path(DALVI_RUN_DIR) / name;
      ASSERT_TRUE(fs::exists(shipped)) << shipped;
      disk_.files[name] = slurp(shipped);
    }
  }

  Outcome run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = export_main(args, out, err);
    return {status, out.str(), err.str()};
  }

  static fs::path* folder_;
  MemoryDisk disk_;
};

fs::path* Exporter::folder_ = nullptr;

TEST_F(Exporter, TsvHasAllCellsOfEachVerbInOrder) {
  const Outcome r = run({"hablar", "añadir"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 2u * kTenses * kPersons);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string> f = split_tabs(lines[i]);
    ASSERT_EQ(f.size(), 4u) << lines[i];
    EXPECT_EQ(f[0], i < 102 ? "hablar" : "añadir") << i;
    EXPECT_EQ(f[1], std::to_string(i / kPersons % kTenses)) << i;
    EXPECT_EQ(f[2], std::to_string(i % kPersons + 1)) << i;
  }
  // UTF-8 forms; the imperative's first person is there, empty.
  EXPECT_EQ(lines[2 * 6 + 0], "hablar\t2\t1\thablé");
  EXPECT_EQ(lines[8 * 6 + 0], "hablar\t8\t1\the hablado");
  EXPECT_EQ(lines[16 * 6 + 0], "hablar\t16\t1\t");
  EXPECT_EQ(lines[102 + 0], "añadir\t0\t1\tañado");
}

TEST_F(Exporter, ReportsUnknownVerbsAndStillExportsTheOthers) {
  const Outcome r = run({"comer", "nosuchverb", "日本", "hablar"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "dalviexport: nosuchverb: not found\n"
            "dalviexport: 日本: not found\n");
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 204u);
  EXPECT_EQ(lines.front().substr(0, 6), "comer\t");
  EXPECT_EQ(lines.back().substr(0, 7), "hablar\t");
}

TEST_F(Exporter, TakesUniqueForgivingMatchesAndSuggestsForTheRest) {
  const Outcome r = run({"anadir", " HABLAR ", "talk", "comr", "Añadir"});
  EXPECT_EQ(r.status, 1);
  // n for ñ is another letter: only a suggestion.
  EXPECT_EQ(r.err,
            "dalviexport: anadir: not found; did you mean: añadir?\n"
            "dalviexport: talk: not found; did you mean: hablar?\n"
            "dalviexport: comr: not found; did you mean: comer?\n");
  std::vector<std::string> verbs;
  for (const std::string& line : lines_of(r.out)) {
    const std::string verb = line.substr(0, line.find('\t'));
    if (verbs.empty() || verbs.back() != verb) verbs.push_back(verb);
  }
  EXPECT_EQ(verbs, (std::vector<std::string>{"hablar", "añadir"}));
}

TEST_F(Exporter, FolderWithoutVerbFilesIsNamed) {
  for (const char* name : kVerbFileNames) disk_.files.erase(name);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"hablar"}, std::vector<std::string>{"--all"}}) {
    const Outcome r = run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("dalviexport: no verb file opens in " + current_folder() + ": ", 0), 0u)
        << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(Exporter, EveryVerbStartsFromEmptyTables) {
  // A reflexive verb of this class and code gets no imperative stem from the rules, so its
  // imperative is whatever the tables held, followed by its endings: empty tables must make it
  // the same after any other verb.
  disk_.files["verbs-t.dta"] += raw_record("tenderse", "ref", "rad", "er", "tend", "1000");
  const Outcome alone = run({"tenderse"});
  const Outcome after = run({"hablar", "tenderse"});
  ASSERT_EQ(alone.status, 0) << alone.err;
  ASSERT_EQ(after.status, 0) << after.err;
  const std::vector<std::string> lines = lines_of(after.out);
  const std::vector<std::string> expected = lines_of(alone.out);
  ASSERT_EQ(lines.size(), 204u);
  ASSERT_EQ(expected.size(), 102u);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[102 + i], expected[i]);
  EXPECT_EQ(expected[16 * 6 + 1], "tenderse\t16\t2\tete");
}

TEST_F(Exporter, AllFollowsTheRoutingOrderAndReportsRecordsNoRuleHolds) {
  disk_.files["verbs-z.dta"] += raw_record("zurcirx", "reg", "", "ir", "zurc", "9999");
  const Outcome r = run({"--all"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("dalviexport: zurcirx: no rule of the tense builder holds for pattern code "
                       "\"9999\""),
            std::string::npos)
      << r.err;
  std::vector<std::string> verbs;
  for (const std::string& line : lines_of(r.out)) {
    const std::string verb = line.substr(0, line.find('\t'));
    if (verbs.empty() || verbs.back() != verb) verbs.push_back(verb);
  }
  EXPECT_EQ(verbs, (std::vector<std::string>{"añadir", "comer", "charlar", "hablar", "lavarse",
                                             "llamar"}));
  EXPECT_EQ(lines_of(r.out).size(), 6u * 102u);
}

TEST_F(Exporter, DataFileFaultLeavesOutTheVerbsBuiltFromIt) {
  disk_.files.erase("endar.dta");
  const Outcome r = run({"hablar", "comer", "llamar"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "dalviexport: hablar: missing data file endar.dta; forms not exported\n"
            "dalviexport: 2 verbs not exported because of data-file faults\n");
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 102u);
  EXPECT_EQ(lines[0], "comer\t0\t1\tcomo");
}

TEST_F(Exporter, MissingVerbFileIsReportedUnderAll) {
  disk_.files.erase("verbs-q.dta");
  const Outcome r = run({"--all"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "dalviexport: missing verb file verbs-q.dta\n");
  EXPECT_EQ(lines_of(r.out).size(), 6u * 102u);
}

// Many threads write what one writes, byte for byte, in every format: the verbs in their order,
// the verbs left out (no rule holds, a missing ending file) told in the same words and order, and
// the unaccented duplicates left out silently, in whichever batch they fall before their verb.
TEST_F(Exporter, EveryNumberOfJobsWritesTheSameBytes) {
  std::string many;
  for (int i = 0; i < 300; ++i) {
    const std::string n = std::to_string(1000 + i);
    if (i == 3) many += raw_record("zafaar", "reg", "", "ar", "zafa", "0000");
    if (i == 150) many += raw_record("zefaar", "reg", "", "ar", "zefa", "9999");
    // "zafáar" and "zefáar" in the verb files' code page 437.
    if (i == 290) many += raw_record("zaf\240ar", "reg", "", "ar", "zaf\240", "0000");
    if (i == 291) many += raw_record("zef\240ar", "reg", "", "ar", "zef\240", "0000");
    many += raw_record(("za" + n + "ar").c_str(), "reg", "", "ar", ("za" + n).c_str(), "0000");
    if (i % 97 == 5)
      many += raw_record(("zo" + n + "ir").c_str(), "reg", "", "ir", ("zo" + n).c_str(), "9999");
    if (i % 50 == 7)
      many += raw_record(("zu" + n + "ir").c_str(), "reg", "", "ir", ("zu" + n).c_str(), "0000");
  }
  disk_.files["verbs-z.dta"] += many;
  disk_.files.erase("endir.dta");
  for (const char* format : {"tsv", "json", "text"}) {
    SCOPED_TRACE(format);
    const Outcome one = run({"--format", format, "--jobs", "1", "--all"});
    EXPECT_EQ(one.status, 1);
    EXPECT_NE(one.err.find("no rule of the tense builder holds"), std::string::npos) << one.err;
    EXPECT_NE(one.err.find("missing data file endir.dta"), std::string::npos) << one.err;
    EXPECT_NE(one.out.find("zaf\303\241ar"), std::string::npos);
    EXPECT_EQ(one.out.find("zafaar"), std::string::npos);
    EXPECT_EQ(one.err.find("zefaar"), std::string::npos) << one.err;
    for (const char* jobs : {"2", "7", "64"}) {
      const Outcome many_jobs = run({"--format", format, "--jobs", jobs, "--all"});
      EXPECT_EQ(many_jobs.status, one.status) << jobs;
      EXPECT_TRUE(many_jobs.out == one.out) << jobs << " threads wrote other bytes";
      EXPECT_EQ(many_jobs.err, one.err) << jobs;
    }
  }
}

// A minimal JSON reader, enough to prove the output is one well-formed document and to walk it.
struct Json {
  enum Kind { kString, kArray, kObject } kind = kString;
  std::string text;
  std::vector<Json> items;
  std::map<std::string, Json> members;
};

class JsonReader {
 public:
  explicit JsonReader(const std::string& s) : s_(s) {}
  bool document(Json& out) {
    if (!value(out)) return false;
    space();
    return i_ == s_.size();
  }

 private:
  void space() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\t')) ++i_;
  }
  bool eat(char c) {
    space();
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  bool string(std::string& out) {
    if (!eat('"')) return false;
    while (i_ < s_.size() && s_[i_] != '"') {
      if (static_cast<unsigned char>(s_[i_]) < 0x20) return false;
      if (s_[i_] == '\\') {
        if (++i_ == s_.size()) return false;
        if (s_[i_] == 'u') {
          if (i_ + 4 >= s_.size()) return false;
          out += static_cast<char>(std::stoi(s_.substr(i_ + 1, 4), nullptr, 16));
          i_ += 5;
          continue;
        }
        if (s_[i_] != '"' && s_[i_] != '\\') return false;
      }
      out += s_[i_++];
    }
    return eat('"');
  }
  bool value(Json& out) {
    space();
    if (i_ < s_.size() && s_[i_] == '"') return string(out.text);
    if (eat('[')) {
      out.kind = Json::kArray;
      if (eat(']')) return true;
      do {
        out.items.emplace_back();
        if (!value(out.items.back())) return false;
      } while (eat(','));
      return eat(']');
    }
    if (eat('{')) {
      out.kind = Json::kObject;
      if (eat('}')) return true;
      do {
        std::string key;
        if (!string(key) || !eat(':') || !value(out.members[key])) return false;
      } while (eat(','));
      return eat('}');
    }
    return false;
  }
  const std::string& s_;
  std::size_t i_ = 0;
};

TEST_F(Exporter, JsonIsOneDocumentWithAnObjectPerVerb) {
  const Outcome r = run({"--format", "json", "añadir", "lavarse"});
  ASSERT_EQ(r.status, 0) << r.err;
  Json doc;
  ASSERT_TRUE(JsonReader(r.out).document(doc)) << r.out.substr(0, 400);
  ASSERT_EQ(doc.kind, Json::kArray);
  ASSERT_EQ(doc.items.size(), 2u);
  for (const Json& verb : doc.items) {
    ASSERT_EQ(verb.kind, Json::kObject);
    for (const char* key : {"verb", "meaning", "present_participle", "past_participle", "type1",
                            "type2", "type3", "ending", "swtch"})
      EXPECT_EQ(verb.members.count(key), 1u) << key;
    const Json& tenses = verb.members.at("tenses");
    ASSERT_EQ(tenses.items.size(), static_cast<std::size_t>(kTenses));
    for (const Json& t : tenses.items)
      EXPECT_EQ(t.items.size(), static_cast<std::size_t>(kPersons));
    EXPECT_EQ(tenses.items[16].items[0].text, "");
  }
  EXPECT_EQ(doc.items[0].members.at("verb").text, "añadir");
  EXPECT_EQ(doc.items[0].members.at("meaning").text, "add");
  EXPECT_EQ(doc.items[1].members.at("type1").text, "ref");
  EXPECT_EQ(doc.items[1].members.at("tenses").items[8].items[0].text, "me he lavado");

  const Outcome none = run({"--format=json", "nosuchverb"});
  Json empty;
  EXPECT_TRUE(JsonReader(none.out).document(empty)) << none.out;
  EXPECT_EQ(empty.kind, Json::kArray);
  EXPECT_TRUE(empty.items.empty());
}

TEST_F(Exporter, TextIsThePrintedConjugation) {
  const Outcome r = run({"--format", "text", "añadir", "hablar"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 2u * 121u);
  EXPECT_EQ(lines[0], "VERB CONJUGATED: añadir");
  EXPECT_EQ(lines[1], "VERB DEFINITION: add");
  EXPECT_EQ(lines[2], "PRESENT INDICATIVE");
  EXPECT_EQ(lines[3], "First person singular:  añado");
  EXPECT_EQ(lines[120], "Third person plural:    añadan");
  EXPECT_EQ(lines[121], "VERB CONJUGATED: hablar");
}

TEST_F(Exporter, CommandLineErrors) {
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{}, "no verb given"},
      {{"--format", "xml", "hablar"}, "unknown format \"xml\""},
      {{"hablar", "--format"}, "--format needs"},
      {{"--all", "hablar"}, "--all takes no verbs"},
      {{"--verbose", "hablar"}, "unknown option \"--verbose\""},
      {{"--jobs", "0", "--all"}, "--jobs wants a number from 1 to 1024"},
      {{"--jobs=x", "--all"}, "--jobs wants a number"},
      {{"--all", "--jobs"}, "--jobs needs a number"},
  };
  for (const auto& c : cases) {
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_EQ(r.out, "") << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  const Outcome help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, export_help());
  for (const char* word : {"--all", "--format", "tsv", "json", "text", "Exit status"})
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
}

}  // namespace

namespace {

// The extras, each beside the default lines it leaves as they are.
TEST_F(Exporter, ExtrasAddVosTheFutureSubjunctiveAndBothParticiples) {
  // imprimir and its second participle from the shipped database.
  for (const char* name : {"verbs-i.dta", "participles.dta"})
    disk_.files[name] = slurp(fs::path(DALVI_RUN_DIR) / name);
  const Outcome plain = run({"hablar"});
  const Outcome none = run({"--format", "tsv", "hablar"});
  EXPECT_EQ(plain.out, none.out);

  const Outcome vos = run({"--voseo", "--no-vosotros", "hablar"});
  ASSERT_EQ(vos.status, 0) << vos.err;
  const std::vector<std::string> lines = lines_of(vos.out);
  // Seventeen tenses of yo, tú, él, nosotros, ellos and vos, and the subjunctive's variant.
  EXPECT_EQ(lines.size(), 17u * 6 + 1);
  for (const char* line : {"hablar\t0\t7\thablás", "hablar\t16\t7\thablá", "hablar\t5\t7\thables",
                           "hablar\t5\t8\thablés", "hablar\t2\t7\thablaste"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  for (const std::string& l : lines) EXPECT_EQ(split_tabs(l)[2] == "5", false) << l;

  const Outcome more = run({"--future-subjunctive", "--participles", "imprimir"});
  ASSERT_EQ(more.status, 0) << more.err;
  const std::vector<std::string> extra = lines_of(more.out);
  ASSERT_EQ(extra.size(), 19u * 6 + 2);
  // The default lines come first, as they are.
  const Outcome imprimir = run({"imprimir"});
  EXPECT_EQ(more.out.substr(0, imprimir.out.size()), imprimir.out);
  EXPECT_EQ(extra[17 * 6 + 3], "imprimir\t17\t4\timprimiéremos");
  EXPECT_EQ(extra[18 * 6 + 0], "imprimir\t18\t1\thubiere imprimido");
  EXPECT_EQ(extra[19 * 6 + 0], "imprimir\t19\t1\timprimido");
  EXPECT_EQ(extra[19 * 6 + 1], "imprimir\t19\t2\timpreso");

  const Outcome json = run({"--format", "json", "--voseo", "--participles", "imprimir"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_NE(json.out.find("\"past_participle_2\":\"impreso\""), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"vos_subjunctive_variant\":\"imprimás\""), std::string::npos);
  EXPECT_NE(json.out.find("\"persons\":[\"yo\",\"tú\",\"él/ella/usted\",\"nosotros\",\"vosotros\","
                          "\"ellos/ellas/ustedes\",\"vos\"]"),
            std::string::npos);

  const Outcome text = run({"--format", "text", "--voseo", "hablar"});
  EXPECT_EQ(text.status, 2);
  EXPECT_NE(text.err.find("are for tsv and json"), std::string::npos) << text.err;
}

}  // namespace

namespace {

// Code page 437 in UTF-8 byte by byte, control bytes as their glyphs: what the writer must give.
std::string utf8_glyphs(const char* text) {
  std::string out;
  for (; *text; ++text) {
    const Utf8Bytes& u = kCp437Utf8Glyphs[static_cast<unsigned char>(*text)];
    out.append(u.bytes, u.len);
  }
  return out;
}

// The writer copies printable ASCII sixteen bytes at a time and walks from one other byte to the
// next: accents and control bytes on both sides of each block's edge, long runs after them,
// whole fields without a NUL, and infinitives of every length.
TEST(TsvWriter, WritesEachFieldAsItsUtf8WhateverItsBytes) {
  const std::string a(1, '\xa0'), bell(1, '\a');
  const std::string forms[] = {
      "",
      "x",
      a,
      "habl" + a + "bamos",
      bell + "x",
      std::string(14, 'p') + a,
      std::string(15, 'p') + a + std::string(16, 'q'),
      std::string(16, 'p') + a + "q",
      std::string(17, 'p') + bell + std::string(16, 'q'),
      std::string(18, 'p') + a,
      a + std::string(33, 'q'),
      a + std::string(17, 'q') + bell + std::string(16, 'r'),
      std::string(33, 'p') + a,
      std::string(34, '\xa2'),
      std::string(34, 'p'),
      "\x7f" + a + "\x01\xfe" + std::string(20, 'q') + a + a + "r",
  };
  const std::string verbs[] = {"ir", std::string(15, 'v') + a, std::string(22, '\xa4'),
                               std::string(22, 'v'), "v\tv\nr" + a + "r"};
  std::unique_ptr<char[]> out(new char[kTsvMaxBytes]);
  for (const std::string& verb : verbs) {
    Conjugation c;
    std::memset(c.verb.verb, '\xa0', sizeof c.verb.verb);  // bytes after the NUL are never read
    std::memcpy(c.verb.verb, verb.c_str(), verb.size() + 1);
    std::memset(c.tenses, '\xa0', sizeof c.tenses);
    for (int t = 0; t < kTenses; ++t)
      for (int p = 0; p < kPersons; ++p) {
        const std::string& form = forms[(t * kPersons + p) % std::size(forms)];
        std::memcpy(person(c.tenses[t], p), form.c_str(), form.size() + 1);
      }
    const std::string tsv(out.get(), write_tsv(c, out.get()));
    std::string expected;
    for (int t = 0; t < kTenses; ++t)
      for (int p = 0; p < kPersons; ++p)
        expected += utf8_glyphs(verb.c_str()) + "\t" + std::to_string(t) + "\t" +
                    std::to_string(p + 1) + "\t" +
                    utf8_glyphs(forms[(t * kPersons + p) % std::size(forms)].c_str()) + "\n";
    EXPECT_EQ(tsv, expected) << verb;
  }
}

}  // namespace
