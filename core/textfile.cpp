#include "core/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace wl {

namespace {

// Makes a rename durable: the folder's own entry is synced too.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> writeLinesAtomically(const std::filesystem::path& path,
                                                const std::vector<std::string>& lines) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    std::error_code ec;
    // A temporary file left by a killed save, or anything else by that name, goes first.
    std::filesystem::remove_all(temp, ec);
    std::string content;
    for (const std::string& line : lines) {
        content += line;
        content += "\r\n";
    }
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return std::string(std::strerror(errno));
    bool ok = std::fwrite(content.data(), 1, content.size(), f) == content.size();
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    int err = errno;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        std::filesystem::remove(temp, ec);
        return std::string(std::strerror(err ? err : EIO));
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return ec.message();
    }
    syncFolder(path.parent_path());
    return std::nullopt;
}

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

void FileReader::fail(int error) {
    failure_ = std::strerror(error);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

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
    while (data.size() <= limits.maxBytes && in.next(piece, limits.maxBytes + 1 - data.size()))
        data += piece;
    if (!in.failure().empty()) return ReadFailure{in.failure()};
    if (data.size() > limits.maxBytes)
        return ReadFailure{"it is larger than such a file can be", true};
    if (data.compare(0, 3, "\xEF\xBB\xBF") == 0) data.erase(0, 3);

    std::vector<std::string> lines;
    size_t i = 0;
    while (i < data.size()) {
        size_t e = data.find_first_of("\r\n", i);
        const size_t end = e == std::string::npos ? data.size() : e;
        if (end - i > limits.maxLineLength)
            return ReadFailure{"a line is longer than it can be", true};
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
