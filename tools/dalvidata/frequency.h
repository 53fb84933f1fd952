// The frequency source: "rank<TAB>infinitive" lines (# starts a comment), ranks rising. Compiled
// into 23-byte infinitive fields (code page 437, NUL-padded) in rank order, so that a program
// reads the N most common verbs as the first N fields.
#pragma once

#include <string>
#include <string_view>

#include "tools/dalvidata/source_text.h"

// Compiles a frequency source; false (reported) on a fault: a line that is not a rank and an
// infinitive, a rank not above the one before, an infinitive listed twice or too long.
bool compile_frequency_text(const std::string& file, std::string_view text, std::string& out,
                            Diagnostics& diag);

// `dalvidata frequency`: reads `src`, writes `out_path` only when it compiled.
bool compile_frequency(const std::string& src, const std::string& out_path, Diagnostics& diag);
