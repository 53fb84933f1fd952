#include "tools/dalvidata/index.h"

#include <memory>
#include <vector>

#include "dalvimo/forms/index_builder.h"
#include "dalvimo/verbs/database.h"
#include "dalvimo/verbs/index_layout.h"
#include "dalvimo/verbs/lookup.h"
#include "platform/disk.h"

bool parse_frequency(const std::string& file, std::string_view text,
                     std::map<std::string, int>& ranks, Diagnostics& diag) {
  bool ok = true;
  for (const SourceLine& line : split_lines(text)) {
    const std::vector<std::string_view> words = split_words(line.text);
    if (words.empty() || words[0][0] == '#') continue;
    if (words.size() != 2) {
      diag.error(file, line.number, "want a rank and an infinitive");
      ok = false;
      continue;
    }
    int rank = 0;
    for (const char c : words[0]) {
      if (c < '0' || c > '9' || rank > 1000000) {
        rank = -1;
        break;
      }
      rank = rank * 10 + (c - '0');
    }
    std::string verb, reason;
    if (rank < 1) {
      diag.error(file, line.number, "the rank must be a positive number");
      ok = false;
    } else if (!source_to_cp437(words[1], verb, reason)) {
      diag.error(file, line.number, reason);
      ok = false;
    } else if (!ranks.emplace(verb, rank).second) {
      diag.error(file, line.number, "the infinitive is ranked twice");
      ok = false;
    }
  }
  return ok;
}

bool compile_index(const std::string& frequency_src, const std::string& out_path,
                   Diagnostics& diag) {
  std::string text;
  if (!read_file(frequency_src, text)) {
    diag.error("cannot read " + frequency_src);
    return false;
  }
  std::map<std::string, int> ranks;
  if (!parse_frequency(frequency_src, text, ranks, diag)) return false;

  std::vector<std::string> missing;
  const std::vector<RECORD> records = read_all_records(&missing);
  if (!missing.empty()) {
    diag.error("cannot read the verb file " + missing.front());
    return false;
  }
  std::string bytes, problem;
  if (!build_lookup_index(records, ranks, bytes, &problem)) {
    diag.error("cannot index the verbs: " + problem);
    return false;
  }
  return commit_outputs({{out_path, bytes}}, diag);
}
