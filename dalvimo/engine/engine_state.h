// The engine as a value: the verb at hand and every table the rule steps read and write. Each
// step takes the state by reference, so two states conjugate two verbs independently (one per
// thread of an export), and a test starts from a fresh state rather than from cleared globals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dalvimo/engine/tables.h"
#include "dalvimo/verbs/record.h"

struct engine_data;  // data_files.h

// The infinitive of `conjugate` with its ASCII letters in lower case, kept while its 23 bytes
// stay the same: the rules ask about dozens of named verbs per build.
struct folded_infinitive {
  char text[sizeof RECORD::verb + 1] = {};
  std::size_t len = 0;
  std::uint64_t seen[3] = {};
  bool valid = false;
};

// The tables the rule steps work on, one after another, so that a build clears them in one fill.
struct engine_tables {
  build_one tenses[kTenses]{};
  build_one ending[kSimpleTenses]{};
  build_one haber[kSimpleTenses]{};
  build_one temporary[9]{};
  build_one pronoun{};
  build_one impend{};
};

struct engine_state : engine_tables {
  RECORD conjugate{};
  // What went wrong reading the data files during the last build (data_files.h).
  std::vector<std::string> faults;
  folded_infinitive folded;
  // The data files, read once and shared by every state that conjugates from them; a state
  // given none reads them from the disk in use when a step first needs them.
  std::shared_ptr<const engine_data> data;

  engine_state() = default;
  explicit engine_state(std::shared_ptr<const engine_data> tables) : data(std::move(tables)) {}

  // Zeroes every table above, as at the start of a run; `conjugate` stays as it is.
  void clear_tables();
};

// One verb conjugated: its record (the infinitive, meaning, gerund, participle and classes as
// the engine read them), its seventeen tenses of six persons, and what went wrong.
struct Conjugation {
  RECORD verb{};
  build_one tenses[kTenses]{};
  bool built = false;               // false when no rule of the tense builder holds
  std::vector<std::string> faults;  // data-file faults: the forms are not reliable
  const person_field& form(int tense, int p) const { return person(tenses[tense], p); }
};

// Conjugates `record` from fresh tables, as for the first verb of a run: the record is copied
// member by member (as the lookup copies it) into the state's `conjugate`, every table is zeroed
// and the dispatch table runs. The state keeps the tables afterwards.
Conjugation conjugate_record(engine_state& st, const RECORD& record);
// The same into `out`, reusing its storage: what a batch over thousands of verbs calls.
void conjugate_record(engine_state& st, const RECORD& record, Conjugation& out);
// The same from the 256 raw bytes of a verb file's record.
void conjugate_record(engine_state& st, const unsigned char* raw, Conjugation& out);
