#include "session/editor.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/text.h"
#include "core/textfile.h"
#include "dictionary/wordstore.h"
#include "session/words.h"
#include "table/table.h"

namespace wl {

const char* const kImportHelp =
    "Import reads the file WORDLIST.CSV in the game's folder. Words are separated by commas "
    "or line ends; a word may stand in double quotes, which are not stored. Only words of 2 "
    "to 15 letters A to Z are taken; the rest are skipped and counted. Every word that "
    "is not in the dictionary is added, and every word that is there already is rewritten "
    "with the file's spelling. The computer uses the new words from the next start of the "
    "game on. A file larger than 64 MiB is not read.";

void onDictionaryMenu(Table& b) {
    b.ui.dictionaryWindow = DictWindow{};
    b.ui.dictionaryWindow.loaded = true;
    b.ui.dictionaryWindow.visible = true;
    b.ui.raise(b.ui.dictionaryWindow);
}

namespace {

// The most the import reads: a larger file is refused before any word is stored.
constexpr std::uint64_t kImportLimit = std::uint64_t{64} << 20;
constexpr const char* kImportLimitText = "64 MiB";
// The import reads its file in pieces of this size, saying how far it has come and hearing
// Cancel between them.
constexpr size_t kImportPiece = 1 << 16;
// A field longer than this is no word: it is skipped rather than held.
constexpr size_t kLongestField = 1024;

// Splits a word-list file into fields as its pieces arrive: separated by commas and line
// ends, a field in double quotes without its quotes, blanks around an unquoted field
// dropped. A quote left open ends at the line end, so it cannot swallow the rest of the
// file; NUL bytes are dropped. A field too long to be a word comes out empty.
class FieldSplitter {
  public:
    explicit FieldSplitter(std::function<void(const std::string&)> take) : take_(std::move(take)) {}

    void feed(std::string_view piece) {
        for (const char c : piece) {
            if (c == '\0') continue;
            if (inQuotes_ && c != '\n' && c != '\r') {
                if (c == '"')
                    inQuotes_ = false;
                else
                    append(c);
            } else if (!inQuotes_ && c == '"' &&
                       field_.find_first_not_of(" \t") == std::string::npos) {
                field_.clear();
                quoted_ = inQuotes_ = true;
            } else if (c == ',' || c == '\n' || c == '\r') {
                if (any_ || quoted_) finish();
            } else if (!quoted_) {
                append(c);
                any_ = true;
            }
        }
    }
    // The end of the file ends the last field.
    void end() {
        if (any_ || quoted_) finish();
    }

  private:
    void append(char c) {
        if (field_.size() < kLongestField)
            field_ += c;
        else
            tooLong_ = true;
    }
    void finish() {
        if (!quoted_) {
            const size_t a = field_.find_first_not_of(" \t");
            const size_t e = field_.find_last_not_of(" \t");
            field_ = a == std::string::npos ? std::string() : field_.substr(a, e - a + 1);
        }
        if (tooLong_)
            take_(std::string());
        else if (!field_.empty())
            take_(field_);
        field_.clear();
        quoted_ = inQuotes_ = any_ = tooLong_ = false;
    }

