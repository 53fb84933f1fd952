// What went wrong reading the engine's data files, so that forms built from a missing or broken
// file are never shown as if they were sound.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "dalvimo/engine/tables.h"

// One of the engine's data files: its name in the run folder and the rows it holds, each row a
// person table (six 35-byte fields).
struct DataFile {
  const char* name;
  std::size_t rows;
};
inline constexpr std::size_t kEndingRows = sizeof ending / sizeof(build_one);
inline constexpr DataFile kEndarFile{"endar.dta", kEndingRows};
inline constexpr DataFile kEnderFile{"ender.dta", kEndingRows};
inline constexpr DataFile kEndirFile{"endir.dta", kEndingRows};
inline constexpr DataFile kImperarFile{"imperar.dta", 1};
inline constexpr DataFile kImpererFile{"imperer.dta", 1};
inline constexpr DataFile kImperirFile{"imperir.dta", 1};
inline constexpr DataFile kHaberFile{"haber.dta", sizeof haber / sizeof(build_one)};
inline constexpr DataFile kPronounFile{"pronoun.dta", 1};
// All eight: what the data compiler builds from data/tables and what a run folder must hold.
inline constexpr DataFile kDataFiles[] = {kEndarFile,   kEnderFile,   kEndirFile, kImperarFile,
                                          kImpererFile, kImperirFile, kHaberFile, kPronounFile};
// The data file of that name, or nullptr.
const DataFile* find_data_file(const std::string& name);

// Reads the file into `table` (size bytes). A file that cannot be opened empties the table; a
// short file fills the leading bytes only. Either case is recorded as a fault. Every 35-byte field
// read is left NUL-terminated.
void read_table_file(const char* name, void* table, std::size_t size);
// Records a fault in words (for example an infinitive class with no ending files).
void add_data_fault(const std::string& what);
// Faults recorded since the last reset; the builder resets before each verb.
const std::vector<std::string>& data_faults();
void reset_data_faults();
