// "Wordlark.ini": the options, the player role and the network address, 13 lines.
#pragma once

#include <cstddef>
#include <filesystem>

#include <optional>
#include <string>
#include <vector>

namespace wl {

struct Table;
struct Controls;
struct Options;

constexpr const char* kSettingsFile = "Wordlark.ini";
constexpr size_t kSettingsLines = 13;

std::vector<std::string> settingsLines(const Controls& ui, const Options& options);
// Writes the file; the reason on failure.
std::optional<std::string> writeSettings(const Controls& ui, const Options& options,
                                         const std::filesystem::path& folder);
// Applies the file line by line as start-up does; the number of its lines applied
// (kSettingsLines when complete). A file that cannot be used is reported and nothing is applied.
size_t readSettings(Table& b);
// Applies lines already read; true when all of them were there.
bool applySettings(Table& b, const std::vector<std::string>& lines);

}  // namespace wl
