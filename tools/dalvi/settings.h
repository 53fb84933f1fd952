// The defaults a user keeps in a settings file, and how they meet the command line: the file
// ($XDG_CONFIG_HOME/dalvi/config, default ~/.config/dalvi/config) holds lines "key = value" for
// the region, the names of the tenses and the colour; an option on the command line wins.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/dalvi/tenses.h"

enum class ColorWhen { kAuto, kAlways, kNever };

// Which persons a class speaks: spain tú and vosotros; latam tú, ustedes for the plural;
// rioplatense vos in place of tú, and ustedes.
enum class Region { kSpain, kLatam, kRioplatense };

std::optional<Region> parse_region(std::string_view name);
std::optional<TenseNames> parse_names(std::string_view name);
std::optional<ColorWhen> parse_color(std::string_view name);

struct Settings {
  std::optional<Region> region;
  std::optional<TenseNames> names;
  std::optional<ColorWhen> color;
};

// The settings of the file at `path`; none when it cannot be opened (a missing file is no
// fault). Each line that is not blank, a comment (#, also after a value behind a blank) or a
// known "key = value" is reported on `err` as "dalvi: PATH:LINE: reason; line skipped" (the
// first ten; then their number), and the other lines still count.
Settings read_settings(const std::string& path, std::ostream& err);

// The file's path: $XDG_CONFIG_HOME/dalvi/config when that is an absolute path, else
// $HOME/.config/dalvi/config; "" when neither is known.
std::string settings_path(const char* xdg_config_home, const char* home);

// The persons shown and asked, in page order (kVos after tú): the region's, then --voseo adds vos
// and --no-vosotros (or --vosotros) takes vosotros out (or puts it in).
std::vector<int> persons_of(Region region, std::optional<bool> voseo, std::optional<bool> vosotros);
