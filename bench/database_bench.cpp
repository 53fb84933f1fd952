// The whole database at the learner's speed: a lookup, browsing a verb file from its first page
// to its last, and exporting every verb (what `dalviexport --all` does, without the process and
// its output). Every data file of the current folder is read into memory first. Run it in the
// folder that holds the compiled data files:
//   cd build/run && ../bench/dalvi_bench --benchmark_filter=Database
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "dalvimo/engine/tables.h"
#include "dalvimo/screens/browse.h"
#include "dalvimo/verbs/lookup.h"
#include "dalvimo/verbs/record.h"
#include "platform/console.h"
#include "tests/support/memory_console.h"
#include "tests/support/memory_disk.h"
#include "tools/dalviexport/export.h"

namespace {

namespace fs = std::filesystem;

// Every .dta file of the current folder, read once.
const std::map<std::string, std::string>& data_files() {
  static const std::map<std::string, std::string> files = [] {
    std::map<std::string, std::string> f;
    for (const fs::directory_entry& e : fs::directory_iterator("."))
      if (e.path().extension() == ".dta") {
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        f[e.path().filename().string()] = ss.str();
      }
    return f;
  }();
  return files;
}

// The largest verb file, and the infinitive of its last record (the longest scan of a lookup).
struct Largest {
  std::string file;
  std::string last_verb;
  long records = 0;
};
Largest largest_file() {
  Largest l;
  for (const char* name : kVerbFileNames) {
    auto it = data_files().find(name);
    if (it == data_files().end()) continue;
    const long n = static_cast<long>(it->second.size() / kRecordSize);
    if (n <= l.records) continue;
    RECORD r;
    copy_record(r,
                reinterpret_cast<const unsigned char*>(it->second.data()) + (n - 1) * kRecordSize);
    l = {name, r.verb, n};
  }
  return l;
}

void skip_without_data(benchmark::State& state) {
  state.SkipWithError("no verb files (run in the folder of the data files)");
}

void BM_DatabaseLookupLast(benchmark::State& state) {
  MemoryDisk disk;
  disk.files = data_files();
  const Largest l = largest_file();
  if (l.records == 0) return skip_without_data(state);
  RECORD found;
  for (auto _ : state) {
    benchmark::DoNotOptimize(find_verb(l.file.c_str(), l.last_verb.c_str(), found));
    benchmark::ClobberMemory();
  }
  state.SetLabel(l.file + ", record " + std::to_string(l.records));
}

void BM_DatabaseBrowseWholeFile(benchmark::State& state) {
  MemoryDisk disk;
  disk.files = data_files();
  const Largest l = largest_file();
  if (l.records == 0) return skip_without_data(state);
  // The browser's letter for the file: verbs-X.dta -> X (ch and ll have keys of their own).
  const std::string letter = l.file.substr(6, l.file.size() - 10);
  const char key = letter == "ch" ? 'k' : letter == "ll" ? 'w' : letter[0];
  const long pages = (l.records + 15) / 16;
  for (auto _ : state) {
    MemoryConsole console;
    console.type(std::string(1, key) + std::string(static_cast<std::size_t>(pages), 'y'));
    console.type_key(kKeyEnter);
    browse_list();
  }
  state.SetItemsProcessed(state.iterations() * pages);
  state.SetLabel(l.file + ", " + std::to_string(pages) + " pages");
}

void BM_DatabaseExportAll(benchmark::State& state) {
  MemoryDisk disk;
  disk.files = data_files();
  std::vector<RECORD> records = read_all_records();
  if (records.empty()) return skip_without_data(state);
  std::string out;
  engine_state st;
  Conjugation c;
  for (auto _ : state) {
    out.clear();
    for (const RECORD& r : records) {
      conjugate_record(st, r, c);
      if (c.built) append_tsv(c, out);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(records.size()));
  state.SetBytesProcessed(state.iterations() * static_cast<long>(out.size()));
  state.SetLabel(std::to_string(records.size()) + " verbs");
}

BENCHMARK(BM_DatabaseLookupLast);
BENCHMARK(BM_DatabaseBrowseWholeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DatabaseExportAll)->Unit(benchmark::kMillisecond);

}  // namespace
