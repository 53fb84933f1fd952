// Checks of the shipped verb database (the compiled files in the run folder) against outside
// references, a hand-written golden table and a spelling dictionary. How to run them and how to
// keep their lists: docs/checks.md.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dalvimo/engine/data_files.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/verbs/lookup.h"
#include "platform/cp437.h"
#include "platform/disk.h"
#include "reference_csv.h"
#include "tests/support/memory_disk.h"
#include "tests/support/test_support.h"
#include "tools/dalviexport/export.h"

namespace fs = std::filesystem;

namespace {

const fs::path kReference = fs::path(DALVI_SOURCE_DIR) / ".." / "shared" / "reference";
const fs::path kData = fs::path(DALVI_SOURCE_DIR) / "tests" / "data";

using Forms = std::array<std::array<std::string, kPersons>, kTenses>;

struct Database {
  std::vector<std::string> verbs;      // every record's infinitive, in file order
  std::map<std::string, Forms> forms;  // by infinitive (UTF-8); the first record wins, as in lookup
  std::vector<std::string> problems;   // records that could not be conjugated soundly
  std::map<std::string, std::string> meanings;  // by infinitive, as the record holds it (UTF-8)
};

std::vector<std::string> split_tabs(const std::string& line) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    parts.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
    if (tab == std::string::npos) return parts;
    start = tab + 1;
  }
}

// The lines of a hand-kept list: no comment lines (#), no blank lines; each with its line number.
std::vector<std::pair<int, std::string>> list_lines(const fs::path& p) {
  std::vector<std::pair<int, std::string>> lines;
  std::ifstream in(p);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    lines.emplace_back(number, line);
  }
  return lines;
}

// The shipped database, read into memory once and conjugated verb by verb through the exporter.
const Database& database() {
  static const Database db = [] {
    Database d;
    MemoryDisk disk;
    for (const fs::directory_entry& e : fs::directory_iterator(DALVI_RUN_DIR))
      if (e.path().extension() == ".dta")
        disk.files[e.path().filename().string()] = slurp(e.path());
    std::vector<std::string> missing;
    engine_state engine;
    Conjugation c;
    for (const RECORD& r : read_all_records(&missing)) {
      const std::string verb = cp437_to_utf8(r.verb);
      d.verbs.push_back(verb);
      d.meanings.emplace(verb, cp437_to_utf8(r.define));
      conjugate_record(engine, r, c);
      const bool built = c.built;
      if (!built) d.problems.push_back(verb + ": no rule of the tense builder holds for its code");
      for (const std::string& fault : c.faults) d.problems.push_back(verb + ": " + fault);
      if (!built || d.forms.count(verb)) continue;
      Forms& f = d.forms[verb];
      for (int t = 0; t < kTenses; ++t)
        for (int p = 0; p < kPersons; ++p) f[t][p] = form_utf8(c, t, p);
    }
    for (const std::string& name : missing) d.problems.push_back("missing verb file " + name);
    return d;
  }();
  return db;
}

// Words in lines of about 100 characters, for failure messages that list many verbs.
std::string wrapped(const std::vector<std::string>& words) {
  std::string out, line;
  for (const std::string& w : words) {
    if (!line.empty() && line.size() + w.size() > 100) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "  " : " ") + w;
  }
  return out + line;
}

// Frequency ranks of the verbs of verb-frequency.tsv (rank 1 is the most frequent).
std::map<std::string, int> frequency_ranks() {
  std::map<std::string, int> ranks;
  for (const auto& [number, line] : list_lines(kReference / "verb-frequency.tsv")) {
    const std::vector<std::string> f = split_tabs(line);
    if (f.size() == 2) ranks.emplace(f[1], std::atoi(f[0].c_str()));
  }
  return ranks;
}

// Verbs the database lacks, most frequent first, as "rank:verb" (verbs without a rank last).
std::vector<std::string> missing_by_rank(const std::set<std::string>& wanted) {
  const std::map<std::string, int> ranks = frequency_ranks();
  std::vector<std::pair<int, std::string>> missing;
  for (const std::string& v : wanted)
    if (!database().forms.count(v)) {
      auto it = ranks.find(v);
      missing.emplace_back(it == ranks.end() ? 1 << 30 : it->second, v);
    }
  std::sort(missing.begin(), missing.end());
  std::vector<std::string> out;
  for (const auto& [rank, v] : missing)
    out.push_back(rank == 1 << 30 ? v : std::to_string(rank) + ":" + v);
  return out;
}

