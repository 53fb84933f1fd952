// Where the programs that run from anywhere (dalvi, dalviexport) find their data files.
#pragma once

#include <string>
#include <vector>

// The folders tried, in order: $DALVI_DATA when set (and nothing else then); the installed data
// folder beside the program (BIN/../share/dalvimo); the folder compiled in at configure time; the
// current folder; the program's own folder (build/run). `exe` is the program's path.
std::vector<std::string> data_dir_candidates(const std::string& exe);

// The first candidate that holds the verb files, or nothing when none does.
std::string find_data_dir(const std::string& exe);

// Changes to the data folder. False (the current folder unchanged) when none was found; `tried`
// then lists the folders looked at.
bool enter_data_dir(const std::string& exe, std::vector<std::string>* tried = nullptr);
