#include "tools/dalvi/reader.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_map>

#include "dalvimo/engine/regional.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/verbs/database.h"
#include "dalvimo/verbs/participles.h"
#include "dalvimo/verbs/search.h"
#include "dalvimo/verbs/search_enclitic.h"
#include "dalvimo/verbs/text.h"
#include "platform/cp437.h"
#include "tools/dalvi/frequency.h"
#include "tools/dalvi/page.h"
#include "tools/dalvi/tenses.h"

namespace {

constexpr int kUnrankedVerb = 1 << 20;

// A reflexive pronoun before the verb and the persons it stands for.
bool pronoun_person(std::string_view w, int person) {
  if (w == "me") return person == 0;
  if (w == "te") return person == 1 || person == kVos;
  if (w == "se") return person == 2 || person == 5;
  if (w == "nos") return person == 3;
  if (w == "os") return person == 4;
  return false;
}

const char* const kReflexivePronouns[] = {"me ", "te ", "se ", "nos ", "os "};

// The form without a leading reflexive pronoun ("me acuesto" -> "acuesto").
std::string without_pronoun(const std::string& form) {
  for (const char* p : kReflexivePronouns)
    if (form.rfind(p, 0) == 0) return form.substr(std::strlen(p));
  return form;
}

// ---- Cutting the text into words ----------------------------------------------------------

// The length of the letter at text[i] (1 or 2 bytes), 0 when it is no letter: a to z, A to Z,
// the Latin-1 letters (á, Ñ, ü ...; not × and ÷) and the two-byte letters after them.
inline std::size_t letter_at(std::string_view text, std::size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return 1;
  if (c >= 0xC3 && c <= 0xDF && i + 1 < text.size()) {
    const auto d = static_cast<unsigned char>(text[i + 1]);
    if ((d & 0xC0) != 0x80) return 0;
    if (c == 0xC3 && (d == 0x97 || d == 0xB7)) return 0;
    return 2;
  }
  return 0;
}

// A word of the text, its small letters kept in a buffer shared by all the words.
struct Word {
  std::uint32_t offset, length;
  std::uint32_t lower_at, lower_len;
};

// Writes the small letter of a letter of `length` bytes at `at`; returns the end.
inline char* put_lower(char* at, std::string_view text, std::size_t i, std::size_t length) {
  const auto c = static_cast<unsigned char>(text[i]);
  if (length == 1) {
    *at++ = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return at;
  }
  auto d = static_cast<unsigned char>(text[i + 1]);
  if (c == 0xC3 && d >= 0x80 && d <= 0x9E) d = static_cast<unsigned char>(d + 0x20);
  *at++ = static_cast<char>(c);
  *at++ = static_cast<char>(d);
  return at;
}

// Calls f(word) for every word, its small letters written into `lower` (made as long as the
// text: a word in small letters is never longer than as written).
template <typename F>
void each_word(std::string_view text, std::string& lower, F&& f) {
  lower.resize(text.size());
  char* const start = lower.data();
  char* at = start;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t n = letter_at(text, i);
    if (n == 0) {
      ++i;
      continue;
    }
    Word w{static_cast<std::uint32_t>(i), 0, static_cast<std::uint32_t>(at - start), 0};
    while (i < text.size() && (n = letter_at(text, i)) > 0) {
      at = put_lower(at, text, i, n);
      i += n;
    }
    w.length = static_cast<std::uint32_t>(i - w.offset);
    w.lower_len = static_cast<std::uint32_t>(at - start) - w.lower_at;
    f(w);
  }
}

// Only blanks and line ends between two words.
bool blanks_between(std::string_view text, const Word& a, const Word& b) {
  for (std::size_t i = std::size_t{a.offset} + a.length; i < b.offset; ++i)
    if (text[i] != ' ' && text[i] != '\t' && text[i] != '\n' && text[i] != '\r') return false;
  return true;
}

// ---- Pronouns attached at the end ----------------------------------------------------------