// The verbs that the verb record cannot hold (coverage-gaps.tsv: verb, reason), which the coverage
// tests accept as missing.
std::set<std::string> coverage_gaps() {
  const fs::path list = kData / "coverage-gaps.tsv";
  std::set<std::string> gaps;
  for (const auto& [number, line] : list_lines(list)) {
    const std::vector<std::string> f = split_tabs(line);
    if (f.size() != 2 || f[1].empty())
      ADD_FAILURE() << list << ":" << number << ": want verb, reason (two fields, a tab)";
    else
      gaps.insert(f[0]);
  }
  return gaps;
}

// Every wanted verb is in the database or is a known gap, and no gap is held after all.
void expect_covered(const std::set<std::string>& wanted, const char* what) {
  const std::set<std::string> gaps = coverage_gaps();
  std::vector<std::string> missing;
  for (const std::string& v : missing_by_rank(wanted)) {
    const std::size_t colon = v.find(':');
    if (!gaps.count(colon == std::string::npos ? v : v.substr(colon + 1))) missing.push_back(v);
  }
  EXPECT_TRUE(missing.empty()) << missing.size() << " of " << wanted.size() << " " << what
                               << " missing (rank:verb, unranked last):\n"
                               << wrapped(missing);
  std::vector<std::string> stale;
  for (const std::string& v : gaps)
    if (database().forms.count(v)) stale.push_back(v);
  EXPECT_TRUE(stale.empty()) << "verbs of coverage-gaps.tsv that the database now holds (remove "
                                "them from the list):\n"
                             << wrapped(stale);
}

// --- The reference conjugations (jehle-verbs.csv) ---

using reference_csv::csv_record;
using reference_csv::tense_index;

struct FormCell {
  std::string verb;
  int tense;
  int person;  // 1..6
  bool operator<(const FormCell& o) const {
    return std::tie(verb, tense, person) < std::tie(o.verb, o.tense, o.person);
  }
};

std::string cell_name(const FormCell& c) {
  return c.verb + " " + std::to_string(c.tense) + " " + std::to_string(c.person);
}

struct Explained {
  std::string reference, ours, reason;
  int line;
  bool seen = false;
};

TEST(DatabaseCheck, EveryRecordConjugates) {
  const Database& db = database();
  EXPECT_TRUE(db.problems.empty()) << db.problems.size() << " problems:\n" << wrapped(db.problems);
  EXPECT_FALSE(db.verbs.empty()) << "no verb records in " << DALVI_RUN_DIR;
}

TEST(DatabaseCheck, MatchesTheReferenceConjugations) {
  const fs::path csv = reference_csv::path();
  if (!fs::exists(csv)) GTEST_SKIP() << "reference absent: " << csv;

  const fs::path list = kData / "jehle-differences.tsv";
  std::map<FormCell, Explained> explained;
  for (const auto& [number, line] : list_lines(list)) {
    const std::vector<std::string> f = split_tabs(line);
    if (f.size() != 6 || f[5].empty()) {
      ADD_FAILURE() << list << ":" << number
                    << ": want verb, tense, person, reference, ours, reason (six fields, tabs)";
      continue;
    }
    explained[{f[0], std::atoi(f[1].c_str()), std::atoi(f[2].c_str())}] = {f[3], f[4], f[5],
                                                                           number};
  }

  const Database& db = database();
  std::ifstream in(csv);
  std::vector<std::string> row, header;
  csv_record(in, header);
  std::set<std::string> verbs;
  std::vector<std::pair<FormCell, std::pair<std::string, std::string>>> unexplained;
  long compared = 0;
  while (csv_record(in, row)) {
    if (row.size() < 13) continue;
    const int t = tense_index(row[2], row[4]);
    auto it = db.forms.find(row[0]);
    if (t < 0 || it == db.forms.end()) continue;
    verbs.insert(row[0]);
    for (int p = 0; p < kPersons; ++p) {
      if (t == kImperative && p == 0) continue;  // no first person singular on either side
      const std::string& reference = row[7 + p];
      const std::string& ours = it->second[t][p];
      ++compared;
      if (ours == reference) continue;
      const FormCell cell{row[0], t, p + 1};
      auto e = explained.find(cell);
      if (e != explained.end() && e->second.reference == reference && e->second.ours == ours) {
        e->second.seen = true;
        continue;
      }
      unexplained.push_back({cell, {ours, reference}});
    }
  }
  std::printf("Compared %ld cells of %zu verbs with the reference; %zu explained differences.\n",
              compared, verbs.size(), explained.size());

  if (!unexplained.empty()) {
    // The whole list, ready to be fixed in the data or explained in the list.
    const fs::path dump = fs::current_path() / "jehle-unexplained.tsv";
    std::ofstream out(dump);
    std::string message;
    for (const auto& [cell, forms] : unexplained) {
      message += cell_name(cell) + ": ours=" + forms.first + " reference=" + forms.second + "\n";
      out << cell.verb << '\t' << cell.tense << '\t' << cell.person << '\t' << forms.second << '\t'
          << forms.first << "\t\n";
    }
    ADD_FAILURE() << unexplained.size()
                  << " unexplained differences (tense 0..16 and person 1..6 as in dalviexport's "
                     "TSV); as lines for "
                  << list.filename().string() << " (reason left empty) in " << dump << ":\n"
                  << message;
  }
  std::string stale;
  for (const auto& [cell, e] : explained)
    if (!e.seen)
      stale += "  line " + std::to_string(e.line) + ": " + cell_name(cell) +
               ": reference=" + e.reference + " ours=" + e.ours + "\n";
  EXPECT_TRUE(stale.empty()) << "explained differences that no longer occur (remove them from "
                             << list << "):\n"
                             << stale;
}

