// Time of one conjugation (run_dispatch) per family of pattern codes, with the data files already
// in memory. Run it in the folder that holds the compiled data files:
//   cd build/run && ../bench/dalvi_bench
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "dalvimo/engine/data_files.h"
#include "dalvimo/engine/dispatch.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/verbs/record.h"
#include "dalvimo/verbs/text.h"
#include "platform/cp437.h"
#include "platform/disk.h"
#include "tests/support/memory_disk.h"
#include "tests/support/test_support.h"

namespace {

// The engine's data files of the current folder, read once before any timing.
MemoryDisk& tables_in_memory() {
  static MemoryDisk* memory = [] {
    std::string bytes[std::size(kDataFiles)];
    for (std::size_t i = 0; i < std::size(kDataFiles); ++i) bytes[i] = slurp(kDataFiles[i].name);
    auto* m = new MemoryDisk;  // installs itself as the disk in use
    for (std::size_t i = 0; i < std::size(kDataFiles); ++i) m->files[kDataFiles[i].name] = bytes[i];
    return m;
  }();
  return *memory;
}

template <std::size_t N>
void set(char (&field)[N], const char* utf8) {
  std::string text;
  utf8_to_cp437(utf8, text);
  field_copy(field, text.c_str());
}

struct Model {
  const char* verb;
  const char* types[3];
  const char* ending;
  const char* past;
  const char* stems[8];
  const char* code;
};

// One model verb per family, with the stems the rules take from it.
const Model kRegular = {"hablar", {"reg"}, "ar", "hablado", {"habl"}, "0000"};
const Model kRadical = {"sentir", {"rad"}, "ir", "sentido", {"sent", "sient", "sint"}, "0008"};
const Model kOrthographic = {"coger", {"ort"}, "er", "cogido", {"cog", "coj"}, "0202"};
const Model kIrregular = {
    "hacer", {"irr"}, "er", "hecho", {"hac", "", "hag", "hic", "ha", "", "haz"}, "0402"};
const Model kReflexive = {
    "acostarse", {"ref", "rad"}, "ar", "acostado", {"acost", "acuest", "acuést"}, "1007"};
const Model kDefective = {"abolir", {"def"}, "ir", "abolido", {"abol"}, "0013"};

void BM_run_dispatch(benchmark::State& state, const Model& m) {
  tables_in_memory();
  engine_state st;
  RECORD& conjugate = st.conjugate;
  set(conjugate.verb, m.verb);
  set(conjugate.define, "benchmark");
  set(conjugate.past_part, m.past);
  set(conjugate.type1, m.types[0] ? m.types[0] : "");
  set(conjugate.type2, m.types[1] ? m.types[1] : "");
  set(conjugate.type3, m.types[2] ? m.types[2] : "");
  set(conjugate.ending, m.ending);
  char(*stems[8])[15] = {&conjugate.stem1, &conjugate.stem2, &conjugate.stem3, &conjugate.stem4,
                         &conjugate.stem5, &conjugate.stem6, &conjugate.stem7, &conjugate.stem8};
  for (int i = 0; i < 8; ++i) set(*stems[i], m.stems[i] ? m.stems[i] : "");
  set(conjugate.swtch, m.code);

  if (!run_dispatch(st) || !st.faults.empty()) {
    state.SkipWithError(
        "the verb does not conjugate soundly (run in the folder of the data files)");
    return;
  }
  for (auto _ : state) {
    run_dispatch(st);
    benchmark::DoNotOptimize(st.tenses);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(std::string(m.verb) + " " + m.code);
}

BENCHMARK_CAPTURE(BM_run_dispatch, regular, kRegular);
BENCHMARK_CAPTURE(BM_run_dispatch, radical, kRadical);
BENCHMARK_CAPTURE(BM_run_dispatch, orthographic, kOrthographic);
BENCHMARK_CAPTURE(BM_run_dispatch, irregular, kIrregular);
BENCHMARK_CAPTURE(BM_run_dispatch, reflexive, kReflexive);
BENCHMARK_CAPTURE(BM_run_dispatch, defective, kDefective);

}  // namespace

BENCHMARK_MAIN();