// Whether the word may end in a pronoun attached to a form: most words do not, and are let go
// before anything is built.
bool may_have_enclitics(std::string_view word) {
  if (word.size() < 4) return false;
  const char a = word[word.size() - 2], b = word[word.size() - 1];
  if (b == 's') return a == 'o' || a == 'e' || a == 'a';  // os, nos, los, las, les
  if (b == 'e') return a == 'm' || a == 't' || a == 's' || a == 'l';
  return (b == 'o' || b == 'a') && a == 'l';
}

// The readings of a command, infinitive or gerund with one or two pronouns at its end, split and
// spelt as the search reads them: "dímelo" is di (decir, imperative, tú) + me + lo, "démoselo"
// demos + se + lo, "sentaos" sentad + os. A reading holds only when the form with those pronouns
// attached is spelt exactly as the word (its written accent included).
std::vector<TextReading> enclitic_readings(const FormTable& table, std::string_view word) {
  std::vector<TextReading> out;
  std::string cp;
  if (!utf8_to_cp437(word, cp)) return out;
  std::vector<TextReading> found;
  for (const EncliticSplit& split : enclitic_splits(cp)) {
    const std::string plain = without_accents(split.form);
    std::vector<std::string> stems = {split.form};
    if (plain != split.form) stems.push_back(plain);
    // The accent the pronoun took from the last vowel: dé + me (deme), decí + me (decime).
    if (const std::string accented = with_final_accent(split.form);
        !accented.empty() && accented != split.form)
      stems.push_back(accented);
    // The letter the joining drops: the -s of a nosotros command, the -d of a vosotros one.
    if (split.pronouns.front() == "nos" || split.pronouns.front() == "se")
      stems.push_back(plain + "s");
    if (split.pronouns.front() == "os") stems.push_back(plain + "d");
    std::string pronouns;
    for (const std::string& p : split.pronouns) pronouns += (pronouns.empty() ? "" : " ") + p;
    for (const std::string& stem : stems) {
      if (!table.find(cp437_to_utf8(stem), found)) continue;
      for (const TextReading& r : found) {
        if (table.verbs()[r.verb].reflexive) continue;
        EncliticBase base;
        if (r.row == kImperative && r.person > 0)
          base = EncliticBase::kImperative;
        else if (r.row == kTextInfinitiveRow)
          base = EncliticBase::kInfinitive;
        else if (r.row == kTextGerundRow)
          base = EncliticBase::kGerund;
        else
          continue;
        if (!enclitics_fit(base, r.person, split.pronouns) ||
            attach_enclitics(stem, base, r.person, split.pronouns) != cp)
          continue;
        TextReading x = r;
        x.pronouns = pronouns;
        out.push_back(x);
      }
    }
  }
  return out;
}

// A row's place on the page (the participles after every tense).
int page_order(int row) {
  static const std::vector<int> places = [] {
    std::vector<int> p(kTextPerfectGerundRow + 1);
    for (int r = 0; r <= kTextPerfectGerundRow; ++r) p[r] = 1000 + r;
    int i = 0;
    for (const TenseName& t : tense_names()) p[t.row] = i++;
    return p;
  }();
  return row >= 0 && row <= kTextPerfectGerundRow ? places[row] : 2000;
}

void sort_readings(const FormTable& table, std::vector<TextReading>& rs) {
  if (rs.size() < 2) return;
  auto order = page_order;
  std::sort(rs.begin(), rs.end(), [&](const TextReading& a, const TextReading& b) {
    const int ra = table.verbs()[a.verb].rank, rb = table.verbs()[b.verb].rank;
    if (ra != rb) return ra < rb;
    if (a.verb != b.verb) return a.verb < b.verb;
    if (a.row != b.row) return order(a.row) < order(b.row);
    if (a.person != b.person) return a.person < b.person;
    return a.pronouns < b.pronouns;
  });
  rs.erase(std::unique(rs.begin(), rs.end(),
                       [](const TextReading& a, const TextReading& b) {
                         return a.verb == b.verb && a.row == b.row && a.person == b.person &&
                                a.pronouns == b.pronouns;
                       }),
           rs.end());
}

std::string and_list(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i)
    out += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
  return out;
}

}  // namespace