// --- Coverage ---

TEST(DatabaseCheck, HoldsEveryVerbOfTheFrequencyList) {
  const fs::path tsv = kReference / "verb-frequency.tsv";
  if (!fs::exists(tsv)) GTEST_SKIP() << "reference absent: " << tsv;
  std::set<std::string> wanted;
  for (const auto& [verb, rank] : frequency_ranks()) wanted.insert(verb);
  expect_covered(wanted, "verbs");
}

// The infinitives of the reference conjugations.
std::set<std::string> reference_infinitives() {
  std::ifstream in(reference_csv::path());
  std::vector<std::string> row;
  csv_record(in, row);
  std::set<std::string> verbs;
  while (csv_record(in, row))
    if (!row.empty() && !row[0].empty()) verbs.insert(row[0]);
  return verbs;
}

TEST(DatabaseCheck, HoldsEveryVerbOfTheReferenceConjugations) {
  const fs::path csv = reference_csv::path();
  if (!fs::exists(csv)) GTEST_SKIP() << "reference absent: " << csv;
  expect_covered(reference_infinitives(), "infinitives");
}

const fs::path kDictionary = "/usr/share/hunspell/es_ES.dic";

// The verbs of hunspell's es_ES dictionary: its words in -ar, -er, -ir or -ír whose first affix
// flag is one of the flags that conjugate a verb (R, E, I, X).
std::set<std::string> dictionary_verbs() {
  std::ifstream in(kDictionary);
  std::set<std::string> verbs;
  const auto ends = [](const std::string& w, const char* tail) {
    const std::size_t n = std::strlen(tail);
    return w.size() > n && w.compare(w.size() - n, n, tail) == 0;
  };
  for (std::string line; std::getline(in, line);) {
    const std::size_t slash = line.find('/');
    if (slash == std::string::npos || slash + 1 >= line.size()) continue;
    if (!std::strchr("REIX", line[slash + 1])) continue;
    const std::string word = line.substr(0, slash);
    if (ends(word, "ar") || ends(word, "er") || ends(word, "ir") || ends(word, "ír"))
      verbs.insert(word);
  }
  return verbs;
}

