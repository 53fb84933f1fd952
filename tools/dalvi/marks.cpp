#include "tools/dalvi/marks.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "dalvimo/verbs/text.h"
#include "platform/cp437.h"

namespace {

// Code page 437 letters.
constexpr char kAacute = '\xA0', kEacute = '\x82', kIacute = '\xA1', kOacute = '\xA2',
               kUacute = '\xA3', kUdiaeresis = '\x81', kNtilde = '\xA4';

char unaccented(char c) {
  switch (c) {
    case kAacute:
      return 'a';
    case kEacute:
      return 'e';
    case kIacute:
      return 'i';
    case kOacute:
      return 'o';
    case kUacute:
    case kUdiaeresis:
      return 'u';
    default:
      return c;
  }
}

struct Span {
  std::size_t pre = 0, post = 0;  // common prefix and suffix
};

Span span_of(std::string_view a, std::string_view b) {
  Span s;
  while (s.pre < a.size() && s.pre < b.size() && a[s.pre] == b[s.pre]) ++s.pre;
  while (s.post < a.size() - s.pre && s.post < b.size() - s.pre &&
         a[a.size() - 1 - s.post] == b[b.size() - 1 - s.post])
    ++s.post;
  return s;
}

// The spelling changes that keep the sound: c>qu, g>gu, z>c before e; c>z, g>j, gu>g, qu>c
// before a and o; gu>gü; i>y between vowels; the unstressed i dropped after ll, ñ and ch (and
// after an i: ri-ió is rió); and a written accent alone (envío, continúo). `before` is the
// letter in front of the change.
bool spelling(std::string_view from, std::string_view to, char before) {
  if (from.size() == to.size() && !from.empty()) {
    bool same = true;
    for (std::size_t i = 0; i < from.size() && same; ++i)
      same = unaccented(from[i]) == unaccented(to[i]);
    if (same) return true;
  }
  struct Pair {
    std::string_view from, to;
  };
  static constexpr Pair kAlways[] = {{"c", "qu"}, {"z", "c"},  {"c", "z"},
                                     {"g", "j"},  {"qu", "c"}, {"i", "y"}};
  for (const Pair& p : kAlways)
    if (from == p.from && to == p.to) return true;
  if (before == 'g' && ((from.empty() && to == "u") || (from == "u" && to.empty()))) return true;
  if (from == "i" && to.empty() &&
      (before == 'l' || before == kNtilde || before == 'h' || before == 'i' || before == kIacute))
    return true;
  return false;
}

// Whether `b` is `a` with at most one spelling change, a written accent more or less aside
// (creio > creyó).
bool spelling_between(std::string_view a, std::string_view b) {
  if (a == b) return true;
  std::string fa(a), fb(b);
  for (char& c : fa) c = unaccented(c);
  for (char& c : fb) c = unaccented(c);
  if (fa == fb) return true;
  const Span s = span_of(fa, fb);
  const std::string_view va(fa), vb(fb);
  return spelling(va.substr(s.pre, va.size() - s.pre - s.post),
                  vb.substr(s.pre, vb.size() - s.pre - s.post), s.pre > 0 ? vb[s.pre - 1] : '\0');
}

// The vowel changes of a stem (e>ie, o>ue, e>i, u>ue, i>ie, o>u, o>hue, e>ye, o>üe, e>í). When one
// of them at a vowel of the model's stem (the first `stem_letters` of its last word, after any
// pronoun or "no"), with at most a spelling change beside it, gives the form, that change is
// returned in `from` and `to` and its place in `at`. A vowel of the ending never counts: oyes is
// not oes with e>ye, nor construyes construes.
bool stem_explains(std::string_view model, std::string_view form, std::size_t stem_letters,
                   std::string& from, std::string& to, std::size_t& at_change) {
  const std::size_t space = model.rfind(' ');
  const std::size_t stem_begin = space == std::string_view::npos ? 0 : space + 1;
  const std::size_t stem_end = stem_begin + stem_letters;
  struct Pair {
    std::string_view from, to;
  };
  // The same with the written accent of a stressed command stem (acóstate > acuéstate).
  static constexpr Pair kChanges[] = {{"e", "ie"},
                                      {"o", "ue"},
                                      {"e", "i"},
                                      {"u", "ue"},
                                      {"i", "ie"},
                                      {"o", "u"},
                                      {"o", "hue"},
                                      {"e", "ye"},
                                      {"o",
                                       "\x81"
                                       "e"},
                                      {"e", "\xA1"},
                                      {"\x82", "i\x82"},
                                      {"\xA2", "u\x82"},
                                      {"\x82", "\xA1"},
                                      {"\xA3", "u\x82"},
                                      {"\xA2", "hu\x82"},
                                      {"\x82", "y\x82"}};
  for (const Pair& p : kChanges)
    for (std::size_t at = model.find(p.from, stem_begin); at < stem_end;
         at = model.find(p.from, at + 1)) {
      std::string changed(model);
      changed.replace(at, p.from.size(), p.to);
      if (spelling_between(changed, form)) {
        from = std::string(p.from);
        to = std::string(p.to);
        at_change = at;
        return true;
      }
    }
  return false;
}

}  // namespace

