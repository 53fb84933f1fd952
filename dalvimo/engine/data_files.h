// What went wrong reading the engine's data files, so that forms built from a missing or broken
// file are never shown as if they were sound.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "dalvimo/engine/engine_state.h"
#include "dalvimo/engine/tables.h"

// One of the engine's data files: its name in the run folder and the rows it holds, each row a
// person table (six 35-byte fields).
struct DataFile {
  const char* name;
  std::size_t rows;
};
inline constexpr std::size_t kEndingRows = kSimpleTenses;
inline constexpr DataFile kEndarFile{"endar.dta", kEndingRows};
inline constexpr DataFile kEnderFile{"ender.dta", kEndingRows};
inline constexpr DataFile kEndirFile{"endir.dta", kEndingRows};
inline constexpr DataFile kImperarFile{"imperar.dta", 1};
inline constexpr DataFile kImpererFile{"imperer.dta", 1};
inline constexpr DataFile kImperirFile{"imperir.dta", 1};
inline constexpr DataFile kHaberFile{"haber.dta", kSimpleTenses};
inline constexpr DataFile kPronounFile{"pronoun.dta", 1};
// All eight: what the data compiler builds from data/tables and what a run folder must hold.
inline constexpr DataFile kDataFiles[] = {kEndarFile,   kEnderFile,   kEndirFile, kImperarFile,
                                          kImpererFile, kImperirFile, kHaberFile, kPronounFile};
// The data file of that name, or nullptr.
const DataFile* find_data_file(const std::string& name);
// The files a folder must hold, all of them, to count as the data folder (enter_data_dir): the
// verb files and the engine's tables.
std::vector<std::string> data_set_files();

inline constexpr std::size_t kDataFileCount = sizeof kDataFiles / sizeof kDataFiles[0];

// Every data file as it was read once from the disk in use: its bytes (rows x 210, zero beyond
// what the file held) and how many the file gave, -1 when it could not be opened.
struct engine_data {
  struct file {
    std::vector<unsigned char> bytes;
    long got = -1;
  };
  file files[kDataFileCount];
  unsigned long disk = 0;  // disk_installs() when they were read
};
std::shared_ptr<const engine_data> load_engine_data();

// Puts the file's rows into `table` (size bytes), from the state's data (loaded on first use). A
// file that could not be opened empties the table; a short file fills the leading bytes only.
// Either case is recorded as a fault of the build. Every 35-byte field is left NUL-terminated.
void read_table_file(engine_state& st, const DataFile& file, void* table, std::size_t size);
// Records a fault in words (for example an infinitive class with no ending files).
void add_data_fault(engine_state& st, const std::string& what);
