#include "dalvimo/screens/menu.h"

#include "dalvimo/screens/box.h"
#include "platform/console.h"

namespace {

struct MenuLine {
  int row;
  const char* text;
};

const MenuLine kMenuLines[] = {
    {8, "1.  PREVIEW VERB FORMS"},
    {9, "    or  READ VERB USAGE FILE"},
    {10, "    or  READ CONJUGATION RULES"},
    {11, "    or  DICTIONARIES"},
    {12, "2.  BROWSE VERB LISTS"},
    {13, "3.  SELECT VERB AND CONJUGATE"},
    {14, "4.  PRINT TO SCREEN ONLY"},
    {15, "5.  PRINT HARD COPY OF VERB"},
    {16, "6.  EXIT QUORVANDELI"},
    {18, "Please enter your selection: "},  // last, so the cursor waits after it
};

}  // namespace

void menu_one() {
  const int d = 4, e = 21, f = 19, g = 59;
  const int texco = 0, hilite = 15, bkgd = 3, bkgd2 = 7;

  con_background(bkgd);
  con_clear();
  box(d, e, f, g, texco, bkgd2);

  con_textcolor(hilite);
  con_background(bkgd2);
  con_goto(25, 5);
  con_puts("WELCOME TO SPANISH QUORVANDELI");

  con_textcolor(texco);
  for (const MenuLine& line : kMenuLines) {
    con_goto(25, line.row);
    con_puts(line.text);
  }
}
