// "Wordlark.conf": the preferences beyond the classic game, an INI file written whole.
//
//   [Game]
//   Rules=classic | standard
//   Opponent=classic | expert
//   [Window]
//   Width=832
//   Height=690
//   Left=120
//   Top=40
//   Moves=open | closed
//   Welcome=seen | new
//
// Anything missing, unreadable or unknown keeps its default; bad content never stops
// the game, and a file that cannot be read is never written over.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "table/preferences.h"

namespace wl {

struct Table;

constexpr const char* kPreferencesFile = "Wordlark.conf";

Preferences parsePreferences(const std::vector<std::string>& lines);
std::vector<std::string> preferencesLines(const Preferences& prefs);

// Reads the file into b.prefs; a missing or unreadable file leaves the defaults. A file
// that is there but cannot be read is named to the player, and kept from being written.
void readPreferences(Table& b);
// Writes b.prefs, unless the file was kept; the reason on failure.
std::optional<std::string> writePreferences(Table& b);

}  // namespace wl
