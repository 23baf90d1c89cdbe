#include "dictionary/wordstore.h"

#include <unistd.h>

#include <algorithm>
#include <set>
#include <vector>

#include "core/text.h"
#include "core/textfile.h"

namespace wl {

namespace {
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS Dict (Dict TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS DictKey ON Dict (Dict COLLATE NOCASE);";
// Keyed as the lookups are: an import asks after every word it adds.
const char* kPlayerWordsSchema =
    "CREATE TABLE IF NOT EXISTS PlayerWords (Word TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS PlayerWordsKey ON PlayerWords (Word COLLATE NOCASE);";
}  // namespace

WordStore::WordStore(const std::filesystem::path& path, bool create)
    : WordStore(path, create ? sql::Database::ReadWriteCreate : sql::Database::ReadWrite) {}

WordStore::WordStore(const std::filesystem::path& path, sql::Database::Mode mode)
    : db_(path.string(), mode) {
    // Only a new, empty file is given the table: a database that holds anything else is
    // another program's, or damaged, and is not written.
    if (mode == sql::Database::ReadWriteCreate) {
        sql::Statement tables(db_, "SELECT count(*) FROM sqlite_master");
        if (tables.step() && tables.integer(0) == 0) db_.exec(kSchema);
    }
    sql::Statement check(db_, "SELECT count(*) FROM pragma_table_info('Dict') WHERE name = 'Dict'");
    if (!check.step() || check.integer(0) == 0)
        throw sql::Error("it has no table of words", sql::Error::kWrongForm);
    seek_ = std::make_unique<sql::Statement>(db_,
                                             "SELECT rowid, Dict FROM Dict WHERE Dict = ?1 COLLATE "
                                             "NOCASE ORDER BY Dict COLLATE NOCASE LIMIT 1");
    add_ = std::make_unique<sql::Statement>(db_, "INSERT INTO Dict (Dict) VALUES (?1)");
    rewrite_ = std::make_unique<sql::Statement>(db_, "UPDATE Dict SET Dict = ?1 WHERE rowid = ?2");
    remove_ = std::make_unique<sql::Statement>(db_, "DELETE FROM Dict WHERE rowid = ?1");
}

WordStore::~WordStore() = default;

namespace {

// The letters SQLite's NOCASE leaves alone but the game folds: Latin-1's accented ones.
bool foldsBeyondAscii(char c) {
    return static_cast<unsigned char>(c) >= 0x80 && upperChar(c) != lowerChar(c);
}

// NOCASE order: bytes compared after folding A-Z only.
bool nocaseLess(std::string_view a, std::string_view b) {
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) {
            return static_cast<unsigned char>(fold(x)) < static_cast<unsigned char>(fold(y));
        });
}

// The spellings of a word that differ only in the case of its accented letters: every
// mix up to eight of them, beyond that the word as typed, all upper and all lower.
std::vector<std::string> accentedCaseForms(std::string_view word) {
    std::vector<size_t> at;
    for (size_t i = 0; i < word.size(); ++i)
        if (foldsBeyondAscii(word[i])) at.push_back(i);
    if (at.size() > 8) return {std::string(word), upper(word), lower(word)};
    std::vector<std::string> forms;
    for (unsigned mask = 0; mask < (1u << at.size()); ++mask) {
        std::string form(word);
        for (size_t j = 0; j < at.size(); ++j)
            form[at[j]] = (mask >> j) & 1 ? upperChar(form[at[j]]) : lowerChar(form[at[j]]);
        forms.push_back(std::move(form));
    }
    return forms;
}

}  // namespace

std::optional<long long> WordStore::seek(std::string_view word) {
    std::optional<long long> best;
    std::string bestText;
    for (const std::string& form : accentedCaseForms(word)) {
        sql::Statement::Use use(*seek_);
        seek_->bind(1, form);
        if (!seek_->step()) continue;
        const std::string_view text = seek_->text(1);
        if (!best || nocaseLess(text, bestText)) {
            best = seek_->integer(0);
            bestText = text;
        }
    }
    return best;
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
    if (keepsPlayerWords()) {
        sql::Statement word(db_, "SELECT Dict FROM Dict WHERE rowid = ?1");
        word.bind(1, row);
        if (word.step()) {
            sql::Statement drop(db_, "DELETE FROM PlayerWords WHERE Word = ?1 COLLATE NOCASE");
            drop.bind(1, word.text(0)).run();
        }
    }
    sql::Statement::Use use(*remove_);
    remove_->bind(1, row).run();
}

