// The data compiler, run in-process: verb sources into verb files (derivation, routing, order,
// rejection), tables, screens, and dumps back to source.
#include "tools/dalvidata/dalvidata.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "dalvimo/engine/spanish.h"
#include "dalvimo/verbs/record.h"
#include "platform/cp437.h"
#include "tests/support/test_support.h"
#include "tools/dalvidata/screens.h"
#include "tools/dalvidata/tables.h"
#include "tools/dalvidata/verb_source.h"

namespace fs = std::filesystem;

namespace {

const std::string kFixtures = std::string(DALVI_SOURCE_DIR) + "/tests/fixtures/dalvidata/";

struct Result {
  int status;
  std::string out;
  std::string err;
};

Result dalvidata(std::vector<std::string> args) {
  args.insert(args.begin(), "dalvidata");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  int status = run_dalvidata(static_cast<int>(argv.size()), argv.data(), out, err);
  return {status, out.str(), err.str()};
}

void write(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// A fresh folder per test, removed afterwards.
class DalvidataFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Under the build's own test folder, so parallel builds never share it.
    dir_ = fs::current_path() / "dalvidata-scratch" / info->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;

  // Every file of a folder with its contents.
  static std::map<std::string, std::string> snapshot(const fs::path& d) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(d))
      files[e.path().filename().string()] = slurp(e.path());
    return files;
  }
};

// The records of a verb file.
std::vector<RECORD> records_of(const fs::path& file) {
  std::string bytes = slurp(file);
  std::vector<RECORD> out(bytes.size() / sizeof(RECORD));
  if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * sizeof(RECORD));
  return out;
}

std::vector<std::string> verbs_of(const fs::path& file) {
  std::vector<std::string> out;
  for (const RECORD& r : records_of(file)) out.push_back(cp437_to_utf8(r.verb));
  return out;
}

std::string utf8(const char* cp437) {
  return cp437_to_utf8(cp437);
}

}  // namespace

