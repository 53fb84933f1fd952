// dalvi read: the verb forms of a Spanish text, marked in the text (highlighted on a terminal),
// as TSV for scripts, or summed up for a teacher.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "tools/dalvi/program.h"
#include "tools/dalvi/reader.h"
#include "tools/dalvi/teacher_args.h"

inline constexpr int kDefaultSummaryCommon = 1000;

// The text with each line followed by the readings of its forms, indented; forms coloured when
// `color`.
std::string marked_text(const FormTable& table, std::string_view text,
                        const std::vector<FoundForm>& found, bool color);
// A header line, then one line a reading: token, byte offset, infinitive, tense, person,
// pronouns attached, what else the word is.
std::string forms_tsv(const FormTable& table, std::string_view text,
                      const std::vector<FoundForm>& found);
// The verbs used, the tenses by count, the irregular forms and the verbs outside the `common`
// most common.
std::string forms_summary(const FormTable& table, std::string_view text,
                          const std::vector<FoundForm>& found, int common);

int run_read(const TeacherOptions& o, const Environment& env, std::istream& in, std::ostream& out,
             std::ostream& err);