// ---- The table -----------------------------------------------------------------------------

namespace {

std::uint32_t hash_of(std::string_view s) {
  // FNV-1a: short keys, no allocation, the same on every machine.
  std::uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  // Mixed so that the low bits, which pick the slot, depend on every letter.
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h == 0 ? 1 : h;  // never 0, which marks an empty slot
}

}  // namespace

std::size_t FormTable::slot_of(std::string_view word, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.hash == 0) return i;
    if (s.hash == hash && s.key_len == word.size() &&
        std::memcmp(keys_text_.data() + s.key_at, word.data(), word.size()) == 0)
      return i;
  }
}

void FormTable::add(const std::string& form, std::uint32_t hash, int verb, int row, int person) {
  if (form.empty() || form.size() > 0xFFFF || form.find(' ') != std::string::npos) return;
  // Kept at most three quarters full: a probe mostly ends within its cache line, and the
  // database's half a million forms fit the first million slots (16 MiB) without a regrowth.
  if (4 * (keys_ + 1) > 3 * slots_.size()) {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& o : old)
      if (o.hash != 0)
        slots_[slot_of(std::string_view(keys_text_).substr(o.key_at, o.key_len), o.hash)] = o;
  }
  Slot& s = slots_[slot_of(form, hash)];
  if (s.hash == 0) {
    s.hash = hash;
    s.key_at = static_cast<std::uint32_t>(keys_text_.size());
    s.key_len = static_cast<std::uint16_t>(form.size());
    keys_text_ += form;
    ++keys_;
  }
  links_.push_back(
      {{verb, static_cast<std::int16_t>(row), static_cast<std::int16_t>(person)}, s.first});
  s.first = static_cast<std::uint32_t>(links_.size());
  ++s.count;
}

bool FormTable::find(std::string_view word, std::vector<TextReading>& out) const {
  out.clear();
  if (word.size() > 0xFFFF) return false;
  const Slot& s = slots_[slot_of(word, hash_of(word))];
  if (s.hash == 0) return false;
  for (std::uint32_t i = 0; i < s.count; ++i) {
    const Cell& c = cells_[s.first + i];
    out.push_back({c.verb, c.row, c.person, {}});
  }
  return true;
}

