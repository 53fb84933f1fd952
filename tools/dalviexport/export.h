// The batch exporter: conjugates verbs of the verb files from fresh tables and writes every form
// as TSV, JSON or the printed layout, in UTF-8.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dalvimo/engine/engine_state.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/verbs/database.h"
#include "dalvimo/verbs/record.h"
#include "platform/caching_disk.h"
#include "platform/disk.h"

enum class ExportFormat { kTsv, kJson, kText };

// The form of tense `tense` person p (0..5) in UTF-8.
std::string form_utf8(const Conjugation& c, int tense, int p);

// Append the conjugated verb to `out`, in UTF-8.
// TSV: 102 lines "infinitive<TAB>tense<TAB>person<TAB>form", tense 0..16, person 1..6.
void append_tsv(const Conjugation& c, std::string& out);
// The same lines written at `at`, which has room for kTsvMaxBytes; returns their end.
char* write_tsv(const Conjugation& c, char* at);
// The infinitive and its tab in UTF-8 fit in this many bytes (23 bytes, each at most three).
inline constexpr std::size_t kTsvVerbRoom = 72;
// The most one verb's TSV can take: 102 lines of the infinitive, "16<TAB>6<TAB>", a form of 34
// bytes of at most three bytes of UTF-8 each and a line feed; the pieces are copied in moves of
// fixed size that may reach past what they keep (the infinitive's room, an eight-byte label, the
// first 16 bytes of a form).
inline constexpr std::size_t kTsvMaxBytes = 102 * (23 * 3 + 1 + 7 + 34 * 3 + 1) + kTsvVerbRoom;
// JSON: one object (no separator, no line end) with the record's fields and the 17 tenses.
void append_json(const Conjugation& c, std::string& out);
// The object's opening brace and the record's fields, each followed by a comma (the JSON of the
// extras goes on from there).
void append_json_fields(const Conjugation& c, std::string& out);
// A code-page-437 field as a JSON string: quotes, backslashes and control characters escaped.
void append_json_string(std::string& out, std::string_view cp437);
// The printed layout of the whole conjugation, 121 lines.
void append_text(const Conjugation& c, std::string& out);

// The files an export keeps in memory (tools pass it to CachingDisk): every file but the lookup
// index, which a failed search reads by a few seeks, never whole.
bool export_keeps(const std::string& name);

// The whole program: `args` without the program name. Writes the forms to `out` and every
// complaint to `err`; returns the exit status (0 all exported, 1 some verb not exported or a data
// fault, 2 a usage error).
int export_main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The text of --help.
std::string_view export_help();