namespace {

bool hasTable(sql::Database& db, const char* name) {
    sql::Statement st(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1");
    st.bind(1, name);
    return st.step() && st.integer(0) > 0;
}

}  // namespace

bool WordStore::keepsPlayerWords() {
    return hasTable(db_, "PlayerWords");
}

void WordStore::addPlayerWord(std::string_view word) {
    // Both rows or neither; a savepoint, as an import's transaction may hold this one.
    db_.exec("SAVEPOINT PlayerWord");
    try {
        db_.exec(kPlayerWordsSchema);
        if (!seek(word)) add(word);
        sql::Statement held(db_, "SELECT 1 FROM PlayerWords WHERE Word = ?1 COLLATE NOCASE");
        held.bind(1, word);
        if (!held.step()) {
            sql::Statement keep(db_, "INSERT INTO PlayerWords (Word) VALUES (?1)");
            keep.bind(1, word).run();
        }
        db_.exec("RELEASE PlayerWord");
    } catch (...) {
        db_.exec("ROLLBACK TO PlayerWord; RELEASE PlayerWord");
        throw;
    }
}

std::vector<std::string> WordStore::playerWords() {
    std::vector<std::string> words;
    if (!keepsPlayerWords()) return words;
    sql::Statement st(db_, "SELECT Word FROM PlayerWords ORDER BY Word COLLATE NOCASE");
    while (st.step()) words.emplace_back(st.text(0));
    return words;
}

std::optional<std::string> WordStore::madeFrom() {
    if (!hasTable(db_, "WordList")) return std::nullopt;
    sql::Statement st(db_, "SELECT Name FROM WordList LIMIT 1");
    if (!st.step()) return std::nullopt;
    return std::string(st.text(0));
}

void WordStore::markMadeFrom(std::string_view name) {
    db_.exec("CREATE TABLE IF NOT EXISTS WordList (Name TEXT NOT NULL); DELETE FROM WordList;");
    sql::Statement mark(db_, "INSERT INTO WordList (Name) VALUES (?1)");
    mark.bind(1, name).run();
}

void WordStore::forEach(const std::function<void(std::string_view)>& visit) {
    sql::Statement st(db_, "SELECT Dict FROM Dict ORDER BY Dict COLLATE NOCASE");
    while (st.step()) visit(st.text(0));
}

bool isGameWord(std::string_view word) {
    if (word.size() < 2 || word.size() > 15) return false;
    for (const char c : word)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

namespace {

// Builds a new store beside `path` with `fill`, indexes it and renames it into place. The
// file is written under a name of this writer's own and removed with its journal when the
// build fails part-way (a full disk, say), so that no half-made store is ever left behind.
long buildStore(const std::filesystem::path& path, const std::function<long(WordStore&)>& fill) {
    std::filesystem::path temp = path;
    temp += "." + std::to_string(::getpid()) + "-0.tmp";
    auto discard = [&temp] {
        std::error_code ignored;
        for (const char* suffix : {"", "-journal"}) {
            std::filesystem::path p = temp;
            std::filesystem::remove(p += suffix, ignored);
        }
    };
    discard();
    try {
        long count = 0;
        {
            WordStore store(temp, true);
            store.database().exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
            // Building the index after the rows is much faster than keeping it up to date.
            store.database().exec("DROP INDEX IF EXISTS DictKey");
            sql::Transaction tx(store.database());
            count = fill(store);
            store.database().exec("CREATE INDEX DictKey ON Dict (Dict COLLATE NOCASE)");
            tx.commit();
        }
        std::filesystem::rename(temp, path);
        return count;
    } catch (...) {
        discard();
        throw;
    }
}

}  // namespace

long fillStoreFromWordList(const std::filesystem::path& path, const std::filesystem::path& wordList,
                           const std::function<void(long)>& progress) {
    FileReader in(wordList);
    if (!in.failure().empty())
        throw sql::Error("cannot read " + wordList.string() + ": " + in.failure());
    return buildStore(path, [&](WordStore& store) {
        long count = 0;
        // A line longer than any word is dropped whole rather than held.
        constexpr size_t kLongestLine = 4096;
        std::string line, piece;
        bool tooLong = false;
        auto take = [&] {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::optional<std::string> word = utf8ToLatin1(line);
            if (!line.empty() && !tooLong && word) {
                store.add(*word);
                if (++count % 4096 == 0 && progress) progress(count);
            }
            line.clear();
            tooLong = false;
        };
        while (in.next(piece, 1 << 16)) {
            for (size_t i = 0; i < piece.size();) {
                const size_t end = std::min(piece.find('\n', i), piece.size());
                if (line.size() + (end - i) > kLongestLine)
                    tooLong = true;
                else
                    line.append(piece, i, end - i);
                if (end == piece.size()) break;
                take();
                i = end + 1;
            }
        }
        if (!in.failure().empty())
            throw sql::Error("cannot read " + wordList.string() + ": " + in.failure());
        take();
        return count;
    });
}

long fillStoreFromWords(const std::filesystem::path& path, const std::vector<std::string>& words,
                        const std::vector<std::string>& playerWords, std::string_view listName,
                        const std::function<void(long)>& progress) {
    return buildStore(path, [&](WordStore& store) {
        long count = 0;
        for (const std::string& word : words) {
            store.add(word);
            if (++count % 4096 == 0 && progress) progress(count);
        }
        store.database().exec(kPlayerWordsSchema);
        sql::Statement keep(store.database(), "INSERT INTO PlayerWords (Word) VALUES (?1)");
        std::set<std::string> kept;  // each once, ignoring case
        for (const std::string& word : playerWords) {
            const std::string key = lower(word);
            if (!kept.insert(key).second) continue;
            sql::Statement::Use use(keep);
            keep.bind(1, word).run();
            // A word the list holds is the list's too: one row of it is enough.
            if (std::binary_search(words.begin(), words.end(), key)) continue;
            store.add(word);
            ++count;
        }
        store.markMadeFrom(listName);
        return count;
    });
}

}  // namespace wl
