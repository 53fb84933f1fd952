// Table sources: rows of six blank-separated words (one per person, "-" for the empty text)
// compiled into 210-byte person-table records of six 35-byte fields.
#pragma once

#include <string>
#include <string_view>

#include "dalvimo/engine/tables.h"
#include "tools/dalvidata/source_text.h"

// The widths are the engine's own: a row is one person table.
inline constexpr std::size_t kPersonField = sizeof(person_field);
inline constexpr std::size_t kTableRecord = sizeof(build_one);

// Compiles a table source of exactly `rows` rows; false (reported) on a fault.
bool compile_table_text(const std::string& file, std::string_view text, int rows, std::string& out,
                        Diagnostics& diag);

// `dalvidata table`: reads `src`, writes `out_path` only when it compiled. `rows` < 0 takes the
// rows from the engine's data file of the output's name.
bool compile_table(const std::string& src, int rows, const std::string& out_path,
                   Diagnostics& diag);
