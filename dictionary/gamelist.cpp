/*
 * Gathers the installed word-list files up to a size and reads them into one sorted list of
 * lowercase words of 2 to 15 letters, dropping every other line.
 */
#include "dictionary/gamelist.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "core/textfile.h"

namespace wl {

namespace {

// The list sizes in rising order; the loop stops at the first beyond `size`, so size 35 takes 10,
// 20 and 35, and a size below 10 takes none.
constexpr int kSizes[] = {10, 20, 35, 40, 50, 55, 60, 70, 80, 95};

bool lowerGameWord(std::string_view word) {
    return word.size() >= 2 && word.size() <= 15 &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

std::vector<std::filesystem::path> wordListFiles(const std::filesystem::path& folder,
                                                 std::string_view variant, int size) {
    std::vector<std::filesystem::path> files;
    for (const int n : kSizes) {
        if (n > size) break;
        for (const std::string& list : {std::string("english"), std::string(variant)}) {
            const std::filesystem::path file = folder / (list + "-words." + std::to_string(n));
            if (checkPath(file).kind == PathKind::File) files.push_back(file);
        }
    }
    // The common list of size 10 is the first file looked for, so it heads the result exactly when
    // it exists.
    if (files.empty() || files.front().filename() != "english-words.10") return {};
    return files;
}

std::vector<std::string> readGameWordList(const std::vector<std::filesystem::path>& files) {
    std::vector<std::string> words;
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read " + file.string());
        std::string line;
        while (std::getline(in, line)) {
            // Strips the CR of a CR LF line end so that such lines still pass the word check.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (lowerGameWord(line)) words.push_back(line);
        }
        if (in.bad()) throw std::runtime_error("cannot read " + file.string());
    }
    std::sort(words.begin(), words.end());
    // Sorting the words of all files together makes a word found in several lists, or in the same
    // file twice, appear once.
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

}  // namespace wl
