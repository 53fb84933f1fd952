#include "tools/dalviexport/export.h"

#include <algorithm>
#include <cstring>

#include "dalvimo/engine/dispatch.h"
#include "dalvimo/verbs/lookup.h"
#include "dalvimo/verbs/search_index.h"

bool export_keeps(const std::string& name) {
  return name != kLookupIndexName;
}