TEST(DatabaseCheck, HoldsEveryVerbOfTheSpellingDictionary) {
  if (!fs::exists(kDictionary))
    GTEST_SKIP() << "spelling dictionary absent: " << kDictionary
                 << " (Debian: apt-get install hunspell-es)";
  std::set<std::string> wanted = dictionary_verbs();
  ASSERT_GT(wanted.size(), 1000u) << kDictionary << ": too few verbs; is it the es_ES dictionary?";

  // With every reference at hand, a gap that none of them names is stale too.
  const fs::path tsv = kReference / "verb-frequency.tsv";
  if (fs::exists(tsv) && fs::exists(reference_csv::path())) {
    std::set<std::string> named = wanted;
    for (const auto& [verb, rank] : frequency_ranks()) named.insert(verb);
    for (const std::string& verb : reference_infinitives()) named.insert(verb);
    std::vector<std::string> unnamed;
    for (const std::string& gap : coverage_gaps())
      if (!named.count(gap)) unnamed.push_back(gap);
    EXPECT_TRUE(unnamed.empty())
        << "verbs of coverage-gaps.tsv that no reference list names (remove them):\n"
        << wrapped(unnamed);
  }

  // A verb the database holds only in its pronominal form (ensimismarse) is held.
  for (auto it = wanted.begin(); it != wanted.end();)
    it = database().forms.count(*it + "se") ? wanted.erase(it) : std::next(it);
  expect_covered(wanted, "dictionary verbs");
}

TEST(DatabaseCheck, HoldsAtLeast300ReflexiveVerbs) {
  long reflexive = 0;
  for (const auto& [verb, forms] : database().forms)
    if (verb.size() > 2 && verb.compare(verb.size() - 2, 2, "se") == 0) ++reflexive;
  EXPECT_GE(reflexive, 300) << "reflexive verbs (infinitive ending in se)";
}

TEST(DatabaseCheck, HoldsTheVerbsNamedInTheRules) {
  static const char* const kNamed[] = {
      "abolir",     "garantir",    "parecerse", "reírse",      "reir",        "sonreír",
      "sonreir",    "freír",       "freir",     "engreír",     "engreir",     "oír",
      "seguir",     "perseguir",   "proseguir", "inducir",     "seducir",     "deducir",
      "reducir",    "satisfacer",  "hacer",     "hacerse",     "rehacer",     "haber",
      "ver",        "prever",      "rever",     "entrever",    "ir",          "irse",
      "dar",        "estar",       "saber",     "ser",         "caber",       "andar",
      "salir",      "sobresalir",  "valer",     "prevaler",    "contradecir", "decir",
      "obtener",    "contener",    "componer",  "oponer",      "querer",      "poder",
      "aburrirse",  "inscribirse", "reunirse",  "sentirse",    "resentirse",  "vestirse",
      "divertirse", "dormirse",    "erguirse",  "desvestirse", "despedirse",  "contrahacer",
      "bienquerer", "malquerer",   "desquerer", "antever",     "trasver",     "resaber",
      "resalir",    "desandar",
  };
  std::vector<std::string> missing;
  for (const char* verb : kNamed)
    if (!database().forms.count(verb)) missing.push_back(verb);
  EXPECT_TRUE(missing.empty()) << missing.size() << " verbs named in the rules are missing:\n"
                               << wrapped(missing);
}

// --- The meanings ---

