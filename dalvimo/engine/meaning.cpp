#include "dalvimo/engine/meaning.h"

#include <array>

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Length of the leading "(...)" groups of `s` and the blanks after them; 0 when none.
std::size_t leading_parentheses(std::string_view s) {
  std::size_t at = 0;
  while (at < s.size() && s[at] == '(') {
    const std::size_t close = s.find(')', at);
    if (close == std::string_view::npos) break;
    at = close + 1;
    while (at < s.size() && s[at] == ' ') ++at;
  }
  return at;
}

bool word_ends(char c) {
  return c == ' ' || c == ',' || c == ';' || c == '(';
}

}  // namespace

bool starts_with_modal(std::string_view meaning) {
  std::string_view s = trimmed(meaning);
  s.remove_prefix(leading_parentheses(s));
  static constexpr std::array<std::string_view, 10> kModals = {
      "can", "could", "may", "might", "must", "shall", "should", "will", "would", "ought"};
  for (std::string_view m : kModals)
    if (s.substr(0, m.size()) == m && (s.size() == m.size() || word_ends(s[m.size()]))) return true;
  return false;
}

std::string meaning_with_to(std::string_view meaning) {
  const std::string_view s = trimmed(meaning);
  const std::size_t labels = leading_parentheses(s);
  const std::string_view rest = s.substr(labels);
  if (rest.empty() || starts_with_modal(rest) || rest.substr(0, 3) == "to ") return std::string(s);
  std::string out(s.substr(0, labels));
  if (!out.empty() && out.back() != ' ') out += ' ';
  out += "to ";
  out += rest;
  return out;
}
