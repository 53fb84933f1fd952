// A verb's English meaning as read after its infinitive, with "to" where English puts it.
#pragma once

#include <string>
#include <string_view>

// "speak, talk" -> "to speak, talk"; a leading label or qualifier in parentheses goes before
// the "to" ("(colloq.) speak" -> "(colloq.) to speak", "(of wind) blow" -> "(of wind) to
// blow"); a modal sense takes no "to" ("can, be able to"). An empty meaning stays empty.
// Works on bytes: the meanings are ASCII, in UTF-8 and code page 437 alike.
std::string meaning_with_to(std::string_view meaning);

// True when the first sense of `meaning` (after any leading parentheses) begins with an English
// modal verb, which "to" cannot precede.
bool starts_with_modal(std::string_view meaning);
