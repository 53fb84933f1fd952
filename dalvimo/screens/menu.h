// The main menu screen.
#pragma once

// Draws the menu window with its six choices; the cursor is left after the prompt, black on
// light grey, where the menu key is echoed.
void menu_one();
