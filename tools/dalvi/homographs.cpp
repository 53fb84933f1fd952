#include "tools/dalvi/homographs.h"

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Small letters only: a to z and the UTF-8 of á é í ó ú ü ñ.
bool small_letters(std::string_view w) {
  for (std::size_t i = 0; i < w.size(); ++i) {
    const auto c = static_cast<unsigned char>(w[i]);
    if (c >= 'a' && c <= 'z') continue;
    if (c == 0xC3 && i + 1 < w.size()) {
      const auto d = static_cast<unsigned char>(w[i + 1]);
      if (d == 0xA1 || d == 0xA9 || d == 0xAD || d == 0xB3 || d == 0xBA || d == 0xBC || d == 0xB1) {
        ++i;
        continue;
      }
    }
    return false;
  }
  return !w.empty();
}

}  // namespace

Homographs parse_homographs(std::string_view text) {
  Homographs h;
  int n = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++n;
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
      line = line.substr(0, hash);
    line = trimmed(line);
    if (line.empty()) continue;
    const std::size_t colon = line.find(':');
    const std::string at = "line " + std::to_string(n) + ": ";
    if (colon == std::string_view::npos) {
      h.faults.push_back(at + "no colon after the word");
      continue;
    }
    const std::string_view word = trimmed(line.substr(0, colon));
    const std::string_view what = trimmed(line.substr(colon + 1));
    if (!small_letters(word)) {
      h.faults.push_back(at + "the word is not in small Spanish letters");
    } else if (what.empty()) {
      h.faults.push_back(at + "nothing says what else the word is");
    } else if (!h.what.emplace(std::string(word), std::string(what)).second) {
      h.faults.push_back(at + "\"" + std::string(word) + "\" is listed twice");
    }
  }
  return h;
}
