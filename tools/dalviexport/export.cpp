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
