#include "dalvimo/engine/dispatch.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "dalvimo/engine/data_files.h"
#include "dalvimo/engine/steps.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/engine/verb_at_hand.h"
#include "dalvimo/verbs/text.h"

using namespace verb_at_hand;

namespace {

using Step = void (*)(engine_state&);
constexpr int kMaxSteps = 10;

bool is_reflexive_regular(const RECORD& r) {
  return holds(reflexive, r) && holds(type2("reg", "rad", "inc", "ort"), r);
}
bool is_reflexive_irregular(const RECORD& r) {
  return holds(reflexive, r) && holds(type2("irr"), r);
}

// Table R: the stem chains of reflexive verbs of block 2, by pattern code.
struct CodeSteps {
  const char* code;
  Step steps[kMaxSteps];
};
const CodeSteps kTableR[] = {
    {"1007", {load_temporary, add_rad_stems_one, cat_other_stems}},
    {"1008", {load_temporary, add_rad_stems_one, add_rad_stems_two, cat_other_stems}},
    {"1009", {load_temporary, add_rad_stems_one, add_rad_stems_three, cat_other_stems}},
    {"1701", {load_temporary, add_rad_stems_one, add_ort_one, cat_other_stems}},
    {"1902",
     {load_temporary, add_rad_stems_one, add_rad_stems_three, add_ort_two, cat_other_stems}},
    {"1010", {load_temporary, add_incept_one, cat_other_stems}},
    {"1710", {load_temporary, add_rad_incept_reflexive, cat_other_stems}},
    {"1011", {load_temporary, add_incept_two, cat_other_stems}},
    {"1001", {load_temporary, add_ort_one, cat_other_stems}},
    {"1002", {load_temporary, add_ort_two, cat_other_stems}},
    {"1003", {load_temporary, add_ort_three, cat_other_stems}},
    {"1005", {load_temporary, add_ort_five, cat_other_stems}},
    {"1006", {load_temporary, add_ort_six, cat_other_stems}},
    {"1252", {load_temporary, add_ort_five, add_ort_two, cat_other_stems}},
};

// Table I: the irregular chains of reflexive verbs of block 4, by pattern code.
const CodeSteps kTableI[] = {
    {"1405",
     {load_temporary, add_rad_stems_one, irregular_stems_one, cat_other_stems, load_irreg_end_one}},
    {"1401", {load_temporary, irregular_stems_one, cat_other_stems, load_irreg_end_one}},
    {"1402", {load_temporary, irregular_stems_two, cat_other_stems, load_irreg_end_two}},
    {"1403", {load_temporary, irregular_stems_two, cat_other_stems, load_irreg_end_two}},
};

// A pattern code of four characters as one number, or 0 for any other length. The codes of the
// table are digits, which the Compare rule matches only by themselves, so equal numbers are equal
// codes.
constexpr std::uint32_t code_key(const char* code, std::size_t width) {
  std::uint32_t key = 0;
  for (std::size_t i = 0; i < width; ++i) {
    if (code[i] == '\0') return i == 4 ? key : 0;
    if (i == 4) return 0;
    key = key << 8 | static_cast<unsigned char>(code[i]);
  }
  return 0;
}

template <std::size_t N>
const CodeSteps* find_code(const CodeSteps (&table)[N], const RECORD& r) {
  const std::uint32_t key = code_key(r.swtch, sizeof r.swtch);
  if (key == 0) return nullptr;
  for (const CodeSteps& entry : table)
    if (code_key(entry.code, 5) == key) return &entry;
  return nullptr;
}

void run_steps(engine_state& st, const Step (&steps)[kMaxSteps]) {
  for (Step step : steps) {
    if (!step) break;
    step(st);
  }
}

// The steps of blocks 2 and 4 and of codes 0014 and 0015 that depend on the verb at hand.
void cat_reg_stems_if_regular(engine_state& st) {
  if (holds(st, type2("reg"))) cat_reg_stems(st);
}
void reflexive_stem_chain(engine_state& st) {
  if (const CodeSteps* entry = find_code(kTableR, st.conjugate)) run_steps(st, entry->steps);
}
void reflexive_irregular_chain(engine_state& st) {
  if (const CodeSteps* entry = find_code(kTableI, st.conjugate)) run_steps(st, entry->steps);
}
// A third-person verb may change its stem like a radical verb (concernir: concierne) or like an
// inceptive one (acontecer: acontezca).
void stem_change_of_0014(engine_state& st) {
  if (holds(st, type3("rad"))) add_rad_stems_one(st);
  if (holds(st, type3("inc"))) add_incept_one(st);
}
void rad_stems_if_type3_35(engine_state& st) {
  if (holds(st, type3("35"))) add_weather_stems(st);
}

// A reflexive verb whose stems need no chain of their own: block 2 alone conjugates it.
constexpr const char* kPlainReflexiveCode = "1000";

enum class Condition { kCode, kReflexiveRegular, kReflexiveIrregular };

// One block of the dispatch table, split by code where the chain differs from code to code.
// Blocks are tested in order and every block that holds runs, so the rows stay in block order.
struct Row {
  int block;
  Condition when;
  const char* code;  // for Condition::kCode
  Step steps[kMaxSteps];
};

// Shorthand for the tails that most chains share.
#define TAIL load_endings, haber_data, add_past_part
#define TAIL_THREE load_endings_three, haber_data, add_past_part

constexpr Row kDispatch[] = {
    {1, Condition::kCode, "0000", {add_reg_stems, TAIL}},
    {2,
     Condition::kReflexiveRegular,
     nullptr,
     {build_reflexive, cat_reg_stems_if_regular, reflexive_stem_chain, load_endings, add_past_part,
      ref_imp_pronouns, delete_defect_dative}},
    {3,
     Condition::kCode,
     "1004",
     {build_reflexive, cat_reg_stems, load_endings_two, add_past_part, ref_imp_pronouns,
      delete_defect_dative}},
    {4,
     Condition::kReflexiveIrregular,
     nullptr,
     {build_reflexive, reflexive_irregular_chain, add_past_part, ref_imp_pronouns,
      delete_defect_dative}},
    {5, Condition::kCode, "0007", {load_temporary, add_rad_stems_one, unload_temporary, TAIL}},
    {5,
     Condition::kCode,
     "0008",
     {load_temporary, add_rad_stems_one, add_rad_stems_two, unload_temporary, TAIL}},
    {5,
     Condition::kCode,
     "0009",
     {load_temporary, add_rad_stems_one, add_rad_stems_three, unload_temporary, TAIL}},
    {6, Condition::kCode, "0010", {load_temporary, add_incept_one, unload_temporary, TAIL}},
    {6, Condition::kCode, "0011", {load_temporary, add_incept_two, unload_temporary, TAIL}},
    {7, Condition::kCode, "0201", {load_temporary, add_ort_one, unload_temporary, TAIL}},
    {7, Condition::kCode, "0202", {load_temporary, add_ort_two, unload_temporary, TAIL}},
    {7, Condition::kCode, "0203", {load_temporary, add_ort_three, unload_temporary, TAIL}},
    {7, Condition::kCode, "0205", {load_temporary, add_ort_five, unload_temporary, TAIL}},
    {7, Condition::kCode, "0206", {load_temporary, add_ort_six, unload_temporary, TAIL}},
    {8, Condition::kCode, "0204", {add_reg_stems, load_endings_two, haber_data, add_past_part}},
    {9,
     Condition::kCode,
     "0252",
     {load_temporary, add_ort_five, add_ort_two, unload_temporary, TAIL}},
    {10,
     Condition::kCode,
     "0242",
     {load_temporary, add_ort_two, unload_temporary, load_endings_two, haber_data, add_past_part}},
    {11,
     Condition::kCode,
     "0710",
     {load_temporary, add_rad_stems_one, add_incept_one, unload_temporary, TAIL}},
    {11,
     Condition::kCode,
     "0711",
     {load_temporary, add_rad_stems_one, add_incept_two, unload_temporary, TAIL}},
    {12,
     Condition::kCode,
     "0701",
     {load_temporary, add_rad_stems_one, add_ort_one, unload_temporary, TAIL}},
    {12,
     Condition::kCode,
     "0702",
     {load_temporary, add_rad_stems_one, add_ort_two, unload_temporary, TAIL}},
    {12,
     Condition::kCode,
     "0703",
     {load_temporary, add_rad_stems_one, add_ort_three, unload_temporary, TAIL}},
    {12,
     Condition::kCode,
     "0705",
     {load_temporary, add_rad_stems_one, add_ort_five, unload_temporary, TAIL}},
    {13,
     Condition::kCode,
     "0706",
     {load_temporary, add_rad_stems_one, add_ort_six, unload_temporary, TAIL_THREE}},
    {14,
     Condition::kCode,
     "0704",
     {load_temporary, add_rad_stems_one, unload_temporary, TAIL_THREE}},
    {15,
     Condition::kCode,
     "0810",
     {load_temporary, add_rad_stems_one, add_rad_stems_two, add_incept_one, unload_temporary,
      TAIL}},
    {15,
     Condition::kCode,
     "0811",
     {load_temporary, add_rad_stems_one, add_rad_stems_two, add_incept_two, unload_temporary,
      TAIL}},
    {16,
     Condition::kCode,
     "0801",
     {load_temporary, add_rad_stems_one, add_rad_stems_two, add_ort_one, unload_temporary, TAIL}},
    {16,
     Condition::kCode,
     "0802",
     {load_temporary, add_rad_stems_one, add_rad_stems_two, add_ort_two, unload_temporary, TAIL}},
    {16,
     Condition::kCode,
     "0803",
     {load_temporary, add_rad_stems_one, add_rad_stems_two, add_ort_three, unload_temporary, TAIL}},
    {16,
     Condition::kCode,
     "0805",
     {load_temporary, add_rad_stems_one, add_rad_stems_two, add_ort_five, unload_temporary, TAIL}},
    {17,
     Condition::kCode,
     "0804",
     {load_temporary, add_rad_stems_one, add_rad_stems_two, unload_temporary, TAIL_THREE}},
    {18,
     Condition::kCode,
     "0806",
     {load_temporary, add_rad_stems_one, add_rad_stems_two, add_ort_six, unload_temporary,
      TAIL_THREE}},
    {19,
     Condition::kCode,
     "0910",
     {load_temporary, add_rad_stems_one, add_rad_stems_three, add_incept_one, unload_temporary,
      TAIL}},
    {19,
     Condition::kCode,
     "0911",
     {load_temporary, add_rad_stems_one, add_rad_stems_three, add_incept_two, unload_temporary,
      TAIL}},
    {20,
     Condition::kCode,
     "0901",
     {load_temporary, add_rad_stems_one, add_rad_stems_three, add_ort_one, unload_temporary, TAIL}},
    {20,
     Condition::kCode,
     "0902",
     {load_temporary, add_rad_stems_one, add_rad_stems_three, add_ort_two, unload_temporary, TAIL}},
    {20,
     Condition::kCode,
     "0903",
     {load_temporary, add_rad_stems_one, add_rad_stems_three, add_ort_three, unload_temporary,
      TAIL}},
    {20,
     Condition::kCode,
     "0905",
     {load_temporary, add_rad_stems_one, add_rad_stems_three, add_ort_five, unload_temporary,
      TAIL}},
    {21,
     Condition::kCode,
     "0904",
     {load_temporary, add_rad_stems_one, add_rad_stems_three, unload_temporary, TAIL_THREE}},
    {22,
     Condition::kCode,
     "0906",
     {load_temporary, add_rad_stems_one, add_rad_stems_three, add_ort_six, unload_temporary,
      TAIL_THREE}},
    {23,
     Condition::kCode,
     "0405",
     {load_temporary, add_rad_stems_one, irregular_stems_one, unload_temporary, load_irreg_end_one,
      haber_data, add_past_part}},
    {24,
     Condition::kCode,
     "0401",
     {load_temporary, irregular_stems_one, unload_temporary, load_irreg_end_one, haber_data,
      add_past_part}},
    {25,
     Condition::kCode,
     "0402",
     {load_temporary, irregular_stems_two, unload_temporary, load_irreg_end_two, haber_data,
      add_past_part}},
    {26,
     Condition::kCode,
     "0403",
     {load_temporary, irregular_stems_two, unload_temporary, load_irreg_end_two, haber_data,
      add_past_part}},
    {27, Condition::kCode, "0013", {add_reg_stems, TAIL, delete_defect}},
    {28,
     Condition::kCode,
     "0014",
     {load_temporary, stem_change_of_0014, unload_temporary, TAIL, delete_defect_two}},
    {29,
     Condition::kCode,
     "0015",
     {load_temporary, rad_stems_if_type3_35, unload_temporary, TAIL, delete_defect_three}},
};

#undef TAIL
#undef TAIL_THREE

// What the blocks test, worked out once per build rather than once per row of the table.
struct Verb {
  std::uint32_t code;
  bool reflexive_regular;
  bool reflexive_irregular;
  explicit Verb(const RECORD& r)
      : code(code_key(r.swtch, sizeof r.swtch)),
        reflexive_regular(is_reflexive_regular(r)),
        reflexive_irregular(is_reflexive_irregular(r)) {}
};

constexpr std::size_t kRows = sizeof kDispatch / sizeof kDispatch[0];

// The code of every row of the table as its number, worked out when the program is compiled.
constexpr std::array<std::uint32_t, kRows> kRowKeys = [] {
  std::array<std::uint32_t, kRows> k{};
  for (std::size_t i = 0; i < kRows; ++i)
    if (kDispatch[i].code) k[i] = code_key(kDispatch[i].code, 5);
  return k;
}();

bool row_applies(std::size_t row, const Verb& v) {
  switch (kDispatch[row].when) {
    case Condition::kReflexiveRegular:
      return v.reflexive_regular;
    case Condition::kReflexiveIrregular:
      return v.reflexive_irregular;
    case Condition::kCode:
      break;
  }
  return v.code != 0 && v.code == kRowKeys[row];
}

bool is_reflexive_block(int block) {
  return block >= 2 && block <= 4;
}

bool contains(const std::vector<int>& blocks, int block) {
  for (int b : blocks)
    if (b == block) return true;
  return false;
}

}  // namespace

