#include "dictionary/wordstore.h"

#include <fstream>

#include "core/text.h"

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
    remove_ = std::make_unique<sql::Statement>(db_, "DELETE FROM Dict WHERE rowid = ?1");
}

WordStore::~WordStore() = default;

std::optional<long long> WordStore::seek(std::string_view word) {
    sql::Statement::Use use(*seek_);
    seek_->bind(1, word);
    if (seek_->step()) return seek_->integer(0);
    return std::nullopt;
}

void WordStore::add(std::string_view word) {
    sql::Statement::Use use(*add_);
    add_->bind(1, word).run();
}

void WordStore::rewrite(long long row, std::string_view word) {
    sql::Statement::Use use(*rewrite_);
    rewrite_->bind(1, word).bind(2, row).run();
}

void WordStore::remove(long long row) {
    sql::Statement::Use use(*remove_);
    remove_->bind(1, row).run();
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

}  // namespace wl
