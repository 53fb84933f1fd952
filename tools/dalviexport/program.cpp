// The command line of dalviexport: which verbs, which format, and what went wrong.
#include <pthread.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>

#include "dalvimo/engine/data_files.h"
#include "dalvimo/verbs/lookup.h"
#include "dalvimo/verbs/participles.h"
#include "dalvimo/verbs/search.h"
#include "dalvimo/verbs/text.h"
#include "platform/cp437.h"
#include "platform/disk.h"
#include "platform/standard_output.h"
#include "tools/dalviexport/export.h"
#include "tools/dalviexport/extras.h"

namespace {

constexpr std::string_view kHelp =
    "Usage: dalviexport [--format tsv|json|text] [EXTRAS] VERB...\n"
    "       dalviexport [--format tsv|json|text] [EXTRAS] [--jobs N] --all\n"
    "\n"
    "Conjugates verbs of the verb files and writes every form to standard output in\n"
    "UTF-8. The data files (verbs-a.dta to verbs-z.dta, the ending files, haber.dta\n"
    "and pronoun.dta) are read from $DALVI_DATA when set, else from the installed\n"
    "data folder, the program's own folder or the current folder, the first that\n"
    "holds them all.\n"
    "\n"
    "  VERB...         look each infinitive up as dalvimo does and conjugate it:\n"
    "                  blanks around it are dropped; the exact spelling first (the\n"
    "                  case of a to z does not count), else the one verb that matches\n"
    "                  with case and accents ignored (oir: oír)\n"
    "  --all           conjugate every record of every verb file: files in the order\n"
    "                  a, b, c, ch, d ... l, ll, m ... z, records in file order; the\n"
    "                  unaccented duplicates (reir beside reír) are left out\n"
    "  --format FMT    tsv (the default), json or text\n"
    "  --jobs N        conjugate on N threads (--all; default one per core); the\n"
    "                  output is the same whatever N\n"
    "  --help          show this text\n"
    "\n"
    "Extras, for tsv and json (the default output holds none of them):\n"
    "  --voseo               vos, person 7: its present and command (tenés, tené),\n"
    "                        tú's form in every other tense, and in the present\n"
    "                        subjunctive its voseo variant (tengás) as person 8 where\n"
    "                        it has one\n"
    "  --no-vosotros         leave vosotros (person 5) out; ustedes stays\n"
    "  --future-subjunctive  tense 17 the future subjunctive (hablare) and 18 its\n"
    "                        compound (hubiere hablado), literary and legal usage\n"
    "  --participles         tense 19: person 1 the past participle of the compound\n"
    "                        tenses, person 2 the second one of the few verbs with\n"
    "                        two (imprimir: impreso), empty for the others\n"
    "In json the extras are \"persons\" (the labels of the columns of \"tenses\", when\n"
    "they are not the six), \"vos_subjunctive_variant\", \"past_participle_2\" and the\n"
    "two further arrays of \"tenses\".\n"
    "\n"
    "Every verb is built from empty tables, as dalvimo builds the first verb of a\n"
    "run, so the forms of one verb never depend on the verbs exported before it.\n"
    "\n"
    "Formats:\n"
    "  tsv   one line per form: infinitive, tense, person and form, separated by\n"
    "        tabs; tense 0 to 16, person 1 to 6, all 102 lines of a verb in that\n"
    "        order, empty forms included (the imperative first person singular is\n"
    "        always empty). Tenses: 0 present indicative, 1 imperfect indicative,\n"
    "        2 preterite, 3 future, 4 conditional, 5 present subjunctive, 6 imperfect\n"
    "        subjunctive -ra, 7 -se, 8 to 15 the compound tenses built on haber in\n"
    "        tenses 0 to 7, 16 imperative.\n"
    "  json  one JSON array with one object per verb, one object per line: verb,\n"
    "        meaning, present_participle, past_participle, type1, type2, type3,\n"
    "        ending, swtch, and tenses (17 arrays of six forms, in the order above).\n"
    "  text  the printed conjugation of dalvimo (menu choice 5), 121 lines per verb.\n"
    "\n"
    "Errors go to standard error, one line each, naming the verb:\n"
    "  a verb that is not found (\"dalviexport: WORD: not found; did you mean: a, b,\n"
    "  c?\", naming up to three verbs with that form, that English meaning or a\n"
    "  spelling close to it), and a record whose pattern code and classes match no\n"
    "  rule of the tense builder, are left out;\n"
    "  a missing or short data file (ending files, haber.dta, pronoun.dta) leaves out\n"
    "  every verb built from it; a missing verb file under --all is reported.\n"
    "The other verbs are still exported.\n"
    "\n"
    "Exit status: 0 when every verb was exported, 1 when anything was left out or the\n"
    "output could not be written, 2 for a wrong command line or a folder where no\n"
    "verb file opens.\n";

constexpr std::string_view kProgram = "dalviexport: ";
// The output of the whole run goes through one buffer of this size, written in full pieces.
constexpr std::size_t kBufferSize = 1 << 20;
static_assert(kBufferSize >= kTsvMaxBytes);

class Output {
 public:
  explicit Output(std::ostream& out) : out_(out), data_(new char[kBufferSize]) {}
  // Room for `n` bytes (at most kBufferSize) at the end of what is gathered.
  char* room(std::size_t n) {
    if (used_ + n > kBufferSize) flush();
    return data_.get() + used_;
  }
  // What was written into the room, up to `end`, is gathered.
  void commit(const char* end) { used_ = static_cast<std::size_t>(end - data_.get()); }
  void append(std::string_view text) {
    // A piece of several verbs (a batch) goes out as it is, not copied into the buffer first.
    if (text.size() > kBufferSize / 64) {
      flush();
      out_.write(text.data(), static_cast<std::streamsize>(text.size()));
      return;
    }
    char* at = room(text.size());
    std::memcpy(at, text.data(), text.size());
    commit(at + text.size());
  }
  void flush() {
    out_.write(data_.get(), static_cast<std::streamsize>(used_));
    used_ = 0;
  }

