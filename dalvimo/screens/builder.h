// The builder screen: shows the verb, runs the dispatch table, reports completion and shows the
// present subjunctive as a sample.
#pragma once

void build_tenses();
