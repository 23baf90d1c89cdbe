// The program's line files: CRLF line ends, written whole or not at all, read within
// bounds so a damaged or hostile file cannot take the memory or the time of the game.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace wl {

// Writes the lines, each ended by CR LF, to a temporary file beside `path` and renames it
// over `path`, so a failure never leaves half a file. Returns the reason on failure.
std::optional<std::string> writeLinesAtomically(const std::filesystem::path& path,
                                                const std::vector<std::string>& lines);

// What there is at a path, without throwing: a symbolic-link loop or a folder that cannot
// be searched is an error with its reason, not an exception.
enum class PathKind { Missing, File, Folder, Other, Error };
struct PathCheck {
    PathKind kind = PathKind::Missing;
    std::string reason;  // for Error
};
PathCheck checkPath(const std::filesystem::path& path);
// True only for an existing regular file (or a link to one); never throws.
bool isFile(const std::filesystem::path& path);

struct ReadLimits {
    size_t maxBytes;
    size_t maxLines;
    size_t maxLineLength;
};
// The file's lines without their line ends (CR LF, LF or CR), or the reason it cannot be
// read. A file beyond the limits is refused whole, after reading no more than they allow.
// A byte-order mark at the start is dropped.
std::variant<std::vector<std::string>, std::string> readLines(const std::filesystem::path& path,
                                                              const ReadLimits& limits);

}  // namespace wl
