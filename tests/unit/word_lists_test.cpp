// Which verbs exist, by the Spanish word lists that Debian ships: every verb of each list is in
// the database (by itself or by its -se form), or is left out with a reason in
// tests/data/coverage-gaps.tsv or tests/data/word-lists-left-out.tsv. A list that is not
// installed is skipped with the package that brings it (scripts/setup-debian installs them all
// but myspell-es, which cannot stand beside hunspell-es). docs/verb-data.md names the lists and
// their versions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "tests/support/memory_disk.h"
#include "tests/support/test_support.h"
#include "tools/dalviexport/export.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = fs::path(DALVI_SOURCE_DIR) / "tests" / "data";

std::string latin1_to_utf8(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// A lower-case Spanish infinitive: letters only, ending in -ar, -er, -ir or -ír.
bool infinitive(const std::string& w) {
  if (w.size() < 3) return false;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(w[i]);
    if (c >= 0x80) continue;  // á é í ó ú ü ñ
    if (c < 'a' || c > 'z') return false;
  }
  const auto ends = [&](const char* tail) {
    const std::size_t n = std::strlen(tail);
    return w.size() > n && w.compare(w.size() - n, n, tail) == 0;
  };
  return ends("ar") || ends("er") || ends("ir") || ends("ír");
}

// The lines of a file, or of a command's output; nullopt-like empty when it cannot be read.
bool read_lines(const std::string& command_or_path, bool command, std::vector<std::string>& out) {
  if (!command) {
    std::ifstream in(command_or_path);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return true;
  }
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command_or_path.c_str(), "r"), pclose);
  if (!pipe) return false;
  std::string line;
  for (int c; (c = std::fgetc(pipe.get())) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    out.push_back(line);
    line.clear();
  }
  return !out.empty();
}

// Dictionaries of the ispell family (ispanish, myspell-es, aspell-es: one source, "word/FLAGS"
// in Latin-1): a verb carries a flag that conjugates it or attaches pronouns to its infinitive.
std::set<std::string> ispell_verbs(const std::vector<std::string>& lines, bool latin1) {
  std::set<std::string> verbs;
  for (const std::string& raw : lines) {
    const std::string line = latin1 ? latin1_to_utf8(raw) : raw;
    const std::size_t slash = line.find('/');
    if (slash == std::string::npos) continue;
    const std::string word = line.substr(0, slash);
    if (infinitive(word) && line.find_first_of("RTOQXYVWZrtu", slash) != std::string::npos)
      verbs.insert(word);
  }
  return verbs;
}

// hunspell-es: a verb's first affix flag is one that conjugates (R, E, I, X).
std::set<std::string> hunspell_verbs(const std::vector<std::string>& lines) {
  std::set<std::string> verbs;
  for (const std::string& line : lines) {
    const std::size_t slash = line.find('/');
    if (slash == std::string::npos || slash + 1 >= line.size()) continue;
    if (!std::strchr("REIX", line[slash + 1])) continue;
    const std::string word = line.substr(0, slash);
    if (infinitive(word)) verbs.insert(word);
  }
  return verbs;
}

// Lists of bare words (wspanish, the thesaurus's and the bilingual dictionary's headwords): every
// word shaped like an infinitive; the nouns and adjectives among them are left out by name.
std::set<std::string> bare_infinitives(const std::vector<std::string>& words) {
  std::set<std::string> out;
  for (const std::string& w : words)
    if (infinitive(w)) out.insert(w);
  return out;
}

struct WordList {
  const char* name;    // the Debian package
  std::string source;  // a path, or a command when `command`
  bool command;
  std::function<std::set<std::string>(const std::vector<std::string>&)> verbs;
};

