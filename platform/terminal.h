// Start-up of the console on the real terminal, and every way out of it.
#pragma once

// Exit statuses of a start that cannot use the terminal (the program's own statuses differ).
inline constexpr int kNoTerminalStatus = 2;
inline constexpr int kTerminalTooSmallStatus = 3;

// Puts the terminal under the console and installs it (con_install). `program_name` starts the
// one-line message on standard error when that is impossible:
// - standard input or output is not a terminal, or the terminal type is unknown or cannot place
//   the cursor (such as "dumb"): status 2;
// - the terminal is smaller than 80x25: status 3, the terminal left as it was.
// From then on Ctrl-C, SIGTERM, SIGHUP and SIGQUIT restore the terminal and end the process by
// the signal; a crash (abort, segmentation fault) restores it too; so does any exit().
void start_terminal_console(const char* program_name);

// For the curses backend: whether curses has the terminal now (the signal handlers restore it
// only then).
void terminal_note_active(bool active);
// The terminal is gone: restore what can be restored and end as by SIGHUP.
[[noreturn]] void terminal_hang_up();
