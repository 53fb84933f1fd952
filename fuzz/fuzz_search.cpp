// The forgiving search and the suggestions on a damaged lookup index and an arbitrary word.
// Input: one byte (its low bit: start from a sound index and flip its bytes, or take the bytes as
// the whole index; the rest: the length of the word, 0..31), the word, then the index bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "dalvimo/engine/data_files.h"
#include "dalvimo/forms/index_builder.h"
#include "dalvimo/verbs/index_layout.h"
#include "dalvimo/verbs/lookup.h"
#include "dalvimo/verbs/search.h"
#include "dalvimo/verbs/text.h"
#include "fuzz/fuzz_support.h"
#include "platform/disk.h"
#include "tests/support/memory_disk.h"
#include "tests/support/records.h"

namespace {

RECORD record(const char* verb, const char* define, const char* stem, const char* ending,
              const char* type1, const char* code) {
  return make_record(
      {.verb = verb,
       .define = define,
       .past_part = std::string(stem) + (std::string(ending) == "ar" ? "ado" : "ido"),
       .type1 = type1,
       .ending = ending,
       .stems = {stem},
       .swtch = code});
}

// A few verb files and the engine's files, with the sound index of those verbs.
struct Database {
  std::vector<RECORD> records = {record("hablar", "speak, talk", "habl", "ar", "reg", "0000"),
                                 record("comer", "eat", "com", "er", "reg", "0000"),
                                 record("lavarse", "wash (oneself)", "lav", "ar", "ref", "1000"),
                                 record("o\241r", "hear", "o", "ir", "reg", "0000")};
  std::map<std::string, std::string> files;
  std::string index;
  Database() {
    MemoryDisk disk;
    for (const DataFile& f : kDataFiles)
      disk.files[f.name] = slurp(std::filesystem::path(DALVI_RUN_DIR) / f.name);
    for (const RECORD& r : records)
      disk.files[choose_verb_file(r.verb)].append(reinterpret_cast<const char*>(&r), sizeof r);
    build_lookup_index(records, {{"hablar", 2}}, index);
    files = disk.files;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Database db;
  if (size == 0) return 0;
  const bool flip = data[0] & 1;
  const std::size_t word_len = std::min<std::size_t>((data[0] >> 1) % 32, size - 1);
  const std::string word(reinterpret_cast<const char*>(data + 1), word_len);
  const std::string rest(reinterpret_cast<const char*>(data + 1 + word_len), size - 1 - word_len);

  MemoryDisk disk;
  disk.files = db.files;
  std::string index = rest;
  if (flip) {
    index = db.index;
    for (std::size_t i = 0; i < rest.size(); ++i) index[i % index.size()] ^= rest[i];
  }
  disk.files[kLookupIndexName] = index;
  forget_search_data();

  RECORD out{};
  field_copy(out.verb, "before");
  const SearchResult r = search_verb(word, out);
  if (r.match != Match::kExact && r.match != Match::kForgiving && std::strcmp(out.verb, "before"))
    fuzz_fail("a failed search wrote its record");
  for (int i = 0; i < kRecordMembers; ++i)
    if (strnlen(member_of(out, i), kMembers[i].width) >= kMembers[i].width)
      fuzz_fail("a member of the record found lacks its NUL", i);
  const std::vector<Suggestion> s = suggest(word);
  if (s.size() > 3) fuzz_fail("more than three suggestions", static_cast<int>(s.size()));
  for (const FormReading& f : form_readings(word)) {
    // The participles, "hay" and an infinitive with pronouns have no person; the tense rows and
    // the future subjunctive have the six, and vos's own forms a seventh.
    const bool personless = f.tense >= kPresentParticipleRow && f.tense <= kInfinitiveRow;
    const bool tense = (f.tense >= 0 && f.tense <= 16) || f.tense == kFutureSubjunctiveRow;
    if (personless ? f.person != -1 : (!tense || f.person < 0 || f.person > kVosPerson))
      fuzz_fail("a form reading out of the tables", f.tense, f.person);
    if (f.verb.size() >= sizeof RECORD::verb) fuzz_fail("a reading's verb longer than a record's");
  }
  close_infinitives(word);
  meaning_matches(word);
  return 0;
}