bool FormTable::load() {
  slots_.assign(std::size_t{1} << 20, Slot{});
  keys_text_.clear();
  cells_.clear();
  links_.clear();
  // What the shipped database takes, so that neither is copied as it grows.
  keys_text_.reserve(std::size_t{8} << 20);
  links_.reserve(std::size_t{1} << 20);
  keys_ = 0;
  verbs_.clear();
  std::map<std::string, int> ranks;
  int rank = 0;
  for (const std::string& inf : common_infinitives(kUnrankedVerb)) ranks.emplace(inf, ++rank);
  std::map<std::string, int> by_name;
  for (const RECORD& r : read_all_records()) {
    TableVerb v;
    v.record = r;
    v.infinitive = field_utf8(r.verb);
    const std::string cp(r.verb, strnlen(r.verb, sizeof r.verb));
    // reir beside reír: the menu program's spelling, never a reading of its own.
    if (is_hidden_duplicate(cp)) continue;
    const auto ranked = ranks.find(cp);
    v.rank = ranked == ranks.end() ? kUnrankedVerb : ranked->second;
    v.reflexive = std::strncmp(r.type1, "ref", 3) == 0;
    if (!by_name.emplace(v.infinitive, static_cast<int>(verbs_.size())).second) continue;
    verbs_.push_back(v);
  }
  for (std::size_t i = 0; i < verbs_.size(); ++i) {
    TableVerb& v = verbs_[i];
    if (v.infinitive == "haber") haber_ = static_cast<int>(i);
    if (v.reflexive && v.infinitive.size() > 2) {
      const auto plain = by_name.find(v.infinitive.substr(0, v.infinitive.size() - 2));
      if (plain != by_name.end()) {
        verbs_[plain->second].reflexive_of = static_cast<int>(i);
        // A reflexive verb without a rank of its own is as common as its plain verb.
        v.rank = std::min(v.rank, verbs_[plain->second].rank);
      }
    }
  }
  // The file of second participles is read once, not once a verb.
  std::map<std::string, std::string> second;
  for (auto& [verb, participle] : second_participles()) second.emplace(verb, participle);
  // A verb's forms are hashed first and their slots fetched ahead, then added: the table is
  // larger than the caches, and a miss waited for one form at a time was most of the load.
  struct Pending {
    std::string form;
    std::uint32_t hash;
    int verb, row, person;
  };
  std::vector<Pending> pending;
  auto queue = [&pending](std::string form, int verb, int row, int person) {
    pending.push_back({std::move(form), 0, verb, row, person});
  };
  auto flush = [&] {
    for (Pending& q : pending) {
      q.hash = hash_of(q.form);
      __builtin_prefetch(&slots_[q.hash & (slots_.size() - 1)]);
    }
    for (const Pending& q : pending) add(q.form, q.hash, q.verb, q.row, q.person);
    pending.clear();
  };
  Conjugation conjugation;
  for (std::size_t i = 0; i < verbs_.size(); ++i) {
    const TableVerb& v = verbs_[i];
    const int verb = static_cast<int>(i);
    conjugate_record(page_engine(), v.record, conjugation);
    if (!conjugation.built) continue;
    const Forms forms = forms_of(conjugation);
    // A reflexive verb whose plain verb is in the files has the plain verb's simple forms and
    // participle: its own forms are those with a pronoun in front, read when the pronoun
    // stands before them.
    const bool own_forms = !v.reflexive || v.infinitive.size() < 3 ||
                           !by_name.count(v.infinitive.substr(0, v.infinitive.size() - 2));
    // vos: the present, the voseo subjunctive and the command (tenés, tengás, tené).
    const VosForms vos =
        vos_forms(std::string_view(v.record.verb, strnlen(v.record.verb, sizeof v.record.verb)),
                  conjugation_of(conjugation));
    if (own_forms) {
      for (int row = 0; row < kSimpleTenses; ++row)
        for (int p = 0; p < 6; ++p)
          queue(without_pronoun(cp437_to_utf8(forms[row][p])), verb, row, p);
      for (int p = 0; p < 6; ++p)
        queue(without_pronoun(cp437_to_utf8(forms[kFutureSubjunctive][p])), verb,
              kFutureSubjunctive, p);
      queue(without_pronoun(cp437_to_utf8(vos.present)), verb, 0, kVos);
      queue(without_pronoun(cp437_to_utf8(vos.subjunctive)), verb, kPresentSubjunctive, kVos);
      // The participle as texts use it, agreeing with its noun (las cartas fueron escritas).
      auto participle = [&](const std::string& past) {
        if (past.empty()) return;
        queue(past, verb, kTextParticipleRow, -1);
        if (past.back() != 'o') return;
        const std::string stem = past.substr(0, past.size() - 1);
        queue(stem + "a", verb, kTextParticipleRow, kFeminineSingular);
        queue(stem + "os", verb, kTextParticipleRow, kMasculinePlural);
        queue(stem + "as", verb, kTextParticipleRow, kFemininePlural);
      };
      participle(field_utf8(v.record.past_part));
      // The second participle of the few verbs with two (impreso beside imprimido).
      if (const auto two =
              second.find(std::string(v.record.verb, strnlen(v.record.verb, sizeof v.record.verb)));
          two != second.end())
        participle(cp437_to_utf8(two->second));
    }
    // Commands are one word with their pronoun (acuéstate), so the reflexive verb keeps its own.
    for (int p = 1; p < 6; ++p) queue(cp437_to_utf8(forms[kImperative][p]), verb, kImperative, p);
    queue(cp437_to_utf8(vos.imperative), verb, kImperative, kVos);
    queue(v.infinitive, verb, kTextInfinitiveRow, -1);
    queue(field_utf8(v.record.pres_part), verb, kTextGerundRow, -1);
    flush();
  }
  // "hay", the present of haber that says what there is, stands beside its "ha".
  if (haber_ >= 0) queue("hay", haber_, 0, 2);
  flush();
  // Each form's readings made contiguous, in the order they are reported.
  cells_.reserve(links_.size());
  std::vector<TextReading> rs;
  for (Slot& s : slots_) {
    if (s.hash == 0) continue;
    rs.clear();
    for (std::uint32_t at = s.first; at != 0; at = links_[at - 1].second) {
      const Cell& c = links_[at - 1].first;
      rs.push_back({c.verb, c.row, c.person, {}});
    }
    sort_readings(*this, rs);
    s.first = static_cast<std::uint32_t>(cells_.size());
    s.count = static_cast<std::uint16_t>(std::min<std::size_t>(rs.size(), 0xFFFF));
    rs.resize(s.count);
    for (const TextReading& r : rs)
      cells_.push_back(
          {r.verb, static_cast<std::int16_t>(r.row), static_cast<std::int16_t>(r.person)});
  }
  links_.clear();
  links_.shrink_to_fit();
  return !verbs_.empty();
}

