#include "session/words.h"

#include <fstream>
#include <unordered_set>

#include "core/text.h"
#include "core/textfile.h"
#include "dictionary/gamelist.h"
#include "dictionary/wordindex.h"
#include "dictionary/wordstore.h"
#include "dictionary/wordtrie.h"
#include "table/table.h"

namespace wl {

namespace {

using Progress = std::function<void(long)>;
// Fills the store, saying how far it has come. It may run in another thread: it holds
// its own copies of all it uses.
using Fill = std::function<void(const Progress&)>;
// Runs a fill, and tells the player when it fails.
using Filler = std::function<void(Fill)>;

std::string storeNotMade(const std::exception& e) {
    return std::string("The dictionary ") + kStoreFile + " could not be made: " + e.what() + ".";
}

// A fill beside the window, the splash saying how far it has come; what follows it runs
// once it is done.
Filler fillBeside(Table& b) {
    return [&b](Fill fill) {
        b.ui.splash.progress = "Preparing the dictionary";
        runBeside(
            b,
            [fill = std::move(fill)](JobProgress& job) {
                fill([&job](long n) {
                    job.say("Preparing the dictionary: " + std::to_string(n) + " words");
                });
            },
            [&b](std::exception_ptr failure) {
                if (!failure) return;
                try {
                    std::rethrow_exception(failure);
                } catch (const std::exception& e) {
                    b.host.message(storeNotMade(e));
                }
            });
    };
}

// A fill done at once: a damaged store found in the middle of a move is replaced before
// that move goes on.
Filler fillNow(Host& host) {
    return [&host](Fill fill) {
        try {
            fill({});
        } catch (const std::exception& e) {
            host.message(storeNotMade(e));
        }
    };
}

// Makes the store from the system word list, as the game once did: its lists are missing.
void makeStoreFromSystemList(const Lexicon& lexicon, Host& host,
                             const std::filesystem::path& folder, const Filler& filler) {
    if (checkPath(lexicon.systemWordList).kind == PathKind::Missing) {
        host.message("There is no dictionary yet, and neither the game's word lists (in " +
                     lexicon.gameListFolder.string() + ") nor the system word list " +
                     lexicon.systemWordList.string() +
                     " are installed. Install them (on Debian: apt-get install scowl) and start "
                     "the game again. Until then the dictionary is empty; words can be added "
                     "from the Dictionary menu.");
        return;
    }
    host.message(
        "The game's word lists are not installed (on Debian: apt-get install scowl), so "
        "the dictionary is made from the system word list, which holds names and "
        "abbreviations too. Once they are installed the game offers to make it again.");
    filler([path = folder / kStoreFile, list = lexicon.systemWordList](const Progress& progress) {
        fillStoreFromWordList(path, list, progress);
    });
}

// Makes the store from the game's chosen list, with the player's own words: a new store,
// renamed over any old one only once it is whole.
void makeStore(const Lexicon& lexicon, Host& host, const std::filesystem::path& folder,
               std::vector<std::string> playerWords, const Filler& filler) {
    const WordListInfo& list = wordListInfo(lexicon.gameList);
    std::vector<std::filesystem::path> files =
        wordListFiles(lexicon.gameListFolder, list.variant, list.size);
    if (files.empty()) return makeStoreFromSystemList(lexicon, host, folder, filler);
    filler([path = folder / kStoreFile, files = std::move(files),
            playerWords = std::move(playerWords),
            key = std::string(list.key)](const Progress& progress) {
        fillStoreFromWords(path, readGameWordList(files), playerWords, key, progress);
    });
}

void makeDefaultStore(const Lexicon& lexicon, Host& host, const std::filesystem::path& folder,
                      const Filler& filler) {
    makeStore(lexicon, host, folder, {}, filler);
}

// The words of a store made from the system list that the list does not hold: the ones
// the player added or imported. When the list cannot be read, every word the game's list
// lacks, so that none is lost.
std::vector<std::string> wordsBeyondSystemList(WordStore& store, const Lexicon& lexicon,
                                               const std::vector<std::filesystem::path>& files) {
    std::unordered_set<std::string> listed;
    bool systemRead = false;
    if (std::ifstream in(lexicon.systemWordList, std::ios::binary); in) {
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (const std::optional<std::string> word = utf8ToLatin1(line))
                listed.insert(lower(*word));
        }
        systemRead = !in.bad();
    }
    if (!systemRead) {
        listed.clear();
        for (std::string& w : readGameWordList(files)) listed.insert(std::move(w));
    }
    std::vector<std::string> beyond;
    store.forEach([&](std::string_view w) {
        if (!listed.contains(lower(w))) beyond.emplace_back(w);
    });
    return beyond;
}

// The name a store kept as the player found it is marked with, so it is not offered again.
constexpr const char* kKeptAsFound = "kept";

// The store is made again from the list the player chose when it was made from another:
// a store the game made is remade at once, the player's words kept; one made from the
// whole system list before the game had its own is offered to be remade (at once when the
// player has just chosen a list), and kept as it is when the player says no.
void matchChosenList(Controls& ui, Lexicon& lexicon, Host& host,
                     const std::filesystem::path& folder, bool justChosen, const Filler& filler) {
    if (lexicon.storeReadOnly) return;
    const WordListInfo& list = wordListInfo(lexicon.gameList);
    const std::vector<std::filesystem::path> files =
        wordListFiles(lexicon.gameListFolder, list.variant, list.size);
    if (files.empty()) return;  // nothing to make it from
    WordStore* store = openStore(ui, lexicon, host, folder, false);
    if (!store) return;
    std::vector<std::string> kept;
    try {
        const std::optional<std::string> made = store->madeFrom();
        if (made == list.key || (made == kKeptAsFound && !justChosen)) return;
        if (made && made != kKeptAsFound) {
            kept = store->playerWords();
        } else {
            if (!justChosen &&
                !host.ask(std::string("The dictionary was made from the whole system word list, "
                                      "with names, abbreviations and Roman numerals. Make it "
                                      "again from the game's word list (") +
                          list.name + ")? The words you added are kept.")) {
                store->markMadeFrom(kKeptAsFound);
                return;
            }
            // Words added before the player's own were kept apart are found by what the
            // system list lacks; those kept apart since are added to them.
            kept = wordsBeyondSystemList(*store, lexicon, files);
            for (std::string& word : store->playerWords()) kept.push_back(std::move(word));
        }
    } catch (const std::exception& e) {
        storeFailed(ui, lexicon, host, folder, e);
        return;
    }
    dropStore(lexicon);
    makeStore(lexicon, host, folder, std::move(kept), filler);
}

// Tells the player when the store's path holds what SQLite must not open: it would wait
// for ever on a named pipe. A missing store is the caller's affair.
bool storeUnfit(Host& host, const std::filesystem::path& path) {
    const PathCheck check = checkPath(path);
    if (check.kind == PathKind::File || check.kind == PathKind::Missing) return false;
    host.message("The dictionary " + path.filename().string() + " cannot be read: " +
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
// rest of the run. True when a new store stands in its place, or, made by `filler`, is
// being made. Without one it is made at once: a store found damaged in the middle of a
// move is replaced before the move goes on.
bool offerNewStore(Controls& ui, Lexicon& lexicon, Host& host, const std::filesystem::path& folder,
                   const sql::Error& e, const Filler& filler = {}) {
    dropStore(lexicon);
    if (lexicon.storeReadOnly) {  // the player has already chosen to keep it
        host.message(e.plain(kStoreFile));
        return false;
    }
    const std::filesystem::path path = folder / kStoreFile;
    const std::optional<std::filesystem::path> name = asideName(path);
    if (!name) {
        host.message(e.plain(kStoreFile) +
                     " No free name is left to keep it under, so it is only read in this run.");
        lexicon.storeReadOnly = true;
        return false;
    }
    const std::filesystem::path& aside = *name;
    if (!host.ask(e.plain(kStoreFile) + " Keep it as " + aside.filename().string() +
                  " and make a new dictionary?")) {
        lexicon.storeReadOnly = true;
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
            host.message(std::string("The dictionary ") + kStoreFile +
                         " could not be kept aside: " + ec.message() +
                         ". It is only read in this run.");
            lexicon.storeReadOnly = true;
            return false;
        }
    }
    if (filler) {
        makeDefaultStore(lexicon, host, folder, filler);
        return true;
    }
    const bool splashShown = ui.splash.visible;
    ui.splash.visible = true;
    makeDefaultStore(lexicon, host, folder, fillNow(host));
    ui.splash.visible = splashShown;
    return checkPath(path).kind == PathKind::File;
}

void wordsRead(Table& b, std::string text) {
    b.lexicon.index = std::make_shared<WordIndex>(std::move(text));
    b.ui.splash.visible = false;
    b.ui.splash.progress.clear();
}

void readComputerWords(Table& b);

// The store could not be read: one another program holds is worth waiting for, as without
// it the computer has no words for the whole run; a damaged one is offered to be made anew.
void readFailed(Table& b, const sql::Error& e) {
    dropStore(b.lexicon);
    if (e.busy()) {
        if (b.host.ask("The dictionary is in use by another program. Try again?"))
            return readComputerWords(b);
    } else if (!e.damaged()) {
        b.host.message(e.plain(kStoreFile));
    } else if (offerNewStore(b.ui, b.lexicon, b.host, b.folder, e, fillBeside(b))) {
        return b.playout.then([&b] { readComputerWords(b); });
    }
    wordsRead(b, ",");
}

// Reads the computer's words from the store beside the window: the window does not touch
// the store until it is done.
void readComputerWords(Table& b) {
    const std::filesystem::path path = b.folder / kStoreFile;
    if (checkPath(path).kind == PathKind::Missing || storeUnfit(b.host, path))
        return wordsRead(b, ",");
    b.ui.splash.progress = "Reading the dictionary";
    Lexicon& lexicon = b.lexicon;
    try {
        if (!lexicon.store)
            lexicon.store = std::make_shared<WordStore>(
                path, lexicon.storeReadOnly ? sql::Database::ReadOnly : sql::Database::ReadWrite);
    } catch (const sql::Error& e) {
        return readFailed(b, e);
    }
    struct Read {
        std::string text = ",";
        std::shared_ptr<std::vector<std::string>> expert =
            std::make_shared<std::vector<std::string>>();
    };
    auto read = std::make_shared<Read>();
    runBeside(
        b,
        [store = lexicon.store, read](JobProgress&) {
            store->forEach([&](std::string_view w) {
                if (admittedForExpert(w)) read->expert->push_back(upper(w));
                if (!admittedForComputer(w)) return;
                read->text += upper(w);
                read->text += ',';
            });
        },
        [&b, read](std::exception_ptr failure) {
            try {
                if (failure) std::rethrow_exception(failure);
            } catch (const sql::Error& e) {
                return readFailed(b, e);
            } catch (const std::exception& e) {
                // The game starts all the same, the computer without words.
                b.host.message(std::string("The dictionary cannot be used: ") + e.what() + ".");
                return wordsRead(b, ",");
            }
            b.lexicon.expertWords = read->expert;
            b.lexicon.graph.reset();
            wordsRead(b, std::move(read->text));
        });
}

}  // namespace

WordStore* openStore(Controls& ui, Lexicon& lexicon, Host& host,
                     const std::filesystem::path& folder, bool create) {
    if (lexicon.store) return lexicon.store.get();
    const std::filesystem::path path = folder / kStoreFile;
    if (storeUnfit(host, path)) return nullptr;
    try {
        lexicon.store =
            std::make_shared<WordStore>(path, lexicon.storeReadOnly ? sql::Database::ReadOnly
                                              : create              ? sql::Database::ReadWriteCreate
                                                                    : sql::Database::ReadWrite);
        return lexicon.store.get();
    } catch (const sql::Error& e) {
        if (e.damaged() && offerNewStore(ui, lexicon, host, folder, e))
            return openStore(ui, lexicon, host, folder, create);
        if (!e.damaged()) host.message(e.plain(kStoreFile));
        return nullptr;
    }
}

bool storeWritable(const Lexicon& lexicon, Host& host) {
    if (!lexicon.storeReadOnly) return true;
    host.message(std::string("The dictionary ") + kStoreFile +
                 " was kept as it was found, so it is only read in this run: words cannot be "
                 "added, deleted or imported. Start the game again to be offered a new one.");
    return false;
}

void dropStore(Lexicon& lexicon) {
    lexicon.store.reset();
}

void storeFailed(Controls& ui, Lexicon& lexicon, Host& host, const std::filesystem::path& folder,
                 const std::exception& e) {
    dropStore(lexicon);
    const auto* sqlError = dynamic_cast<const sql::Error*>(&e);
    if (sqlError && sqlError->damaged())
        offerNewStore(ui, lexicon, host, folder, *sqlError);
    else
        host.message(sqlError ? sqlError->plain(kStoreFile)
                              : std::string("The dictionary cannot be used: ") + e.what() + ".");
}

Lookup lookUpWord(Controls& ui, Lexicon& lexicon, Host& host, const std::filesystem::path& folder,
                  const std::string& word) {
    if (!lexicon.store && checkPath(folder / kStoreFile).kind == PathKind::Missing)
        return Lookup::Missing;
    const std::filesystem::path path = folder / kStoreFile;
    for (;;) {
        try {
            if (!lexicon.store) {
                if (storeUnfit(host, path)) return Lookup::Unavailable;
                lexicon.store = std::make_shared<WordStore>(path, lexicon.storeReadOnly
                                                                      ? sql::Database::ReadOnly
                                                                      : sql::Database::ReadWrite);
            }
            return lexicon.store->seek(word) ? Lookup::Found : Lookup::Missing;
        } catch (const sql::Error& e) {
            if (!e.busy()) {
                storeFailed(ui, lexicon, host, folder, e);
                return Lookup::Unavailable;
            }
            dropStore(lexicon);
            if (!host.ask("The dictionary is in use by another program. Try again?"))
                return Lookup::Unavailable;
        }
    }
}

bool storeHasWord(Controls& ui, Lexicon& lexicon, Host& host, const std::filesystem::path& folder,
                  const std::string& word) {
    return lookUpWord(ui, lexicon, host, folder, word) == Lookup::Found;
}

void useChosenWordList(Table& b) {
    b.lexicon.gameList = wordListOf(b.prefs);
    loadComputerWords(b, true);
}

bool addWordToStore(Controls& ui, Lexicon& lexicon, Host& host, const std::filesystem::path& folder,
                    const std::string& word) {
    if (!storeWritable(lexicon, host)) return false;
    WordStore* store = openStore(ui, lexicon, host, folder, true);
    if (!store) return false;
    try {
        if (store->seek(word)) {
            store->addPlayerWord(word);  // the player's, whatever list comes next
            host.message(word + " is already in the dictionary");
            return true;
        }
        store->addPlayerWord(word);
        host.message(word + " added to dictionary");
        return true;
    } catch (const sql::Error& e) {
        storeFailed(ui, lexicon, host, folder, e);
        return false;
    }
}

void loadComputerWords(Table& b, bool justChosen) {
    b.ui.splash.visible = true;
    // After what the window still has to do: a job begun before this one uses the store.
    b.playout.then([&b, justChosen] {
        b.ui.splash.visible = true;
        b.ui.splash.progress.clear();
        // An empty file is a first start that could not finish (on a full disk, say): the
        // store is made again.
        const std::filesystem::path path = b.folder / kStoreFile;
        std::error_code ec;
        if (isFile(path) && std::filesystem::file_size(path, ec) == 0 && !ec)
            std::filesystem::remove(path, ec);
        if (checkPath(path).kind == PathKind::Missing)
            makeDefaultStore(b.lexicon, b.host, b.folder, fillBeside(b));
        else
            matchChosenList(b.ui, b.lexicon, b.host, b.folder, justChosen, fillBeside(b));
    });
    // After the store is made, if it is.
    b.playout.then([&b] { readComputerWords(b); });
}

}  // namespace wl
