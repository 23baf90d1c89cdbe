#include "session/words.h"

#include "core/board.h"
#include "core/text.h"
#include "core/textfile.h"
#include "dictionary/wordindex.h"
#include "dictionary/wordstore.h"
#include "dictionary/wordtrie.h"

namespace wl {

namespace {

void makeDefaultStore(Board& b) {
    if (checkPath(b.systemWordList).kind == PathKind::Missing) {
        b.host.message("There is no dictionary yet, and the system word list " +
                       b.systemWordList.string() +
                       " it is made from is missing. Install it (on Debian: apt-get install "
                       "wamerican) and start the game again. Until then the dictionary is empty; "
                       "words can be added from the Dictionary menu.");
        return;
    }
    b.ui.splash.progress = "Preparing the dictionary";
    b.host.yield();
    try {
        fillStoreFromWordList(b.file(kStoreFile), b.systemWordList, [&b](long n) {
            b.ui.splash.progress = "Preparing the dictionary: " + std::to_string(n) + " words";
            b.host.yield();
        });
    } catch (const std::exception& e) {
        b.host.message(std::string("The dictionary ") + kStoreFile +
                       " could not be made: " + e.what() + ".");
    }
}

// Tells the player when the store's path holds what SQLite must not open: it would wait
// for ever on a named pipe. A missing store is the caller's affair.
bool storeUnfit(Board& b, const std::filesystem::path& path) {
    const PathCheck check = checkPath(path);
    if (check.kind == PathKind::File || check.kind == PathKind::Missing) return false;
    b.host.message("The dictionary " + path.filename().string() + " cannot be read: " +
                   (check.kind == PathKind::Error ? check.reason : "it is not a file") + ".");
    return true;
}

// A free name to keep a damaged store under, its journals' names free too; none when a
// thousand are taken or the folder cannot be searched.
std::optional<std::filesystem::path> asideName(const std::filesystem::path& path) {
    for (int n = 1; n <= 1000; ++n) {
        std::filesystem::path aside = path;
        aside += ".damaged-" + std::to_string(n);
        bool free = true;
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
            std::filesystem::path name = aside;
            name += suffix;
            free = free && checkPath(name).kind == PathKind::Missing;
        }
        if (free) return aside;
    }
    return std::nullopt;
}

// The store is damaged or not the game's own. Offers to keep it aside, never deleted, and
// to make a new one from the system word list; declined, the store is only read for the
// rest of the run. True when a new store stands in its place.
bool offerNewStore(Board& b, const sql::Error& e) {
    dropStore(b);
    if (b.storeReadOnly) {  // the player has already chosen to keep it
        b.host.message(e.plain(kStoreFile));
        return false;
    }
    const std::filesystem::path path = b.file(kStoreFile);
    const std::optional<std::filesystem::path> name = asideName(path);
    if (!name) {
        b.host.message(e.plain(kStoreFile) +
                       " No free name is left to keep it under, so it is only read in this run.");
        b.storeReadOnly = true;
        return false;
    }
    const std::filesystem::path& aside = *name;
    if (!b.host.ask(e.plain(kStoreFile) + " Keep it as " + aside.filename().string() +
                    " and make a new dictionary from the system word list?")) {
        b.storeReadOnly = true;
        return false;
    }
    // Its journals go first and with it: one left behind would be played back into the
    // new store.
    std::error_code ec;
    for (const char* suffix : {"-journal", "-wal", "-shm", ""}) {
        std::filesystem::path from = path, to = aside;
        from += suffix;
        to += suffix;
        if (checkPath(from).kind != PathKind::Missing) std::filesystem::rename(from, to, ec);
        if (ec) {
            b.host.message(std::string("The dictionary ") + kStoreFile +
                           " could not be kept aside: " + ec.message() +
                           ". It is only read in this run.");
            b.storeReadOnly = true;
            return false;
        }
    }
    const bool splashShown = b.ui.splash.visible;
    b.ui.splash.visible = true;
    makeDefaultStore(b);
    b.ui.splash.visible = splashShown;
    return checkPath(path).kind == PathKind::File;
}

// The computer's words from the store, or nothing when the store cannot be read.
std::optional<std::string> readComputerWords(Board& b) {
    const std::filesystem::path path = b.file(kStoreFile);
    if (storeUnfit(b, path)) return std::string(",");
    std::string text = ",";
    auto expert = std::make_shared<std::vector<std::string>>();
    b.ui.splash.progress = "Reading the dictionary";
    try {
        if (!b.store)
            b.store = std::make_shared<WordStore>(
                path, b.storeReadOnly ? sql::Database::ReadOnly : sql::Database::ReadWrite);
        b.store->forEach([&](std::string_view w) {
            b.host.yield();
            if (admittedForExpert(w)) expert->push_back(upper(w));
            if (!admittedForComputer(w)) return;
            text += upper(w);
            text += ',';
        });
        b.expertWords = expert;
        b.wordGraph.reset();
    } catch (const sql::Error& e) {
        dropStore(b);
        if (e.busy()) return std::nullopt;
        if (!e.damaged())
            b.host.message(e.plain(kStoreFile));
        else if (offerNewStore(b, e))
            return readComputerWords(b);
        return std::string(",");
    }
    return text;
}

}  // namespace