// The parts of the house style (docs/verb-data.md, "A record") that a reader need not judge: no
// "to", only the three register labels, no "(se)" in a pronominal record, and none of the British
// spellings that have crept in before.
TEST(DatabaseCheck, MeaningsFollowTheHouseStyle) {
  static const char* const kLabels[] = {"(colloq.)", "(vulg.)", "(reg.)"};
  static const char* const kBritish[] = {
      "colour", "favour",    "honour",    "behaviour", "labour",  "rumour", "centre",    "theatre",
      "litre",  "programme", "catalogue", "defence",   "offence", "grey",   "travelled", "mould",
      "plough", "fulfil ",   "enrol ",    "jewellery", "tyre",    "kerb",   "queue",     "ochre"};
  // Words in -ise that are spelled so in US English too.
  static const char* const kIse[] = {
      "advertise", "advise",   "anise",      "appraise",   "arise",      "braise",
      "bruise",    "chastise", "circumcise", "comprise",   "compromise", "concise",
      "cruise",    "demise",   "despise",    "devise",     "disguise",   "excise",
      "exercise",  "exorcise", "franchise",  "improvise",  "incise",     "merchandise",
      "mortise",   "noise",    "otherwise",  "poise",      "praise",     "precise",
      "premise",   "promise",  "raise",      "reappraise", "revise",     "rise",
      "supervise", "surmise",  "surprise",   "televise",   "wise",       "overpraise"};
  std::vector<std::string> faults;
  for (const auto& [verb, meaning] : database().meanings) {
    const auto fault = [&](const std::string& why) { faults.push_back(verb + ": " + why); };
    const std::string text = " " + meaning;
    if (meaning.empty()) fault("no meaning");
    for (const char* to : {" to ", ", to ", "; to "})
      if (text.compare(0, 4, " to ") == 0 || meaning.find(to + 1) == 0 ||
          (std::strcmp(to, " to ") != 0 && meaning.find(to) != std::string::npos))
        fault("a sense starts with \"to\": " + meaning);
    for (std::size_t open = meaning.find('('); open != std::string::npos;
         open = meaning.find('(', open + 1)) {
      const std::size_t close = meaning.find(')', open);
      const std::string part = meaning.substr(open, close - open + 1);
      // A label is one word with its full stop: "(colloq.)", not "(with care etc.)".
      const bool label = part.size() > 3 && part[1] >= 'a' && part[1] <= 'z' &&
                         part[part.size() - 2] == '.' && part.find(' ') == std::string::npos;
      if (label && std::none_of(std::begin(kLabels), std::end(kLabels),
                                [&](const char* l) { return part == l; }))
        fault("a register label other than (colloq.), (vulg.), (reg.): " + meaning);
    }
    if (verb.size() > 2 && verb.compare(verb.size() - 2, 2, "se") == 0 &&
        meaning.find("(se)") != std::string::npos)
      fault("\"(se)\" in a pronominal record: " + meaning);
    for (const char* word : kBritish)
      if ((meaning + " ").find(word) != std::string::npos)
        fault(std::string("British spelling \"") + word + "\": " + meaning);
    std::istringstream words(meaning);
    for (std::string w; words >> w;) {
      while (!w.empty() && !std::isalpha(static_cast<unsigned char>(w.back()))) w.pop_back();
      for (const char* tail : {"ise", "ised", "ises", "ising", "isation"}) {
        const std::size_t n = std::strlen(tail);
        if (w.size() <= n || w.compare(w.size() - n, n, tail) != 0) continue;
        const std::string base = w.substr(0, w.size() - n) + "ise";
        if (std::none_of(std::begin(kIse), std::end(kIse),
                         [&](const char* ok) { return base == ok; }))
          fault("British -ise spelling \"" + w + "\": " + meaning);
      }
    }
  }
  EXPECT_TRUE(faults.empty()) << faults.size() << " meanings out of the house style:\n"
                              << [&] {
                                   std::string all;
                                   for (const std::string& f : faults) all += "  " + f + "\n";
                                   return all;
                                 }();
}

// --- The golden table ---

TEST(DatabaseCheck, MatchesTheGoldenTable) {
  const fs::path golden = kData / "golden.tsv";
  ASSERT_TRUE(fs::exists(golden)) << golden;
  // verb -> its 102 forms in order, as the exporter writes them
  std::vector<std::pair<std::string, std::vector<std::string>>> table;
  for (const auto& [number, line] : list_lines(golden)) {
    const std::vector<std::string> f = split_tabs(line);
    ASSERT_EQ(f.size(), 4u) << golden << ":" << number << ": want verb, tense, person, form";
    if (table.empty() || table.back().first != f[0]) table.push_back({f[0], {}});
    std::vector<std::string>& forms = table.back().second;
    const int n = static_cast<int>(forms.size());
    ASSERT_EQ(f[1] + " " + f[2], std::to_string(n / kPersons) + " " + std::to_string(n % 6 + 1))
        << golden << ":" << number << ": the cells of " << f[0] << " out of order";
    forms.push_back(f[3]);
  }

  const Database& db = database();
  std::vector<std::string> absent;
  std::string wrong;
  long compared = 0, differing = 0;
  for (const auto& [verb, forms] : table) {
    ASSERT_EQ(forms.size(), static_cast<std::size_t>(kTenses * kPersons))
        << golden << ": " << verb << " has " << forms.size() << " cells";
    auto it = db.forms.find(verb);
    if (it == db.forms.end()) {
      absent.push_back(verb);
      continue;
    }
    for (int t = 0; t < kTenses; ++t) {
      for (int p = 0; p < kPersons; ++p) {
        ++compared;
        const std::string& want = forms[t * kPersons + p];
        if (it->second[t][p] == want) continue;
        ++differing;
        wrong +=
            cell_name({verb, t, p + 1}) + ": ours=" + it->second[t][p] + " golden=" + want + "\n";
      }
    }
  }
  std::printf("Compared %ld cells of %zu golden verbs.\n", compared, table.size() - absent.size());
  EXPECT_TRUE(absent.empty()) << absent.size() << " golden verbs are not in the database:\n"
                              << wrapped(absent);
  EXPECT_EQ(differing, 0) << "cells that differ from " << golden.filename().string()
                          << " (tense 0..16, person 1..6):\n"
                          << wrong;
}

