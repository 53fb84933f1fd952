#include "tools/dalvidata/frequency.h"

#include <charconv>
#include <set>

#include "dalvimo/verbs/record.h"

bool compile_frequency_text(const std::string& file, std::string_view text, std::string& out,
                            Diagnostics& diag) {
  constexpr std::size_t kWidth = sizeof(RECORD::verb);
  out.clear();
  bool ok = true;
  long last = 0;
  std::set<std::string> seen;
  for (const SourceLine& line : split_lines(text)) {
    if (line.text.empty() || line.text[0] == '#') continue;
    const std::vector<std::string_view> words = split_words(line.text);
    long rank = 0;
    const char* end = words.empty() ? nullptr : words[0].data() + words[0].size();
    if (words.size() != 2 || std::from_chars(words[0].data(), end, rank).ptr != end) {
      diag.error(file, line.number, "want a rank and an infinitive");
      ok = false;
      continue;
    }
    std::string verb, reason;
    if (!source_to_cp437(words[1], verb, reason)) {
      diag.error(file, line.number, reason);
      ok = false;
      continue;
    }
    if (rank <= last) {
      diag.error(file, line.number,
                 "rank " + std::to_string(rank) + " is not above the rank " + std::to_string(last) +
                     " before it");
      ok = false;
    }
    if (verb.size() > kWidth - 1) {
      diag.error(file, line.number,
                 "an infinitive holds at most " + std::to_string(kWidth - 1) + " characters");
      ok = false;
      continue;
    }
    if (!seen.insert(verb).second) {
      diag.error(file, line.number, "listed twice");
      ok = false;
    }
    last = rank;
    verb.resize(kWidth, '\0');
    out += verb;
  }
  return ok;
}

bool compile_frequency(const std::string& src, const std::string& out_path, Diagnostics& diag) {
  std::string text, bytes;
  if (!read_file(src, text)) {
    diag.error("cannot read " + src);
    return false;
  }
  if (!compile_frequency_text(src, text, bytes, diag)) return false;
  return commit_outputs({{out_path, bytes}}, diag);
}
