#include "dalvimo/forms/index_builder.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <tuple>

#include "dalvimo/engine/regional.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/verbs/index_layout.h"
#include "dalvimo/verbs/lookup.h"
#include "dalvimo/verbs/participles.h"
#include "dalvimo/verbs/search.h"
#include "dalvimo/verbs/text.h"

namespace ix = lookup_index;

namespace {

std::string text_of(const char* field, std::size_t width) {
  return std::string(field, strnlen(field, width));
}

bool is_reflexive(const std::string& verb) {
  return verb.size() > 2 && verb.compare(verb.size() - 2, 2, "se") == 0;
}

struct FormRow {
  std::string key;  // lower
  std::uint32_t rank, verb;
  int cell;
  bool operator<(const FormRow& o) const {
    return std::tie(key, rank, verb, cell) < std::tie(o.key, o.rank, o.verb, o.cell);
  }
  bool operator==(const FormRow& o) const {
    return key == o.key && verb == o.verb && cell == o.cell;
  }
};

struct EnglishRow {
  std::string key;
  std::uint8_t kind;
  std::uint32_t rank, verb;
  bool operator<(const EnglishRow& o) const {
    return std::tie(key, kind, rank, verb) < std::tie(o.key, o.kind, o.rank, o.verb);
  }
  bool operator==(const EnglishRow& o) const {
    return key == o.key && kind == o.kind && verb == o.verb;
  }
};

// The unaccented duplicates of the first volume: a record spelt without an accent beside one
// that is the same word with its accent (reir beside reír). The menu program keeps finding them
// as typed; everything else shows the accented spelling only.
std::vector<bool> hidden_duplicates(const std::vector<RECORD>& records) {
  UnaccentedDuplicates duplicates;
  for (const RECORD& r : records) duplicates.note(text_of(r.verb, sizeof r.verb));
  std::vector<bool> hidden(records.size());
  for (std::size_t i = 0; i < records.size(); ++i)
    hidden[i] = duplicates.hides(text_of(records[i].verb, sizeof records[i].verb));
  return hidden;
}

std::uint32_t rank_of(const std::string& verb, const std::map<std::string, int>& ranks) {
  if (auto it = ranks.find(verb); it != ranks.end())
    return static_cast<std::uint32_t>(it->second) * 2;
  if (is_reflexive(verb)) {
    if (auto base = ranks.find(verb.substr(0, verb.size() - 2)); base != ranks.end())
      return static_cast<std::uint32_t>(base->second) * 2 + 1;
  }
  return ix::kUnrankedRank;
}

void put_section(std::string& header, std::size_t& at, std::size_t rows, std::size_t width) {
  ix::put_u32(header, static_cast<std::uint32_t>(at));
  ix::put_u32(header, static_cast<std::uint32_t>(rows));
  ix::put_u32(header, static_cast<std::uint32_t>(width));
  at += rows * width;
}

}  // namespace

bool conjugate_for_index(engine_state& state, const RECORD& r, IndexedConjugation& out,
                         std::string* problem) {
  Conjugation& c = out.conjugation;
  conjugate_record(state, r, c);
  if (!c.built) return false;
  if (!c.faults.empty()) {
    if (problem) *problem = c.faults.front();
    return false;
  }
  return true;
}