bool spelling_only(std::string_view a, std::string_view b) {
  return spelling_between(a, b);
}

std::string without_accents(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = unaccented(c);
  return out;
}

namespace {

template <std::size_t N>
std::string text_of(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

}  // namespace

bool stem_changing(const RECORD& r) {
  // The class of a reflexive verb is its second one.
  const std::string cls =
      compare(text_of(r.type1).c_str(), "ref") == 0 ? text_of(r.type2) : text_of(r.type1);
  return compare(cls.c_str(), "reg") != 0;
}

Mark mark_of(std::string_view form, std::string_view model, std::size_t stem_letters) {
  Mark m;
  if (form.empty() || model.empty() || form == model) return m;
  // A verb of the third person only says its commands with "que" (que llueva): the form is
  // the rest.
  if (constexpr std::string_view kQue = "que ";
      form.starts_with(kQue) && !model.starts_with(kQue)) {
    m = mark_of(form.substr(kQue.size()), model, stem_letters);
    if (m.kind != MarkKind::kNone) {
      m.begin += kQue.size();
      m.end += kQue.size();
    }
    return m;
  }
  // The span is found with accents aside (vay-áis against áis), unless an accent is all that
  // differs (env-í-o).
  std::string fm(model), ff(form);
  for (char& c : fm) c = unaccented(c);
  for (char& c : ff) c = unaccented(c);
  const Span s = fm == ff ? span_of(model, form) : span_of(fm, ff);
  std::size_t begin = s.pre, end = form.size() - s.post;
  const std::string_view from = model.substr(s.pre, model.size() - s.pre - s.post);
  const std::string_view to = form.substr(begin, end - begin);
  std::string stem_from, stem_to;
  std::size_t stem_at = 0;
  if (spelling_between(model, form)) {
    m.kind = MarkKind::kSpelling;
  } else if (stem_letters > 0 &&
             stem_explains(model, form, stem_letters, stem_from, stem_to, stem_at)) {
    m.kind = MarkKind::kStem;
  } else {
    m.kind = MarkKind::kIrregular;
  }
  m.from = std::string(from);
  m.to = std::string(to);
  if (m.kind == MarkKind::kStem) {
    m.from = stem_from;
    m.to = stem_to;
    // The changed vowel shows whole, at its place, even where the model has a letter of it:
    // t-ie-nes against tenes, j-ue-gue against juge (not ju-egu-e).
    if (stem_at + stem_to.size() <= form.size()) {
      begin = std::min(begin, stem_at);
      end = std::max(end, stem_at + stem_to.size());
    }
  }
  if (begin == end) {
    // Letters lost: a future or conditional stem that drops the infinitive's vowel shows the r
    // after the gap (cab-r-é, pod-r-ía); another irregular form is marked whole but for a
    // pronoun after it (ten, has, pon-te); a spelling change the letter before the gap
    // (bull-ó, disting-o).
    if (m.kind == MarkKind::kIrregular && end < form.size() && form[end] == 'r') {
      ++end;
    } else if (m.kind == MarkKind::kIrregular) {
      const std::string_view rest = form.substr(end);
      const bool pronoun = rest == "te" || rest == "se" || rest == "nos" || rest == "os";
      const std::size_t space = form.rfind(' ', begin);
      begin = space == std::string_view::npos || space + 1 > begin ? 0 : space + 1;
      if (!pronoun) end = form.size();
    } else if (begin > 0) {
      --begin;
    } else {
      end = 1;
    }
  }
  m.begin = begin;
  m.end = end;
  return m;
}

Mark mark_in_utf8(const Mark& m, std::string_view cp437_form) {
  Mark u = m;
  u.begin = cp437_to_utf8(cp437_form.substr(0, m.begin)).size();
  u.end = cp437_to_utf8(cp437_form.substr(0, m.end)).size();
  u.from = cp437_to_utf8(m.from);
  u.to = cp437_to_utf8(m.to);
  return u;
}

std::string_view kind_name(MarkKind k) {
  switch (k) {
    case MarkKind::kNone:
      return "regular";
    case MarkKind::kSpelling:
      return "spelling change";
    case MarkKind::kStem:
      return "stem change";
    case MarkKind::kIrregular:
      return "irregular";
  }
  return "";
}
