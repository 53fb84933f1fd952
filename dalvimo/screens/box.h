// The framed window with a drop shadow that every screen draws first.
#pragma once

#include <cstdint>

// Double-line frame over columns c..cl-1 and rows r..rl+1, a divider on row r+2 under the title
// row, the body in background `bkgd2`, and a shadow of full blocks in colour `texco` two columns to
// the right and one row below.
void box(std::int16_t r, std::int16_t c, std::int16_t rl, std::int16_t cl, std::int16_t texco,
         std::int32_t bkgd2);
