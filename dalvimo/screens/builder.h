// The builder screen: shows the verb, runs the dispatch table, reports completion and shows the
// present subjunctive as a sample.
#pragma once

#include "dalvimo/engine/engine_state.h"

void build_tenses(engine_state& st);
