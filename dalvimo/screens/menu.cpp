#include "dalvimo/screens/menu.h"

#include "dalvimo/screens/toolkit.h"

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
  open_window(kMenuWindow, 25, 5, "WELCOME TO SPANISH QUORVANDELI");
  for (const MenuLine& line : kMenuLines) put_at(25, line.row, line.text);
}
