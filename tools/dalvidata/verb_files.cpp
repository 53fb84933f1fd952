#include "tools/dalvidata/verb_files.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "dalvimo/engine/spanish.h"
#include "dalvimo/verbs/lookup.h"
#include "dalvimo/verbs/participles.h"
#include "platform/cp437.h"

namespace {

int file_index(const char* name) {
  for (int i = 0; i < kVerbFiles; ++i)
    if (std::string(kVerbFileNames[i]) == name) return i;
  return kVerbFiles - 1;  // the routing names only these files
}

std::string where(const VerbEntry& v) {
  return v.file + ":" + std::to_string(v.line);
}

}  // namespace

std::vector<std::string> build_verb_files(std::vector<VerbEntry> verbs, Diagnostics& diag,
                                          std::string* participles) {
  // The first of equal infinitives (as the lookup compares them: ASCII case does not count) is
  // the one it would find.
  std::vector<VerbEntry> kept;
  std::unordered_map<std::string, std::size_t> seen;
  for (const VerbEntry& v : verbs) {
    std::string key = v.record.verb;
    for (char& c : key)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    auto [at, fresh] = seen.emplace(key, kept.size());
    if (!fresh) {
      diag.warning(v.file, v.line,
                   "duplicate infinitive " + cp437_to_utf8(v.record.verb) + " (first at " +
                       where(kept[at->second]) + ")");
      continue;
    }
    kept.push_back(v);
  }
  std::stable_sort(kept.begin(), kept.end(), [](const VerbEntry& a, const VerbEntry& b) {
    return spanish_order(a.record.verb, b.record.verb) < 0;
  });
  std::vector<std::string> files(kVerbFiles);
  for (const VerbEntry& v : kept) {
    std::string& out = files[static_cast<std::size_t>(file_index(choose_verb_file(v.record.verb)))];
    out.append(reinterpret_cast<const char*>(&v.record), sizeof v.record);
  }
  if (participles) {
    participles->clear();
    for (int i = 0; i < kVerbFiles; ++i)
      for (const VerbEntry& v : kept) {
        if (v.past2.empty() || file_index(choose_verb_file(v.record.verb)) != i) continue;
        char rec[kParticipleRecordSize] = {};
        std::memcpy(rec, v.record.verb, strnlen(v.record.verb, 22));
        std::memcpy(rec + 23, v.past2.data(), std::min<std::size_t>(v.past2.size(), 19));
        participles->append(rec, sizeof rec);
      }
  }
  return files;
}

bool compile_verbs(const std::string& out_dir, const std::vector<std::string>& sources,
                   Diagnostics& diag) {
  // Every output is replaced, so a source set that gives nothing would wipe the verb files.
  if (sources.empty()) {
    diag.error("no verb source given; nothing written");
    return false;
  }
  std::vector<VerbEntry> verbs;
  for (const std::string& src : sources) {
    std::string text;
    if (!read_source(src, text, diag)) continue;
    parse_verb_source(src, text, verbs, diag);
  }
  if (diag.failed()) return false;
  if (verbs.empty()) {
    diag.error("the sources hold no verbs; nothing written");
    return false;
  }
  std::string participles;
  std::vector<std::string> contents = build_verb_files(std::move(verbs), diag, &participles);

  std::error_code ec;
  std::filesystem::create_directories(out_dir, ec);
  std::vector<OutputFile> outputs;
  for (int i = 0; i < kVerbFiles; ++i)
    outputs.emplace_back((std::filesystem::path(out_dir) / kVerbFileNames[i]).string(),
                         contents[static_cast<std::size_t>(i)]);
  outputs.emplace_back((std::filesystem::path(out_dir) / kParticiplesFile).string(), participles);
  return commit_outputs(outputs, diag);
}
