/*
 * Writes lines atomically and reads them back within limits. A write goes to a uniquely named
 * temporary file beside the target, is fsynced, then renamed over the target, and the folder is
 * synced. writeLinesAtomically runs those two steps and removes the temporary file if the rename
 * fails. abandonedTemp recognises temporary files whose writing process has gone. FileReader reads
 * raw chunks from a regular file, and readLines splits those chunks into lines while enforcing
 * size, line-length and line-count limits.
 */
#include "core/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace wl {

namespace {

// Makes a rename durable: the folder's own entry is synced too.
void syncFolder(const std::filesystem::path& folder) {
    // An empty parent path means the current folder. A failure here is ignored because the rename
    // has already taken effect.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// Every line, including the last, ends in CRLF. The temporary name has the form
// "<path>.<pid>-<counter>.tmp", which abandonedTemp parses back.
std::variant<std::filesystem::path, std::string> writeTempBeside(
    const std::filesystem::path& path, const std::vector<std::string>& lines) {
    std::string content;
    for (const std::string& line : lines) {
        content += line;
        content += "\r\n";
    }
    // The counter is shared by every call in this process, so successive attempts get different
    // names.
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path temp = path;
        temp += "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0 && errno == EEXIST) continue;  // another writer's: never touched
        // Any other open error ends the attempt at once, without trying another name.
        if (fd < 0) return std::string(std::strerror(errno));
        bool ok = true;
        // This loop handles short writes. EINTR retries the write, and a return of 0 counts as
        // failure so the loop cannot spin.
        for (size_t at = 0; ok && at < content.size();) {
            const ssize_t n = ::write(fd, content.data() + at, content.size() - at);
            if (n < 0 && errno == EINTR) continue;
            ok = n > 0;
            if (ok) at += static_cast<size_t>(n);
        }
        ok = ok && ::fsync(fd) == 0;
        // errno is read before close can overwrite it. EIO stands in when errno is 0, as after a
        // write that returned 0.
        const int err = ok ? 0 : (errno ? errno : EIO);
        // close always runs, and a failed close also fails the write.
        ok = ::close(fd) == 0 && ok;
        if (ok) return temp;
        ::unlink(temp.c_str());
        return std::string(std::strerror(err ? err : EIO));
    }
    return std::string("no temporary file could be made beside it");
}

std::optional<std::string> putInPlace(const std::filesystem::path& from,
                                      const std::filesystem::path& to) {
    // The temporary file sits in the target's folder, so rename replaces the target in a single
    // step.
    if (::rename(from.c_str(), to.c_str()) != 0) return std::string(std::strerror(errno));
    syncFolder(to.parent_path());
    return std::nullopt;
}

// For "game.sav.4321-7.tmp" the pid is the text between the last '.' before the dash and the dash:
// "4321". The result is true only when that pid is not this process's and kill reports ESRCH.
// EPERM means the process still exists, so the file is kept.
bool abandonedTemp(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    if (name.size() < 5 || name.compare(name.size() - 4, 4, ".tmp") != 0) return false;
    const size_t dash = name.rfind('-'), dot = name.rfind('.', dash);
    if (dash == std::string::npos || dot == std::string::npos) return false;
    const std::string pid = name.substr(dot + 1, dash - dot - 1);
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) return false;
    const long id = std::strtol(pid.c_str(), nullptr, 10);
    return id != ::getpid() && ::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH;
}

// Only an existing regular file with no write bit for anyone counts as read-only. A failed stat or
// a non-regular file gives nothing.
std::optional<std::string> readOnlyReason(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    if (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) return std::nullopt;
    return path.filename().string() + " is read-only";
}

std::optional<std::string> writeLinesAtomically(const std::filesystem::path& path,
                                                const std::vector<std::string>& lines) {
    auto temp = writeTempBeside(path, lines);
    if (const std::string* error = std::get_if<std::string>(&temp)) return *error;
    const std::filesystem::path& written = std::get<std::filesystem::path>(temp);
    // If the rename fails, the temporary file is removed and the target is left untouched.
    if (std::optional<std::string> error = putInPlace(written, path)) {
        ::unlink(written.c_str());
        return error;
    }
    return std::nullopt;
}