// ---- Reading the text ----------------------------------------------------------------------

std::size_t count_words(std::string_view text) {
  std::size_t n = 0;
  std::string lower;
  each_word(text, lower, [&n](const Word&) { ++n; });
  return n;
}

std::vector<FoundForm> find_forms(const FormTable& table, const Homographs& homographs,
                                  std::string_view text) {
  std::vector<Word> words;
  words.reserve(text.size() / 5);
  std::string lower;
  each_word(text, lower, [&words](const Word& w) { words.push_back(w); });
  auto small = [&lower](const Word& w) {
    return std::string_view(lower).substr(w.lower_at, w.lower_len);
  };
  std::vector<FoundForm> out;
  std::vector<TextReading> enclitic, next_enclitic;
  // A book repeats its words: each one that is no form by itself is tried with pronouns once.
  std::unordered_map<std::string, std::vector<TextReading>> tried;
  auto readings_of = [&](std::string_view w, std::vector<TextReading>& room) {
    if (!table.find(w, room) && may_have_enclitics(w)) {
      std::string key(w);
      auto t = tried.find(key);
      if (t == tried.end()) t = tried.emplace(std::move(key), enclitic_readings(table, w)).first;
      room = t->second;
    }
    return room.empty() ? nullptr : &room;
  };
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::size_t at = i;
    const Word& w = words[i];
    const std::vector<TextReading>* rs = readings_of(small(w), enclitic);
    if (!rs) continue;
    FoundForm f;
    f.offset = w.offset;
    f.length = w.length;
    // haber in a simple tense, the infinitive or the gerund, and a past participle after it:
    // one compound form (he comido, haber comido, habiendo comido).
    auto compound_row = [](int row) {
      return row == kFutureSubjunctive   ? kFuturePerfectSubjunctive
             : row < kSimpleTenses       ? row + kSimpleTenses
             : row == kTextInfinitiveRow ? kTextPerfectInfinitiveRow
             : row == kTextGerundRow     ? kTextPerfectGerundRow
                                         : -1;
    };
    const bool has_haber = std::any_of(rs->begin(), rs->end(), [&](const TextReading& r) {
      return r.verb == table.haber() && compound_row(r.row) >= 0;
    });
    if (has_haber && i + 1 < words.size() && blanks_between(text, w, words[i + 1])) {
      if (const std::vector<TextReading>* next = readings_of(small(words[i + 1]), next_enclitic))
        for (const TextReading& h : *rs) {
          if (h.verb != table.haber() || compound_row(h.row) < 0) continue;
          // Pronouns stay where they were written: haberlo hecho.
          // The participle of a compound tense does not agree: he comido, never he comidas.
          for (const TextReading& p : *next)
            if (p.row == kTextParticipleRow && p.person == -1)
              f.readings.push_back({p.verb, compound_row(h.row), h.person, h.pronouns});
        }
    }
    if (!f.readings.empty()) {
      sort_readings(table, f.readings);
      f.length = words[i + 1].offset + words[i + 1].length - w.offset;
      ++i;
    } else {
      f.readings = *rs;
      if (const auto h = homographs.what.find(std::string(small(w))); h != homographs.what.end())
        f.also = h->second;
    }
    // A reflexive pronoun just before: the readings of its person are the reflexive verb's
    // ("me voy": irse, "se ha ido": irse).
    if (at > 0 && (out.empty() || out.back().offset + out.back().length <= words[at - 1].offset) &&
        blanks_between(text, words[at - 1], w)) {
      const Word& pw = words[at - 1];
      std::vector<TextReading> mine;
      for (const TextReading& r : f.readings) {
        if (r.row >= kImperative || !pronoun_person(small(pw), r.person) || !r.pronouns.empty())
          continue;
        const TableVerb& v = table.verbs()[r.verb];
        TextReading x = r;
        if (!v.reflexive) {
          if (v.reflexive_of < 0) continue;
          x.verb = v.reflexive_of;
        }
        mine.push_back(x);
      }
      if (!mine.empty()) {
        sort_readings(table, mine);
        f.readings = std::move(mine);
        f.length += f.offset - pw.offset;
        f.offset = pw.offset;
        f.also.clear();
      }
    }
    out.push_back(std::move(f));
  }
  return out;
}

