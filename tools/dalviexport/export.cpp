#include "tools/dalviexport/export.h"

#include <algorithm>
#include <cstring>

#include "dalvimo/engine/data_files.h"
#include "dalvimo/engine/dispatch.h"
#include "dalvimo/verbs/lookup.h"
#include "dalvimo/verbs/search_index.h"

bool export_keeps(const std::string& name) {
  return name != kLookupIndexName;
}

std::vector<std::string> data_set_files() {
  std::vector<std::string> names(std::begin(kVerbFileNames), std::end(kVerbFileNames));
  for (const DataFile& f : kDataFiles) names.emplace_back(f.name);
  return names;
}

std::vector<RECORD> read_all_records(std::vector<std::string>* missing) {
  std::vector<RECORD> records;
  for (const char* name : kVerbFileNames) {
    std::unique_ptr<InFile> file = disk().open(name);
    if (!file) {
      if (missing) missing->push_back(name);
      continue;
    }
    unsigned char raw[kRecordSize];
    // A trailing part of fewer than 256 bytes is no record, as for the lookup.
    while (file->read(raw, sizeof raw) == sizeof raw) {
      // A record without an infinitive (all zeros: a hole in a damaged file) is no verb.
      if (raw[0] == '\0') continue;
      records.emplace_back();
      copy_record(records.back(), raw);
    }
  }
  return records;
}
