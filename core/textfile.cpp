#include "core/textfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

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

std::variant<std::vector<std::string>, std::string> readLines(const std::filesystem::path& path,
                                                              const ReadLimits& limits) {
    const PathCheck check = checkPath(path);
    if (check.kind == PathKind::Error) return check.reason;
    if (check.kind == PathKind::Missing) return std::string("there is no such file");
    if (check.kind != PathKind::File) return std::string("it is not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::string(std::strerror(errno));
    std::string data(limits.maxBytes + 1, '\0');
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    data.resize(static_cast<size_t>(in.gcount()));
    if (data.size() > limits.maxBytes) return std::string("it is larger than such a file can be");
    if (data.compare(0, 3, "\xEF\xBB\xBF") == 0) data.erase(0, 3);

    std::vector<std::string> lines;
    size_t i = 0;
    while (i < data.size()) {
        size_t e = data.find_first_of("\r\n", i);
        const size_t end = e == std::string::npos ? data.size() : e;
        if (end - i > limits.maxLineLength) return std::string("a line is longer than it can be");
        if (lines.size() == limits.maxLines) return std::string("it has more lines than it can");
        lines.push_back(data.substr(i, end - i));
        if (e == std::string::npos) break;
        i = e + 1;
        if (data[e] == '\r' && i < data.size() && data[i] == '\n') ++i;
    }
    return lines;
}

}  // namespace wl