 private:
  std::ostream& out_;
  std::unique_ptr<char[]> data_;
  std::size_t used_ = 0;
};

// Bytes gathered without being zero-filled first: a verb's TSV is written into room of its
// greatest size, and only what it took is kept. The first room may be lent from a larger block
// (the batches of an export share one), so that the system maps, faults in and unmaps one block
// rather than one per batch.
class Bytes {
 public:
  // Gathers into the `n` bytes at `at`, which outlive this object, until they are too few.
  void lend(char* at, std::size_t n) {
    own_.reset();
    data_ = at;
    size_ = n;
    used_ = 0;
  }
  char* room(std::size_t n) {
    if (used_ + n > size_) {
      const std::size_t size = std::max(used_ + n, 2 * size_);
      std::unique_ptr<char[]> bigger(new char[size]);
      if (used_) std::memcpy(bigger.get(), data_, used_);
      own_ = std::move(bigger);
      data_ = own_.get();
      size_ = size;
    }
    return data_ + used_;
  }
  void commit(const char* end) { used_ = static_cast<std::size_t>(end - data_); }
  void append(std::string_view text) {
    char* at = room(text.size());
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    used_ += text.size();
  }
  std::string_view view() const { return {data_, used_}; }
  void clear() { used_ = 0; }

 private:
  std::unique_ptr<char[]> own_;  // the room when it is not lent
  char* data_ = nullptr;
  std::size_t size_ = 0, used_ = 0;
};

// What one run of verbs gave: their output, with every JSON object after a ",\n", and the verbs
// left out, in order. Built by any thread; told in order by the one that writes. Each on cache
// lines of its own: the threads write their batches verb by verb, side by side.
struct alignas(64) Batch {
  struct LeftOut {
    std::string verb;                 // UTF-8
    std::string no_rule;              // why no rule holds, or empty
    std::vector<std::string> faults;  // the data-file faults that left it out
  };
  // Where each verb's part ends, for taking out the verbs found hidden after they were built.
  struct Verb {
    std::size_t record;    // its place among the records
    std::size_t text_end;  // the end of its output in `text`
    std::size_t left_end;  // the end of its entries in `left_out`
    bool hidden = false;   // an unaccented duplicate, once `marked`
  };
  Bytes text;
  std::string scratch;  // one verb in JSON or the printed layout
  long exported = 0;
  std::vector<LeftOut> left_out;
  std::vector<Verb> verbs;
  bool marked = false;  // whether the verbs' `hidden` is set
  void clear() {
    text.clear();
    exported = 0;
    left_out.clear();
    verbs.clear();
    marked = false;
  }
};

// Conjugates one verb into `batch`, with the engine state and the scratch space of its thread.
void export_verb(ExportFormat format, const ExportExtras& extras, engine_state& engine,
                 Conjugation& verb, const unsigned char* raw, Batch& batch) {
  // The record as the engine copied it, member by member.
  conjugate_record(engine, raw, verb);
  const RECORD& r = verb.verb;
  if (!verb.built) {
    batch.left_out.push_back({field_utf8(r.verb),
                              "no rule of the tense builder holds for pattern code \"" +
                                  field_utf8(r.swtch) + "\" with classes \"" + field_utf8(r.type1) +
                                  "/" + field_utf8(r.type2) + "/" + field_utf8(r.type3) + "\"",
                              {}});
    return;
  }
  if (!verb.faults.empty()) {
    batch.left_out.push_back({field_utf8(r.verb), "", verb.faults});
    return;
  }
  if (extras.any()) {
    // Asked for more than the seventeen tenses: the slower path, built as text.
    batch.scratch = format == ExportFormat::kJson ? ",\n" : "";
    if (format == ExportFormat::kJson)
      append_json_extras(verb, extras, batch.scratch);
    else
      append_tsv_extras(verb, extras, batch.scratch);
    batch.text.append(batch.scratch);
    ++batch.exported;
    return;
  }
  switch (format) {
    case ExportFormat::kTsv:
      batch.text.commit(write_tsv(verb, batch.text.room(kTsvMaxBytes)));
      break;
    case ExportFormat::kJson:
      batch.scratch = ",\n";
      append_json(verb, batch.scratch);
      batch.text.append(batch.scratch);
      break;
    case ExportFormat::kText:
      batch.scratch.clear();
      append_text(verb, batch.scratch);
      batch.text.append(batch.scratch);
      break;
  }
  ++batch.exported;
}

// The infinitive of a verb file's record as the copy of the record holds it: at most 22
// characters.
std::string_view infinitive(const unsigned char* raw) {
  const char* verb = reinterpret_cast<const char*>(raw);
  return {verb, std::min(strnlen(verb, sizeof RECORD::verb), sizeof RECORD::verb - 1)};
}

// Memory of a mapping of its own, zero-filled as it is first touched and given back by one call.
// For kHugePages the system is asked to back it by pages of 2 MiB: the export's batch buffers
// are then faulted in and freed a few pages at a time rather than hundreds (on this machine 512
// faults of 4 KiB took 1 ms, one of 2 MiB 0.05 to 0.1 ms).
class Mapping {
 public:
  enum Use { kStacks, kHugePages };
  static constexpr std::size_t kHugePage = std::size_t{2} << 20;
  Mapping(std::size_t bytes, Use use) {
    if (bytes == 0) return;
    const bool huge = use == kHugePages;
    // Huge pages need an aligned start and whole pages: the size is rounded up to whole pages,
    // a page more is taken and the start moved up to the first whole page.
    if (huge) bytes = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    const std::size_t taken = huge ? bytes + kHugePage : bytes;
    void* at = ::mmap(nullptr, taken, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | (huge ? 0 : MAP_STACK), -1, 0);
    if (at == MAP_FAILED) return;
    taken_ = static_cast<char*>(at);
    taken_bytes_ = taken;
    data_ = taken_;
    if (huge) {
      const auto address = reinterpret_cast<std::uintptr_t>(taken_);
      data_ += (kHugePage - address % kHugePage) % kHugePage;
      // Only advice: without huge pages the memory is the same, in pages of 4 KiB.
      ::madvise(data_, bytes, MADV_HUGEPAGE);
    }
  }
  Mapping(const Mapping&) = delete;
  Mapping& operator=(const Mapping&) = delete;
  ~Mapping() {
    if (taken_) ::munmap(taken_, taken_bytes_);
  }
  char* data() const { return data_; }

