// Screen sources: every line (none is a comment) becomes one 83-byte NUL-padded line record.
#pragma once

#include <string>
#include <string_view>

#include "tools/dalvidata/source_text.h"

inline constexpr std::size_t kScreenLine = 83;
inline constexpr std::size_t kScreenLines = 50;

// Compiles a screen source; false (reported) on a fault.
bool compile_screen_text(const std::string& file, std::string_view text, std::string& out,
                         Diagnostics& diag);

// `dalvidata screen`: reads `src`, writes `out_path` only when it compiled.
bool compile_screen(const std::string& src, const std::string& out_path, Diagnostics& diag);
