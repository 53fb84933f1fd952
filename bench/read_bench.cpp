// dalvi read on a book: loading the form table (every form of every verb, conjugated once) and
// reading a text of about a million words with it (the forms found and written as TSV), in
// words per second. The text is Debian's Spanish fortunes (package fortunes-es), repeated up to
// a million words, or the file named by $DALVI_BENCH_TEXT. Run it in the run folder:
//   cd build/run && ../bench/dalvi_bench --benchmark_filter=Read
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "dalvimo/engine/data_files.h"
#include "platform/caching_disk.h"
#include "tools/dalvi/homographs.h"
#include "tools/dalvi/read.h"
#include "tools/dalvi/reader.h"

namespace fs = std::filesystem;

namespace {

std::string spanish_text() {
  std::string one;
  auto add = [&one](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    one += s.str();
  };
  if (const char* file = std::getenv("DALVI_BENCH_TEXT")) {
    add(file);
  } else {
    const fs::path folder = "/usr/share/games/fortunes/es";
    std::error_code ec;
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
      if (e.path().extension() == ".fortunes") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& p : files) add(p);
  }
  if (one.empty()) return one;
  std::string text = one;
  while (count_words(text) < 1000000) text += one;
  return text;
}

// The engine's data files kept in memory, as dalvi keeps them.
bool keep(const std::string& name) {
  return find_data_file(name) != nullptr;
}

const FormTable& table() {
  static const FormTable t = [] {
    CachingDisk cache(keep);
    FormTable f;
    f.load();
    return f;
  }();
  return t;
}

void BM_ReadLoadFormTable(benchmark::State& state) {
  CachingDisk cache(keep);
  std::size_t forms = 0;
  for (auto _ : state) {
    FormTable t;
    benchmark::DoNotOptimize(t.load());
    forms = t.size();
  }
  state.counters["forms"] = static_cast<double>(forms);
}
BENCHMARK(BM_ReadLoadFormTable)->Unit(benchmark::kMillisecond);

void BM_ReadBook(benchmark::State& state) {
  static const std::string text = spanish_text();
  if (text.empty()) {
    state.SkipWithError("no Spanish text: install fortunes-es or set DALVI_BENCH_TEXT");
    return;
  }
  if (table().verbs().empty()) {
    state.SkipWithError("no verb files in the current folder (run in build/run)");
    return;
  }
  const Homographs homographs = parse_homographs(homograph_source());
  const std::size_t words = count_words(text);
  for (auto _ : state) {
    const std::vector<FoundForm> found = find_forms(table(), homographs, text);
    benchmark::DoNotOptimize(forms_tsv(table(), text, found));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(words * state.iterations()));
  state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(BM_ReadBook)->Unit(benchmark::kMillisecond);

}  // namespace
