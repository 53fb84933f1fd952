// Compiled files back to their source formats: verb files to verb lines with every field
// written out, table files to rows of six words.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "tools/dalvidata/source_text.h"

// One verb record as a source line (UTF-8), every optional field explicit.
std::string verb_line(const unsigned char* record);

// A verb file's records as source lines; a trailing part shorter than a record is reported.
void dump_verb_bytes(const std::string& file, std::string_view bytes, std::ostream& out,
                     Diagnostics& diag);

// A table file's 210-byte records as rows; a trailing part shorter than a record is reported.
void dump_table_bytes(const std::string& file, std::string_view bytes, std::ostream& out,
                      Diagnostics& diag);

// Whether a file name is one of the engine's data files (endar.dta .. pronoun.dta).
bool is_table_file(const std::string& path);

// `dalvidata dump`: each file to `out`, by its kind. False when a file could not be read.
bool dump_file(const std::string& path, std::ostream& out, Diagnostics& diag);
