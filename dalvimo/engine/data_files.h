// What went wrong reading the engine's data files, so that forms built from a missing or broken
// file are never shown as if they were sound.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Reads the file into `table` (size bytes). A file that cannot be opened empties the table; a
// short file fills the leading bytes only. Either case is recorded as a fault. Every 35-byte field
// read is left NUL-terminated.
void read_table_file(const char* name, void* table, std::size_t size);
// Records a fault in words (for example an infinitive class with no ending files).
void add_data_fault(const std::string& what);
// Faults recorded since the last reset; the builder resets before each verb.
const std::vector<std::string>& data_faults();
void reset_data_faults();
