// Where the programs that run from anywhere (dalvi, dalviexport) find their data files.
#pragma once

#include <string>
#include <vector>

// The folders tried, in order: $DALVI_DATA when set (and nothing else then); the installed data
// folder beside the program (BIN/../share/dalvimo); the program's own folder (build/run); the
// folder compiled in at configure time; the current folder last, so that files planted where
// the program happens to be started never take the place of its own. `exe` is the program's path.
std::vector<std::string> data_dir_candidates(const std::string& exe);

// The first candidate that holds every file of `set` (readable), or nothing when none does. A
// folder with a stray verb file is not a data folder. $DALVI_DATA counts as it is.
std::string find_data_dir(const std::string& exe, const std::vector<std::string>& set);

// The data compiler writes this file in its output folder before it renames the new outputs over
// the old ones, and removes it once every rename is done: left behind, it tells that a run stopped
// halfway (killed, the machine down) and the set is part old, part new.
inline constexpr const char* kReplacingMarker = ".dalvidata-replacing";
// For a current folder holding kReplacingMarker: "the data files in FOLDER are a mixed set ...";
// empty otherwise.
std::string mixed_set_message();

// Changes to the data folder. False (the current folder unchanged) when none was found; `tried`
// then lists the folders looked at.
bool enter_data_dir(const std::string& exe, const std::vector<std::string>& set,
                    std::vector<std::string>* tried = nullptr);
