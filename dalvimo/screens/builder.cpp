#include "dalvimo/screens/builder.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "dalvimo/engine/dispatch.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/screens/toolkit.h"
#include "platform/console.h"

namespace {

constexpr int kBodyTop = 9, kBodyBottom = 18;
// Columns 7 to 72 of the body, a blank before the frame.
constexpr int kFaultCol = 7;
constexpr std::size_t kFaultRoom = 66;

void clear_body() {
  con_textcolor(kBuilderWindow.text);
  con_background(kBuilderWindow.body);
  blank_body(kBodyTop, kBodyBottom);
}

void wait_for_enter() {
  while (con_getch() != kKeyEnter) {
  }
}

// One line, red on cyan, inside the window, telling the learner that a data file was missing or
// broken and the forms just built cannot be trusted.
void show_data_faults(const engine_state& st, int row) {
  const std::vector<std::string>& faults = st.faults;
  if (faults.empty()) return;
  std::string line = "FORMS NOT RELIABLE: ";
  for (std::size_t i = 0; i < faults.size(); ++i) {
    if (i) line += "; ";
    line += faults[i];
  }
  if (line.size() > kFaultRoom) line.resize(kFaultRoom);
  con_textcolor(kRed);
  con_background(kBuilderWindow.body);
  con_goto(kFaultCol, row);
  con_printf("%s", line.c_str());  // plain text: the class named may hold control bytes
  con_textcolor(kBuilderWindow.text);
}

}  // namespace

void build_tenses(engine_state& st) {
  open_window(kBuilderWindow, 31, 7, "BUILD VERB TENSES");

  if (st.conjugate.verb[0] == '\0') {
    put_at(25, 9, "You must first select a verb.");
    put_at(27, 12, "Press ENTER to continue.");
    wait_for_enter();
    return;
  }

  clear_body();
  put_at(18, 9, "The following verb is being conjugated: ");
  show_record(st.conjugate);

  // One build is one key press of the learner, who may have mended a data file since the last:
  // the files are read afresh for every build, as they always were.
  st.data.reset();
  run_dispatch(st);
  show_data_faults(st, 16);

  put_at(26, 17, "*** CONJUGATION COMPLETE ***");
  put_at(28, 18, "Press ENTER to continue...");
  wait_for_enter();

  clear_body();
  const build_one& sample = st.tenses[kPresentSubjunctive];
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
  show_data_faults(st, 17);
  put_at(28, 18, "Press ENTER to continue.");
  wait_for_enter();
}