 private:
  char* taken_ = nullptr;
  std::size_t taken_bytes_ = 0;
  char* data_ = nullptr;
};

// Threads of the export that run `body(t)` for t = 1 .. n-1, on stacks of one mapping of
// this object's: a thread's end then neither clears its stack nor gives it back to the system,
// and one call unmaps all the stacks at the end. Each such call stops every core that ran the
// program, which costs more than the verbs of a batch. Fewer threads start when the system
// refuses more: the others take their batches.
class Threads {
 public:
  Threads(std::size_t n, std::function<void(std::size_t)> body)
      : body_(std::move(body)), stacks_(n > 1 ? (n - 1) * kStackBytes : 0, Mapping::kStacks) {
    if (n <= 1 || !stacks_.data()) return;
    char* const stacks = stacks_.data();
    // The lowest page of each stack stays out of reach, so that a stack that overflows faults
    // there; set before any thread runs, as a change of the mappings stops every core that does.
    std::size_t guarded = 1;
    while (guarded < n &&
           ::mprotect(stacks + (guarded - 1) * kStackBytes, kGuardBytes, PROT_NONE) == 0)
      ++guarded;
    runs_.reserve(n - 1);
    for (std::size_t t = 1; t < guarded; ++t) {
      char* stack = stacks + (t - 1) * kStackBytes;
      pthread_attr_t attr;
      if (pthread_attr_init(&attr) != 0) break;
      Run& run = runs_.emplace_back(Run{this, t, {}});
      const bool made =
          pthread_attr_setstack(&attr, stack + kGuardBytes, kStackBytes - kGuardBytes) == 0 &&
          pthread_create(&run.id, &attr, &Threads::start, &run) == 0;
      pthread_attr_destroy(&attr);
      if (!made) {
        runs_.pop_back();
        break;
      }
    }
  }
  Threads(const Threads&) = delete;
  Threads& operator=(const Threads&) = delete;
  ~Threads() {
    for (Run& run : runs_) pthread_join(run.id, nullptr);
  }

