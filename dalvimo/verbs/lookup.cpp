#include "dalvimo/verbs/lookup.h"

#include <cstring>
#include <memory>

#include "dalvimo/verbs/text.h"
#include "platform/disk.h"

const char* const kVerbFileNames[kVerbFiles] = {
    "verbs-a.dta", "verbs-b.dta", "verbs-c.dta",  "verbs-ch.dta", "verbs-d.dta",
    "verbs-e.dta", "verbs-f.dta", "verbs-g.dta",  "verbs-h.dta",  "verbs-i.dta",
    "verbs-j.dta", "verbs-l.dta", "verbs-ll.dta", "verbs-m.dta",  "verbs-n.dta",
    "verbs-o.dta", "verbs-p.dta", "verbs-q.dta",  "verbs-r.dta",  "verbs-s.dta",
    "verbs-t.dta", "verbs-u.dta", "verbs-v.dta",  "verbs-y.dta",  "verbs-z.dta",
};

namespace {

// One row of the routing table: words from `from` (inclusive) up to `to` (exclusive, none for the
// last row). `second`, when set, splits the row by the text from the second character on: within
// [second, next) goes to `split_file`, anything else to `file`.
struct Route {
  const char* from;
  const char* to;
  const char* file;
  const char* second = nullptr;
  const char* second_to = nullptr;
  const char* split_file = nullptr;
};

const Route kRoutes[] = {
    {nullptr, "b", "verbs-a.dta"},
    {"b", "c", "verbs-b.dta"},
    {"c", "d", "verbs-c.dta", "h", "i", "verbs-ch.dta"},
    {"d", "e", "verbs-d.dta"},
    {"e", "f", "verbs-e.dta"},
    {"f", "g", "verbs-f.dta"},
    {"g", "h", "verbs-g.dta"},
    {"h", "i", "verbs-h.dta"},
    {"i", "j", "verbs-i.dta"},
    {"j", "l", "verbs-j.dta"},
    {"l", "m", "verbs-l.dta", "l", "m", "verbs-ll.dta"},
    {"m", "n", "verbs-m.dta"},
    {"n", "o", "verbs-n.dta"},
    {"o", "p", "verbs-o.dta"},
    {"p", "q", "verbs-p.dta"},
    {"q", "r", "verbs-q.dta"},
    {"r", "s", "verbs-r.dta"},
    {"s", "t", "verbs-s.dta"},
    {"t", "u", "verbs-t.dta"},
    {"u", "v", "verbs-u.dta"},
    {"v", "y", "verbs-v.dta"},
    {"y", "z", "verbs-y.dta"},
    {"z", nullptr, "verbs-z.dta"},
};

bool in_range(const char* w, const char* from, const char* to) {
  return (!from || compare(w, from) >= 0) && (!to || compare(w, to) < 0);
}

}  // namespace

const char* choose_verb_file(const char* word) {
  const char* w2 = word[0] ? word + 1 : word;
  for (const Route& r : kRoutes) {
    if (!in_range(word, r.from, r.to)) continue;
    if (r.second && in_range(w2, r.second, r.second_to)) return r.split_file;
    return r.file;
  }
  return "verbs-z.dta";  // not reached: the ranges cover every text
}

bool find_verb(const char* file, const char* word, RECORD& into) {
  std::unique_ptr<InFile> in = disk().open(file);
  if (!in) return false;
  unsigned char recbuf[kRecordSize];
  while (in->read(recbuf, sizeof recbuf) == sizeof recbuf) {
    copy_record(into, recbuf);
    if (compare(into.verb, word) == 0) return true;
  }
  return false;
}

bool find_verb_into(const char* file, const char* word, RECORD& out) {
  std::unique_ptr<InFile> in = disk().open(file);
  if (!in) return false;
  unsigned char recbuf[kRecordSize];
  while (in->read(recbuf, sizeof recbuf) == sizeof recbuf) {
    // The verb member is the first: compare it in place, bounded by its width.
    char verb[sizeof RECORD::verb];
    std::memcpy(verb, recbuf, sizeof verb);
    verb[sizeof verb - 1] = '\0';
    if (compare(verb, word) == 0) {
      copy_record(out, recbuf);
      return true;
    }
  }
  return false;
}
