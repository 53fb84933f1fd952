#include "dalvimo/engine/tables.h"

build_one tenses[kTenses];
build_one ending[kSimpleTenses];
build_one haber[kSimpleTenses];
build_one temporary[9];
build_one pronoun;
build_one impend;
