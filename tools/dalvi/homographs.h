// Words spelt like a verb form that are usually something else (vino, como, para): the list in
// data/reading/homographs.txt, compiled into dalvi, one "word: what else it is" a line.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The text of data/reading/homographs.txt as it was at build time.
std::string_view homograph_source();

struct Homographs {
  std::unordered_map<std::string, std::string> what;  // "vino" -> "noun (wine)"
  std::vector<std::string> faults;                    // "line 12: no colon", one a bad line
};

// Parses the list: "#" starts a comment; a line is "word: what", the word in small letters.
Homographs parse_homographs(std::string_view text);