TEST(DalvidataDerive, FieldsNotGivenFollowTheInfinitive) {
  struct Case {
    const char* line;
    const char* end;
    const char* s1;
    const char* pres;
    const char* past;
    const char* s2;
  };
  const Case cases[] = {
      {"hablar | speak | reg 0000", "ar", "habl", "hablando", "hablado", ""},
      {"comer | eat | reg 0000", "er", "com", "comiendo", "comido", ""},
      {"vivir | live | reg 0000", "ir", "viv", "viviendo", "vivido", ""},
      {"leer | read | reg 0000", "er", "le", "leyendo", "leído", ""},
      {"oír | hear | irr 0000", "ir", "o", "oyendo", "oído", ""},
      {"huir | flee | reg 0000", "ir", "hu", "huyendo", "huido", ""},
      {"gruñir | grunt | reg 0000", "ir", "gruñ", "gruñendo", "gruñido", ""},
      {"zambullirse | dive | ref/reg 1000", "ir", "zambull", "zambulléndose", "zambullido",
       "zambúll"},
      {"distinguir | distinguish | ort 0201", "ir", "distingu", "distinguiendo", "distinguido", ""},
      {"lavarse | wash oneself | ref/reg 1000", "ar", "lav", "lavándose", "lavado", "láv"},
      {"comerse | eat up | ref/reg 1000", "er", "com", "comiéndose", "comido", "cóm"},
      {"limpiarse | clean oneself | ref/reg 1000", "ar", "limpi", "limpiándose", "limpiado",
       "límpi"},
      {"cuidarse | look after oneself | ref/reg 1000", "ar", "cuid", "cuidándose", "cuidado",
       "cuíd"},
      {"irse | go away | ref/reg 1000", "ir", "", "yéndose", "ido", ""},
      // Given fields win and are not rederived; a ref verb of another type2 gets no s2.
      {"irse | go away | ref/reg 1000 s2=vé", "ir", "", "yéndose", "ido", "vé"},
      {"reír | laugh | irr 0000 pres=riendo", "ir", "re", "riendo", "reído", ""},
      {"acostarse | go to bed | ref/rad 1007 s2=acuest", "ar", "acost", "acostándose", "acostado",
       "acuest"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    RECORD r;
    std::string reason;
    ASSERT_TRUE(parse_verb_line(c.line, r, reason)) << reason;
    EXPECT_EQ(utf8(r.ending), c.end);
    EXPECT_EQ(utf8(r.stem1), c.s1);
    EXPECT_EQ(utf8(r.pres_part), c.pres);
    EXPECT_EQ(utf8(r.past_part), c.past);
    EXPECT_EQ(utf8(r.stem2), c.s2);
  }
}

TEST(DalvidataDerive, StressedVowelOfAStemTakesTheAccent) {
  const std::pair<const char*, const char*> cases[] = {
      {"lav", "láv"},         {"levant", "levánt"},
      {"preocup", "preocúp"}, {"quej", "quéj"},
      {"cuid", "cuíd"},       {"limpi", "límpi"},
      {"estudi", "estúdi"},   {"averigu", "averígu"},
      {"pein", "péin"},       {"guard", "guárd"},
      {"pase", "pasé"},       {"enfrí", "enfrí"},
      {"cri", "crí"},         {"", ""},
      {"str", "str"},
  };
  for (const auto& [stem, accented] : cases) {
    std::string in;
    ASSERT_TRUE(utf8_to_cp437(stem, in));
    EXPECT_EQ(cp437_to_utf8(accented_stem(in)), accented) << stem;
  }
}

// The class of an infinitive, its "se" dropped: what dalvi's marks name as the regular pattern.
TEST(DalvidataDerive, ClassOfAnInfinitive) {
  const std::pair<const char*, const char*> cases[] = {
      {"hablar", "ar"}, {"irse", "ir"},  {"ir", "ir"}, {"reírse", "ir"},
      {"oír", "ir"},    {"verse", "er"}, {"se", "se"}, {"levantarse", "ar"},
  };
  for (const auto& [verb, cls] : cases) {
    std::string in;
    ASSERT_TRUE(utf8_to_cp437(verb, in));
    EXPECT_EQ(class_of_infinitive(in), cls) << verb;
  }
}

TEST(DalvidataDerive, RecordIsNulPaddedAfterEveryMember) {
  RECORD r;
  std::memset(&r, 'x', sizeof r);
  std::string reason;
  ASSERT_TRUE(parse_verb_line("hablar | speak | reg 0000", r, reason)) << reason;
  for (const RecordMember& m : kMembers) {
    const char* field = member_of(r, static_cast<int>(&m - kMembers));
    for (std::size_t i = strnlen(field, m.width); i < m.width; ++i)
      ASSERT_EQ(field[i], '\0') << m.name << " byte " << i;
  }
}

TEST(DalvidataDerive, LongestTextsFitTheirFieldsAndOneMoreDoesNot) {
  RECORD r;
  std::string reason;
  const std::string verb22 = std::string(20, 'a') + "ar";
  const std::string mean39(39, 'm');
  EXPECT_TRUE(
      parse_verb_line(verb22 + " | " + mean39 + " | reg 0000 s1=a pres=p past=p", r, reason))
      << reason;
  EXPECT_FALSE(parse_verb_line("a" + verb22 + " | x | reg 0000 s1=a pres=p past=p", r, reason));
  EXPECT_FALSE(parse_verb_line("hablar | " + mean39 + "m | reg 0000", r, reason));
  // A derived participle that outgrows its field must be given, not cut.
  EXPECT_FALSE(parse_verb_line(verb22 + " | x | reg 0000", r, reason));
  EXPECT_NE(reason.find("derived pres '"), std::string::npos) << reason;
}

TEST_F(DalvidataFiles, VerbsRouteLikeTheLookup) {
  Result res = dalvidata({"verbs", "--out", dir_.string(), kFixtures + "routing.txt"});
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(verbs_of(dir_ / "verbs-ch.dta"), (std::vector<std::string>{"Chismear", "chupar"}));
  EXPECT_EQ(verbs_of(dir_ / "verbs-c.dta"), (std::vector<std::string>{"cortar"}));
  EXPECT_EQ(verbs_of(dir_ / "verbs-ll.dta"), (std::vector<std::string>{"llamar"}));
  EXPECT_EQ(verbs_of(dir_ / "verbs-l.dta"), (std::vector<std::string>{"lavar"}));
  EXPECT_EQ(verbs_of(dir_ / "verbs-j.dta"), (std::vector<std::string>{"kilometrar"}));
  EXPECT_EQ(verbs_of(dir_ / "verbs-v.dta"), (std::vector<std::string>{"wasapear", "xerografiar"}));
  // ñ sorts after n but before z; an accented initial is a, ignoring its accent.
  EXPECT_EQ(verbs_of(dir_ / "verbs-z.dta"),
            (std::vector<std::string>{"ábsidar", "ñoñear", "zurcir"}));
  // All 25 files exist, the empty ones too, with the second participles (none here), and
  // nothing else is left behind.
  auto files = snapshot(dir_);
  EXPECT_EQ(files.size(), 26u);
  EXPECT_EQ(files.at("verbs-b.dta"), "");
  EXPECT_EQ(files.at("participles.dta"), "");
}

TEST_F(DalvidataFiles, VerbFilesAreInSpanishAlphabeticalOrder) {
  Result res = dalvidata({"verbs", "--out", dir_.string(), kFixtures + "sorting.txt"});
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(verbs_of(dir_ / "verbs-r.dta"),
            (std::vector<std::string>{"rehusar", "reir", "reír", "renunciar", "reñir", "reparar"}));
  EXPECT_EQ(verbs_of(dir_ / "verbs-a.dta"),
            (std::vector<std::string>{"abrir", "anudar", "añadir", "azorar"}));
}

TEST_F(DalvidataFiles, DuplicateInfinitiveKeepsTheFirstAndWarns) {
  write(dir_ / "one.txt", "hablar | speak | reg 0000\n");
  write(dir_ / "two.txt", "# again\nHABLAR | talk | reg 0000\n");
  fs::create_directory(dir_ / "out");
  Result res = dalvidata({"verbs", "--out", (dir_ / "out").string(), (dir_ / "one.txt").string(),
                          (dir_ / "two.txt").string()});
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_NE(res.err.find((dir_ / "two.txt").string() +
                         ":2: warning: duplicate infinitive HABLAR (first at " +
                         (dir_ / "one.txt").string() + ":1)"),
            std::string::npos)
      << res.err;
  std::vector<RECORD> h = records_of(dir_ / "out" / "verbs-h.dta");
  ASSERT_EQ(h.size(), 1u);
  EXPECT_STREQ(h[0].define, "speak");
}

TEST_F(DalvidataFiles, FaultyLineIsReportedWithFileAndLineAndNothingIsWritten) {
  const std::pair<const char*, const char*> cases[] = {
      {"hablar | speak | reg 0000 foo=1", "unknown field 'foo'"},
      {"hablar | speak | reg 0000 s2=a s2=b", "given twice"},
      {"hablar | speak | reg 0000 s2", "not key=value"},
      {"hablar | speak | reg 0000 s1=abcdefghijklmno", "at most 14"},
      {"hablar | speak | reg 0000 past=abcdefghijklmnopqrst", "at most 19"},
      {"hablar | speak | re/g/x/y 0000", "more than three"},
      {"caf€ar | x | reg 0000", "has no code-page-437 byte"},
      {"hablar | sp\xC3 | reg 0000", "malformed UTF-8"},
      {"hablar | sp\teak | reg 0000", "control character"},
      {"hablar | speak | xyz 0000", "type1 'xyz'"},
      {"hablar | speak | reg/abc 0000", "type2 'abc'"},
      {"hablar | speak | irr//zz 0000", "type3 'zz'"},
      {"antojar | fancy | reg//dat 0000",
       "type3 'dat' (third persons with an indirect object) needs type1 'ref'"},
      {"hablar | speak | reg 9999", "pattern code '9999'"},
      {"hablar | speak | reg 000", "pattern code '000'"},
      {"hablar | speak reg 0000", "2 wanted"},
      {"hablar | speak | reg", "missing"},
      {" | speak | reg 0000", "infinitive is missing"},
      {"hablar | speak | reg 0000 end=ur", "none of ar er ir"},
      {"hablarse | speak | ref/reg 1007", "stems twice"},
      // A second participle is another participle than the record's own.
      {"imprimir | print | reg 0000 past2=imprimido", "must be a second participle"},
      {"imprimir | print | reg 0000 past2=imprimir", "does not end like a participle"},
      {"imprimir | print | reg 0000 past2=impreso past2=impreso", "given twice"},
      {"imprimir | print | reg 0000 past2=abcdefghijklmnopqrsto", "at most 19"},
      // The tense builder has no sound chain for these.
      {"hablar | speak | reg 1000", ""},
      {"lavarse | wash | ref/rad 1000", ""},
      {"lavarse | wash | ref/reg 0000", ""},
  };
  const fs::path out = dir_ / "out";
  fs::create_directory(out);
  write(out / "verbs-h.dta", "old contents");
  for (const auto& [line, reason] : cases) {
    SCOPED_TRACE(line);
    const fs::path src = dir_ / "bad.txt";
    write(src, std::string("# a good line first\ncomer | eat | reg 0000\n") + line + "\n");
    Result res = dalvidata({"verbs", "--out", out.string(), src.string()});
    EXPECT_EQ(res.status, 1);
    EXPECT_EQ(res.err.rfind(src.string() + ":3: ", 0), 0u) << res.err;
    EXPECT_NE(res.err.find(reason), std::string::npos) << res.err;
    auto files = snapshot(out);
    EXPECT_EQ(files.size(), 1u);
    EXPECT_EQ(files["verbs-h.dta"], "old contents");
  }
}

TEST_F(DalvidataFiles, SecondParticiplesGoToTheirOwnFile) {
  write(dir_ / "v.txt",
        "proveer | provide | ort/cs8 0204 past=provisto past2=proveído\n"
        "imprimir | print | reg 0000 past2=impreso\nhablar | speak | reg 0000\n");
  Result res = dalvidata({"verbs", "--out", dir_.string(), (dir_ / "v.txt").string()});
  ASSERT_EQ(res.status, 0) << res.err;
  // The verb records are as without the field; the participles in the order of the verb files.
  EXPECT_EQ(verbs_of(dir_ / "verbs-i.dta"), (std::vector<std::string>{"imprimir"}));
  std::string want(2 * 43, '\0');
  want.replace(0, 8, "imprimir");
  want.replace(23, 7, "impreso");
  want.replace(43, 7, "proveer");
  want.replace(66, 8, "prove\241do");  // code page 437 í
  EXPECT_EQ(snapshot(dir_).at("participles.dta"), want);
}

TEST_F(DalvidataFiles, EveryFaultOfEverySourceIsReported) {
  write(dir_ / "a.txt", "hablar | x | reg 0000 q=1\ncomer | x | reg 0000\nvivir | x | nope 0000\n");
  Result res = dalvidata({"verbs", "--out", dir_.string(), (dir_ / "a.txt").string(),
                          (dir_ / "missing.txt").string()});
  EXPECT_EQ(res.status, 1);
  EXPECT_NE(res.err.find("a.txt:1: "), std::string::npos) << res.err;
  EXPECT_NE(res.err.find("a.txt:3: "), std::string::npos) << res.err;
  EXPECT_NE(res.err.find("cannot read " + (dir_ / "missing.txt").string()), std::string::npos);
  EXPECT_EQ(snapshot(dir_).size(), 1u);  // only the source
}

TEST_F(DalvidataFiles, DumpCompilesBackToTheSameBytes) {
  const fs::path first = dir_ / "first", second = dir_ / "second";
  Result res = dalvidata({"verbs", "--out", first.string(), kFixtures + "roundtrip.txt"});
  ASSERT_EQ(res.status, 0) << res.err;
  std::vector<std::string> args = {"dump"};
  for (const auto& e : fs::directory_iterator(first)) args.push_back(e.path().string());
  Result dump = dalvidata(args);
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_EQ(dump.err, "");
  EXPECT_NE(dump.out.find("irse | go away | ref/reg 1000 end=ir pres=yéndose past=ido s1= "
                          "s2=vé s3= s4= s5= s6= s7= s8=\n"),
            std::string::npos)
      << dump.out;
  write(dir_ / "dump.txt", dump.out);
  res = dalvidata({"verbs", "--out", second.string(), (dir_ / "dump.txt").string()});
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(snapshot(first), snapshot(second));
  EXPECT_EQ(records_of(first / "verbs-z.dta").size(), 1u);  // ñoñear
}

TEST_F(DalvidataFiles, DumpReportsATrailingPartialRecord) {
  RECORD r;
  std::string reason;
  ASSERT_TRUE(parse_verb_line("hablar | speak | reg 0000", r, reason));
  write(dir_ / "verbs-h.dta",
        std::string(reinterpret_cast<const char*>(&r), sizeof r) + std::string(100, 'x'));
  Result res = dalvidata({"dump", (dir_ / "verbs-h.dta").string()});
  EXPECT_EQ(res.status, 0);
  EXPECT_NE(res.out.find("hablar | speak | reg 0000 end=ar"), std::string::npos);
  EXPECT_NE(res.err.find("trailing part of 100 bytes"), std::string::npos) << res.err;
}

TEST_F(DalvidataFiles, TableRowsBecomeSixFieldRecords) {
  const std::string word34(34, 'w');
  write(dir_ / "t.txt", "# endings\n\n- a e emos ad en\n" + word34 + " b c d e f\n");
  Result res = dalvidata(
      {"table", "--rows", "2", "--out", (dir_ / "t.dta").string(), (dir_ / "t.txt").string()});
  ASSERT_EQ(res.status, 0) << res.err;
  std::string bytes = slurp(dir_ / "t.dta");
  ASSERT_EQ(bytes.size(), 2 * kTableRecord);
  EXPECT_EQ(bytes.substr(0, kPersonField), std::string(kPersonField, '\0'));  // "-" is empty
  EXPECT_EQ(bytes.substr(kPersonField, kPersonField), "a" + std::string(34, '\0'));
  EXPECT_EQ(bytes.substr(kTableRecord, kPersonField), word34 + '\0');
  // And back.
  fs::rename(dir_ / "t.dta", dir_ / "imperar.dta");
  Result dump = dalvidata({"dump", (dir_ / "imperar.dta").string()});
  EXPECT_NE(dump.out.find("\n- a e emos ad en\n" + word34 + " b c d e f\n"), std::string::npos);
}

// Without --rows the rows are the engine's own for the file named; a file the engine never reads
// has none.
TEST_F(DalvidataFiles, TableRowsComeFromTheEnginesDataFiles) {
  write(dir_ / "one.txt", "a b c d e f\n");
  EXPECT_EQ(
      dalvidata({"table", "--out", (dir_ / "pronoun.dta").string(), (dir_ / "one.txt").string()})
          .status,
      0);
  Result eight =
      dalvidata({"table", "--out", (dir_ / "haber.dta").string(), (dir_ / "one.txt").string()});
  EXPECT_EQ(eight.status, 1);
  EXPECT_NE(eight.err.find("1 rows; the table needs 8"), std::string::npos) << eight.err;
  Result unknown =
      dalvidata({"table", "--out", (dir_ / "other.dta").string(), (dir_ / "one.txt").string()});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.err.find("not a data file the engine reads"), std::string::npos) << unknown.err;
  EXPECT_FALSE(fs::exists(dir_ / "other.dta"));
}

