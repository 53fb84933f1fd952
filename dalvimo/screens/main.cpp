#include "dalvimo/screens/program.h"
#include "platform/terminal.h"

int main(int argc, char** argv) {
  return dalvimo_main(argc, argv, [] { start_terminal_console("dalvimo"); });
}