// status follows symbolic links. ENOTDIR, raised when a path component is a file, counts as
// missing.
PathCheck checkPath(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(path, ec);
    if (ec) {
        if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
            return {PathKind::Missing, {}};
        return {PathKind::Error, ec.message()};
    }
    switch (st.type()) {
        case std::filesystem::file_type::not_found:
            return {PathKind::Missing, {}};
        case std::filesystem::file_type::regular:
            return {PathKind::File, {}};
        case std::filesystem::file_type::directory:
            return {PathKind::Folder, {}};
        default:
            return {PathKind::Other, {}};
    }
}

bool isFile(const std::filesystem::path& path) {
    return checkPath(path).kind == PathKind::File;
}

// Checking the path first gives a missing file or a folder a readable reason. The fstat on the
// open descriptor then re-checks that it is still a regular file.
FileReader::FileReader(const std::filesystem::path& path) {
    const PathCheck check = checkPath(path);
    if (check.kind == PathKind::Error) {
        failure_ = check.reason;
        return;
    }
    if (check.kind == PathKind::Missing) {
        failure_ = "there is no such file";
        return;
    }
    if (check.kind != PathKind::File) {
        failure_ = "it is not a file";
        return;
    }
    // Without O_NONBLOCK, opening a named pipe waits for a writer that may never come.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) {
        // The errno from open or fstat is turned into a message, and fail closes any descriptor.
        fail(errno);
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        failure_ = "it is not a file";
        return;
    }
    size_ = static_cast<std::uint64_t>(st.st_size);
}

FileReader::~FileReader() {
    if (fd_ >= 0) ::close(fd_);
}

// After a failure, next and rewind both return false because fd_ is -1.
void FileReader::fail(int error) {
    failure_ = std::strerror(error);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// Returns false both at end of file, with failure() empty, and on an error, with failure() set.
// Callers tell the two apart by failure().
bool FileReader::next(std::string& piece, size_t max) {
    piece.clear();
    if (fd_ < 0) return false;
    piece.resize(max);
    ssize_t n = ::read(fd_, piece.data(), max);
    while (n < 0 && errno == EINTR) n = ::read(fd_, piece.data(), max);
    if (n < 0) {
        piece.clear();
        fail(errno);
        return false;
    }
    piece.resize(static_cast<size_t>(n));
    return n > 0;
}

bool FileReader::rewind() {
    if (fd_ < 0) return false;
    if (::lseek(fd_, 0, SEEK_SET) == 0) return true;
    fail(errno);
    return false;
}

std::variant<std::vector<std::string>, ReadFailure> readLines(const std::filesystem::path& path,
                                                              const ReadLimits& limits) {
    FileReader in(path);
    std::string data, piece;
    // At most maxBytes+1 bytes are read, so an oversized file is detected without reading all of
    // it. With maxBytes 10, reaching 11 bytes stops the loop.
    while (data.size() <= limits.maxBytes && in.next(piece, limits.maxBytes + 1 - data.size()))
        data += piece;
    if (!in.failure().empty()) return ReadFailure{in.failure()};
    if (data.size() > limits.maxBytes)
        return ReadFailure{"it is larger than such a file can be", true};
    // A leading UTF-8 byte-order mark is dropped before the text is split into lines.
    if (data.compare(0, 3, "\xEF\xBB\xBF") == 0) data.erase(0, 3);

    std::vector<std::string> lines;
    size_t i = 0;
    // CR, LF and CRLF each end one line. "a\r\nb" gives two lines and "a\n\nb" gives three, while
    // a final terminator adds no empty line.
    while (i < data.size()) {
        size_t e = data.find_first_of("\r\n", i);
        const size_t end = e == std::string::npos ? data.size() : e;
        if (end - i > limits.maxLineLength)
            return ReadFailure{"a line is longer than it can be", true};
        // This is checked before a line is added, so exactly maxLines lines are allowed.
        if (lines.size() == limits.maxLines)
            return ReadFailure{"it has more lines than it can", true};
        lines.push_back(data.substr(i, end - i));
        if (e == std::string::npos) break;
        i = e + 1;
        if (data[e] == '\r' && i < data.size() && data[i] == '\n') ++i;
    }
    return lines;
}

}  // namespace wl
