#include "dalvimo/screens/toolkit.h"

#include <string>
#include <string_view>

#include "dalvimo/engine/meaning.h"
#include "dalvimo/screens/box.h"
#include "dalvimo/verbs/text.h"
#include "platform/console.h"

void open_window(const Window& w, int col, int row, const char* title) {
  con_background(w.screen);
  con_clear();
  box(w.top, w.left, w.bottom, w.right, static_cast<std::int16_t>(w.text), w.body);
  con_textcolor(w.title);
  con_background(w.body);
  put_at(col, row, title);
  con_textcolor(w.text);
}

void put_at(int col, int row, const char* text) {
  con_goto(col, row);
  con_puts(text);
}

void blank_body(int top, int bottom) {
  static const std::string kBlanks(68, ' ');
  for (int row = top; row <= bottom; ++row) put_at(6, row, kBlanks.c_str());
}

namespace {

bool is_yes_no(int ch) {
  return ch == 'y' || ch == 'Y' || ch == 'n' || ch == 'N';
}

}  // namespace

int ask_yes_no_or(const YesNoQuestion& q, int extra_from, int extra_to, bool* refused) {
  auto taken = [&](int ch) { return is_yes_no(ch) || (ch >= extra_from && ch <= extra_to); };
  if (refused) *refused = false;
  if (q.bell_first) con_bell();
  put_at(q.col, q.row, q.question);
  int ch = q.echo ? con_getche() : con_getch();
  while (!taken(ch)) {
    con_bell();
    if (q.wipe_width > 0) {
      con_goto(q.col, q.row);
      con_printf("%*s", q.wipe_width, "");
    }
    if (q.refusal_fg >= 0) con_textcolor(q.refusal_fg);
    if (q.refusal_bg >= 0) con_background(q.refusal_bg);
    put_at(q.refusal_col, q.refusal_row, kYesNoRefusal);
    if (refused) *refused = true;
    ch = con_getch();
  }
  if (ch == 'Y' || ch == 'N') ch += 'a' - 'A';
  return ch;
}

bool ask_yes_no(const YesNoQuestion& q) {
  return ask_yes_no_or(q, 1, 0, nullptr) == 'y';
}

namespace {

// "label" and the member at (col, row), as plain text: the record may hold control bytes.
void show_member(int col, int row, const char* label, std::string_view member) {
  con_goto(col, row);
  con_printf("%s%.*s", label, static_cast<int>(member.size()), member.data());
}

}  // namespace

void show_record(const RECORD& r) {
  show_member(22, 11, "VERB: ", field_view(r.verb));
  show_member(16, 12, "DEFINITION: ", meaning_with_to(field_view(r.define)));
  show_member(8, 13, "PRESENT PARTICIPLE: ", field_view(r.pres_part));
  show_member(11, 14, "PAST PARTICIPLE: ", field_view(r.past_part));
  for (const VerbClass& c : kVerbClasses)
    if (compare(field_view(r.type1), c.code) == 0) {
      show_member(22, 15, "TYPE: ", c.name);
      return;
    }
}
