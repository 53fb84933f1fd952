#include "tools/dalvi/settings.h"

#include <cerrno>
#include <ostream>
#include <sstream>

#include "platform/user_files.h"
#include "tools/dalvi/layout.h"

namespace {

// Bad lines reported in full; a file with more (not a settings file at all) is said in one line.
constexpr int kMostReported = 10;
constexpr std::size_t kMostSettingsBytes = 64 * 1024;

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<Region> parse_region(std::string_view name) {
  if (name == "spain") return Region::kSpain;
  if (name == "latam") return Region::kLatam;
  if (name == "rioplatense") return Region::kRioplatense;
  return std::nullopt;
}

std::optional<TenseNames> parse_names(std::string_view name) {
  if (name == "english") return TenseNames::kEnglish;
  if (name == "spanish") return TenseNames::kSpanish;
  return std::nullopt;
}

std::optional<ColorWhen> parse_color(std::string_view name) {
  if (name == "auto") return ColorWhen::kAuto;
  if (name == "always") return ColorWhen::kAlways;
  if (name == "never") return ColorWhen::kNever;
  return std::nullopt;
}

Settings read_settings(const std::string& path, std::ostream& err) {
  Settings s;
  if (path.empty()) return s;
  // Three keys need a few lines: a file larger than this is no settings file, and a FIFO or
  // /dev/zero at its name must not hold dalvi up.
  std::string whole, why_not;
  if (!read_small_file(path, kMostSettingsBytes, whole, why_not)) {
    if (errno != ENOENT)
      err << "dalvi: " << printable(path) << ": " << why_not << "; settings ignored\n";
    return s;
  }
  std::istringstream in(whole);
  int number = 0, bad = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    std::string_view text = line;
    // An editor's byte order mark before the first line is no part of its key.
    if (number == 1 && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // A comment may follow a value after a blank ("region = latam  # 3B").
    for (std::size_t hash = text.find('#'); hash != std::string_view::npos;
         hash = text.find('#', hash + 1))
      if (hash == 0 || text[hash - 1] == ' ' || text[hash - 1] == '\t') {
        text = text.substr(0, hash);
        break;
      }
    text = trimmed(text);
    if (text.empty()) continue;
    std::string why;
    const std::size_t eq = text.find('=');
    const std::string_view key = trimmed(text.substr(0, eq));
    const std::string_view value = eq == std::string_view::npos ? "" : trimmed(text.substr(eq + 1));
    if (eq == std::string_view::npos) {
      why = "not \"key = value\"";
    } else if (key == "region") {
      if (const auto r = parse_region(value))
        s.region = r;
      else
        why = "region is spain, latam or rioplatense";
    } else if (key == "names") {
      if (const auto n = parse_names(value))
        s.names = n;
      else
        why = "names is english or spanish";
    } else if (key == "color" || key == "colour") {
      if (const auto c = parse_color(value))
        s.color = c;
      else
        why = "color is auto, always or never";
    } else {
      why = "unknown key \"" + printable(std::string(key)) + "\" (region, names, color)";
    }
    if (!why.empty() && ++bad <= kMostReported)
      err << "dalvi: " << path << ":" << number << ": " << why << "; line skipped\n";
  }
  if (bad > kMostReported)
    err << "dalvi: " << path << ": " << bad - kMostReported << " more bad lines skipped\n";
  return s;
}

std::string settings_path(const char* xdg_config_home, const char* home) {
  if (xdg_config_home && *xdg_config_home == '/')
    return std::string(xdg_config_home) + "/dalvi/config";
  if (home && *home) return std::string(home) + "/.config/dalvi/config";
  return "";
}

std::vector<int> persons_of(Region region, std::optional<bool> voseo,
                            std::optional<bool> vosotros) {
  bool tu = region != Region::kRioplatense;
  bool vos = region == Region::kRioplatense;
  bool plural = region == Region::kSpain;
  if (voseo) vos = *voseo;
  if (vosotros) plural = *vosotros;
  // A class without vos keeps tú (--no-voseo in the rioplatense region).
  if (!vos) tu = true;
  std::vector<int> out = {0};
  if (tu) out.push_back(1);
  if (vos) out.push_back(kVos);
  out.push_back(2);
  out.push_back(3);
  if (plural) out.push_back(4);
  out.push_back(5);
  return out;
}
