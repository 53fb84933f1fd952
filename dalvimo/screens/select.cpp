#include "dalvimo/screens/select.h"

#include <string>
#include <vector>

#include "dalvimo/screens/box.h"
#include "dalvimo/verbs/lookup.h"
#include "dalvimo/verbs/record.h"
#include "dalvimo/verbs/search.h"
#include "dalvimo/verbs/text.h"
#include "platform/console.h"

namespace {

// The window body: rows 9 to 18, columns 6 to 73.
void blank_body() {
  for (int row = 9; row <= 18; ++row) {
    con_goto(6, row);
    con_printf("%68s", "");
  }
}

bool is_yes_no(int ch) {
  return ch == 'y' || ch == 'Y' || ch == 'n' || ch == 'N';
}

struct ClassName {
  const char* code;
  const char* line;
};

const ClassName kClassNames[] = {
    {"reg", "TYPE: regular"},   {"ref", "TYPE: reflexive"},    {"rad", "TYPE: radical"},
    {"inc", "TYPE: inceptive"}, {"ort", "TYPE: orthographic"}, {"irr", "TYPE: irregular"},
    {"aux", "TYPE: auxiliary"}, {"def", "TYPE: defective"},
};

// One line of the record: the label and the member, built in `ostrg1` and written at (col, row).
void show_member(char (&ostrg1)[81], int col, int row, const char* label, const char* member) {
  field_copy(ostrg1, label);
  field_cat(ostrg1, member);
  con_goto(col, row);
  con_printf("%s", ostrg1);  // as plain text: the record may hold control bytes
}

void show_record(char (&ostrg1)[81]) {
  show_member(ostrg1, 22, 11, "VERB: ", conjugate.verb);
  show_member(ostrg1, 16, 12, "DEFINITION: to ", conjugate.define);
  show_member(ostrg1, 8, 13, "PRESENT PARTICIPLE: ", conjugate.pres_part);
  show_member(ostrg1, 11, 14, "PAST PARTICIPLE: ", conjugate.past_part);
  for (const ClassName& c : kClassNames) {
    if (compare(conjugate.type1, c.code) == 0) {
      con_goto(22, 15);
      con_puts(c.line);
      break;
    }
  }
}

// The suggestions for a word that found nothing, on row 15 of the window, centred:
// "1 tener   2 tender   3 temer". Row 15 is free: it holds the class line only of a found verb.
void show_offers(char (&ostrg1)[81], const std::vector<std::string>& offers) {
  if (offers.empty()) return;
  ostrg1[0] = '\0';
  for (std::size_t i = 0; i < offers.size(); ++i) {
    const char number[] = {static_cast<char>('1' + i), ' ', '\0'};
    if (i > 0) field_cat(ostrg1, "   ");
    field_cat(ostrg1, number);
    field_cat(ostrg1, offers[i].c_str());
  }
  field_cut(ostrg1, 68);
  const int width = static_cast<int>(field_length(ostrg1));
  con_goto(6 + (68 - width) / 2, 15);
  con_printf("%s", ostrg1);
}

// The suggestion a key takes: '1' the first, up to the number shown; -1 for any other key.
int offer_of(int ch, const std::vector<std::string>& offers) {
  const int i = ch - '1';
  return i >= 0 && i < static_cast<int>(offers.size()) ? i : -1;
}

}  // namespace

void load_verb(std::int16_t j, const char* string) {
  const int d = 6, e = 5, f = 18, g = 75;
  const int texco = 0, hilite = 15, bkgd = 1, bkgd2 = 3;
  char string1[25];
  char ostrg1[81];
  int ch;

  con_background(bkgd);
  con_clear();
  box(d, e, f, g, texco, bkgd2);
  con_textcolor(hilite);
  con_goto(30, 7);
  con_puts("VERB TO BE CONJUGATED");
  con_textcolor(texco);

  for (;;) {
    blank_body();
    if (j == 3) {
      field_copy(string1, string ? string : "");
    } else {
      con_goto(7, 9);
      con_puts("Enter verb to be conjugated: ");
      con_gets(string1, sizeof string1);
    }

    // A failed search leaves `conjugate` as it was: N then keeps the verb chosen before.
    const SearchResult result = search_verb(string1, conjugate);
    const bool found = result.match == Match::kExact || result.match == Match::kForgiving;
    con_textcolor(texco);
    con_background(bkgd2);
    std::vector<std::string> offers;
    if (found) {
      blank_body();
      show_record(ostrg1);
    } else {
      con_goto(27, 12);
      con_puts("This verb not in list");
      con_goto(21, 13);
      con_puts("Please check your spelling carefully.");
      offers = suggest_verbs(string1, 3);
      show_offers(ostrg1, offers);
    }

    for (;;) {
      con_goto(26, 17);
      con_puts("Choose different verb? Y/N: ");
      ch = con_getche();
      bool warned = false;
      while (!is_yes_no(ch) && offer_of(ch, offers) < 0) {
        con_bell();
        con_goto(30, 24);
        con_textcolor(15);
        con_background(bkgd);
        con_puts("Enter Y or N please. ");
        warned = true;
        ch = con_getch();
      }
      const int offer = offer_of(ch, offers);
      if (offer < 0) break;
      // A suggestion's key takes that verb: its record is shown, and the question asked again.
      if (warned) {
        con_goto(30, 24);
        con_textcolor(15);
        con_background(bkgd);
        con_printf("%23s", "");
      }
      con_textcolor(texco);
      con_background(bkgd2);
      search_verb(offers[static_cast<std::size_t>(offer)], conjugate);
      offers.clear();
      blank_body();
      show_record(ostrg1);
    }
    if (ch == 'n' || ch == 'N') return;

    con_goto(30, 24);
    con_textcolor(15);
    con_background(bkgd);
    con_printf("%23s", "");
    con_textcolor(texco);
    con_background(bkgd2);
    if (j == 3) j = 2;
  }
}
