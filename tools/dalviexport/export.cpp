#include "tools/dalviexport/export.h"

#include <algorithm>
#include <cstring>

#include "dalvimo/engine/data_files.h"
#include "dalvimo/engine/dispatch.h"
#include "dalvimo/verbs/index_layout.h"
#include "dalvimo/verbs/lookup.h"

bool export_keeps(const std::string& name) {
  return name != kLookupIndexName;
}

std::vector<std::string> data_set_files() {
  std::vector<std::string> names(std::begin(kVerbFileNames), std::end(kVerbFileNames));
  for (const DataFile& f : kDataFiles) names.emplace_back(f.name);
  return names;
}