void for_each_form(const IndexedConjugation& c,
                   const std::function<void(const std::string& form, int cell)>& emit) {
  const Conjugation& k = c.conjugation;
  for (int t = 0; t < kTenses; ++t)
    for (int p = 0; p < kPersons; ++p)
      if (const std::string form = text_of(k.form(t, p), sizeof(person_field)); !form.empty())
        emit(form, t * 6 + p);
  const std::string gerund = text_of(k.verb.pres_part, sizeof k.verb.pres_part);
  if (!gerund.empty()) emit(gerund, ix::kCellGerund);
  // The participle as texts use it, agreeing with its noun: escrito, escrita, escritos, escritas;
  // but the participles that stand only after haber never agree (no "sidas", "podidas").
  auto participle = [&emit](const std::string& past, int cell) {
    if (past.empty()) return;
    emit(past, cell);
    static constexpr const char* kInvariable[] = {"sido", "podido", "solido", "estado"};
    if (std::any_of(std::begin(kInvariable), std::end(kInvariable),
                    [&past](const char* p) { return past == p; }))
      return;
    if (past.back() == 'o') {
      const std::string stem = past.substr(0, past.size() - 1);
      emit(stem + "a", cell + 1);
      emit(stem + "os", cell + 2);
      emit(stem + "as", cell + 3);
    }
  };
  participle(text_of(k.verb.past_part, sizeof k.verb.past_part), ix::kCellParticiple);
  participle(c.participle2, ix::kCellParticiple2);
  // The forms beside the seventeen tenses (dalvimo/engine/regional.h).
  const TenseForms forms = conjugation_of(k);
  const VosForms vos = vos_forms(text_of(k.verb.verb, sizeof k.verb.verb), forms);
  if (!vos.present.empty()) emit(vos.present, ix::kCellVosPresent);
  if (!vos.imperative.empty()) emit(vos.imperative, ix::kCellVosImperative);
  if (!vos.subjunctive.empty()) emit(vos.subjunctive, ix::kCellVosSubjunctive);
  const PersonForms future = future_subjunctive(forms);
  for (int p = 0; p < kPersons; ++p)
    if (!future[p].empty()) emit(future[p], ix::kCellFutureSubjunctive + p);
  // haber's impersonal present has no row of its own: "hay" (there is, there are).
  if (compare(k.verb.verb, "haber") == 0) emit("hay", ix::kCellImpersonal);
}

