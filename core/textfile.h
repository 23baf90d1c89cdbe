// The program's line files: CRLF line ends, written whole or not at all, read within
// bounds so a damaged or hostile file cannot take the memory or the time of the game.
#pragma once

#include <cstddef>
#include <cstdint>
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

// The steps of such a write, for files that must change together. A temporary file beside
// `path`, under a name no other writer uses ("<name>.<pid>-<n>.tmp"), created exclusively
// and written through to the disk: its path, or why it could not be made (nothing is left).
std::variant<std::filesystem::path, std::string> writeTempBeside(
    const std::filesystem::path& path, const std::vector<std::string>& lines);
// Renames `from` over `to` and makes the rename durable; the reason on failure.
std::optional<std::string> putInPlace(const std::filesystem::path& from,
                                      const std::filesystem::path& to);
// A temporary file of writeTempBeside's naming whose writer is no longer running.
bool abandonedTemp(const std::filesystem::path& path);
// Why `path`, which exists, may not be written over: the player made it read-only.
std::optional<std::string> readOnlyReason(const std::filesystem::path& path);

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

// A regular file opened for reading piece by piece. The open never waits: what is at the
// path is checked on the opened file itself, so a named pipe or a device put there, even
// after an earlier check, is refused rather than waited on.
class FileReader {
  public:
    explicit FileReader(const std::filesystem::path& path);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Why the file cannot be opened or read, in words; empty while all is well.
    const std::string& failure() const { return failure_; }
    // The size the file had when it was opened.
    std::uint64_t size() const { return size_; }
    // Replaces `piece` with the next bytes, at most `max` of them. False at the end of the
    // file or on a failure, which failure() then names.
    bool next(std::string& piece, size_t max);
    // Back to the start, for another pass.
    bool rewind();

  private:
    void fail(int error);
    int fd_ = -1;
    std::string failure_;
    std::uint64_t size_ = 0;
};

struct ReadLimits {
    size_t maxBytes;
    size_t maxLines;
    size_t maxLineLength;
};
// Why readLines gave no lines.
struct ReadFailure {
    std::string reason;
    // The file was read but lies beyond the limits: its content, not access to it, is bad.
    bool beyondLimits = false;
};
// The file's lines without their line ends (CR LF, LF or CR), or why there are none. A file
// beyond the limits is refused whole, after reading no more than they allow. A byte-order
// mark at the start is dropped.
std::variant<std::vector<std::string>, ReadFailure> readLines(const std::filesystem::path& path,
                                                              const ReadLimits& limits);

}  // namespace wl
