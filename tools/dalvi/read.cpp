#include "tools/dalvi/read.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <unordered_map>

#include "tools/dalvi/layout.h"
#include "tools/dalvi/marks.h"
#include "tools/dalvi/page.h"
#include "tools/dalvi/tenses.h"
#include "tools/dalvi/words.h"

namespace {

// The bytes of a form as one line: blanks and line ends inside it ("he\ncomido") made one space.
std::string token_of(std::string_view text, const FoundForm& f) {
  std::string out;
  for (char c : text.substr(f.offset, f.length)) {
    const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (blank && !out.empty() && out.back() == ' ') continue;
    out += blank ? ' ' : c;
  }
  return printable(out);
}

// A piece of the text as it may go to the output: tabs as spaces, carriage returns dropped,
// malformed UTF-8 and control characters as U+FFFD.
std::string shown(std::string_view piece) {
  std::string s;
  for (char c : piece)
    if (c != '\r') s += c == '\t' ? ' ' : c;
  return printable(s);
}

bool ambiguous(const FoundForm& f) {
  if (!f.also.empty()) return true;
  for (const TextReading& r : f.readings)
    if (r.verb != f.readings.front().verb) return true;
  return false;
}

std::string gloss(const FormTable& table, std::string_view text, const FoundForm& f) {
  std::string g = token_of(text, f) + ": " + describe_readings(table, f.readings);
  if (!f.also.empty()) g += "; also: " + f.also;
  return g;
}

template <typename K>
std::vector<std::pair<K, int>> by_count(const std::map<K, int>& counts) {
  std::vector<std::pair<K, int>> v(counts.begin(), counts.end());
  std::stable_sort(v.begin(), v.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  return v;
}

}  // namespace

std::string marked_text(const FormTable& table, std::string_view text,
                        const std::vector<FoundForm>& found, bool color) {
  const Paint paint{color};
  std::string out;
  std::unordered_map<std::string, std::string> memo;
  std::size_t at = 0, next = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    // The line, its forms painted (a form may run on into the next line).
    std::vector<std::string> glosses;
    std::size_t i = at;
    // A book repeats its forms: each description is made once.
    for (; next < found.size() && found[next].offset < end; ++next) {
      const FoundForm& f = found[next];
      if (f.offset < i) continue;
      out += shown(text.substr(i, f.offset - i));
      const std::size_t stop = std::min(f.offset + f.length, end);
      // Green a form of one verb, yellow one that may be another word or verb.
      out += paint.on ? ambiguous(f) ? "\x1b[1;33m" : "\x1b[1;32m" : "";
      out += shown(text.substr(f.offset, stop - f.offset));
      out += paint.reset();
      i = stop;
      std::string key = token_of(text, f);
      auto g = memo.find(key);
      if (g == memo.end()) g = memo.emplace(std::move(key), gloss(table, text, f)).first;
      glosses.push_back(g->second);
    }
    out += shown(text.substr(i, end - i));
    out += '\n';
    for (const std::string& g : glosses) out += "    " + paint.dim() + g + paint.reset() + "\n";
    at = end + 1;
  }
  return out;
}

std::string forms_tsv(const FormTable& table, std::string_view text,
                      const std::vector<FoundForm>& found) {
  std::string out = "token\toffset\tinfinitive\ttense\tperson\tpronouns\talso\n";
  for (const FoundForm& f : found) {
    const std::string token = token_of(text, f);
    for (const TextReading& r : f.readings) {
      out += token;
      out += '\t';
      out += std::to_string(f.offset);
      out += '\t';
      out += table.verbs()[r.verb].infinitive;
      out += '\t';
      out += row_words(r.row);
      out += '\t';
      out += person_words(r);
      out += '\t';
      out += r.pronouns;
      out += '\t';
      out += f.also;
      out += '\n';
    }
  }
  return out;
}

namespace {

// The mark of the participle a word ends in (escrito, escritas, haber dicho): the second one's
// for the few verbs with two (impreso beside imprimido).
MarkKind participle_kind(const VerbPage& p, const std::string& word) {
  const std::string last =
      word.substr(word.rfind(' ') == std::string::npos ? 0 : word.rfind(' ') + 1);
  auto agrees = [&last](const std::string& participle) {
    return !participle.empty() && last.starts_with(participle.substr(0, participle.size() - 1));
  };
  if (agrees(p.participle2) && !agrees(p.participle)) return p.participle2_mark.kind;
  return p.participle_mark.kind;
}

}  // namespace

