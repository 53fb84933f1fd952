#include "dalvimo/screens/select.h"

#include <string>
#include <vector>

#include "dalvimo/screens/toolkit.h"
#include "dalvimo/verbs/lookup.h"
#include "dalvimo/verbs/record.h"
#include "dalvimo/verbs/search.h"
#include "dalvimo/verbs/text.h"
#include "platform/console.h"

namespace {

constexpr int kBodyTop = 9, kBodyBottom = 18;

// The refusal goes below the window, white on the screen's blue.
constexpr YesNoQuestion kAnotherVerb = {
    false, 26, 17, "Choose different verb? Y/N: ", true, 0, 30, 24, kWhite, kSelectWindow.screen};

// The suggestions for a word that found nothing, on row 15 of the window, centred:
// "1 tener   2 tender   3 temer". Row 15 is free: it holds the class line only of a found verb.
void show_offers(const std::vector<std::string>& offers) {
  if (offers.empty()) return;
  char ostrg1[81] = "";
  for (std::size_t i = 0; i < offers.size(); ++i) {
    const char number[] = {static_cast<char>('1' + i), ' ', '\0'};
    if (i > 0) field_cat(ostrg1, "   ");
    field_cat(ostrg1, number);
    field_cat(ostrg1, offers[i].c_str());
  }
  field_cut(ostrg1, 68);
  const int width = static_cast<int>(field_length(ostrg1));
  con_goto(6 + (68 - width) / 2, 15);
  con_printf("%s", ostrg1);  // as plain text: the records may hold control bytes
}

// Erases the refusal below the window, in its colours, and sets the window's again.
void erase_refusal(const Window& w) {
  con_goto(30, 24);
  con_textcolor(kWhite);
  con_background(w.screen);
  con_printf("%23s", "");
  con_textcolor(w.text);
  con_background(w.body);
}

}  // namespace

void load_verb(RECORD& conjugate, std::int16_t j, const char* string) {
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

    // A failed search leaves `conjugate` as it was: N then keeps the verb chosen before.
    const Match match = search_verb(string1, conjugate).match;
    con_textcolor(w.text);
    con_background(w.body);
    std::vector<std::string> offers;
    if (match == Match::kExact || match == Match::kForgiving) {
      blank_body(kBodyTop, kBodyBottom);
      show_record(conjugate);
    } else {
      put_at(27, 12, "This verb not in list");
      put_at(21, 13, "Please check your spelling carefully.");
      offers = suggest_verbs(string1, 3);
      show_offers(offers);
    }

    // The keys 1 to 3 take a suggestion: its record is shown, and the question asked again.
    int ch;
    bool refused = false;
    while ((ch = ask_yes_no_or(kAnotherVerb, '1', '0' + static_cast<int>(offers.size()),
                               &refused)) != 'y' &&
           ch != 'n') {
      if (refused) erase_refusal(w);
      const Match taken = search_verb(offers[static_cast<std::size_t>(ch - '1')], conjugate).match;
      if (taken != Match::kExact && taken != Match::kForgiving) {
        con_bell();  // the verb files changed under the suggestion: nothing to take
        continue;
      }
      offers.clear();
      blank_body(kBodyTop, kBodyBottom);
      show_record(conjugate);
    }
    if (ch == 'n') return;

    erase_refusal(w);
    if (j == 3) j = 2;
  }
}
