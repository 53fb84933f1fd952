#include "dalvimo/screens/select.h"

#include "dalvimo/screens/box.h"
#include "dalvimo/verbs/lookup.h"
#include "dalvimo/verbs/record.h"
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

    const bool found = find_verb(choose_verb_file(string1), string1);
    con_textcolor(texco);
    con_background(bkgd2);
    if (found) {
      blank_body();
      show_record(ostrg1);
    } else {
      con_goto(27, 12);
      con_puts("This verb not in list");
      con_goto(21, 13);
      con_puts("Please check your spelling carefully.");
    }

    con_goto(26, 17);
    con_puts("Choose different verb? Y/N: ");
    ch = con_getche();
    while (!is_yes_no(ch)) {
      con_bell();
      con_goto(30, 24);
      con_textcolor(15);
      con_background(bkgd);
      con_puts("Enter Y or N please. ");
      ch = con_getch();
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
