// The classes of a verb record in words, for the header of its page: "reflexive; stem change
// o>ue", "spelling change c>qu", "irregular", "defective: third persons only".
#pragma once

#include <string>

#include "dalvimo/verbs/record.h"

std::string classes_in_words(const RECORD& r);

// Whether the record is a pronominal verb used only with an indirect object (se me antoja):
// type3 "dat".
bool with_indirect_object(const RECORD& r);

// The change from one stem to another as "o>ue" (UTF-8): the part that differs, with one letter
// of context when one side would be empty ("u>uy"). Empty when the stems are equal or either is.
std::string stem_change(const std::string& from, const std::string& to);
