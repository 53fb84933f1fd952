// The Compare rule, the routing of infinitives to verb files, and the lookup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "dalvimo/verbs/lookup.h"
#include "dalvimo/verbs/record.h"
#include "dalvimo/verbs/text.h"
#include "platform/disk.h"
#include "tests/support/memory_disk.h"

namespace {

int sign(int v) {
  return (v > 0) - (v < 0);
}

TEST(Compare, FoldsAsciiLettersOnly) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  const Case cases[] = {
      {"SEGUIR", "seguir", 0}, {"HaBlAr", "hAbLaR", 0}, {"", "", 0},
      {"ab", "abc", -1},                       // the shorter text ends first
      {"reir", "re\xa1r", -1},                 // "í" is byte 161: only itself matches it
      {"\xa0", "\xb5", -1},                    // "á" and "Á" are not folded
      {"[", "a", 1},                           // 91 against the folded "A" (65)
      {"_", "Z", 1},           {"~", "z", 1},  // 126 against the folded "Z" (90)
      {"\xa4", "z", 1},                        // "ñ" sorts after every ASCII character
      {"9", "a", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sign(compare(c.a, c.b)), c.sign) << '"' << c.a << "\" vs \"" << c.b << '"';
}

TEST(Routing, EveryWordGoesToOneFile) {
  struct Case {
    const char* word;
    const char* file;
  };
  const Case cases[] = {
      {"chupar", "verbs-ch.dta"},    {"CHUPAR", "verbs-ch.dta"},    {"cHupar", "verbs-ch.dta"},
      {"Ch", "verbs-ch.dta"},        {"c", "verbs-c.dta"},          {"C", "verbs-c.dta"},
      {"cantar", "verbs-c.dta"},     {"cinchar", "verbs-c.dta"},    {"cgx", "verbs-c.dta"},
      {"llamar", "verbs-ll.dta"},    {"LLAMAR", "verbs-ll.dta"},    {"lLamar", "verbs-ll.dta"},
      {"l", "verbs-l.dta"},          {"lavar", "verbs-l.dta"},      {"lm", "verbs-l.dta"},
      {"kilometrar", "verbs-j.dta"}, {"K", "verbs-j.dta"},          {"jugar", "verbs-j.dta"},
      {"wind", "verbs-v.dta"},       {"Xerocopiar", "verbs-v.dta"}, {"votar", "verbs-v.dta"},
      {"\xa4oar", "verbs-z.dta"},    {"\xa0rbol", "verbs-z.dta"},   {"\x82", "verbs-z.dta"},
      {"zurcir", "verbs-z.dta"},     {"Z", "verbs-z.dta"},          {"\x7f", "verbs-z.dta"},
      {"[", "verbs-z.dta"},          {"`", "verbs-z.dta"},          {"{", "verbs-z.dta"},
      {"~", "verbs-z.dta"},          {"", "verbs-a.dta"},           {"9hablar", "verbs-a.dta"},
      {" hablar", "verbs-a.dta"},    {"@", "verbs-a.dta"},          {"Abrir", "verbs-a.dta"},
      {"beber", "verbs-b.dta"},      {"hablar", "verbs-h.dta"},     {"Yacer", "verbs-y.dta"},
      {"mm", "verbs-m.dta"},         {"querer", "verbs-q.dta"},     {"usar", "verbs-u.dta"},
  };
  for (const Case& c : cases) EXPECT_STREQ(choose_verb_file(c.word), c.file) << c.word;
}

// A raw 256-byte record as it stands in a verb file.
std::string raw(const char* verb, const char* define = "", const char* type1 = "reg") {
  RECORD r{};
  field_copy(r.verb, verb);
  field_copy(r.define, define);
  field_copy(r.type1, type1);
  field_copy(r.swtch, "0000");
  return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

class FindVerb : public ::testing::Test {
 protected:
  RECORD conjugate{};  // where the scan copies each record
  MemoryDisk fs;
};

TEST_F(FindVerb, CapitalsFindTheRecordButAccentsMustMatch) {
  fs.files["verbs-s.dta"] = raw("sentir") + raw("seguir", "follow") + raw("ser");
  EXPECT_TRUE(find_verb("verbs-s.dta", "SEGUIR", conjugate));
  EXPECT_STREQ(conjugate.verb, "seguir");
  EXPECT_STREQ(conjugate.define, "follow");

  fs.files["verbs-r.dta"] = raw("re\xa1r", "laugh") + raw("romper", "break");
  EXPECT_FALSE(find_verb("verbs-r.dta", "reir", conjugate));
  EXPECT_STREQ(conjugate.verb, "romper");  // the failed scan leaves the file's last record
}

TEST_F(FindVerb, DuplicatesFirstWins) {
  fs.files["verbs-h.dta"] = raw("hablar", "speak") + raw("hablar", "talk");
  EXPECT_TRUE(find_verb("verbs-h.dta", "hablar", conjugate));
  EXPECT_STREQ(conjugate.define, "speak");
}

TEST_F(FindVerb, ThousandRecordsAndStrayBytes) {
  std::string file;
  for (int i = 0; i < 1000; ++i) file += raw(("v" + std::to_string(i)).c_str());
  file += std::string(100, 'x');  // a record's worth of stray bytes would read as verb "xxx..."
  fs.files["verbs-v.dta"] = file;
  EXPECT_TRUE(find_verb("verbs-v.dta", "v999", conjugate));
  EXPECT_FALSE(find_verb("verbs-v.dta", "vz", conjugate));
  EXPECT_STREQ(conjugate.verb, "v999");
}

TEST_F(FindVerb, NoWholeRecordOrNoFileLeavesConjugate) {
  fs.files["verbs-h.dta"] = raw("hablar");
  ASSERT_TRUE(find_verb("verbs-h.dta", "hablar", conjugate));

  fs.files["verbs-b.dta"] = raw("beber").substr(0, 255);  // one byte short of a record
  EXPECT_FALSE(find_verb("verbs-b.dta", "beber", conjugate));
  EXPECT_STREQ(conjugate.verb, "hablar");

  fs.files["verbs-z.dta"] = "";
  EXPECT_FALSE(find_verb("verbs-z.dta", "", conjugate));
  EXPECT_FALSE(find_verb("verbs-q.dta", "querer", conjugate));  // not on the disk
  EXPECT_STREQ(conjugate.verb, "hablar");
}

TEST_F(FindVerb, MembersAreNulFilledAndBounded) {
  std::string rec = raw("ir", "go");
  rec.replace(3, 5, "junk!");                  // bytes after the verb's NUL
  rec.replace(23, 40, std::string(40, 'd'));   // `define` with no NUL at all
  rec.replace(246, 10, std::string(10, '9'));  // nor `swtch`, the last member
  fs.files["verbs-i.dta"] = rec;
  ASSERT_TRUE(find_verb("verbs-i.dta", "IR", conjugate));
  for (std::size_t i = 2; i < sizeof conjugate.verb; ++i) EXPECT_EQ(conjugate.verb[i], '\0');
  EXPECT_EQ(std::string(conjugate.define), std::string(39, 'd'));
  EXPECT_EQ(std::string(conjugate.swtch), std::string(9, '9'));
}

// The field helpers measure sixteen or eight bytes at a time: the NUL in every place of every
// width of the record and the forms (the blocks overlap at the end of a field), and none at all.
template <std::size_t N>
void expect_lengths_of_width() {
  for (std::size_t nul = 0; nul <= N; ++nul) {
    char field[N];
    std::memset(field, '\xa0', N);  // an accented letter: high bytes are no NUL
    if (nul < N) field[nul] = '\0';
    EXPECT_EQ(field_length(field), std::min(nul, N - 1)) << "width " << N << ", NUL at " << nul;
  }
}

TEST(FieldLength, FindsTheFirstNulOrStopsBeforeTheLastByte) {
  expect_lengths_of_width<35>();
  expect_lengths_of_width<40>();
  expect_lengths_of_width<23>();
  expect_lengths_of_width<20>();
  expect_lengths_of_width<15>();
  expect_lengths_of_width<5>();
}

TEST(CopyRecord, CutsEachMemberAtItsNulOrItsWidthAndClearsTheRest) {
  // Every member without a NUL but one, which has its NUL at each place in turn and junk after
  // it: the members cross the record's 64-byte words at odd places.
  for (int m = 0; m < kRecordMembers; ++m)
    for (std::size_t nul = 0; nul <= kMembers[m].width; ++nul) {
      unsigned char raw[sizeof(RECORD)];
      std::memset(raw, 'x', sizeof raw);
      if (nul < kMembers[m].width) {
        raw[kMembers[m].offset + nul] = '\0';
        for (std::size_t i = nul + 1; i < kMembers[m].width; ++i) raw[kMembers[m].offset + i] = 'y';
      }
      RECORD r;
      copy_record(r, raw);
      for (int k = 0; k < kRecordMembers; ++k) {
        const std::size_t len =
            k == m ? std::min(nul, kMembers[k].width - 1) : kMembers[k].width - 1;
        const char* field = member_of(r, k);
        EXPECT_EQ(std::string(field, len), std::string(len, 'x')) << kMembers[k].name;
        for (std::size_t i = len; i < kMembers[k].width; ++i)
          EXPECT_EQ(field[i], '\0') << kMembers[m].name << " cut at " << nul << ": "
                                    << kMembers[k].name << "[" << i << "]";
      }
    }
}

}  // namespace
