// A text cut at one separator: a list on the command line ("ar,er"), the words of a form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The pieces of `text` between the separators, empty pieces dropped: "a,,b," -> "a", "b".
std::vector<std::string> split_at(std::string_view text, char separator);
