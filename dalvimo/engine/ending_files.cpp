#include <cstring>
#include <string>

#include "dalvimo/engine/data_files.h"
#include "dalvimo/engine/engine_state.h"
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

void read_endings_files(engine_state& st) {
  for (const ClassFiles& c : kClasses) {
    if (compare(st.conjugate.ending, c.infinitive_class) != 0) continue;
    read_table_file(st, c.endings, st.ending, sizeof st.ending);
    read_table_file(st, c.imperative, &st.impend, sizeof st.impend);
    return;
  }
  // No ending files for this class: no endings at all, never those of the previous verb.
  std::memset(st.ending, 0, sizeof st.ending);
  std::memset(&st.impend, 0, sizeof st.impend);
  add_data_fault(st, std::string("no ending files for the class \"") + st.conjugate.ending + "\"");
}
