// The printer stream. One setting, the environment variable DALVIMO_PRINTER, names where printed
// text goes: a file (opened for append, so nothing printed earlier is lost) or, written as
// "|command", a command that receives the text on its standard input (e.g. "|lp"). Unset or empty,
// the text goes to the file "dalvimo-print.txt" in the current directory.
//
// The text is written in the user's character set: the one of the locale (LC_ALL, LC_CTYPE,
// LANG), UTF-8 where the locale names none but ASCII. DALVIMO_PRINTER_CHARSET names another one:
// "cp437" keeps the program's own code page 437 for a printer that wants it; any name iconv knows
// works too.
//
// The stream is opened once per run, at the first print; a file is opened again when it has been
// removed or renamed since (checked before each print). The terminal the program runs on is
// refused as a printer. Writes never wait longer than kPrinterWriteWaitMs. A character set whose
// text starts with a byte-order mark (UTF-16) writes the mark once per file. A command runs in its
// own session and process group, so Ctrl-C or a closed terminal does not stop it before it has
// handled the text it was given. A printer that cannot be opened or fails never stops the program
// and never writes to the screen: printing just stops, and once the terminal is restored, on every
// way out (exit, a signal, the start of another program), one line on stderr says what went wrong.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr const char* kPrinterVariable = "DALVIMO_PRINTER";
inline constexpr const char* kPrinterCharsetVariable = "DALVIMO_PRINTER_CHARSET";
inline constexpr const char* kDefaultPrinterFile = "dalvimo-print.txt";
// How long the end of a run waits for a printer command to finish before leaving it running.
inline constexpr int kPrinterWaitMs = 3000;
// How long one print may wait for a printer that takes nothing (a pipe or named pipe whose reader
// never reads): then the print fails with "printer not ready", and printing stops.
inline constexpr int kPrinterWriteWaitMs = 2000;
// How much of what a printer command writes on its standard output and error is kept, for the
// report of a failure; the rest is read and dropped, so a command that floods them fills nothing.
inline constexpr std::size_t kPrinterLogBytes = 4096;

// Queues printed code-page-437 bytes. Nothing reaches the printer before printer_flush.
void printer_puts(std::string_view text);
// Sends what is queued, opening the stream first if this is the first print of the run.
void printer_flush();

// Closes the stream (waiting up to kPrinterWaitMs for a printer command to finish) and forgets
// it, so the next print opens it again from the setting. Returns the line that reports a failure
// and, for a command that is still running, a line that says so ("\n" between them); empty when
// printing went well or nothing was printed. Runs by itself at exit.
std::string printer_close();

// For a signal handler, after the terminal is restored: writes the failure known so far to
// stderr, if any (async-signal-safe).
void printer_report_from_signal();

// The report of a failed printer: "dalvimo: printing failed: <target>: <reason>".
std::string printer_failure_line(std::string_view target, std::string_view reason);

// Test hook: with a sink installed, printed text is appended to it and no stream is opened;
// nullptr goes back to the real printer.
void printer_capture(std::string* sink);

// Called before the failure line is written at exit; the console installs its restore here, so
// the stream itself needs no console.
void printer_before_report(void (*hook)());