TEST_F(DalvidataFiles, TableFaultsAreRejectedWithTheirLine) {
  struct Case {
    const char* text;
    int rows;
    const char* where;
    const char* reason;
  };
  const std::string long_word(35, 'w');
  const std::string too_long = "# x\na b c d e " + long_word + "\n";
  const Case cases[] = {
      {"a b c d e f\na b c d e f\n", 1, ":2: ", "more than 1 rows"},
      {"# only\na b c d e f\n", 2, ":2: ", "1 rows; the table needs 2"},
      {"a b c d e\n", 1, ":1: ", "5 words"},
      {"a b c d e f g\n", 1, ":1: ", "7 words"},
      {too_long.c_str(), 1, ":2: ", "at most 34"},
      {"a b c d e €\n", 1, ":1: ", "code-page-437"},
  };
  write(dir_ / "t.dta", "old");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    write(dir_ / "t.txt", c.text);
    Result res = dalvidata({"table", "--rows", std::to_string(c.rows), "--out",
                            (dir_ / "t.dta").string(), (dir_ / "t.txt").string()});
    EXPECT_EQ(res.status, 1);
    EXPECT_NE(res.err.find((dir_ / "t.txt").string() + c.where), std::string::npos) << res.err;
    EXPECT_NE(res.err.find(c.reason), std::string::npos) << res.err;
    EXPECT_EQ(slurp(dir_ / "t.dta"), "old");
  }
}

