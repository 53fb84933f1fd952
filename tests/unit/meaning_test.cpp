// The meaning as read after its infinitive ("to speak", "(colloq.) to speak", "can, be able
// to"), for a table of shapes and for every record of the shipped database.
#include "dalvimo/engine/meaning.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "tests/support/memory_disk.h"
#include "tests/support/test_support.h"
#include "tools/dalviexport/export.h"

namespace fs = std::filesystem;

namespace {

TEST(MeaningWithTo, PutsToWhereEnglishReadsIt) {
  const struct {
    const char* meaning;
    const char* shown;
  } cases[] = {
      {"speak, talk", "to speak, talk"},
      {"(colloq.) speak", "(colloq.) to speak"},
      {"(reg.) (se) dress up", "(reg.) (se) to dress up"},
      {"(of wind) blow hard; rage", "(of wind) to blow hard; rage"},
      {"(se) rush at; hurl", "(se) to rush at; hurl"},
      {"(volver a) do again", "(volver a) to do again"},
      {"can, be able to; may", "can, be able to; may"},
      {"must; owe", "must; owe"},
      {"(colloq.) should", "(colloq.) should"},
      {"cancel, annul", "to cancel, annul"},  // "can" only as a whole word
      {"maybe", "to maybe"},
      {"owe; must", "to owe; must"},  // only the first sense decides
      {"  speak ", "to speak"},
      {"to speak", "to speak"},  // never "to to"
      {"(se)", "(se)"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(meaning_with_to(c.meaning), c.shown) << c.meaning;
}

// The verbs whose first sense is an English modal, shown without "to".
const std::set<std::string> kModalVerbs = {"poder"};

// Every meaning of the database read after "to": no label or second "to" after it, no modal
// after it, no stray blanks or separators, and "to" left out only for the modal verbs.
TEST(MeaningWithTo, EveryRecordOfTheDatabaseReadsRight) {
  MemoryDisk disk;
  for (const fs::directory_entry& e : fs::directory_iterator(DALVI_RUN_DIR))
    if (e.path().extension() == ".dta") disk.files[e.path().filename().string()] = slurp(e.path());
  const std::vector<RECORD> records = read_all_records();
  ASSERT_GT(records.size(), 1000u) << "no verb files in " << DALVI_RUN_DIR;

  std::vector<std::string> wrong;
  std::set<std::string> modal;
  for (const RECORD& r : records) {
    const std::string verb = cp437_to_utf8(r.verb);
    const std::string meaning = cp437_to_utf8(r.define);
    const std::string shown = meaning_with_to(meaning);
    const auto fault = [&](const char* why) {
      wrong.push_back(verb + " | " + meaning + " -> \"" + shown + "\": " + why);
    };
    if (meaning.empty()) {
      fault("no meaning");
      continue;
    }
    if (meaning.rfind("to ", 0) == 0 || meaning.find("; to ") != std::string::npos ||
        meaning.find(", to ") != std::string::npos)
      fault("\"to\" written in the meaning");
    if (meaning.front() == ' ' || meaning.back() == ' ' || meaning.find("  ") != std::string::npos)
      fault("stray blank");
    if (meaning.back() == ',' || meaning.back() == ';' || meaning.find(" ,") != std::string::npos ||
        meaning.find(" ;") != std::string::npos || meaning.find(",,") != std::string::npos)
      fault("stray separator");
    int depth = 0;
    for (char c : meaning) {
      depth += c == '(' ? 1 : c == ')' ? -1 : 0;
      if (depth < 0 || depth > 1) break;
    }
    if (depth != 0) fault("unbalanced parentheses");
    // What follows the leading parentheses of the shown text: "to" and the first sense.
    std::size_t at = 0;
    while (at < shown.size() && shown[at] == '(' && shown.find(')', at) != std::string::npos) {
      at = shown.find(')', at) + 1;
      while (at < shown.size() && shown[at] == ' ') ++at;
    }
    const std::string after = shown.substr(at);
    const bool has_to = after.rfind("to ", 0) == 0;
    if (has_to && (after.size() == 3 || after[3] == '(')) fault("a label after \"to\"");
    if (has_to && after.rfind("to to ", 0) == 0) fault("\"to\" twice");
    if (has_to && starts_with_modal(after.substr(3))) fault("a modal after \"to\"");
    if (starts_with_modal(meaning))
      modal.insert(verb);
    else if (!has_to)
      fault("no \"to\"");
  }
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " meanings read wrong:\n"
                             << [&] {
                                  std::string s;
                                  for (const std::string& w : wrong) s += "  " + w + "\n";
                                  return s;
                                }();
  EXPECT_EQ(modal, kModalVerbs) << "verbs shown without \"to\" (a modal first sense)";
}

}  // namespace