WordStore* openStore(Board& b, bool create) {
    if (b.store) return b.store.get();
    const std::filesystem::path path = b.file(kStoreFile);
    if (storeUnfit(b, path)) return nullptr;
    try {
        b.store = std::make_shared<WordStore>(path, b.storeReadOnly ? sql::Database::ReadOnly
                                                    : create        ? sql::Database::ReadWriteCreate
                                                                    : sql::Database::ReadWrite);
        return b.store.get();
    } catch (const sql::Error& e) {
        if (e.damaged() && offerNewStore(b, e)) return openStore(b, create);
        if (!e.damaged()) b.host.message(e.plain(kStoreFile));
        return nullptr;
    }
}

bool storeWritable(Board& b) {
    if (!b.storeReadOnly) return true;
    b.host.message(std::string("The dictionary ") + kStoreFile +
                   " was kept as it was found, so it is only read in this run: words cannot be "
                   "added, deleted or imported. Start the game again to be offered a new one.");
    return false;
}

void dropStore(Board& b) {
    b.store.reset();
}

void storeFailed(Board& b, const std::exception& e) {
    dropStore(b);
    const auto* sqlError = dynamic_cast<const sql::Error*>(&e);
    if (sqlError && sqlError->damaged())
        offerNewStore(b, *sqlError);
    else
        b.host.message(sqlError ? sqlError->plain(kStoreFile)
                                : std::string("The dictionary cannot be used: ") + e.what() + ".");
}

bool storeHasWord(Board& b, const std::string& word) {
    if (!b.store && checkPath(b.file(kStoreFile)).kind == PathKind::Missing) return false;
    WordStore* store = openStore(b, false);
    if (!store) return false;
    try {
        return store->seek(word).has_value();
    } catch (const sql::Error& e) {
        storeFailed(b, e);
        return false;
    }
}

void addWordToStore(Board& b, const std::string& word) {
    if (!storeWritable(b)) return;
    WordStore* store = openStore(b, true);
    if (!store) return;
    try {
        if (store->seek(word)) {
            b.host.message(word + " is already in the dictionary");
            return;
        }
        store->add(word);
        b.host.message(word + " added to dictionary");
    } catch (const sql::Error& e) {
        storeFailed(b, e);
    }
}

void loadComputerWords(Board& b) {
    b.ui.splash.visible = true;
    b.ui.splash.progress.clear();
    b.host.yield();
    if (checkPath(b.file(kStoreFile)).kind == PathKind::Missing) makeDefaultStore(b);

    std::string text = ",";
    if (checkPath(b.file(kStoreFile)).kind != PathKind::Missing) {
        // A store another program holds is worth waiting for: without it the computer
        // has no words for the whole run.
        for (;;) {
            if (std::optional<std::string> read = readComputerWords(b)) {
                text = std::move(*read);
                break;
            }
            if (!b.host.ask("The dictionary is in use by another program. Try again?")) break;
        }
    }
    b.words = std::make_shared<WordIndex>(std::move(text));
    b.ui.splash.visible = false;
    b.ui.splash.progress.clear();
}

}  // namespace wl