std::vector<int> dispatch_blocks(const RECORD& r) {
  std::vector<int> blocks;
  const Verb v(r);
  for (std::size_t i = 0; i < kRows; ++i)
    if (row_applies(i, v) && !contains(blocks, kDispatch[i].block))
      blocks.push_back(kDispatch[i].block);
  return blocks;
}

const char* dispatch_problem(const RECORD& r) {
  const std::vector<int> blocks = dispatch_blocks(r);
  if (blocks.empty()) return "no rule of the tense builder holds for this code and these classes";
  bool any_reflexive = false, any_plain = false;
  for (int b : blocks) (is_reflexive_block(b) ? any_reflexive : any_plain) = true;
  if (any_reflexive && any_plain)
    return "a reflexive and a non-reflexive rule both hold and undo each other";
  // Block 3 starts every form afresh, so what block 2 left behind does not matter there.
  const bool redone = contains(blocks, 3);
  if (contains(blocks, 2) && !redone && !holds(type2("reg"), r) && !find_code(kTableR, r))
    return "reflexive verb of this class needs a code of its own stem chain (its imperative would "
           "be built on stale forms)";
  if (contains(blocks, 4) && !find_code(kTableI, r))
    return "reflexive irregular verb needs a code of its own irregular chain";
  return nullptr;
}