TEST_F(DalvidataFiles, ScreenLinesBecomeRecordsWithinTheirLimits) {
  std::string text = "╔═╗ ¡Adiós!\n\n" + std::string(82, 'x') + "\n";
  for (int i = 3; i < 50; ++i) text += "line\n";
  write(dir_ / "s.txt", text);
  Result res = dalvidata({"screen", "--out", (dir_ / "s.scr").string(), (dir_ / "s.txt").string()});
  ASSERT_EQ(res.status, 0) << res.err;
  std::string bytes = slurp(dir_ / "s.scr");
  ASSERT_EQ(bytes.size(), 50 * kScreenLine);
  EXPECT_EQ(bytes.substr(0, 12), std::string("\xC9\xCD\xBB \xAD"
                                             "Adi\xA2s!\0",
                                             12));
  EXPECT_EQ(bytes.substr(kScreenLine, kScreenLine), std::string(kScreenLine, '\0'));
  EXPECT_EQ(bytes.substr(2 * kScreenLine, kScreenLine), std::string(82, 'x') + '\0');

  write(dir_ / "s.txt", text + "line 51\n");
  res = dalvidata({"screen", "--out", (dir_ / "s.scr").string(), (dir_ / "s.txt").string()});
  EXPECT_EQ(res.status, 1);
  EXPECT_NE(res.err.find("s.txt:51: more than 50 lines"), std::string::npos) << res.err;

  write(dir_ / "s.txt", "ok\n" + std::string(83, 'x') + "\n");
  res = dalvidata({"screen", "--out", (dir_ / "s.scr").string(), (dir_ / "s.txt").string()});
  EXPECT_EQ(res.status, 1);
  EXPECT_NE(res.err.find("s.txt:2: 83 characters"), std::string::npos) << res.err;
  EXPECT_EQ(slurp(dir_ / "s.scr"), bytes);  // the failed runs left the good output alone
}

