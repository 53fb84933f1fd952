// A small program on the real-terminal console for the terminal tests: it draws frame characters,
// accented letters and colours, then reads keys and appends each key code to a file.
//
//   console_probe OUTFILE
//
// Keys: "q" ends with status 5; "r" tries to start a missing program; "s" starts ./child.sh with
// the arguments "first", "second"; "g" reads a line (con_gets, 10 characters) into OUTFILE as
// "LINE:<text>"; "p" pauses 300 ms. Every key read is shown as "KEYS <count>" on row 5.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/terminal.h"

namespace {

void note(const char* path, const std::string& text) {
  if (FILE* f = std::fopen(path, "a")) {
    std::fputs(text.c_str(), f);
    std::fputc('\n', f);
    std::fclose(f);
  }
}

void draw() {
  con_textcolor(7);
  con_background(0);
  con_clear();
  // Frame, accented letters and the full block, as code-page-437 bytes.
  con_puts("\311\315\315\273 \240\202\241\242\243\201\244\250\255\245\220 \333");
  con_goto(1, 2);
  con_textcolor(4);
  con_puts("RED");
  con_textcolor(1);
  con_background(7);
  con_puts(" BLUE-ON-GREY ");
  con_textcolor(14);
  con_background(1);
  con_puts("YELLOW-ON-BLUE");
  con_textcolor(0);
  con_background(0);
  con_puts("HIDDEN");
  con_textcolor(15);
  con_background(4);
  con_puts("WHITE-ON-RED");
  con_textcolor(7);
  con_background(0);
  con_goto(1, 3);
  con_puts("READY");
  // The last cell of the screen.
  con_goto(80, 25);
  con_putch('Z');
  con_goto(1, 4);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: console_probe OUTFILE\n");
    return 2;
  }
  const char* out = argv[1];
  start_terminal_console("console_probe");
  draw();
  for (int count = 1;; ++count) {
    const int key = con_getch();
    note(out, std::to_string(key));
    con_goto(1, 5);
    con_printf("KEYS %d   ", count);
    con_goto(1, 4);
    switch (key) {
      case 'q':
        con_exit(5);
      case 'r':
        con_replace_program("no-such-program", {"no-such-program"});
        con_goto(1, 6);
        con_puts("BACK");
        break;
      case 's':
        con_replace_program("child.sh", {"child-name", "first", "second"});
        con_goto(1, 6);
        con_puts("CHILD FAILED");
        break;
      case 'g': {
        char line[11];
        con_goto(1, 7);
        con_gets(line, sizeof line);
        note(out, std::string("LINE:") + line);
        con_goto(1, 8);
        con_puts("GOT LINE");
        break;
      }
      case 'p':
        con_pause_ms(300);
        break;
      default:
        break;
    }
  }
}