bool run_dispatch(engine_state& st) {
  st.faults.clear();
  bool ran = false;
  const Verb v(st.conjugate);
  for (std::size_t i = 0; i < kRows; ++i) {
    if (!row_applies(i, v)) continue;
    run_steps(st, kDispatch[i].steps);
    ran = true;
  }
  // The rules and the ending files write accents that current spelling drops (guió, huí).
  if (ran) spell_monosyllables(st);
  return ran;
}

void conjugate_record(engine_state& st, const RECORD& record, Conjugation& out) {
  conjugate_record(st, reinterpret_cast<const unsigned char*>(&record), out);
}

void conjugate_record(engine_state& st, const unsigned char* raw, Conjugation& out) {
  copy_record(st.conjugate, raw);
  st.clear_tables();
  out.built = run_dispatch(st);
  out.verb = st.conjugate;
  std::memcpy(out.tenses, st.tenses, sizeof out.tenses);
  out.faults = st.faults;
}

Conjugation conjugate_record(engine_state& st, const RECORD& record) {
  Conjugation out;
  conjugate_record(st, record, out);
  return out;
}

bool is_dispatch_code(const char* code) {
  if (compare(code, kPlainReflexiveCode) == 0) return true;
  for (const Row& row : kDispatch)
    if (row.code && compare(code, row.code) == 0) return true;
  for (const CodeSteps& entry : kTableR)
    if (compare(code, entry.code) == 0) return true;
  for (const CodeSteps& entry : kTableI)
    if (compare(code, entry.code) == 0) return true;
  return false;
}

bool is_stem_chain_code(const char* code) {
  for (const CodeSteps& entry : kTableR)
    if (compare(code, entry.code) == 0) return true;
  return false;
}