 private:
  // Deep enough for any verb (the engine's tables live in the heap, not on the stack), and for
  // the sanitizers' larger frames.
  static constexpr std::size_t kStackBytes = std::size_t{8} << 20;
  static constexpr std::size_t kGuardBytes = 4096;
  struct Run {
    Threads* threads;
    std::size_t t;
    pthread_t id;
  };
  static void* start(void* run) {
    const Run& r = *static_cast<Run*>(run);
    r.threads->body_(r.t);
    return nullptr;
  }
  std::function<void(std::size_t)> body_;
  const Mapping stacks_;   // given back after the threads are joined
  std::vector<Run> runs_;  // reserved up front: a thread holds the address of its Run
};

// Tells which verbs of `batch` are unaccented duplicates (all of them noted in `duplicates`).
void mark_hidden(Batch& batch, const RecordBytes& records, const UnaccentedDuplicates& duplicates) {
  for (Batch::Verb& v : batch.verbs)
    v.hidden = duplicates.hides(infinitive(records.record(v.record)));
  batch.marked = true;
}

// Records a batch holds: enough that handing a batch over costs little beside its verbs.
constexpr std::size_t kBatchVerbs = 32;
// Batches each thread may have done and not yet written: while an earlier batch is still being
// built (its thread paused by the system, say), the thread goes on with another. On a busy
// machine a thread is paused for a millisecond or more, several batches' time.
constexpr std::size_t kBatchesPerThread = 8;

// The records cut into batches: of kBatchVerbs each, but the last ones, a batch's worth for
// every thread, in batches of a quarter of that, so that the threads run out of work close
// together (the last batch taken is the one all wait for).
class Cut {
 public:
  static constexpr std::size_t kTailVerbs = kBatchVerbs / 4;
  Cut(std::size_t records, std::size_t threads) : records_(records) {
    const std::size_t tail = threads * kBatchVerbs;
    head_ = records > tail ? (records - tail) / kBatchVerbs : 0;
    batches_ = head_ + (records - head_ * kBatchVerbs + kTailVerbs - 1) / kTailVerbs;
  }
  std::size_t batches() const { return batches_; }
  std::size_t begin(std::size_t b) const {
    return b < head_ ? b * kBatchVerbs : head_ * kBatchVerbs + (b - head_) * kTailVerbs;
  }
  std::size_t end(std::size_t b) const {
    return std::min(records_, begin(b) + (b < head_ ? kBatchVerbs : kTailVerbs));
  }

