#include "dalvimo/screens/program.h"
#include "platform/standard_output.h"
#include "platform/terminal.h"

int main(int argc, char** argv) {
  // Only a program that returns wrote to standard output (--help); the screens end by exit.
  return finish_standard_output(
      "dalvimo", dalvimo_main(argc, argv, [] { start_terminal_console("dalvimo"); }));
}
