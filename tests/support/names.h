// Names a failing test prints: the person members of a tense row, and a cell of the tables.
#pragma once

#include <string>

#include "dalvimo/engine/tables.h"

inline const char* const kPersonNames[kPersons] = {"f_sing", "s_sing", "t_sing",
                                                   "f_plur", "s_plur", "t_plur"};

// "tenses[3].f_plur"
inline std::string cell_name(int row, int p) {
  return "tenses[" + std::to_string(row) + "]." + (p >= 0 && p < kPersons ? kPersonNames[p] : "?");
}
