// The whole database: every record of every verb file, read in one place for every program that
// walks it (the exporter, the index builder, dalvi's lists).
#pragma once

#include <string>
#include <vector>

#include "dalvimo/verbs/record.h"

// Every whole record of every verb file, copied member by member as the lookup copies it: files
// in routing order (kVerbFileNames), records in file order. A trailing part of fewer than 256
// bytes is no record. A verb file that cannot be opened holds no records; its name is added to
// `missing` when given.
std::vector<RECORD> read_all_records(std::vector<std::string>* missing = nullptr);
