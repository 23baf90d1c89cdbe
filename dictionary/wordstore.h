// The word store: an SQLite file with the classic table of words, looked up ignoring case.
// Beside it, tables a classic reader ignores: the words the player added, kept apart so the
// list can be made again without losing them, and the name of the list the game made it
// from.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/sqlite.h"

namespace wl {

constexpr const char* kStoreFile = "Dict1.db";

// A word the game can lay: 2 to 15 letters, each A to Z in either case.
bool isGameWord(std::string_view word);

class WordStore {
  public:
    // Opens an existing store; with `create`, makes an empty one where there is none.
    // Throws sql::Error when the file is not a word store.
    WordStore(const std::filesystem::path& path, bool create);
    WordStore(const std::filesystem::path& path, sql::Database::Mode mode);
    ~WordStore();

    // The row of a word equal to `word` ignoring case, first in key order.
    std::optional<long long> seek(std::string_view word);
    void add(std::string_view word);
    // Adds a word of the player's own, kept with the player's words too (a word the store
    // holds already is only kept with them).
    void addPlayerWord(std::string_view word);
    // The player's own words, as kept beside the list's; none in a store made before they
    // were kept.
    std::vector<std::string> playerWords();
    bool keepsPlayerWords();
    // The list the game made the store from; nothing for a store made otherwise.
    std::optional<std::string> madeFrom();
    void markMadeFrom(std::string_view name);
    void rewrite(long long row, std::string_view word);
    void remove(long long row);  // from the player's words too
    // Every word in key order (ascending, ignoring case).
    void forEach(const std::function<void(std::string_view)>& visit);

    sql::Database& database() { return db_; }

  private:
    sql::Database db_;
    std::unique_ptr<sql::Statement> seek_, add_, rewrite_, remove_;
};

// Fills a new store at `path` from a UTF-8 word list, one word a line, in one transaction.
// Words with no Latin-1 form are skipped. Written beside `path` and renamed into place.
// Returns the number of words stored.
long fillStoreFromWordList(const std::filesystem::path& path, const std::filesystem::path& wordList,
                           const std::function<void(long)>& progress = {});
// Fills a new store at `path` with the words of a list and the player's own, marked as made
// from the list `listName`, the same way.
long fillStoreFromWords(const std::filesystem::path& path, const std::vector<std::string>& words,
                        const std::vector<std::string>& playerWords, std::string_view listName,
                        const std::function<void(long)>& progress = {});

}  // namespace wl
