// Routing an infinitive to its verb file, and finding it there.
#pragma once

#include "dalvimo/verbs/record.h"

// The 25 verb files in routing order (a, b, c, ch, d, ... ll, ... z).
inline constexpr int kVerbFiles = 25;
extern const char* const kVerbFileNames[kVerbFiles];

// The verb file an infinitive belongs in; total over every text, the empty one included.
const char* choose_verb_file(const char* word);

// Scans the file record by record, copying each into `into`, until one's verb matches. A file
// that cannot be opened is not found, and `into` is left as it was.
bool find_verb(const char* file, const char* word, RECORD& into);
// The same scan, writing only the matching record into `out`: a failed search leaves `out` as it
// was.
bool find_verb_into(const char* file, const char* word, RECORD& out);