// --- Spelling ---

// Runs hunspell on the words, one a line; returns the words it does not know, or false when it
// could not run.
bool unknown_words(const std::vector<std::string>& words, std::set<std::string>& unknown) {
  char path[] = "/tmp/dalvi-words-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return false;
  {
    std::ofstream out(path);
    for (const std::string& w : words) out << w << '\n';
  }
  ::close(fd);
  const std::string command = std::string("hunspell -i utf-8 -d es_ES -l < ") + path + " 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return false;
  std::string text;
  char buf[4096];
  for (std::size_t got; (got = std::fread(buf, 1, sizeof buf, pipe)) > 0;) text.append(buf, got);
  const int status = ::pclose(pipe);
  std::remove(path);
  std::istringstream lines(text);
  for (std::string w; std::getline(lines, w);)
    if (!w.empty()) unknown.insert(w);
  return status == 0;
}

// Without its written accents (á é í ó ú, two bytes each in UTF-8).
std::string without_accents(const std::string& w) {
  static const std::pair<const char*, char> kAccents[] = {
      {"á", 'a'}, {"é", 'e'}, {"í", 'i'}, {"ó", 'o'}, {"ú", 'u'}};
  std::string out;
  for (std::size_t i = 0; i < w.size(); ++i) {
    bool replaced = false;
    for (const auto& [accented, plain] : kAccents)
      if (w.compare(i, 2, accented) == 0) {
        out += plain;
        ++i;
        replaced = true;
        break;
      }
    if (!replaced) out += w[i];
  }
  return out;
}

// The dictionary holds few imperatives with an attached pronoun ("acuéstate"). The form without
// its pronoun is checked instead: "acuéstate" by "acuesta", "acostémonos" by "acostemos",
// "acostaos" by "acostad". The attached pronoun makes every form but the second plural a word
// stressed before its last two syllables, so those must carry a written accent.
std::vector<std::string> clitic_bases(const std::string& word, int person) {
  static const struct {
    const char* pronoun;
    const char* restore;
  } kByPerson[kPersons] = {{"", ""}, {"te", ""}, {"se", ""}, {"nos", "s"}, {"os", "d"}, {"se", ""}};
  const std::string pronoun = kByPerson[person - 1].pronoun;
  if (pronoun.empty() || word.size() <= pronoun.size() ||
      word.compare(word.size() - pronoun.size(), pronoun.size(), pronoun) != 0)
    return {};
  const std::string base =
      word.substr(0, word.size() - pronoun.size()) + kByPerson[person - 1].restore;
  if (person != 5 && without_accents(word) == word) return {};
  return {base, without_accents(base)};
}

