// The tense viewer: a letter menu of the seventeen tenses; a letter shows that tense of the verb
// conjugated last, and P on its screen prints it. Reads the state's `tenses` only.
#pragma once

#include "dalvimo/engine/engine_state.h"

// The viewer screen and its key loop (menu choice 4); ESCAPE in the letter menu returns.
void print_to_screen(const engine_state& st);
// Wipes rows 6 to 22 of the window and draws the letter menu, in the current colours.
void show_spanish();
// Shows the six persons of st.tenses[r], waits for one key, prints the tense on P or p, and wipes
// its prompt.
void set_screen(const engine_state& st, int r);
