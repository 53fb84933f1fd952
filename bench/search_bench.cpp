// Time of a search on a database of 10,500 verbs: a verb found as typed, and a failed search
// with its suggestions (forms, meanings, spellings). The database is the run folder's, repeated
// with prefixes (re-, des-, con-, ...) up to 10,500 records, written with its lookup index to a
// folder of its own and read from the real disk, as dalvimo reads it. Run it in the folder that
// holds the compiled data files:
//   cd build/run && ../bench/dalvi_bench --benchmark_filter=Search
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dalvimo/forms/index_builder.h"
#include "dalvimo/verbs/index_layout.h"
#include "dalvimo/verbs/lookup.h"
#include "dalvimo/verbs/search.h"
#include "dalvimo/verbs/text.h"
#include "platform/cp437.h"
#include "platform/disk.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kVerbs = 10500;
const char* const kEngineFiles[] = {"endar.dta",   "ender.dta",   "endir.dta", "imperar.dta",
                                    "imperer.dta", "imperir.dta", "haber.dta", "pronoun.dta"};

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

template <std::size_t N>
void prefix(char (&field)[N], const std::string& p) {
  if (!field[0]) return;
  const std::string text = p + field;
  field_copy(field, text.c_str());
}

// The synthetic database's folder, made once; the benchmarks run with it as the current folder
// and the real disk in use.
class Database {
 public:
  static Database& get() {
    static Database db;
    return db;
  }
  const fs::path& folder() const { return folder_; }
  std::size_t verbs() const { return verbs_; }

 private:
  Database() {
    const fs::path run = fs::current_path();
    folder_ = fs::temp_directory_path() / ("dalvi-search-bench-" + std::to_string(getpid()));
    fs::create_directories(folder_);
    std::vector<RECORD> originals;
    for (const char* name : kVerbFileNames) {
      const std::string bytes = slurp(run / name);
      for (std::size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize) {
        originals.emplace_back();
        copy_record(originals.back(), reinterpret_cast<const unsigned char*>(bytes.data() + at));
      }
    }
    std::vector<RECORD> records;
    const char* const prefixes[] = {"", "re", "des", "con", "pre", "sobre", "entre"};
    for (const char* p : prefixes) {
      for (RECORD r : originals) {
        if (records.size() == kVerbs) break;
        prefix(r.verb, p);
        prefix(r.pres_part, p);
        prefix(r.past_part, p);
        for (char* stem : {r.stem1, r.stem2, r.stem3, r.stem4, r.stem5, r.stem6, r.stem7, r.stem8})
          if (stem[0]) {
            const std::string text = std::string(p) + stem;
            std::strncpy(stem, text.c_str(), 14);
            stem[14] = '\0';
          }
        records.push_back(r);
      }
    }
    verbs_ = records.size();
    std::map<std::string, std::string> files;
    for (const char* name : kVerbFileNames) files[name];
    for (const RECORD& r : records)
      files[choose_verb_file(r.verb)].append(reinterpret_cast<const char*>(&r), sizeof r);
    for (const char* name : kEngineFiles) files[name] = slurp(run / name);
    for (const auto& [name, bytes] : files)
      std::ofstream(folder_ / name, std::ios::binary) << bytes;
    // The index, built as the build builds it, with the engine files of the new folder.
    Enter here(folder_);
    std::string index;
    build_lookup_index(records, {{"ser", 1}, {"tener", 4}, {"hablar", 20}}, index);
    std::ofstream(folder_ / kLookupIndexName, std::ios::binary) << index;
  }
  ~Database() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

 public:
  // The folder as the current one, on the real disk, for the life of this object.
  class Enter {
   public:
    explicit Enter(const fs::path& folder) : back_(fs::current_path()), disk_(&disk()) {
      fs::current_path(folder);
      install_disk(nullptr);
      forget_search_data();
    }
    ~Enter() {
      install_disk(disk_);
      fs::current_path(back_);
    }

   private:
    fs::path back_;
    Disk* disk_;
  };

 private:
  fs::path folder_;
  std::size_t verbs_ = 0;
};

std::string cp(const char* utf8) {
  std::string out;
  typed_utf8_to_cp437(utf8, out);
  return out;
}

// A word no search takes: the search, then the suggestions the selection screen shows.
void BM_SearchFailedWithSuggestions(benchmark::State& state, const char* word) {
  Database& db = Database::get();
  Database::Enter here(db.folder());
  const std::string typed = cp(word);
  std::size_t offered = 0;
  for (auto _ : state) {
    RECORD out{};
    const SearchResult r = search_verb(typed, out);
    const std::vector<std::string> offers = suggest_verbs(typed);
    offered = offers.size();
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(offers.data());
  }
  state.counters["verbs"] = static_cast<double>(db.verbs());
  state.counters["offered"] = static_cast<double>(offered);
}
BENCHMARK_CAPTURE(BM_SearchFailedWithSuggestions, form_tengo, "tengo")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchFailedWithSuggestions, reflexive_me_voy, "me voy")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchFailedWithSuggestions, meaning_speak, "speak")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchFailedWithSuggestions, spelling_hablr, "hablr")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchFailedWithSuggestions, nothing_xyzzy, "xyzzy")
    ->Unit(benchmark::kMillisecond);

// A word that only the forgiving search takes (no suggestions are needed).
void BM_SearchForgiving(benchmark::State& state) {
  Database& db = Database::get();
  Database::Enter here(db.folder());
  const std::string typed = cp("oir");
  for (auto _ : state) {
    RECORD out{};
    benchmark::DoNotOptimize(search_verb(typed, out));
  }
}
BENCHMARK(BM_SearchForgiving)->Unit(benchmark::kMillisecond);

// A verb found as typed, by the search, and by the plain lookup that the screen ran before.
void BM_SearchFound(benchmark::State& state) {
  Database& db = Database::get();
  Database::Enter here(db.folder());
  for (auto _ : state) {
    RECORD out{};
    benchmark::DoNotOptimize(search_verb("tener", out));
  }
}
BENCHMARK(BM_SearchFound)->Unit(benchmark::kMicrosecond);

void BM_SearchFoundByTheLookup(benchmark::State& state) {
  Database& db = Database::get();
  Database::Enter here(db.folder());
  RECORD found;
  for (auto _ : state)
    benchmark::DoNotOptimize(find_verb(choose_verb_file("tener"), "tener", found));
}
BENCHMARK(BM_SearchFoundByTheLookup)->Unit(benchmark::kMicrosecond);

}  // namespace
