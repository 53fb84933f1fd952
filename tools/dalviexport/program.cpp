// The command line of dalviexport: which verbs, which format, and what went wrong.
#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>

#include "dalvimo/engine/data_files.h"
#include "dalvimo/verbs/lookup.h"
#include "dalvimo/verbs/search.h"
#include "dalvimo/verbs/text.h"
#include "platform/cp437.h"
#include "platform/disk.h"
#include "platform/standard_output.h"
#include "tools/dalviexport/export.h"

namespace {

constexpr std::string_view kHelp =
    "Usage: dalviexport [--format tsv|json|text] VERB...\n"
    "       dalviexport [--format tsv|json|text] --all\n"
    "\n"
    "Conjugates verbs of the verb files and writes every form to standard output in UTF-8.\n"
    "The data files (verbs-a.dta to verbs-z.dta, the ending files, haber.dta and pronoun.dta)\n"
    "are read from $DALVI_DATA when set, else from the installed data folder, the program's\n"
    "own folder or the current folder, the first that holds them all.\n"
    "\n"
    "  VERB...         look each infinitive up as dalvimo does and conjugate it: blanks\n"
    "                  around it are dropped; the exact spelling first (the case of a to z\n"
    "                  does not count), else the one verb that matches with case and\n"
    "                  accents ignored (oir: oír)\n"
    "  --all           conjugate every record of every verb file: files in the order\n"
    "                  a, b, c, ch, d ... l, ll, m ... z, records in file order\n"
    "  --format FMT    tsv (the default), json or text\n"
    "  --help          show this text\n"
    "\n"
    "Every verb is built from empty tables, as dalvimo builds the first verb of a run, so the\n"
    "forms of one verb never depend on the verbs exported before it.\n"
    "\n"
    "Formats:\n"
    "  tsv   one line per form: infinitive, tense, person and form, separated by tabs;\n"
    "        tense 0 to 16, person 1 to 6, all 102 lines of a verb in that order, empty\n"
    "        forms included (the imperative first person singular is always empty).\n"
    "        Tenses: 0 present indicative, 1 imperfect indicative, 2 preterite, 3 future,\n"
    "        4 conditional, 5 present subjunctive, 6 imperfect subjunctive -ra, 7 -se,\n"
    "        8 to 15 the compound tenses built on haber in tenses 0 to 7, 16 imperative.\n"
    "  json  one JSON array with one object per verb, one object per line: verb, meaning,\n"
    "        present_participle, past_participle, type1, type2, type3, ending, swtch, and\n"
    "        tenses (17 arrays of six forms, in the order above).\n"
    "  text  the printed conjugation of dalvimo (menu choice 5), 121 lines per verb.\n"
    "\n"
    "Errors go to standard error, one line each, naming the verb:\n"
    "  a verb that is not found (\"dalviexport: WORD: not found; did you mean: a, b, c?\",\n"
    "  naming up to three verbs with that form, that English meaning or a spelling close\n"
    "  to it), and a record whose pattern code and classes match no rule of the tense\n"
    "  builder, are left out;\n"
    "  a missing or short data file (ending files, haber.dta, pronoun.dta) leaves out every\n"
    "  verb built from it; a missing verb file under --all is reported.\n"
    "The other verbs are still exported.\n"
    "\n"
    "Exit status: 0 when every verb was exported, 1 when anything was left out or the output\n"
    "could not be written, 2 for a wrong command line or a folder where no verb file opens.\n";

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
    if (text.size() > kBufferSize) {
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
    const Match match = typed ? search_verb(word, found, true).match : Match::kNone;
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
      for (std::size_t i = 0; i < offers.size(); ++i)
        what += (i == 0 ? "; did you mean: " : ", ") + cp437_to_utf8(offers[i]);
      if (!offers.empty()) what += "?";
      complain(quoted_input(name), what);
      return;
    }
    record(found);
  }

  void all_verbs() {
    std::vector<std::string> missing;
    const std::vector<RECORD> records = read_all_records(&missing);
    for (const std::string& name : missing) {
      err_ << kProgram << "missing verb file " << name << '\n';
      status_ = 1;
    }
    // One spelling a verb: the unaccented duplicates (reir beside reír) are left out.
    const std::vector<std::string> hidden = hidden_duplicates();
    for (const RECORD& r : records)
      if (std::find(hidden.begin(), hidden.end(), r.verb) == hidden.end()) record(r);
  }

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
  void complain(const std::string& verb, const std::string& what) {
    err_ << kProgram << verb << ": " << what << '\n';
    status_ = 1;
  }

  void record(const RECORD& r) {
    conjugate_record(engine_, r, verb_);
    if (!verb_.built) {
      complain(field_utf8(r.verb), "no rule of the tense builder holds for pattern code \"" +
                                       field_utf8(r.swtch) + "\" with classes \"" +
                                       field_utf8(r.type1) + "/" + field_utf8(r.type2) + "/" +
                                       field_utf8(r.type3) + "\"");
      return;
    }
    if (!verb_.faults.empty()) {
      // A missing ending file would otherwise be reported once for every verb of the database.
      for (const std::string& fault : verb_.faults) {
        if (std::find(reported_.begin(), reported_.end(), fault) != reported_.end()) continue;
        reported_.push_back(fault);
        complain(field_utf8(r.verb), fault + "; forms not exported");
      }
      ++faulty_;
      status_ = 1;
      return;
    }
    switch (format_) {
      case ExportFormat::kTsv:
        output_.commit(write_tsv(verb_, output_.room(kTsvMaxBytes)));
        break;
      case ExportFormat::kJson:
        scratch_ = exported_ ? ",\n" : "\n";
        append_json(verb_, scratch_);
        output_.append(scratch_);
        break;
      case ExportFormat::kText:
        scratch_.clear();
        append_text(verb_, scratch_);
        output_.append(scratch_);
        break;
    }
    ++exported_;
  }

  ExportFormat format_;
  std::ostream& out_;
  std::ostream& err_;
  Output output_;
  std::string scratch_;  // one verb in JSON or the printed layout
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
  if (!all && verbs.empty()) return usage_error(err, "no verb given (name verbs, or --all)");

  // In a folder without the verb files nothing could be exported: say where we are instead.
  if (const std::string wrong = wrong_folder_message(); !wrong.empty()) {
    err << kProgram << wrong << '\n';
    return 2;
  }
  // Each data file is read once for the whole run; the bytes are the same for every verb.
  CachingDisk cache(export_keeps);
  Export run(format, out, err);
  if (all)
    run.all_verbs();
  else
    for (const std::string& v : verbs) run.verb_by_name(v);
  return run.finish();
}
