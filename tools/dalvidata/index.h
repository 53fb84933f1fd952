// The lookup index: every form of every verb of the compiled verb files, for the readings and the
// suggestions of the search (layout in dalvimo/verbs/index_layout.h), and the frequency ranks
// that order them.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "tools/dalvidata/source_text.h"

// Frequency source: "rank<TAB or blanks>infinitive" a line, '#' comments and blank lines
// skipped, rank 1 the most common. Into `ranks` (code page 437 infinitive -> rank); false
// (reported) on a fault.
bool parse_frequency(const std::string& file, std::string_view text,
                     std::map<std::string, int>& ranks, Diagnostics& diag);

// `dalvidata index`: conjugates every record of the verb files of the current directory (with
// the ending files there) and writes the index to `out_path`. False (reported) on a failure.
bool compile_index(const std::string& frequency_src, const std::string& out_path,
                   Diagnostics& diag);