std::string forms_summary(const FormTable& table, std::string_view text,
                          const std::vector<FoundForm>& found, int common) {
  std::map<std::string, int> verbs, tenses, irregular, outside, also;
  std::map<int, VerbPage> pages;  // built as needed, for the irregular marks
  std::unordered_map<std::string, std::string> memo;
  std::size_t unsure = 0;
  for (const FoundForm& f : found) {
    std::vector<int> seen_verbs;
    std::vector<std::string> seen_tenses;
    MarkKind kind = MarkKind::kNone;  // the strongest mark of its readings
    if (ambiguous(f)) ++unsure;
    // A word that is usually something else (vino) is listed apart, never counted as a verb.
    if (!f.also.empty()) {
      ++also[lower_word(token_of(text, f)) + ": " + f.also];
      continue;
    }
    for (const TextReading& r : f.readings) {
      const TableVerb& v = table.verbs()[r.verb];
      if (std::find(seen_verbs.begin(), seen_verbs.end(), r.verb) == seen_verbs.end()) {
        seen_verbs.push_back(r.verb);
        ++verbs[v.infinitive];
        if (v.rank > common) ++outside[v.infinitive];
      }
      const std::string t = row_words(r.row);
      if (std::find(seen_tenses.begin(), seen_tenses.end(), t) == seen_tenses.end()) {
        seen_tenses.push_back(t);
        ++tenses[t];
      }
      const bool finite = r.row < kPageRows && r.person >= 0;
      if (finite || r.row == kTextGerundRow || r.row == kTextParticipleRow ||
          r.row == kTextPerfectInfinitiveRow || r.row == kTextPerfectGerundRow) {
        auto page = pages.find(r.verb);
        if (page == pages.end()) {
          page = pages.emplace(r.verb, VerbPage{}).first;
          if (!build_page(v.record, page->second)) page->second = VerbPage{};
        }
        const VerbPage& p = page->second;
        if (finite)
          kind = std::max(kind, p.cells[r.row][r.person].mark.kind);
        else if (r.row == kTextGerundRow)
          kind = std::max(kind, p.gerund_mark.kind);  // leyendo, viniendo
        else
          kind = std::max(kind, participle_kind(p, lower_word(token_of(text, f))));
      }
    }
    if (kind != MarkKind::kNone) {
      // "Tuve" and "tuve" are one irregular form.
      std::string key = lower_word(token_of(text, f));
      auto g = memo.find(key);
      if (g == memo.end()) {
        std::string line = key + ": " + describe_readings(table, f.readings) + " (" +
                           std::string(kind_name(kind)) + ")";
        g = memo.emplace(std::move(key), std::move(line)).first;
      }
      ++irregular[g->second];
    }
  }
  std::ostringstream s;
  s << "Words: " << count_words(text) << "; verb forms: " << found.size() << " (" << unsure
    << " ambiguous)\n";
  s << "\nVerbs used (" << verbs.size() << "):\n";
  for (const auto& [v, n] : by_count(verbs)) s << "  " << v << "  " << n << "\n";
  s << "\nTenses by count:\n";
  for (const auto& [t, n] : by_count(tenses)) s << "  " << t << "  " << n << "\n";
  s << "\nIrregular forms (" << irregular.size() << "), each with its kind of change:\n";
  for (const auto& [g, n] : by_count(irregular))
    s << "  " << g << (n > 1 ? "  (" + std::to_string(n) + " times)" : "") << "\n";
  s << "\nVerbs outside the " << common << " most common (" << outside.size() << "):\n";
  for (const auto& [v, n] : by_count(outside)) s << "  " << v << "  " << n << "\n";
  if (!also.empty()) {
    s << "\nForms that are usually another word, not counted above (" << also.size() << "):\n";
    for (const auto& [w, n] : by_count(also)) s << "  " << w << "  " << n << "\n";
  }
  return s.str();
}

namespace {

// A book is a few megabytes; the readings of every word of this much text take about 1.5 GB.
constexpr std::size_t kMostTextBytes = std::size_t{32} << 20;

enum class Read { kWhole, kTooLong, kFailed };

// Reads the text, at most `most` bytes. A file buffer throws when the system's read fails (EIO).
Read read_text(std::istream& in, std::size_t most, std::string& text) {
  std::streambuf* buf = in.rdbuf();
  char chunk[1 << 16];
  try {
    for (;;) {
      const std::streamsize n = buf->sgetn(chunk, sizeof chunk);
      if (n <= 0) return Read::kWhole;
      if (text.size() + static_cast<std::size_t>(n) > most) return Read::kTooLong;
      text.append(chunk, static_cast<std::size_t>(n));
    }
  } catch (const std::exception&) {
    return Read::kFailed;
  }
}

}  // namespace

int run_read(const TeacherOptions& o, const Environment& env, std::istream& in, std::ostream& out,
             std::ostream& err) {
  std::string text;
  const bool from_input = o.words.empty() || o.words.front() == "-";
  const std::string name = from_input ? std::string("the input") : printable(o.input_name);
  Read read = Read::kFailed;
  int why = EIO;
  if (from_input) {
    read = read_text(in, kMostTextBytes, text);
  } else {
    // A FIFO is read as the shell's <(command) gives one; a folder is said as such.
    struct stat st {};
    std::ifstream file;
    if (::stat(o.words.front().c_str(), &st) != 0)
      why = errno;
    else if (S_ISDIR(st.st_mode))
      why = EISDIR;
    else if (file.open(o.words.front(), std::ios::binary); !file)
      why = errno ? errno : EIO;
    else
      read = read_text(file, kMostTextBytes, text);
  }
  if (read == Read::kFailed) {
    err << "dalvi: cannot read " << name << ": " << std::strerror(why) << "\n";
    return 1;
  }
  // Every word's readings are held until the text is written.
  if (read == Read::kTooLong) {
    err << "dalvi: " << name << " is too long: " << (kMostTextBytes >> 20)
        << " MiB at most (split the text)\n";
    return 1;
  }
  FormTable table;
  if (!table.load()) {
    err << "dalvi: no verb file of the data folder holds a verb\n";
    return 1;
  }
  const Homographs homographs = parse_homographs(homograph_source());
  const std::vector<FoundForm> found = find_forms(table, homographs, text);
  if (o.summary) {
    out << forms_summary(table, text, found, o.common > 0 ? o.common : kDefaultSummaryCommon);
  } else if (o.format == ReadFormat::kTsv) {
    out << forms_tsv(table, text, found);
  } else {
    const bool color = o.color == ColorWhen::kAlways ||
                       (o.color == ColorWhen::kAuto && env.stdout_tty && !env.no_color);
    out << marked_text(table, text, found, color);
  }
  return 0;
}
