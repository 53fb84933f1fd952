// The whole database: every record of every verb file, read in one place for every program that
// walks it (the exporter, the index builder, dalvi's lists).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "dalvimo/verbs/record.h"
#include "platform/disk.h"

// Every whole record of every verb file, copied member by member as the lookup copies it: files
// in routing order (kVerbFileNames), records in file order. A trailing part of fewer than 256
// bytes is no record. A verb file that cannot be opened holds no records; its name is added to
// `missing` when given.
std::vector<RECORD> read_all_records(std::vector<std::string>* missing = nullptr);

// The same records as the files hold them, 256 bytes each: for a program that copies each record
// itself where it is used (the exporter's threads). Each verb file is mapped whole, not read
// (`Disk::map`; a disk without files copies it once); a file that cannot be mapped is read as
// the lookup opens it, so that a refused file is noted as such and counts as missing.
struct RecordBytes {
  std::vector<std::shared_ptr<const FileView>> files;  // the bytes, kept while the records are used
  std::vector<const unsigned char*> records;           // every whole record, in order
  std::size_t count = 0;
  const unsigned char* record(std::size_t i) const { return records[i]; }
};
RecordBytes read_all_record_bytes(std::vector<std::string>* missing = nullptr);
