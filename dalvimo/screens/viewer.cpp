#include "dalvimo/screens/viewer.h"

#include <cstdint>

#include "dalvimo/engine/printout.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/screens/toolkit.h"
#include "platform/console.h"

namespace {

struct Placed {
  int col;
  int row;
  const char* text;
};

const Placed kLetterMenu[] = {
    {18, 5, "To see the CONJUGATED VERB in the following"},
    {31, 6, "completed tenses"},
    {8, 8, "A.  PRESENT INDICATIVE"},
    {8, 9, "B.  IMPERFECT INDICATIVE"},
    {8, 10, "C.  PRETERIT or PAST INDEFINITE"},
    {8, 11, "D.  FUTURE"},
    {8, 12, "E.  CONDITIONAL"},
    {8, 13, "F.  PRESENT SUBJUNCTIVE"},
    {8, 14, "G.  IMPERFECT SUBJUNCTIVE #1"},
    {8, 15, "H.  IMPERFECT SUBJUNCTIVE #2"},
    {8, 16, "I.  PRESENT PERFECT INDICATIVE"},
    {12, 17, "(PAST INDEFINITE)"},
    {8, 18, "J.  PLUPERFECT"},
    {12, 19, "(PAST PERFECT INDICATIVE)"},
    {42, 8, "K.  PAST ANTERIOR"},
    {46, 9, "(PRETERIT PERFECT)"},
    {42, 10, "L.  FUTURE PERFECT"},
    {46, 11, "(FUTURE ANTERIOR)"},
    {42, 12, "M.  CONDITIONAL PERFECT"},
    {42, 13, "N.  PRESENT PERFECT"},
    {46, 14, "(PAST SUBJUNCTIVE)"},
    {42, 15, "O.  PLUPERFECT #1"},
    {46, 16, "(PAST PERFECT SUBJUNCTIVE)"},
    {42, 17, "P.  PLUPERFECT #2"},
    {46, 18, "(PAST PERFECT SUBJUNCTIVE)"},
    {42, 19, "Q.  IMPERATIVE or COMMAND"},
    {24, 21, "Type your selection to see form"},
    {23, 22, "or press ESCAPE to return to MENU"},
};

// The heading of each tense screen, on row 6; the second text follows the first directly.
struct Heading {
  int col;
  const char* first;
  const char* second;
};
constexpr int kHeadingRow = 6;
const Heading kHeadings[kTenses] = {
    {20, "The PRESENT INDICATIVE is of the form:", ""},
    {20, "The IMPERFECT INDICATIVE is of the form:", ""},
    {18, "The PRETERIT or PAST DEFINITE is of the form:", ""},
    {24, "The FUTURE tense is of the form:", ""},
    {20, "The CONDITIONAL tense is of the form:", ""},
    {19, "The PRESENT SUBJUNCTIVE is of the form:", ""},
    {15, "The IMPERFECT or PAST SUBJUNCTIVE #1", " is of the form:"},
    {15, "The IMPERFECT or PAST SUBJUNCTIVE #2", " is of the form:"},
    {10, "The PRESENT PERFECT INDICATIVE", " or PAST INDEFINITE is of form:"},
    {14, "The PLUPERFECT INDICATIVE", " or PAST PERFECT is of form:"},
    {16, "The PAST ANTERIOR or PRETERIT PERFECT is of form:", ""},
    {14, "The FUTURE PERFECT or FUTURE ANTERIOR is of the form:", ""},
    {18, "The CONDITIONAL PERFECT tense is of the form:", ""},
    {14, "The PRESENT PERFECT or ", "PAST SUBJUNCTIVE is of the form:"},
    {11, "The PLUPERFECT", " or PAST PERFECT SUBJUNCTIVE #1 is of form:"},
    {11, "The PLUPERFECT", " or PAST PERFECT SUBJUNCTIVE #2 is of form:"},
    {17, "The IMPERATIVE or COMMAND tense is of the form:", ""},
};

// The person lines of a tense screen: labels end in column 36, forms start in column 38.
struct PersonLine {
  int col;
  int row;
  const char* format;
};
const PersonLine kPersonLines[kPersons] = {
    {22, 10, "First Singular: %.34s"}, {21, 11, "Second Singular: %.34s"},
    {22, 12, "Third Singular: %.34s"}, {24, 14, "First Plural: %.34s"},
    {23, 15, "Second Plural: %.34s"},  {24, 16, "Third Plural: %.34s"},
};

constexpr int kPromptCol = 26, kPromptRow = 19;
constexpr char kPrompt[] = "Type P to print to printer..";
constexpr char kPromptBlank[] = "                             ";
static_assert(sizeof kPromptBlank - 1 == 29, "29 blanks wipe the prompt");

constexpr int kErrorCol = 23, kErrorRow = 24;
constexpr char kErrorText[] = "Enter a letter from A to Q please";

int upper(int key) {
  return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
}

}  // namespace

void show_spanish() {
  blank_body(6, 22);
  for (const Placed& p : kLetterMenu) put_at(p.col, p.row, p.text);
}

void set_screen(const engine_state& st, int r) {
  for (int p = 0; p < kPersons; ++p) {
    const PersonLine& line = kPersonLines[p];
    con_goto(line.col, line.row);
    con_printf(line.format, person(st.tenses[r], p));
  }
  put_at(kPromptCol, kPromptRow, kPrompt);
  int key = con_getch();
  if ((key == 'P' || key == 'p') && r >= 0 && r < kTenses) print_printer(st, r);
  put_at(kPromptCol, kPromptRow, kPromptBlank);
  put_at(kPromptCol, kPromptRow + 1, kPromptBlank);
}

void print_to_screen(const engine_state& st) {
  const Window& w = kViewerWindow;
  open_window(w, 29, 3, "CONJUGATED VERB TENSES");

  show_spanish();
  int key = con_getch();
  for (;;) {
    blank_body(5, 22);
    if (key == kKeyEscape) return;
    key = upper(key);
    if (key >= 'A' && key <= 'Q') {
      const Heading& h = kHeadings[key - 'A'];
      con_goto(h.col, kHeadingRow);
      con_puts(h.first);
      con_puts(h.second);
      set_screen(st, key - 'A');
    } else {
      // The message stays on row 24, below the window, until the viewer is left.
      con_goto(kErrorCol, kErrorRow);
      con_bell();
      con_textcolor(w.text);
      con_background(w.body);
      con_puts(kErrorText);
    }
    blank_body(6, 22);
    show_spanish();
    key = con_getch();
  }
}