 private:
  std::size_t records_, head_, batches_;
};

class Export {
 public:
  Export(ExportFormat format, std::ostream& out, std::ostream& err)
      : format_(format), out_(out), err_(err), output_(out) {
    if (format_ == ExportFormat::kJson) output_.append("[");
  }

  // The search of the selection screen: exact, else a unique match with case and accents
  // ignored (the unaccented duplicates such as reir taken as their accented verb); a word it
  // cannot take is reported with what it might have meant.
  void verb_by_name(const std::string& name) {
    std::string word;
    RECORD found{};
    const bool typed = typed_utf8_to_cp437(name, word);
    Match match = typed ? search_verb(word, found, true).match : Match::kNone;
    if (found.verb[0] == '\0') match = Match::kNone;  // a record of zeros is no verb
    if (match != Match::kExact && match != Match::kForgiving) {
      // A verb file that is not there is not the same as a verb that is not in it.
      const char* file = word.empty() ? nullptr : choose_verb_file(word.c_str());
      if (file && !disk().open(file)) {
        complain(quoted_input(name), std::string("missing verb file ") + file);
        return;
      }
      std::string what = "not found";
      const std::vector<std::string> offers =
          typed ? suggest_verbs(word) : std::vector<std::string>{};
      // A damaged lookup index suggests nothing by form: said once a run.
      if (!index_damage_said_ && lookup_index_damaged()) {
        err_ << kProgram << kIndexDamaged << '\n';
        index_damage_said_ = true;
      }
      for (std::size_t i = 0; i < offers.size(); ++i)
        what += (i == 0 ? "; did you mean: " : ", ") + cp437_to_utf8(offers[i]);
      if (!offers.empty()) what += "?";
      complain(quoted_input(name), what);
      return;
    }
    record(found);
  }