std::string row_words(int row) {
  if (row == kTextInfinitiveRow) return "infinitive";
  if (row == kTextGerundRow) return "gerund";
  if (row == kTextParticipleRow) return "past participle";
  if (row == kTextPerfectInfinitiveRow) return "perfect infinitive";
  if (row == kTextPerfectGerundRow) return "perfect gerund";
  return std::string(tense_name(row).full);
}

std::string person_words(const TextReading& r) {
  if (r.person >= 0) return std::string(person_label(r.person));
  switch (r.person) {
    case kFeminineSingular:
      return "feminine singular";
    case kMasculinePlural:
      return "masculine plural";
    case kFemininePlural:
      return "feminine plural";
    default:
      return "";
  }
}

std::string describe_readings(const FormTable& table, const std::vector<TextReading>& readings) {
  // Per verb: its tenses in page order, the persons of each joined ("present subjunctive, yo
  // and él/ella/usted"); verbs with the same description go together ("ir and ser").
  std::vector<int> verbs;
  for (const TextReading& r : readings)
    if (std::find(verbs.begin(), verbs.end(), r.verb) == verbs.end()) verbs.push_back(r.verb);
  std::vector<std::pair<std::string, std::vector<std::string>>> groups;
  for (int v : verbs) {
    std::vector<std::string> parts;
    std::vector<std::pair<int, std::string>> rows;  // row, pronouns
    for (const TextReading& r : readings)
      if (r.verb == v &&
          std::find(rows.begin(), rows.end(), std::pair(r.row, r.pronouns)) == rows.end())
        rows.emplace_back(r.row, r.pronouns);
    for (const auto& [row, pronouns] : rows) {
      std::vector<std::string> persons;
      for (const TextReading& r : readings)
        if (r.verb == v && r.row == row && r.pronouns == pronouns && !person_words(r).empty())
          persons.push_back(person_words(r));
      std::string part = row_words(row);
      if (!persons.empty()) part += ", " + and_list(persons);
      if (!pronouns.empty()) {
        std::string p = pronouns;
        for (std::size_t at = p.find(' '); at != std::string::npos; at = p.find(' ', at + 3))
          p.replace(at, 1, " + ");
        part += " + " + p;
      }
      parts.push_back(part);
    }
    std::string what;
    for (const std::string& p : parts) what += (what.empty() ? "" : "; ") + p;
    auto g =
        std::find_if(groups.begin(), groups.end(), [&](const auto& x) { return x.first == what; });
    if (g == groups.end())
      groups.push_back({what, {table.verbs()[v].infinitive}});
    else
      g->second.push_back(table.verbs()[v].infinitive);
  }
  std::string out;
  for (auto& [what, names] : groups) {
    std::sort(names.begin(), names.end());
    out += (out.empty() ? "" : "; ") + and_list(names) + ", " + what;
  }
  return out;
}