TEST(DatabaseCheck, EveryWordIsKnownToTheSpellingDictionary) {
  std::set<std::string> probe;
  if (!unknown_words({"hablamos"}, probe) || !probe.empty())
    GTEST_SKIP() << "hunspell with the es_ES dictionary is not installed "
                    "(Debian: apt-get install hunspell hunspell-es)";

  // Allowed words, and verbs ("verb=INFINITIVE") whose every form the dictionary may lack.
  const fs::path list = kData / "hunspell-unknown.tsv";
  std::map<std::string, bool> allowed;  // word or verb= entry -> used
  for (const auto& [number, line] : list_lines(list)) {
    const std::vector<std::string> f = split_tabs(line);
    if (f.size() != 2 || f[1].empty())
      ADD_FAILURE() << list << ":" << number << ": want word, reason (two fields, a tab)";
    else
      allowed[f[0]] = false;
  }

  // Every word of every form (split at blanks: pronouns, haber, "que" and "está" are words of
  // their own), and the imperatives of reflexive verbs. Over ten thousand verbs this is about a
  // million words, so they are gathered in hash sets and the verbs of a word are looked up only
  // for the few words the dictionary does not know.
  const auto each_word = [](const std::string& form, const auto& take) {
    for (std::size_t at = 0; at < form.size();) {
      const std::size_t blank = std::min(form.find(' ', at), form.size());
      if (blank > at) take(std::string_view(form).substr(at, blank - at));
      at = blank + 1;
    }
  };
  std::unordered_set<std::string> distinct;
  std::unordered_map<std::string, int> clitic;  // word -> its person in a reflexive imperative
  for (const auto& [verb, forms] : database().forms) {
    const bool reflexive = verb.size() > 2 && verb.compare(verb.size() - 2, 2, "se") == 0;
    for (int t = 0; t < kTenses; ++t)
      for (int p = 0; p < kPersons; ++p)
        each_word(forms[t][p], [&](std::string_view w) {
          auto [it, fresh] = distinct.emplace(w);
          if (reflexive && t == kImperative) clitic.emplace(*it, p + 1);
        });
  }
  std::vector<std::string> words(distinct.begin(), distinct.end());
  std::set<std::string> unknown;
  ASSERT_TRUE(unknown_words(words, unknown)) << "hunspell failed";
  std::map<std::string, std::set<std::string>> verbs_of;  // unknown word -> the verbs holding it
  for (const auto& [verb, forms] : database().forms)
    for (const auto& row : forms)
      for (const std::string& form : row)
        each_word(form, [&](std::string_view w) {
          if (auto u = unknown.find(std::string(w)); u != unknown.end()) verbs_of[*u].insert(verb);
        });

  // A verb the dictionary does not hold at all cannot be checked by it.
  std::vector<std::string> infinitives;
  for (const auto& [verb, forms] : database().forms) {
    const bool reflexive = verb.size() > 2 && verb.compare(verb.size() - 2, 2, "se") == 0;
    infinitives.push_back(reflexive ? verb.substr(0, verb.size() - 2) : verb);
  }
  std::set<std::string> unknown_verbs;
  ASSERT_TRUE(unknown_words(infinitives, unknown_verbs)) << "hunspell failed";
  const auto checked = [&](const std::string& verb) {
    const bool reflexive = verb.size() > 2 && verb.compare(verb.size() - 2, 2, "se") == 0;
    return !unknown_verbs.count(reflexive ? verb.substr(0, verb.size() - 2) : verb);
  };

  std::map<std::string, std::vector<std::string>> bases;
  std::vector<std::string> second;
  for (const std::string& w : unknown) {
    auto c = clitic.find(w);
    if (c == clitic.end()) continue;
    bases[w] = clitic_bases(w, c->second);
    second.insert(second.end(), bases[w].begin(), bases[w].end());
  }
  std::set<std::string> unknown_bases;
  ASSERT_TRUE(unknown_words(second, unknown_bases)) << "hunspell failed";

  // The words left unknown, by the first verb whose forms hold them.
  std::map<std::string, std::vector<std::string>> by_verb;
  long count = 0, by_base = 0;
  for (const std::string& w : unknown) {
    const std::vector<std::string>& b = bases[w];
    if (std::any_of(b.begin(), b.end(),
                    [&](const std::string& x) { return !unknown_bases.count(x); })) {
      ++by_base;
      continue;
    }
    const std::set<std::string>& in = verbs_of[w];
    if (std::none_of(in.begin(), in.end(), checked)) continue;
    bool ok = false;
    if (auto a = allowed.find(w); a != allowed.end()) ok = a->second = true;
    for (const std::string& verb : verbs_of[w]) {
      auto a = allowed.find("verb=" + verb);
      if (a != allowed.end()) ok = a->second = true;
    }
    if (ok) continue;
    by_verb[*std::find_if(in.begin(), in.end(), checked)].push_back(w);
    ++count;
  }
  std::printf(
      "Checked %zu distinct words; hunspell knows all but %zu, %ld of them imperatives "
      "whose form without the pronoun it knows. %zu verbs that the dictionary lacks are not "
      "checked.\n",
      words.size(), unknown.size(), by_base, unknown_verbs.size());
  std::string message;
  for (const auto& [verb, list_of_words] : by_verb) {
    message += verb + " (" + std::to_string(list_of_words.size()) + "):";
    for (const std::string& w : list_of_words) message += " " + w;
    message += "\n";
  }
  EXPECT_EQ(count, 0) << "words unknown to hunspell and not in " << list.filename().string()
                      << ", by the first verb whose forms hold them:\n"
                      << message;
  std::string unused;
  for (const auto& [w, used] : allowed)
    if (!used) unused += " " + w;
  if (!unused.empty())
    std::printf("Allowed entries that no unknown word needs:%s\n", unused.c_str());
}

}  // namespace
