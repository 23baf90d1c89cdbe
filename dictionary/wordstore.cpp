#include "dictionary/wordstore.h"

#include <fstream>

#include "game/board.h"
#include "game/text.h"

namespace wl {

namespace {
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS Dict (Dict TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS DictKey ON Dict (Dict COLLATE NOCASE);";
}

WordStore::WordStore(const std::filesystem::path& path, bool create)
    : db_(path.string(), create ? sql::Database::ReadWriteCreate : sql::Database::ReadWrite) {
    if (create) db_.exec(kSchema);
    sql::Statement check(db_,
                         "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='Dict'");
    if (!check.step() || check.integer(0) == 0) throw sql::Error("it has no table Dict");
    seek_ = std::make_unique<sql::Statement>(db_,
                                             "SELECT rowid FROM Dict WHERE Dict = ?1 COLLATE "
                                             "NOCASE ORDER BY Dict COLLATE NOCASE LIMIT 1");
    add_ = std::make_unique<sql::Statement>(db_, "INSERT INTO Dict (Dict) VALUES (?1)");
    rewrite_ = std::make_unique<sql::Statement>(db_, "UPDATE Dict SET Dict = ?1 WHERE rowid = ?2");
}

WordStore::~WordStore() = default;

std::optional<long long> WordStore::seek(std::string_view word) {
    seek_->reset();
    seek_->bind(1, word);
    std::optional<long long> row;
    if (seek_->step()) row = seek_->integer(0);
    seek_->reset();
    return row;
}

void WordStore::add(std::string_view word) {
    add_->bind(1, word);
    add_->run();
}

void WordStore::rewrite(long long row, std::string_view word) {
    rewrite_->bind(1, word).bind(2, row).run();
}

void WordStore::remove(long long row) {
    sql::Statement st(db_, "DELETE FROM Dict WHERE rowid = ?1");
    st.bind(1, row).run();
}

void WordStore::forEach(const std::function<void(std::string_view)>& visit) {
    sql::Statement st(db_, "SELECT Dict FROM Dict ORDER BY Dict COLLATE NOCASE");
    while (st.step()) visit(st.text(0));
}

long fillStoreFromWordList(const std::filesystem::path& path, const std::filesystem::path& wordList,
                           const std::function<void(long)>& progress) {
    std::ifstream in(wordList, std::ios::binary);
    if (!in) throw sql::Error("cannot read " + wordList.string());
    std::filesystem::path temp = path;
    temp += ".new";
    std::filesystem::remove(temp);
    long count = 0;
    {
        WordStore store(temp, true);
        store.database().exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
        // Building the index after the rows is much faster than keeping it up to date.
        store.database().exec("DROP INDEX IF EXISTS DictKey");
        sql::Transaction tx(store.database());
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            std::optional<std::string> word = utf8ToLatin1(line);
            if (!word) continue;
            store.add(*word);
            if (++count % 4096 == 0 && progress) progress(count);
        }
        store.database().exec("CREATE INDEX DictKey ON Dict (Dict COLLATE NOCASE)");
        tx.commit();
    }
    std::filesystem::rename(temp, path);
    return count;
}

std::unique_ptr<WordStore> openStore(Board& b, bool create) {
    const std::filesystem::path path = b.file(kStoreFile);
    try {
        return std::make_unique<WordStore>(path, create);
    } catch (const sql::Error& e) {
        b.host.message("The dictionary " + path.filename().string() +
                       " cannot be used: " + e.what() + ".");
        return nullptr;
    }
}

bool Checkit(Board& b, const std::string& word) {
    if (!std::filesystem::exists(b.file(kStoreFile))) return false;
    std::unique_ptr<WordStore> store = openStore(b, false);
    if (!store) return false;
    try {
        return store->seek(word).has_value();
    } catch (const sql::Error& e) {
        b.host.message(std::string("The dictionary ") + kStoreFile +
                       " cannot be read: " + e.what() + ".");
        return false;
    }
}

void AddWord(Board& b, const std::string& word) {
    std::unique_ptr<WordStore> store = openStore(b, true);
    if (!store) return;
    try {
        if (store->seek(word)) {
            b.host.message(word + " is already in the dictionary");
            return;
        }
        store->add(word);
        b.host.message(word + " added to dictionary");
    } catch (const sql::Error& e) {
        b.host.message(std::string("The dictionary ") + kStoreFile +
                       " cannot be changed: " + e.what() + ".");
    }
}

}  // namespace wl
