#include "dalvishow/launcher.h"
#include "platform/terminal.h"

int main(int argc, char** argv) {
  return dalvishow_main(argc, argv, [] { start_terminal_console("dalvishow"); });
}
