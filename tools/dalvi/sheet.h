// dalvi sheet and dalvi worksheet: printable PDF pages for a class. The sheet is a verb's whole
// page, laid out for paper: the header, the indicative in one column and the subjunctive and the
// commands in the other, the person labels, tense names and marked letters of dalvi's page. The
// worksheet asks forms chosen as the drill chooses them, with numbered blanks, and gives the
// answers on its last pages.
#pragma once

#include <iosfwd>

#include "tools/dalvi/page.h"
#include "tools/dalvi/selection.h"
#include "tools/dalvi/teacher_args.h"

class PdfDocument;

// Who the sheet addresses and how it names the tenses, as the page does.
struct SheetStyle {
  std::vector<int> persons = {0, 1, 2, 3, 4, 5};  // in page order; kVos after tú
  TenseNames names = TenseNames::kEnglish;
};

// Draws one verb's page on the current page of `doc`.
void draw_sheet_page(PdfDocument& doc, const VerbPage& page, const SheetStyle& style);

// The pages of a worksheet; returns how many of them hold the questions (the rest, the key).
int draw_worksheet(PdfDocument& doc, const std::string& title, std::uint64_t seed,
                   const std::vector<AskedCell>& cells, TenseNames names);

int run_sheet(const TeacherOptions& o, std::ostream& out, std::ostream& err);
int run_worksheet(const TeacherOptions& o, std::ostream& out, std::ostream& err);