  // Every record of `records` (the verb files, with `missing` those that did not open).
  void all_verbs(const RecordBytes& records, const std::vector<std::string>& missing) {
    for (const std::string& name : missing) {
      err_ << kProgram << "missing verb file " << name << '\n';
      status_ = 1;
    }
    if (records.count == 0) return;
    const std::size_t threads =
        std::clamp<std::size_t>(jobs, 1, (records.count + kBatchVerbs - 1) / kBatchVerbs);
    const Cut cut(records.count, threads);
    const std::size_t batches = cut.batches();
    // The data files are read once and shared; each thread has an engine state of its own, on
    // its stack, and the buffers are made here: the threads allocate nothing as they build.
    const std::shared_ptr<const engine_data> data = load_engine_data();
    // The batches of every thread in one block, each lent room for its verbs at a little more
    // than a verb takes in the format on average (2.0 KB in JSON, 3.0 KB in TSV, 4.5 KB in the
    // printed layout) and a verb of the greatest size; a batch that takes more gets room of its
    // own. Every page of the block that is touched is a page the system clears first: the
    // block is as small as the batches allow.
    const std::size_t per_verb = format_ == ExportFormat::kJson  ? 2560
                                 : format_ == ExportFormat::kTsv ? 3584
                                                                 : 5120;
    const std::size_t room = kBatchVerbs * per_verb + kTsvMaxBytes;
    std::vector<Batch> buffers(threads * kBatchesPerThread);
    const Mapping block(buffers.size() * room, Mapping::kHugePages);
    for (std::size_t i = 0; i < buffers.size(); ++i) {
      if (block.data()) buffers[i].text.lend(block.data() + i * room, room);
      buffers[i].verbs.reserve(kBatchVerbs);
    }
    // One spelling a verb: the unaccented duplicates (reir beside reír) are left out. The
    // threads first tell them from the records, taking pieces of the records in turn (those that
    // start first take most), and take them out of each batch built once they are all known;
    // no batch is written before, and the batches built before are marked as they are written.
    constexpr std::size_t kNotePiece = 1024;
    const std::size_t pieces = (records.count + kNotePiece - 1) / kNotePiece;
    UnaccentedDuplicates duplicates;
    std::mutex noting;  // over `duplicates` while the pieces are merged into it
    std::atomic<std::size_t> next_piece{0}, pieces_noted{0};
    std::atomic<bool> noted{false};

    // Every thread, this one too, takes the next batch, builds it into a buffer of its own (its
    // buffers in rotation) and then writes whatever batches are done in order from the first not
    // yet written, unless another thread is writing them: that one writes this batch too. No
    // thread waits while another writes; a thread waits only when its buffers all hold batches
    // not yet written.
    std::atomic<std::size_t> next{0};
    std::vector<std::atomic<std::uint32_t>> done(batches);  // 1 + the buffer of each batch done
    std::vector<std::atomic<std::uint32_t>> held(buffers.size());  // 1 while not yet written
    std::atomic<bool> writing{false};  // taken by the thread that writes
    std::size_t written = 0;           // batches written, changed by the thread that writes
    auto write_done = [&] {
      while (!writing.exchange(true)) {
        std::size_t b = written;
        for (; noted.load() && b < batches && done[b].load() != 0; ++b) {
          const std::uint32_t buffer = done[b].load() - 1;
          tell_shown(buffers[buffer], records, duplicates);
          held[buffer].store(0);
          held[buffer].notify_one();
        }
        written = b;
        writing.store(false);
        // A batch done (or the duplicates told) while this thread was giving the writing up
        // may have found it taken: then it is this thread's to write.
        if (b == batches || !noted.load() || done[b].load() == 0) return;
      }
    };
    auto note = [&] {
      UnaccentedDuplicates mine;
      std::size_t taken = 0;
      for (std::size_t p = next_piece.fetch_add(1); p < pieces; p = next_piece.fetch_add(1)) {
        for (std::size_t i = p * kNotePiece; i < std::min(records.count, (p + 1) * kNotePiece); ++i)
          mine.note(infinitive(records.record(i)));
        ++taken;
      }
      if (taken == 0) return;
      {
        const std::lock_guard<std::mutex> lock(noting);
        duplicates.merge(mine);
      }
      if (pieces_noted.fetch_add(taken) + taken == pieces) {
        noted.store(true);
        write_done();
      }
    };
    auto work = [&](std::size_t t) {
      note();
      engine_state engine(data);
      Conjugation verb;
      for (std::size_t round = 0;; ++round) {
        const std::size_t mine = t * kBatchesPerThread + round % kBatchesPerThread;
        held[mine].wait(1);
        const std::size_t b = next.fetch_add(1);
        if (b >= batches) return;
        held[mine].store(1);
        Batch& batch = buffers[mine];
        batch.clear();
        for (std::size_t i = cut.begin(b); i < cut.end(b); ++i) {
          export_verb(format_, extras, engine, verb, records.record(i), batch);
          batch.verbs.push_back({i, batch.text.view().size(), batch.left_out.size()});
        }
        if (noted.load()) mark_hidden(batch, records, duplicates);
        done[b].store(static_cast<std::uint32_t>(mine + 1));
        write_done();
      }
    };
    const Threads others(threads, work);
    work(0);
  }

