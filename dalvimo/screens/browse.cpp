#include "dalvimo/screens/browse.h"

#include <cstdint>
#include <cstdio>
#include <memory>

#include "dalvimo/screens/toolkit.h"
#include "dalvimo/verbs/record.h"
#include "platform/console.h"
#include "platform/disk.h"

namespace {

struct Placed {
  int col;
  int row;
  const char* text;
};

// The file menu in two columns; the cursor ends after the last entry of the right-hand column,
// where the first refusal of a key is written.
const Placed kFileMenu[] = {
    {15, 8, "A: VERBS-A.DTA"},   {15, 9, "B: VERBS-B.DTA"},  {15, 10, "C: VERBS-C.DTA"},
    {15, 11, "K: VERBS-CH.DTA"}, {15, 12, "D: VERBS-D.DTA"}, {15, 13, "E: VERBS-E.DTA"},
    {15, 14, "F: VERBS-F.DTA"},  {15, 15, "G: VERBS-G.DTA"}, {15, 16, "H: VERBS-H.DTA"},
    {15, 17, "I: VERBS-I.DTA"},  {15, 18, "J: VERBS-J.DTA"}, {15, 19, "L: VERBS-L.DTA"},
    {15, 20, "W: VERBS-LL.DTA"}, {45, 8, "M: VERBS-M.DTA"},  {45, 9, "N: VERBS-N.DTA"},
    {45, 10, "O: VERBS-O.DTA"},  {45, 11, "P: VERBS-P.DTA"}, {45, 12, "Q: VERBS-Q.DTA"},
    {45, 13, "R: VERBS-R.DTA"},  {45, 14, "S: VERBS-S.DTA"}, {45, 15, "T: VERBS-T.DTA"},
    {45, 16, "U: VERBS-U.DTA"},  {45, 17, "V: VERBS-V.DTA"}, {45, 18, "Y: VERBS-Y.DTA"},
    {45, 19, "Z: VERBS-Z.DTA"},
};

// Only these lower-case keys choose a file; "ch" and "ll" have keys of their own.
struct FileKey {
  char key;
  const char* file;
};
const FileKey kFileKeys[] = {
    {'a', "verbs-a.dta"},  {'b', "verbs-b.dta"}, {'c', "verbs-c.dta"}, {'k', "verbs-ch.dta"},
    {'d', "verbs-d.dta"},  {'e', "verbs-e.dta"}, {'f', "verbs-f.dta"}, {'g', "verbs-g.dta"},
    {'h', "verbs-h.dta"},  {'i', "verbs-i.dta"}, {'j', "verbs-j.dta"}, {'l', "verbs-l.dta"},
    {'w', "verbs-ll.dta"}, {'m', "verbs-m.dta"}, {'n', "verbs-n.dta"}, {'o', "verbs-o.dta"},
    {'p', "verbs-p.dta"},  {'q', "verbs-q.dta"}, {'r', "verbs-r.dta"}, {'s', "verbs-s.dta"},
    {'t', "verbs-t.dta"},  {'u', "verbs-u.dta"}, {'v', "verbs-v.dta"}, {'y', "verbs-y.dta"},
    {'z', "verbs-z.dta"},
};

const char* file_for_key(int key) {
  for (const FileKey& k : kFileKeys)
    if (key == k.key) return k.file;
  return nullptr;
}

constexpr int kPageLines = 16;
constexpr int kBodyCol = 6, kBodyTop = 5, kBodyBottom = 22;

// The refusal goes below the window, white on the screen's green.
constexpr YesNoQuestion kMoreVerbs = {false, 21, 22,     "List more verbs, Y/N ?  ", true, 0,
                                      30,    25, kWhite, kBrowserWindow.screen};

}  // namespace

void browse_list() {
  const Window& w = kBrowserWindow;
  open_window(w, 34, 3, "VERB LISTING");
  put_at(21, 5, "Type the letter of the database");
  put_at(29, 6, "you wish to browse.");
  for (const Placed& p : kFileMenu) put_at(p.col, p.row, p.text);

  int ch = con_getch();
  const char* inpath;
  while ((inpath = file_for_key(ch)) == nullptr) {
    con_puts("Enter a letter as indicated.");
    ch = con_getch();
  }

  std::unique_ptr<InFile> in = disk().open(inpath);
  con_background(w.body);
  blank_body(kBodyTop, kBodyBottom);
  // A file that cannot be opened lists nothing: the body stays empty.
  if (in) {
    const std::uint16_t recsize = kRecordSize;
    std::int32_t newrec = 1;
    unsigned char raw[kRecordSize];
    RECORD filerec;
    for (;;) {
      bool at_end = false;
      for (int c = 0; c < kPageLines; ++c) {
        const std::int32_t recseek = (newrec - 1) * recsize;
        if (!in->seek(recseek) || in->read(raw, recsize) != recsize) {
          at_end = true;
          break;
        }
        // Every member comes out terminated, whatever the file holds.
        copy_record(filerec, raw);
        // As plain text (the record may hold control bytes); the line feed only moves down.
        con_goto(kBodyCol, c + kBodyTop);
        con_printf("%4ld %-20s %-40s", static_cast<long>(newrec), filerec.verb, filerec.define);
        con_putch('\n');
        ++newrec;
      }
      if (at_end) break;
      if (!ask_yes_no(kMoreVerbs)) break;
      con_textcolor(w.text);
      con_background(w.screen);
      put_at(30, 25, "                     ");
      con_textcolor(w.text);
      con_background(w.body);
      blank_body(kBodyTop, kBodyBottom);
    }
    in.reset();
  }

  con_textcolor(kWhite);
  con_background(w.screen);
  put_at(24, 25, "Press ENTER to return to MENU.....");
  while (con_getch() != kKeyEnter) {
  }
  con_clear();
}
