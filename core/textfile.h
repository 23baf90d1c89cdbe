// The program's line files: CRLF line ends, written whole or not at all.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wl {

// Writes the lines, each ended by CR LF, to a temporary file beside `path` and renames it
// over `path`, so a failure never leaves half a file. Returns the reason on failure.
std::optional<std::string> writeLinesAtomically(const std::filesystem::path& path,
                                                const std::vector<std::string>& lines);

// The file's lines without their line ends (CR LF, LF or CR), or nothing if it cannot be read.
std::optional<std::vector<std::string>> readLines(const std::filesystem::path& path);

}  // namespace wl
