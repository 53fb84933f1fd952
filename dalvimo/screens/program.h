// The conjugator's entry point without the process around it, so tests can drive the menu loop
// on the in-memory console.
#pragma once

#include <cstddef>

#include "dalvimo/engine/engine_state.h"

// The longest verb the command line may give (the menu's 25-byte `string`).
inline constexpr std::size_t kMaxVerbChars = 24;
// Exit status after the confirmed exit.
inline constexpr int kExitStatus = 8;
// Exit status when the command line is refused (a verb too long to hold); the usage error of
// the BSD conventions, apart from the terminal start-up's own statuses.
inline constexpr int kBadArgumentStatus = 64;
// Exit status when no verb file opens (started in the wrong folder), as for dalvishow and
// dalviexport.
inline constexpr int kWrongFolderStatus = 2;

// "--help" and "--version" print the usage on stdout and return 0; a verb longer than 24
// characters is refused with one line on stderr and kBadArgumentStatus; a folder where no verb
// file opens, with one line on stderr naming it and kWrongFolderStatus. All happen before the
// console starts. Otherwise `start_console` (if any) sets up the console, and the menu loop runs
// until the program ends through con_exit(8) or is replaced by "auxil.exe": it never returns.
// The selected verb and its tables live in `session` when one is given (a test looks at them
// afterwards), else in a state of the run's own.
int dalvimo_main(int argc, char** argv, void (*start_console)() = nullptr,
                 engine_state* session = nullptr);