  // Threads of --all; 0 or 1 conjugates in the calling thread.
  unsigned jobs = 1;
  ExportExtras extras;

  // Ends the output; returns the exit status.
  int finish() {
    if (format_ == ExportFormat::kJson) output_.append("\n]\n");
    output_.flush();
    // A failed output is told once, by main, which also closes standard output (a closed pipe
    // stays quiet there).
    out_.flush();
    if (faulty_ > 0) {
      err_ << kProgram << faulty_ << (faulty_ == 1 ? " verb" : " verbs")
           << " not exported because of data-file faults\n";
    }
    return status_;
  }

 private:
  bool index_damage_said_ = false;

  void complain(const std::string& verb, const std::string& what) {
    err_ << kProgram << verb << ": " << what << '\n';
    status_ = 1;
  }

  void record(const RECORD& r) {
    Batch batch;
    export_verb(format_, extras, engine_, verb_, reinterpret_cast<const unsigned char*>(&r), batch);
    tell(batch);
  }

  // Writes a batch as tell() does, without the unaccented duplicates among its verbs.
  void tell_shown(Batch& batch, const RecordBytes& records,
                  const UnaccentedDuplicates& duplicates) {
    if (!batch.marked) mark_hidden(batch, records, duplicates);
    if (std::none_of(batch.verbs.begin(), batch.verbs.end(),
                     [](const Batch::Verb& v) { return v.hidden; })) {
      tell(batch);
      return;
    }
    Batch shown;
    std::size_t text_from = 0, left_from = 0;
    for (const Batch::Verb& v : batch.verbs) {
      if (!v.hidden) {
        shown.text.append(batch.text.view().substr(text_from, v.text_end - text_from));
        shown.left_out.insert(shown.left_out.end(), batch.left_out.begin() + left_from,
                              batch.left_out.begin() + v.left_end);
        if (v.left_end == left_from) ++shown.exported;
      }
      text_from = v.text_end;
      left_from = v.left_end;
    }
    tell(shown);
  }

  // Writes a batch's output and tells its verbs left out, in order.
  void tell(const Batch& batch) {
    for (const Batch::LeftOut& v : batch.left_out) {
      if (!v.no_rule.empty()) {
        complain(v.verb, v.no_rule);
        continue;
      }
      // A missing ending file would otherwise be reported once for every verb of the database.
      for (const std::string& fault : v.faults) {
        if (std::find(reported_.begin(), reported_.end(), fault) != reported_.end()) continue;
        reported_.push_back(fault);
        complain(v.verb, fault + "; forms not exported");
      }
      ++faulty_;
      status_ = 1;
    }
    if (batch.exported == 0) return;
    // The first object of the array follows the "[" on a line of its own, without a comma.
    std::string_view text = batch.text.view();
    if (format_ == ExportFormat::kJson && exported_ == 0) {
      output_.append("\n");
      text.remove_prefix(2);
    }
    output_.append(text);
    exported_ += batch.exported;
  }

  ExportFormat format_;
  std::ostream& out_;
  std::ostream& err_;
  Output output_;
  engine_state engine_;  // the data files read once, for every verb
  Conjugation verb_;
  std::vector<std::string> reported_;
  long exported_ = 0;
  long faulty_ = 0;
  int status_ = 0;
};

int usage_error(std::ostream& err, const std::string& what) {
  err << kProgram << what << "\nTry 'dalviexport --help'.\n";
  return 2;
}

bool parse_jobs(const std::string& text, unsigned& jobs) {
  if (text.empty() || text.size() > 4) return false;
  unsigned n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + static_cast<unsigned>(c - '0');
  }
  if (n < 1 || n > 1024) return false;
  jobs = n;
  return true;
}

