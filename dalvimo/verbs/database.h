// The whole database: every record of every verb file, read in one place for every program that
// walks it (the exporter, the index builder, dalvi's lists).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "dalvimo/verbs/record.h"

// Every whole record of every verb file, copied member by member as the lookup copies it: files
// in routing order (kVerbFileNames), records in file order. A trailing part of fewer than 256
// bytes is no record. A verb file that cannot be opened holds no records; its name is added to
// `missing` when given.
std::vector<RECORD> read_all_records(std::vector<std::string>* missing = nullptr);

// The same records as the files hold them, 256 bytes each, end to end: for a program that copies
// each record itself where it is used (the exporter's threads).
struct RecordBytes {
  std::unique_ptr<unsigned char[]> bytes;
  std::size_t count = 0;
  const unsigned char* record(std::size_t i) const { return bytes.get() + i * kRecordSize; }
};
RecordBytes read_all_record_bytes(std::vector<std::string>* missing = nullptr);