bool build_lookup_index(const std::vector<RECORD>& records, const std::map<std::string, int>& ranks,
                        std::string& bytes, std::string* problem) {
  if (problem) problem->clear();
  if (records.size() > ix::kMaxVerbs) {
    if (problem) *problem = "more than 65,535 verbs";
    return false;
  }
  const std::vector<bool> hidden = hidden_duplicates(records);
  std::string verbs;
  std::vector<FormRow> forms;
  std::vector<EnglishRow> english;
  std::set<std::tuple<std::string, int, int, bool>> prefixes;
  std::vector<std::uint32_t> rank(records.size());
  std::vector<std::uint32_t> shown;
  std::map<std::string, std::uint32_t> in_file;  // records so far per verb file
  std::size_t form_width = 1, english_width = 1, spelling_width = 1;
  engine_state state;
  IndexedConjugation c;
  std::map<std::string, std::string> second;
  for (auto& [verb, participle] : second_participles()) second[verb] = participle;
  for (std::uint32_t v = 0; v < records.size(); ++v) {
    const RECORD& r = records[v];
    const std::string verb = text_of(r.verb, sizeof r.verb);
    const bool reflexive = is_reflexive(verb);
    rank[v] = rank_of(verb, ranks);
    const char* file = choose_verb_file(verb.c_str());
    const std::uint32_t record_no = in_file[file]++;
    std::uint8_t file_no = 0;
    while (file_no < kVerbFiles && std::strcmp(kVerbFileNames[file_no], file) != 0) ++file_no;

    unsigned char compound[8] = {};
    if (!hidden[v]) shown.push_back(v);
    if (!hidden[v] && conjugate_for_index(state, r, c, problem)) {
      const auto two = second.find(verb);
      c.participle2 = two == second.end() ? "" : two->second;
      const std::string past = fold_case(text_of(r.past_part, sizeof r.past_part));
      for_each_form(c, [&](const std::string& form, int cell) {
        std::string key = fold_lower(form);
        if (key.empty()) return;
        const int row = cell / 6;
        if (cell < ix::kCellGerund && row >= kFirstCompound && row < kImperative) {
          compound[row - kFirstCompound] |= static_cast<unsigned char>(1 << (cell % 6));
          // "he hablado": the prefix "he " is shared by every verb; only the participle is kept.
          const std::size_t head = key.size() - std::min(key.size(), past.size());
          if (!past.empty() && head > 1 && key.compare(head, past.size(), past) == 0 &&
              key[head - 1] == ' ' && head <= ix::kPrefixText - 1) {
            prefixes.emplace(key.substr(0, head), row, cell % 6, reflexive);
            return;
          }
        }
        form_width = std::max(form_width, key.size() + 1);
        forms.push_back({std::move(key), rank[v], v, cell});
      });
    } else if (problem && !problem->empty()) {
      return false;
    }
    if (!hidden[v]) {
      for (const std::string& piece : meaning_pieces(r.define)) {
        english.push_back({piece, ix::kEnglishPiece, rank[v], v});
        english_width = std::max(english_width, piece.size() + 1);
        if (piece.find(' ') == std::string::npos) continue;
        for (std::size_t at = 0; at < piece.size();) {
          std::size_t end = piece.find(' ', at);
          if (end == std::string::npos) end = piece.size();
          if (end > at)
            english.push_back({piece.substr(at, end - at), ix::kEnglishWord, rank[v], v});
          at = end + 1;
        }
      }
      const std::string key = fold(verb);
      spelling_width = std::max(spelling_width, std::max(key.size(), sound_key(key).size()) + 1);
    }
    ix::put_text(verbs, verb, ix::kVerbText);
    verbs += static_cast<char>((reflexive ? ix::kReflexive : 0) | (hidden[v] ? ix::kHidden : 0));
    ix::put_u32(verbs, rank[v]);
    verbs += static_cast<char>(file_no);
    verbs.append(3, '\0');
    ix::put_u32(verbs, record_no);
    verbs.append(reinterpret_cast<const char*>(compound), sizeof compound);
    verbs.append(ix::kVerbRow - ix::kVerbCompound - sizeof compound, '\0');
  }
  std::sort(forms.begin(), forms.end());
  forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
  std::sort(english.begin(), english.end());
  english.erase(std::unique(english.begin(), english.end()), english.end());
  if (prefixes.size() > ix::kMaxPrefixes || form_width + ix::kKeyedTail > ix::kMaxKeyWidth) {
    if (problem) *problem = "forms too many or too long for the index";
    return false;
  }
  english_width = std::min<std::size_t>(english_width, ix::kMaxKeyWidth - ix::kKeyedTail);

  // The permutations: forms by bare key, infinitives by bare and by lower key.
  std::vector<std::string> form_bare(forms.size());
  for (std::size_t i = 0; i < forms.size(); ++i) form_bare[i] = fold(forms[i].key);
  std::vector<std::uint32_t> by_bare(forms.size());
  for (std::uint32_t i = 0; i < by_bare.size(); ++i) by_bare[i] = i;
  std::stable_sort(by_bare.begin(), by_bare.end(), [&](std::uint32_t a, std::uint32_t b) {
    return std::tie(form_bare[a], forms[a].rank) < std::tie(form_bare[b], forms[b].rank);
  });
  std::vector<std::string> verb_bare(records.size()), verb_lower(records.size());
  for (std::size_t v = 0; v < records.size(); ++v) {
    verb_lower[v] = fold_case(text_of(records[v].verb, sizeof records[v].verb));
    verb_bare[v] = fold(verb_lower[v]);
  }
  std::vector<std::uint32_t> verbs_bare = shown, verbs_lower(records.size());
  std::stable_sort(verbs_bare.begin(), verbs_bare.end(), [&](std::uint32_t a, std::uint32_t b) {
    return std::tie(verb_bare[a], rank[a]) < std::tie(verb_bare[b], rank[b]);
  });
  for (std::uint32_t v = 0; v < verbs_lower.size(); ++v) verbs_lower[v] = v;
  std::stable_sort(verbs_lower.begin(), verbs_lower.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return verb_lower[a] < verb_lower[b]; });
  std::vector<std::uint32_t> spellings = shown;
  std::stable_sort(spellings.begin(), spellings.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return rank[a] < rank[b]; });
  struct Variant {
    std::string key;
    std::uint32_t row;
    std::uint8_t kind;
    bool operator<(const Variant& o) const {
      return std::tie(key, row, kind) < std::tie(o.key, o.row, o.kind);
    }
  };
  std::vector<Variant> variants;
  std::size_t variant_width = 1;
  for (std::uint32_t i = 0; i < spellings.size(); ++i) {
    const std::string& key = verb_bare[spellings[i]];
    for (const std::uint8_t kind : {ix::kVariantPlain, ix::kVariantSound}) {
      for (std::string& v : deletion_variants(kind == ix::kVariantPlain ? key : sound_key(key),
                                              ix::kVariantDeletions, ix::kMinVariant)) {
        variant_width = std::max(variant_width, v.size() + 1);
        variants.push_back({std::move(v), i, kind});
      }
    }
  }
  std::sort(variants.begin(), variants.end());
  // A variant of both keys (no letter that sounds like another) is one row of both kinds.
  std::vector<Variant> merged;
  for (Variant& v : variants) {
    if (!merged.empty() && merged.back().key == v.key && merged.back().row == v.row)
      merged.back().kind |= v.kind;
    else
      merged.push_back(std::move(v));
  }
  variants = std::move(merged);
  if (variant_width + ix::kKeyedTail > ix::kMaxKeyWidth || spellings.size() > 0xFFFF) {
    if (problem) *problem = "infinitives too long for the index";
    return false;
  }

  const std::size_t form_row = form_width + ix::kKeyedTail;
  const std::size_t english_row = english_width + ix::kKeyedTail;
  const std::size_t spelling_row = 2 * spelling_width + ix::kSpellingTail;
  const std::size_t variant_row = variant_width + ix::kKeyedTail;
  bytes.clear();
  bytes.append(ix::kMagic, sizeof ix::kMagic);
  ix::put_u32(bytes, ix::kVersion);
  ix::put_u32(bytes, ix::kSections);
  std::size_t at = ix::kHeaderSize;
  put_section(bytes, at, records.size(), ix::kVerbRow);
  put_section(bytes, at, prefixes.size(), ix::kPrefixRow);
  put_section(bytes, at, forms.size(), form_row);
  put_section(bytes, at, by_bare.size(), ix::kNumberRow);
  put_section(bytes, at, verbs_bare.size(), ix::kNumberRow);
  put_section(bytes, at, verbs_lower.size(), ix::kNumberRow);
  put_section(bytes, at, english.size(), english_row);
  put_section(bytes, at, spellings.size(), spelling_row);
  put_section(bytes, at, variants.size(), variant_row);
  bytes.reserve(at);
  bytes += verbs;
  for (const auto& [text, row, person_no, reflexive] : prefixes) {
    ix::put_text(bytes, text, ix::kPrefixText);
    bytes += static_cast<char>(row);
    bytes += static_cast<char>(person_no);
    bytes += reflexive ? '\1' : '\0';
    bytes += '\0';
  }
  for (const FormRow& f : forms) {
    ix::put_text(bytes, f.key, form_width);
    ix::put_u16(bytes, f.verb);
    bytes += static_cast<char>(f.cell);
    bytes += '\0';
  }
  for (std::uint32_t i : by_bare) ix::put_u32(bytes, i);
  for (std::uint32_t v : verbs_bare) ix::put_u32(bytes, v);
  for (std::uint32_t v : verbs_lower) ix::put_u32(bytes, v);
  for (const EnglishRow& e : english) {
    ix::put_text(bytes, e.key, english_width);
    ix::put_u16(bytes, e.verb);
    bytes += static_cast<char>(e.kind);
    bytes += '\0';
  }
  for (std::uint32_t v : spellings) {
    const std::string key = verb_bare[v], sound = sound_key(key);
    ix::put_text(bytes, key, spelling_width);
    ix::put_text(bytes, sound, spelling_width);
    ix::put_u16(bytes, v);
    bytes.append(2, '\0');
  }
  for (const Variant& v : variants) {
    ix::put_text(bytes, v.key, variant_width);
    ix::put_u16(bytes, v.row);
    bytes += static_cast<char>(v.kind);
    bytes += '\0';
  }
  return true;
}
