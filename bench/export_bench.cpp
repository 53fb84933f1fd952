// The exporter: the TSV writer on one conjugated verb, and the whole database (conjugation from
// fresh tables and TSV) as `dalviexport --all` runs it, with every file already in memory. Run it
// in the folder that holds the compiled data files:
//   cd build/run && ../bench/dalvi_bench --benchmark_filter=Export
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "dalvimo/engine/tables.h"
#include "dalvimo/verbs/lookup.h"
#include "dalvimo/verbs/record.h"
#include "platform/disk.h"
#include "tools/dalviexport/export.h"

namespace {

// The run folder's files, read once and served from memory from then on (installed again for
// each benchmark: the conjugation benchmarks install a disk of their own).
const std::vector<RECORD>& database() {
  static CachingDisk* cache = [] {
    install_disk(nullptr);
    return new CachingDisk(export_keeps);
  }();
  install_disk(cache);
  static const std::vector<RECORD> records = read_all_records();
  return records;
}

void BM_ExportTsvWriter(benchmark::State& state) {
  const std::vector<RECORD>& records = database();
  RECORD hablar{};
  for (const RECORD& r : records)
    if (std::string(r.verb) == "hablar") hablar = r;
  engine_state st;
  const Conjugation c = conjugate_record(st, hablar);
  if (!c.built) {
    state.SkipWithError("hablar does not conjugate (run in the folder of the data files)");
    return;
  }
  std::unique_ptr<char[]> out(new char[kTsvMaxBytes]);
  std::size_t bytes = 0;
  for (auto _ : state) {
    char* end = write_tsv(c, out.get());
    benchmark::DoNotOptimize(end);
    bytes += static_cast<std::size_t>(end - out.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExportTsvWriter);

// Items are verbs: the time per item is the time per verb of the whole-database export.
void BM_ExportAllTsv(benchmark::State& state) {
  const std::vector<RECORD>& records = database();
  if (records.empty()) {
    state.SkipWithError("no verb files (run in the folder of the data files)");
    return;
  }
  std::unique_ptr<char[]> out(new char[kTsvMaxBytes]);
  engine_state st;
  Conjugation c;
  for (auto _ : state) {
    for (const RECORD& r : records) {
      conjugate_record(st, r, c);
      if (!c.built) continue;
      char* end = write_tsv(c, out.get());
      benchmark::DoNotOptimize(end);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(records.size()));
}
BENCHMARK(BM_ExportAllTsv)->Unit(benchmark::kMillisecond);

}  // namespace
