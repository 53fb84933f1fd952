// The dispatch table: from a verb's pattern code and classes to the chains of rule steps that
// build its tenses.
#pragma once

#include <vector>

#include "dalvimo/engine/engine_state.h"
#include "dalvimo/verbs/record.h"

// The blocks of the dispatch table (numbered from 1) whose condition holds for `r`, in order.
std::vector<int> dispatch_blocks(const RECORD& r);
// Why a record's code and classes cannot be conjugated soundly, or nullptr when they can: no
// block holds, or blocks hold that undo each other. Used by the data compiler.
const char* dispatch_problem(const RECORD& r);
// Runs every block whose condition holds for the state's `conjugate`, on the state's tables as
// they are; false when none does. The build's data-file faults are left in `st.faults`.
bool run_dispatch(engine_state& st);

// The pattern codes a verb may carry: every code the dispatch table and its reflexive chains
// name, and "1000" for a reflexive verb whose stems need no chain of their own.
bool is_dispatch_code(const char* code);
// The codes of the reflexive stem chains, which append the stems themselves.
bool is_stem_chain_code(const char* code);
