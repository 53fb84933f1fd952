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
  std::string file;
  int line;
};

// The pattern codes the tense builder knows, and "1000" for a reflexive verb that needs no stem
// chain of its own.
bool is_known_code(const std::string& code);

// Parses one verb line (not a comment or blank line) into `rec`, all of it NUL-padded. False with
// the reason when the line is malformed or a value is not allowed.
bool parse_verb_line(std::string_view utf8, RECORD& rec, std::string& reason);

// Parses a whole verb source; every fault is reported with its line. Comment lines start with '#'.
void parse_verb_source(const std::string& file, std::string_view text,
                       std::vector<VerbEntry>& verbs, Diagnostics& diag);
