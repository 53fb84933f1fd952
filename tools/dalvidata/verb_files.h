// The 25 verb files: each compiled verb routed to its file by the lookup's own routing, every
// file sorted by Spanish letters, a repeated infinitive kept only where it stands first.
#pragma once

#include <string>
#include <vector>

#include "tools/dalvidata/source_text.h"
#include "tools/dalvidata/verb_source.h"

// The contents of every verb file, in the order of kVerbFileNames. Duplicates are warned about.
// The second participles of the verbs kept go into `participles` when given, in the layout of
// dalvimo/verbs/participles.h.
std::vector<std::string> build_verb_files(std::vector<VerbEntry> verbs, Diagnostics& diag,
                                          std::string* participles = nullptr);

// `dalvidata verbs`: compiles the sources into the 25 files of `out_dir`, and participles.dta.
// Nothing is written unless every source compiled. False on a failure.
bool compile_verbs(const std::string& out_dir, const std::vector<std::string>& sources,
                   Diagnostics& diag);
