#include <cstring>
#include <string>

#include "dalvimo/engine/data_files.h"
#include "dalvimo/engine/steps.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/verbs/record.h"
#include "dalvimo/verbs/text.h"

namespace {

struct ClassFiles {
  const char* infinitive_class;
  const DataFile& endings;
  const DataFile& imperative;
};
constexpr ClassFiles kClasses[] = {
    {"ar", kEndarFile, kImperarFile},
    {"er", kEnderFile, kImpererFile},
    {"ir", kEndirFile, kImperirFile},
};

}  // namespace

void read_endings_files() {
  for (const ClassFiles& c : kClasses) {
    if (compare(conjugate.ending, c.infinitive_class) != 0) continue;
    read_table_file(c.endings.name, ending, sizeof ending);
    read_table_file(c.imperative.name, &impend, sizeof impend);
    return;
  }
  // No ending files for this class: no endings at all, never those of the previous verb.
  std::memset(ending, 0, sizeof ending);
  std::memset(&impend, 0, sizeof impend);
  add_data_fault(std::string("no ending files for the class \"") + conjugate.ending + "\"");
}
