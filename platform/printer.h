// The printer stream. One setting, the environment variable DALVIMO_PRINTER, names where printed
// text goes: a file (opened for append, so nothing printed earlier is lost) or, written as
// "|command", a command that receives the text on its standard input (e.g. "|lp"). Unset or empty,
// the text goes to the file "dalvimo-print.txt" in the current directory.
//
// The stream is opened once per run, at the first print. A printer that cannot be opened or fails
// never stops the program and never writes to the screen: printing just stops, and after the
// terminal is restored at exit one line on stderr says what went wrong.
#pragma once

#include <string>
#include <string_view>

inline constexpr const char* kPrinterVariable = "DALVIMO_PRINTER";
inline constexpr const char* kDefaultPrinterFile = "dalvimo-print.txt";

// Queues printed bytes, unchanged. Nothing reaches the printer before printer_flush.
void printer_puts(std::string_view text);
// Sends what is queued, opening the stream first if this is the first print of the run.
void printer_flush();

// Closes the stream (waiting for a printer command to finish) and forgets it, so the next print
// opens it again from the setting. Returns the line that reports a failure, empty when printing
// went well or nothing was printed. Runs by itself at exit.
std::string printer_close();

// The report of a failed printer: "dalvimo: printing failed: <target>: <reason>".
std::string printer_failure_line(std::string_view target, std::string_view reason);

// Test hook: with a sink installed, printed text is appended to it and no stream is opened;
// nullptr goes back to the real printer.
void printer_capture(std::string* sink);

// Called before the failure line is written at exit; the console installs its restore here, so
// the stream itself needs no console.
void printer_before_report(void (*hook)());