// The overlays of the delivered screens must stay inside the frame of their picture.
TEST(DalvidataScreens, OverlaysFitInsideThePicture) {
  struct Overlay {
    int line, col, row;
  };
  struct Screen {
    const char* source;
    int panel_right;  // column of the frame's right border
    std::vector<Overlay> overlays;
  };
  const Screen screens[] = {
      {"verbs2.scr.txt",
       62,
       {{33, 22, 7},
        {34, 22, 8},
        {35, 22, 9},
        {24, 28, 11},
        {25, 28, 12},
        {26, 28, 13},
        {30, 22, 15},
        {31, 22, 16},
        {32, 22, 17},
        {36, 25, 19},
        {37, 17, 25}}},
      {"verbs2.cfg.txt",
       68,
       {{38, 16, 7},
        {47, 18, 8},
        {39, 16, 9},
        {40, 16, 11},
        {48, 19, 12},
        {41, 16, 13},
        {42, 16, 15},
        {49, 18, 16},
        {43, 16, 17},
        {44, 16, 19},
        {45, 16, 25}}},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.source);
    const std::string path = std::string(DALVI_SOURCE_DIR) + "/data/screens/" + s.source;
    Diagnostics diag;
    std::string bytes;
    ASSERT_TRUE(compile_screen_text(path, slurp(path), bytes, diag));
    ASSERT_GE(bytes.size(), 24 * kScreenLine);
    for (int k = 0; k < 24; ++k)
      EXPECT_LE(strnlen(bytes.data() + k * kScreenLine, kScreenLine), 80u) << "line " << k;
    for (const Overlay& o : s.overlays) {
      ASSERT_LT(static_cast<std::size_t>(o.line) * kScreenLine, bytes.size());
      const char* text = bytes.data() + o.line * kScreenLine;
      const std::size_t len = strnlen(text, kScreenLine);
      EXPECT_GT(len, 0u) << "line " << o.line;
      const int last = o.col + static_cast<int>(len) - 1;
      // Rows 1..24 hold the picture: stay left of the frame. Row 25: stay off the last column.
      EXPECT_LT(last, o.row == 25 ? 80 : s.panel_right) << "line " << o.line;
    }
  }
}

TEST(DalvidataCommandLine, BadCommandLinesAreUsageErrors) {
  EXPECT_EQ(dalvidata({}).status, 2);
  EXPECT_EQ(dalvidata({"frobnicate"}).status, 2);
  EXPECT_EQ(dalvidata({"verbs", "a.txt"}).status, 2);
  EXPECT_EQ(dalvidata({"table", "--rows", "x", "--out", "o", "s"}).status, 2);
  EXPECT_EQ(dalvidata({"screen", "--out"}).status, 2);
}
