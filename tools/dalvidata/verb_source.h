// The verb source format: one verb a line, "infinitive | meaning | classes code [field=value ...]",
// parsed into a verb record with the missing fields derived and every value checked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dalvimo/verbs/record.h"
#include "tools/dalvidata/source_text.h"

// A compiled verb and where its line stands.
struct VerbEntry {
  RECORD record;
  std::string past2;  // the second participle (code page 437), empty for most verbs
  std::string file;
  int line;
};

// The optional fields of a line, by key, and the member each fills, in the order a dump writes
// them.
struct FieldKey {
  const char* key;
  int member;
};
inline constexpr FieldKey kFieldKeys[] = {
    {"end", member::ending}, {"pres", member::pres_part}, {"past", member::past_part},
    {"s1", member::stem1},   {"s2", member::stem2},       {"s3", member::stem3},
    {"s4", member::stem4},   {"s5", member::stem5},       {"s6", member::stem6},
    {"s7", member::stem7},   {"s8", member::stem8},
};

// Parses one verb line (not a comment or blank line) into `rec`, all of it NUL-padded. False with
// the reason when the line is malformed or a value is not allowed.
bool parse_verb_line(std::string_view utf8, RECORD& rec, std::string& reason);
// The same, with the `past2` field (the second participle, which the record has no room for) in
// `past2`, code page 437; empty when not given.
bool parse_verb_line(std::string_view utf8, RECORD& rec, std::string& past2, std::string& reason);

// Parses a whole verb source; every fault is reported with its line. Comment lines start with '#'.
void parse_verb_source(const std::string& file, std::string_view text,
                       std::vector<VerbEntry>& verbs, Diagnostics& diag);