bool parse_format(const std::string& name, ExportFormat& format) {
  if (name == "tsv")
    format = ExportFormat::kTsv;
  else if (name == "json")
    format = ExportFormat::kJson;
  else if (name == "text")
    format = ExportFormat::kText;
  else
    return false;
  return true;
}

}  // namespace

std::string_view export_help() {
  return kHelp;
}

int export_main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ExportFormat format = ExportFormat::kTsv;
  bool all = false;
  ExportExtras extras;
  // One thread per core unless told otherwise.
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::string> verbs;
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (!options || a.empty() || a[0] != '-') {
      verbs.push_back(a);
    } else if (a == "--") {
      options = false;
    } else if (a == "--help" || a == "-h") {
      out << kHelp;
      out.flush();
      return out ? 0 : 1;
    } else if (a == "--all") {
      all = true;
    } else if (a == "--voseo") {
      extras.voseo = true;
    } else if (a == "--no-vosotros") {
      extras.no_vosotros = true;
    } else if (a == "--future-subjunctive") {
      extras.future = true;
    } else if (a == "--participles") {
      extras.participles = true;
    } else if (a == "--jobs" || a.rfind("--jobs=", 0) == 0) {
      std::string n;
      if (a == "--jobs") {
        if (i + 1 == args.size()) return usage_error(err, "--jobs needs a number of threads");
        n = args[++i];
      } else {
        n = a.substr(std::string_view("--jobs=").size());
      }
      if (!parse_jobs(n, jobs))
        return usage_error(err,
                           "--jobs wants a number from 1 to 1024, not \"" + quoted_input(n) + "\"");
    } else if (a == "--format" || a.rfind("--format=", 0) == 0) {
      std::string name;
      if (a == "--format") {
        if (i + 1 == args.size()) return usage_error(err, "--format needs tsv, json or text");
        name = args[++i];
      } else {
        name = a.substr(std::string_view("--format=").size());
      }
      if (!parse_format(name, format))
        return usage_error(err,
                           "unknown format \"" + quoted_input(name) + "\" (tsv, json or text)");
    } else {
      return usage_error(err, "unknown option \"" + quoted_input(a) + "\"");
    }
  }
  if (all && !verbs.empty()) return usage_error(err, "--all takes no verbs");
  if (extras.any() && format == ExportFormat::kText)
    return usage_error(err,
                       "--voseo, --no-vosotros, --future-subjunctive and --participles are for "
                       "tsv and json; text is dalvimo's printed layout");
  if (!all && verbs.empty()) return usage_error(err, "no verb given (name verbs, or --all)");

  // In a folder without the verb files nothing could be exported: say where we are instead.
  // An export of everything tells it from the verb files it maps anyway.
  std::vector<std::string> missing;
  RecordBytes records;
  if (all) records = read_all_record_bytes(&missing);
  if (const std::string wrong = all ? wrong_folder_message(missing) : wrong_folder_message();
      !wrong.empty()) {
    err << kProgram << wrong << '\n';
    return 2;
  }
  // Looking verbs up reads the verb files again and again: each is read once into memory. An
  // export of everything reads every file once anyway, the engine's tables included.
  std::optional<CachingDisk> cache;
  if (!all) cache.emplace(export_keeps);
  if (extras.participles)
    for (const auto& [verb, participle] : second_participles()) extras.second[verb] = participle;
  Export run(format, out, err);
  run.jobs = jobs;
  run.extras = std::move(extras);
  if (all)
    run.all_verbs(records, missing);
  else
    for (const std::string& v : verbs) run.verb_by_name(v);
  return run.finish();
}
