#include "core/textfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace wl {

std::optional<std::string> writeLinesAtomically(const std::filesystem::path& path,
                                                const std::vector<std::string>& lines) {
    std::filesystem::path temp = path;
    temp += ".tmp";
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
        std::filesystem::remove(temp);
        return std::string(std::strerror(err ? err : EIO));
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp);
        return ec.message();
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> readLines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string data = ss.str();
    std::vector<std::string> lines;
    size_t i = 0;
    while (i < data.size()) {
        size_t e = data.find_first_of("\r\n", i);
        if (e == std::string::npos) {
            lines.push_back(data.substr(i));
            break;
        }
        lines.push_back(data.substr(i, e - i));
        i = e + 1;
        if (data[e] == '\r' && i < data.size() && data[i] == '\n') ++i;
    }
    return lines;
}

}  // namespace wl