    std::function<void(const std::string&)> take_;
    std::string field_;
    bool quoted_ = false, inQuotes_ = false, any_ = false, tooLong_ = false;
};

bool isUtf8(std::string_view f) {
    for (size_t i = 0; i < f.size();) {
        const unsigned char c = static_cast<unsigned char>(f[i]);
        const size_t len = c < 0x80         ? 1
                           : (c >> 5) == 6  ? 2
                           : (c >> 4) == 14 ? 3
                           : (c >> 3) == 30 ? 4
                                            : 0;
        if (len == 0 || i + len > f.size()) return false;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(f[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

enum class Pass { Read, Unreadable, Cancelled };

// Reads the file from its start, piece by piece, handing every field to `take`. Between
// the pieces the job says how far it has come, under `doing`, and hears Cancel. When the
// file cannot be read, `reason` says why.
Pass eachField(JobProgress& job, FileReader& file, const std::string& doing, std::string& reason,
               const std::function<void(const std::string&)>& take) {
    if (!file.rewind()) {
        reason = file.failure();
        return Pass::Unreadable;
    }
    FieldSplitter fields(take);
    std::string piece;
    std::uint64_t total = 0;
    while (file.next(piece, kImportPiece)) {
        total += piece.size();
        if (total > kImportLimit) {  // it grew after it was measured
            reason = std::string("it is larger than ") + kImportLimitText;
            return Pass::Unreadable;
        }
        fields.feed(piece);
        const int percent =
            static_cast<int>(total * 100 / std::max<std::uint64_t>(file.size(), total));
        job.say(doing + ": " + std::to_string(percent) + "%", percent);
        if (job.cancelled()) return Pass::Cancelled;
    }
    if (!file.failure().empty()) {
        reason = file.failure();
        return Pass::Unreadable;
    }
    fields.end();
    return Pass::Read;
}

// The splash window stands over the import with its progress and a Cancel button.
void showImportSplash(SplashWindow& s, const std::string& file) {
    s.title = "Importing Words";
    s.caption = "Importing words from " + file + ". PLEASE WAIT";
    s.progress.clear();
    s.percent = 0;
    s.cancellable = s.visible = true;
    s.cancelled = false;
}

std::filesystem::path findWordList(const std::filesystem::path& folder) {
    std::filesystem::path exact = (folder / "WORDLIST.CSV");
    if (checkPath(exact).kind != PathKind::Missing) return exact;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        std::string up;
        for (char ch : name) up += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        std::error_code typeError;
        if (up == "WORDLIST.CSV" && entry.is_regular_file(typeError)) return entry.path();
    }
    return {};
}

}  // namespace

namespace {

// Only words the game can lay are added: the player is told why another is not.
bool refusedAsNoWord(Host& host, const std::string& word) {
    if (isGameWord(word)) return false;
    host.message(word + " cannot be added: a word has 2 to 15 letters A to Z.");
    return true;
}

}  // namespace

void addEnteredWord(Controls& ui, Lexicon& lexicon, Host& host,
                    const std::filesystem::path& folder) {
    const std::string word = ui.dictionaryWindow.word;
    if (word.empty()) {
        host.message("Please enter a word");
        return;
    }
    if (refusedAsNoWord(host, word)) return;
    addWordToStore(ui, lexicon, host, folder, word);
}

void onDictionaryClose(Table& b) {
    b.ui.dictionaryWindow = DictWindow{};
}

void onDictionarySearch(Table& b) {
    const std::string word = b.ui.dictionaryWindow.word;
    if (word.empty()) {
        b.host.message("Please enter a word");
        return;
    }
    WordStore* store = openStore(b.ui, b.lexicon, b.host, b.folder, true);
    if (!store) return;
    try {
        if (store->seek(word)) {
            b.host.message(word + " found");
            return;
        }
    } catch (const std::exception& e) {
        storeFailed(b.ui, b.lexicon, b.host, b.folder, e);
        return;
    }
    if (!b.host.ask(word + " not found. Do you want to add it to the dictionary? ")) return;
    addEnteredWord(b.ui, b.lexicon, b.host, b.folder);
}

void onDictionaryAdd(Table& b) {
    if (!storeWritable(b.lexicon, b.host)) return;
    const std::string& word = b.ui.dictionaryWindow.word;
    if (!word.empty() && refusedAsNoWord(b.host, word)) return;
    if (b.host.ask("Do you want to add " + b.ui.dictionaryWindow.word + " to the dictionary?"))
        addEnteredWord(b.ui, b.lexicon, b.host, b.folder);
}

void onDictionaryDelete(Table& b) {
    const std::string word = b.ui.dictionaryWindow.word;
    if (!storeWritable(b.lexicon, b.host)) return;
    const bool yes = b.host.ask("Do you want to delete " + word + "?");
    if (word.empty() || !yes) return;
    WordStore* store = openStore(b.ui, b.lexicon, b.host, b.folder, true);
    if (!store) return;
    try {
        std::optional<long long> row = store->seek(word);
        if (!row) {
            b.host.message(word + " not found");
            return;
        }
        store->remove(*row);
        b.host.message(word + " deleted from dictionary");
    } catch (const std::exception& e) {
        storeFailed(b.ui, b.lexicon, b.host, b.folder, e);
    }
}

namespace {

// What an import did.
struct Imported {
    Pass pass = Pass::Read;
    std::string reason;  // why the file could not be read
    long added = 0, rewritten = 0, skipped = 0;
};

// Reads the file twice beside the window: once to learn whether it is UTF-8, then into the
// store in one transaction, committed only when every word was read.
void importBeside(JobProgress& job, FileReader& file, WordStore& store, const std::string& name,
                  Imported& result) {
    // When every field reads as UTF-8 the file is converted to the game's 8-bit text as the
    // first-start fill is; otherwise it is taken to be in the game's own code page.
    bool utf8 = true;
    result.pass = eachField(job, file, "Checking " + name, result.reason,
                            [&](const std::string& f) { utf8 = utf8 && (f.empty() || isUtf8(f)); });
    if (result.pass != Pass::Read) return;
    // Taken at once, so a store another program holds is found before any word.
    sql::Transaction tx(store.database(), sql::Transaction::Immediate);
    result.pass =
        eachField(job, file, "Importing " + name, result.reason, [&](const std::string& raw) {
            const std::string field = utf8 ? utf8ToLatin1(raw).value_or("") : raw;
            // Only words the game can lay: a field of other bytes is no word, and the
            // store's lookup ignores the case of these letters, so no word gets a second row.
            if (!isGameWord(field)) {
                ++result.skipped;
                return;
            }
            try {
                if (std::optional<long long> row = store.seek(field)) {
                    store.rewrite(*row, field);
                    store.addPlayerWord(field);  // the player's, whatever list comes next
                    ++result.rewritten;
                } else {
                    store.addPlayerWord(field);
                    ++result.added;
                }
            } catch (const sql::Error& e) {
                // Past a word the store's own rules refuse the import goes on; any other
                // failure, a full disk above all, may already have ended the transaction.
                if (!e.rowRefused()) throw;
                ++result.skipped;
            }
        });
    if (result.pass == Pass::Read) tx.commit();
}

// Imports a file of words (comma-separated or one a line) into the store beside the window,
// with its progress and a Cancel button; says how it went. `then` follows, told whether
// every word was read and committed.
void importWordFile(Table& b, const std::filesystem::path& path,
                    std::function<void(bool)> then = {}) {
    auto file = std::make_shared<FileReader>(path);
    const std::string name = path.filename().string();
    if (!file->failure().empty()) {
        b.host.message(name + " cannot be read: " + file->failure() + ".");
        return;
    }
    if (file->size() > kImportLimit) {
        b.host.message(name + " is larger than " + kImportLimitText +
                       ", the most the import reads: nothing was imported.");
        return;
    }
    const SplashWindow before = b.ui.splash;
    showImportSplash(b.ui.splash, name);
    auto result = std::make_shared<Imported>();
    runBeside(
        b,
        [file, store = b.lexicon.store, name, result](JobProgress& job) {
            importBeside(job, *file, *store, name, *result);
        },
        [&b, before, name, result, then = std::move(then)](std::exception_ptr failure) {
            b.ui.splash = before;
            try {
                if (failure) std::rethrow_exception(failure);
            } catch (const sql::Error& e) {
                dropStore(b.lexicon);
                if (e.damaged())
                    storeFailed(b.ui, b.lexicon, b.host, b.folder, e);
                else
                    b.host.message(e.full() ? std::string("The disk is full: nothing was imported.")
                                            : e.plain(kStoreFile) + " Nothing was imported.");
                return;
            }
            const Imported& r = *result;
            if (r.pass == Pass::Cancelled)
                b.host.message("The import was cancelled: nothing was imported.");
            else if (r.pass == Pass::Unreadable)
                b.host.message(name + " cannot be read: " + r.reason + ". Nothing was imported.");
            else
                b.host.message("DONE: " + std::to_string(r.added) + " words added, " +
                               std::to_string(r.rewritten) + " already there, " +
                               std::to_string(r.skipped) + " skipped.");
            if (then) then(r.pass == Pass::Read);
        });
}

}  // namespace

void onDictionaryImport(Table& b) {
    if (!storeWritable(b.lexicon, b.host)) return;
    WordStore* store = openStore(b.ui, b.lexicon, b.host, b.folder, true);
    if (!store) return;
    if (!b.host.askWithHelp("Do you want to Import words from wordlist.csv?", "Import Words",
                            kImportHelp))
        return;
    std::filesystem::path path = findWordList(b.folder);
    if (path.empty()) {
        b.host.message("Wordlist.csv not found");
        return;
    }
    importWordFile(b, path);
}

std::vector<std::filesystem::path> installedWordLists(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> lists;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // Notes and the alternatives system's own copies are not lists to offer.
        if (name.find("README") != std::string::npos || name.find('.') != std::string::npos)
            continue;
        std::error_code typeError;
        if (checkPath(entry.path()).kind != PathKind::File) continue;
        const std::filesystem::path real = std::filesystem::canonical(entry.path(), typeError);
        if (typeError) continue;
        if (std::find(lists.begin(), lists.end(), real) == lists.end()) lists.push_back(real);
    }
    std::sort(lists.begin(), lists.end());
    return lists;
}

void onDictionaryWordLists(Table& b) {
    if (!storeWritable(b.lexicon, b.host)) return;
    const std::vector<std::filesystem::path> lists = installedWordLists(b.lexicon.wordListFolder);
    if (lists.empty()) {
        b.host.message("No word lists are installed in " + b.lexicon.wordListFolder.string() + ".");
        return;
    }
    std::vector<std::string> names;
    for (const std::filesystem::path& p : lists) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(p, ec);
        names.push_back(p.filename().string() +
                        (ec ? "" : " (" + std::to_string((size + 1023) / 1024) + " KB)"));
    }
    const std::optional<int> choice =
        b.host.choose("Add the words of which list to the dictionary?", names);
    if (!choice || *choice < 0 || *choice >= static_cast<int>(lists.size())) return;
    WordStore* store = openStore(b.ui, b.lexicon, b.host, b.folder, true);
    if (!store) return;
    // The computer's words are read again, so the opponents play the list from the next move.
    importWordFile(b, lists[static_cast<size_t>(*choice)], [&b](bool whole) {
        if (whole) loadComputerWords(b);
    });
}

}  // namespace wl
