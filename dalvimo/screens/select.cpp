#include "dalvimo/screens/select.h"

#include "dalvimo/screens/toolkit.h"
#include "dalvimo/verbs/lookup.h"
#include "dalvimo/verbs/record.h"
#include "dalvimo/verbs/text.h"
#include "platform/console.h"

namespace {

constexpr int kBodyTop = 9, kBodyBottom = 18;

// The refusal goes below the window, white on the screen's blue.
constexpr YesNoQuestion kAnotherVerb = {
    false, 26, 17, "Choose different verb? Y/N: ", true, 0, 30, 24, kWhite, kSelectWindow.screen};

}  // namespace

void load_verb(std::int16_t j, const char* string) {
  const Window& w = kSelectWindow;
  char string1[25];

  open_window(w, 30, 7, "VERB TO BE CONJUGATED");
  for (;;) {
    blank_body(kBodyTop, kBodyBottom);
    if (j == 3) {
      field_copy(string1, string ? string : "");
    } else {
      put_at(7, 9, "Enter verb to be conjugated: ");
      con_gets(string1, sizeof string1);
    }

    const bool found = find_verb(choose_verb_file(string1), string1);
    con_textcolor(w.text);
    con_background(w.body);
    if (found) {
      blank_body(kBodyTop, kBodyBottom);
      show_record(conjugate);
    } else {
      put_at(27, 12, "This verb not in list");
      put_at(21, 13, "Please check your spelling carefully.");
    }

    if (!ask_yes_no(kAnotherVerb)) return;

    con_goto(30, 24);
    con_textcolor(kWhite);
    con_background(w.screen);
    con_printf("%23s", "");
    con_textcolor(w.text);
    con_background(w.body);
    if (j == 3) j = 2;
  }
}
