// A page taller than the terminal goes through a pager, as git does it: $DALVI_PAGER, else
// $PAGER, else "less -R", run by the shell with LESS=FRX when LESS is unset (quit when the text
// fits one screen, keep the colours, leave the text on the screen). Only the user's own setting
// goes into the command line; the text goes through a pipe.
#pragma once

#include <string>

// The pager command from the two variables (either may be null); "" when paging is off (an
// empty value, or "cat").
std::string pager_command(const char* dalvi_pager, const char* pager);

// Shows `text` through the pager on the terminal of standard output and waits for it. False
// when the pager could not be started (the shell found no such command): nothing was shown.
bool page_text(const std::string& command, const std::string& text);