std::vector<WordList> word_lists() {
  std::vector<WordList> lists;
  // hunspell-es ships es_ES and a file for each Spanish-speaking country; identical files count
  // once.
  std::set<std::size_t> seen;
  std::vector<fs::path> dics;
  if (fs::is_directory("/usr/share/hunspell"))
    for (const fs::directory_entry& e : fs::directory_iterator("/usr/share/hunspell")) {
      const std::string n = e.path().filename().string();
      if (n.size() == 9 && n.rfind("es_", 0) == 0 && e.path().extension() == ".dic")
        dics.push_back(e.path());
    }
  // es_ES first: the others are named by it when they are the same file.
  std::sort(dics.begin(), dics.end(), [](const fs::path& a, const fs::path& b) {
    return (a.filename() != "es_ES.dic") < (b.filename() != "es_ES.dic") ||
           ((a.filename() != "es_ES.dic") == (b.filename() != "es_ES.dic") && a < b);
  });
  for (const fs::path& p : dics)
    if (seen.insert(std::hash<std::string>{}(slurp(p))).second)
      lists.push_back({"hunspell-es", p.string(), false, hunspell_verbs});
  if (dics.empty())
    lists.push_back({"hunspell-es", "/usr/share/hunspell/es_ES.dic", false, hunspell_verbs});
  lists.push_back({"myspell-es", "/usr/share/hunspell/es.dic", false,
                   [](const std::vector<std::string>& l) { return ispell_verbs(l, true); }});
  lists.push_back({"ispanish", "gzip -dc '/usr/share/ispell/espa~nol.mwl.gz' 2>/dev/null", true,
                   [](const std::vector<std::string>& l) { return ispell_verbs(l, true); }});
  lists.push_back({"aspell-es", "aspell --encoding=utf-8 -d es dump master 2>/dev/null", true,
                   [](const std::vector<std::string>& l) { return ispell_verbs(l, false); }});
  lists.push_back({"wspanish", "/usr/share/dict/spanish", false, bare_infinitives});
  lists.push_back({"mythes-es", "/usr/share/mythes/th_es_ES_v2.dat", false,
                   [](const std::vector<std::string>& lines) {
                     std::vector<std::string> heads;
                     for (const std::string& l : lines)
                       if (!l.empty() && l[0] != '(' && l.find('|') != std::string::npos)
                         heads.push_back(latin1_to_utf8(l.substr(0, l.find('|'))));
                     return bare_infinitives(heads);
                   }});
  lists.push_back({"dict-freedict-spa-eng", "/usr/share/dictd/freedict-spa-eng.index", false,
                   [](const std::vector<std::string>& lines) {
                     std::vector<std::string> heads;
                     for (const std::string& l : lines) heads.push_back(l.substr(0, l.find('\t')));
                     return bare_infinitives(heads);
                   }});
  return lists;
}

// word <TAB> reason lines of a hand-kept list.
std::map<std::string, std::string> reasons(const fs::path& p) {
  std::map<std::string, std::string> out;
  std::ifstream in(p);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos || tab + 1 == line.size() || out.count(line.substr(0, tab)))
      ADD_FAILURE() << p << ":" << number << ": want one line a word: word, a tab, the reason";
    else
      out[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return out;
}

std::set<std::string> database_infinitives() {
  MemoryDisk disk;
  for (const fs::directory_entry& e : fs::directory_iterator(DALVI_RUN_DIR))
    if (e.path().extension() == ".dta") disk.files[e.path().filename().string()] = slurp(e.path());
  std::set<std::string> verbs;
  for (const RECORD& r : read_all_records()) verbs.insert(cp437_to_utf8(r.verb));
  return verbs;
}

// Words twelve to a line, for failure messages that list many.
std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) out += (i % 12 ? " " : "\n  ") + words[i];
  return out;
}

TEST(WordLists, EveryVerbOfEachListIsHeldOrLeftOutWithAReason) {
  const std::set<std::string> held = database_infinitives();
  ASSERT_GT(held.size(), 1000u) << "no verb files in " << DALVI_RUN_DIR;
  const std::map<std::string, std::string> gaps = reasons(kData / "coverage-gaps.tsv");
  const std::map<std::string, std::string> left_out = reasons(kData / "word-lists-left-out.tsv");

  std::set<std::string> named;  // every verb of every list at hand
  int absent = 0;
  for (const WordList& list : word_lists()) {
    std::vector<std::string> lines;
    if (!read_lines(list.source, list.command, lines)) {
      std::printf("[ SKIPPED  ] %s: %s is not installed (Debian: apt-get install %s)\n", list.name,
                  list.source.c_str(), list.name);
      // myspell-es cannot be installed beside hunspell-es; ispanish holds the same words.
      if (std::strcmp(list.name, "myspell-es") != 0) ++absent;
      continue;
    }
    const std::set<std::string> verbs = list.verbs(lines);
    EXPECT_GT(verbs.size(), 500u) << list.name << " (" << list.source << "): too few verbs read";
    named.insert(verbs.begin(), verbs.end());
    std::vector<std::string> missing;
    int have = 0;
    for (const std::string& v : verbs) {
      if (held.count(v) || held.count(v + "se"))
        ++have;
      else if (!gaps.count(v) && !left_out.count(v))
        missing.push_back(v);
    }
    std::printf("%s (%s): %zu verbs, %d held, %zu left out with a reason\n", list.name,
                list.source.c_str(), verbs.size(), have, verbs.size() - have - missing.size());
    EXPECT_TRUE(missing.empty()) << missing.size() << " verbs of " << list.name << " ("
                                 << list.source
                                 << ") are neither held nor left out with a reason in "
                                    "word-lists-left-out.tsv:"
                                 << joined(missing);
  }

  std::vector<std::string> stale, unnamed;
  for (const auto& [word, why] : left_out) {
    if (held.count(word) || held.count(word + "se")) stale.push_back(word);
    if (!named.count(word)) unnamed.push_back(word);
  }
  EXPECT_TRUE(stale.empty()) << "words of word-lists-left-out.tsv that the database now holds "
                                "(remove them):"
                             << joined(stale);
  // Only with every list at hand can a left-out word be known to be named by none.
  if (absent == 0) {
    EXPECT_TRUE(unnamed.empty()) << "words of word-lists-left-out.tsv that no list names "
                                    "(remove them):"
                                 << joined(unnamed);
  }
}

}  // namespace
