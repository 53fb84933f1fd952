#include "dalvimo/screens/builder.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "dalvimo/engine/data_files.h"
#include "dalvimo/engine/dispatch.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/screens/box.h"
#include "dalvimo/verbs/text.h"
#include "platform/console.h"

namespace {

// The body of the window: columns 6 to 73 of rows 9 to 18.
constexpr int kBodyLeft = 6;
constexpr int kBodyWidth = 68;

void clear_body() {
  char blanks[kBodyWidth + 1];
  std::memset(blanks, ' ', kBodyWidth);
  blanks[kBodyWidth] = '\0';
  con_textcolor(0);
  con_background(3);
  for (int row = 9; row <= 18; ++row) {
    con_goto(kBodyLeft, row);
    con_puts(blanks);
  }
  con_textcolor(0);
  con_background(3);
}

void put_at(int col, int row, const char* text) {
  con_goto(col, row);
  con_puts(text);
}

void wait_for_enter() {
  while (con_getch() != kKeyEnter) {
  }
}

// "TYPE: regular" and so on, or empty for a class the record should not hold.
std::string type_label(const char* type1) {
  for (const VerbClass& c : kVerbClasses)
    if (compare(type1, c.code) == 0) return std::string("TYPE: ") + c.name;
  return {};
}

// One line, red on cyan, inside the window, telling the learner that a data file was missing or
// broken and the forms just built cannot be trusted.
void show_data_faults(int row) {
  const std::vector<std::string>& faults = data_faults();
  if (faults.empty()) return;
  std::string line = "FORMS NOT RELIABLE: ";
  for (std::size_t i = 0; i < faults.size(); ++i) {
    if (i) line += "; ";
    line += faults[i];
  }
  constexpr std::size_t kRoom = kBodyWidth - 2;  // columns 7 to 72, a blank before the frame
  if (line.size() > kRoom) line.resize(kRoom);
  con_textcolor(4);
  con_background(3);
  con_goto(kBodyLeft + 1, row);
  con_printf("%s", line.c_str());  // plain text: the class named may hold control bytes
  con_textcolor(0);
}

}  // namespace

void build_tenses() {
  const int d = 6, e = 5, f = 18, g = 75;  // window bounds: rows d..f, columns e..g
  const int texco = 0, hilite = 15, bkgd = 7, bkgd2 = 3;

  con_background(bkgd);
  con_clear();
  box(d, e, f, g, texco, bkgd2);
  con_textcolor(hilite);
  put_at(31, 7, "BUILD VERB TENSES");
  con_textcolor(texco);

  if (conjugate.verb[0] == '\0') {
    put_at(25, 9, "You must first select a verb.");
    put_at(27, 12, "Press ENTER to continue.");
    wait_for_enter();
    return;
  }

  clear_body();
  put_at(18, 9, "The following verb is being conjugated: ");
  con_goto(22, 11);
  con_printf("VERB: %s", conjugate.verb);
  con_goto(16, 12);
  con_printf("DEFINITION: to %s", conjugate.define);
  con_goto(8, 13);
  con_printf("PRESENT PARTICIPLE: %s", conjugate.pres_part);
  con_goto(11, 14);
  con_printf("PAST PARTICIPLE: %s", conjugate.past_part);
  if (const std::string label = type_label(conjugate.type1); !label.empty())
    put_at(22, 15, label.c_str());

  run_dispatch();
  show_data_faults(16);

  put_at(26, 17, "*** CONJUGATION COMPLETE ***");
  put_at(28, 18, "Press ENTER to continue...");
  wait_for_enter();

  clear_body();
  const build_one& sample = tenses[kPresentSubjunctive];
  put_at(17, 9, "Sample conjugation in the PRESENT SUBJUNCTIVE:");
  con_goto(24, 11);
  con_printf("First Singular: %s", sample.f_sing);
  con_goto(23, 12);
  con_printf("Second Singular: %s", sample.s_sing);
  con_goto(24, 13);
  con_printf("Third Singular: %s", sample.t_sing);
  con_goto(26, 14);
  con_printf("First Plural: %s", sample.f_plur);
  con_goto(25, 15);
  con_printf("Second Plural: %s", sample.s_plur);
  con_goto(26, 16);
  con_printf("Third Plural: %s", sample.t_plur);
  show_data_faults(17);
  put_at(28, 18, "Press ENTER to continue.");
  wait_for_enter();
}
