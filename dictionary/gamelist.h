// The game's word list, from the spell-checker lists Debian ships (scowl): the common
// English list and one regional list, up to a size. Only words of 2 to 15 letters a to z
// are taken, so names, abbreviations, contractions and upper-case words, which the lists
// keep in files of their own or spell with capitals and apostrophes, never are.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

// The files of the lists in `folder` that make the game's list: "english-words.N" and
// "<variant>-words.N" for each size N up to `size`. Empty when the common list of the
// smallest size is missing: the lists are not installed.
std::vector<std::filesystem::path> wordListFiles(const std::filesystem::path& folder,
                                                 std::string_view variant, int size);

// The game's words in those files, lower case, sorted, each once. Throws
// std::runtime_error when a file cannot be read.
std::vector<std::string> readGameWordList(const std::vector<std::filesystem::path>& files);

}  // namespace wl
