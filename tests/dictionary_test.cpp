// The word store, the editor, and the computer's in-memory word list.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "dictionary/gamelist.h"
#include "dictionary/wordindex.h"
#include "dictionary/wordstore.h"
#include "play/gate.h"
#include "play/leave.h"
#include "play/turns.h"
#include "session/editor.h"
#include "session/savegame.h"
#include "session/startup.h"
#include "session/words.h"
#include "tests/fakes.h"

namespace wl::test {
namespace {

// A word of letters for a number: 1000 is "wordbaaa".
std::string lettered(int n) {
    std::string w = "word";
    for (char d : std::to_string(n)) w += static_cast<char>('a' + (d - '0'));
    return w;
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

const std::string kNoGameLists =
    "The game's word lists are not installed (on Debian: apt-get install scowl), so the "
    "dictionary is made from the system word list, which holds names and abbreviations too. "
    "Once they are installed the game offers to make it again.";

TEST(WordList, FiltersInOrder) {
    Game g;
    g.storeWords({"apple", "Apple", "ox", "rhythm", "shh", "can't", "a", "abbreviate", "x-ray",
                  "TREE", "_under",
                  "\xe9"
                  "clair"});
    loadComputerWords(g.b());
    // Key order ignores ASCII case only: "_" sorts before the letters, "\xe9" after them.
    EXPECT_EQ(g.b().lexicon.index->text(),
              ",_UNDER,APPLE,OX,RHYTHM,X-RAY,\xc9"
              "CLAIR,");
    EXPECT_FALSE(g.ui().splash.visible);
}

TEST(WordList, LookupAnswersLikeTheCommaSearch) {
    const std::string text = ",CAT,ATE,A,B,X-RAY,";
    WordIndex index(text);
    const std::string candidates[] = {
        "AT",  "CAT",           "ATE",   "cat", "",   "A,B", "CAT,ATE",
        "T,A", "ATE,A,B,X-RAY", "X-RAY", ",",   "B,", "7",   "CAT,ATE,A,B,X-RAY"};
    for (const std::string& w : candidates)
        EXPECT_EQ(index.contains(w), containsBySearch(text, w)) << '"' << w << '"';
    EXPECT_FALSE(index.contains("AT"));
    EXPECT_TRUE(index.contains("A,B"));
    WordIndex empty(",");
    EXPECT_FALSE(empty.contains("A"));
    EXPECT_FALSE(empty.contains(""));
}

TEST(WordStore, CheckitIgnoresCaseAndAddWordAddsOnce) {
    Game g;
    g.storeWords({"apple"});
    EXPECT_TRUE(storeHasWord(g.b().ui, g.b().lexicon, g.b().host, g.b().folder, "APPLE"));
    EXPECT_FALSE(storeHasWord(g.b().ui, g.b().lexicon, g.b().host, g.b().folder, "QUIXOTIC"));
    addWordToStore(g.b().ui, g.b().lexicon, g.b().host, g.b().folder, "QUIXOTIC");
    addWordToStore(g.b().ui, g.b().lexicon, g.b().host, g.b().folder, "QUIXOTIC");
    EXPECT_EQ(g.host.shown, (std::vector<std::string>{"QUIXOTIC added to dictionary",
                                                      "QUIXOTIC is already in the dictionary"}));
    EXPECT_TRUE(storeHasWord(g.b().ui, g.b().lexicon, g.b().host, g.b().folder, "quixotic"));
}

TEST(WordStore, OpenedOnceAndAFailedStatementDoesNotBreakTheNext) {
    Game g;
    g.storeWords({"apple"});
    ASSERT_TRUE(storeHasWord(g.b().ui, g.b().lexicon, g.b().host, g.b().folder, "apple"));
    const WordStore* first = g.b().lexicon.store.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(storeHasWord(g.b().ui, g.b().lexicon, g.b().host, g.b().folder, "APPLE"));
    EXPECT_EQ(g.b().lexicon.store.get(), first);  // kept, not opened anew

    WordStore store(g.dir / kStoreFile, false);
    store.database().exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON Dict WHEN NEW.Dict = 'bad' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_THROW(store.add("bad"), sql::Error);
    store.add("good");  // the insert statement was reset after the failure
    EXPECT_TRUE(store.seek("GOOD").has_value());
    EXPECT_FALSE(store.seek("bad").has_value());
}

// The player's words are looked up after every word an import adds: by key, not by reading
// them all, or an import grows with the square of its words.
TEST(WordStore, ThePlayersWordsAreLookedUpByKey) {
    Game g;
    WordStore store(g.dir / kStoreFile, true);
    store.addPlayerWord("yak");
    sql::Statement plan(store.database(),
                        "EXPLAIN QUERY PLAN SELECT 1 FROM PlayerWords WHERE Word = 'YAK' COLLATE "
                        "NOCASE");
    ASSERT_TRUE(plan.step());
    EXPECT_NE(std::string(plan.text(3)).find("PlayerWordsKey"), std::string::npos) << plan.text(3);
}

TEST(WordStore, OddWordsAreStoredAsTyped) {
    Game g;
    for (std::string w : {"it's", "a\"b", "x'; DROP TABLE Dict; --", "50%_"}) {
        addWordToStore(g.b().ui, g.b().lexicon, g.b().host, g.b().folder, w);
        EXPECT_TRUE(storeHasWord(g.b().ui, g.b().lexicon, g.b().host, g.b().folder, w)) << w;
    }
    EXPECT_FALSE(storeHasWord(g.b().ui, g.b().lexicon, g.b().host, g.b().folder,
                              "50%x"));  // no pattern matching
}

std::string readRaw(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Stores that must not be written: no database at all, another program's table of the same
// name, and a store whose damage shows only when its words are read.
void writeText(const std::filesystem::path& p) {
    std::ofstream f(p);
    f << "this is not a database at all, just some text that is long enough";
}
void writeOtherTable(const std::filesystem::path& p) {
    sql::Database db(p.string(), sql::Database::ReadWriteCreate);
    db.exec("CREATE TABLE Dict (Word TEXT)");
}
void writeDamagedPage(const std::filesystem::path& p) {
    long long page = 0, size = 0;
    {
        WordStore store(p, true);
        sql::Transaction tx(store.database());
        for (int i = 1000; i < 3000; ++i) store.add("w" + std::to_string(i));
        tx.commit();
        // The first leaf of the index: read first by the computer's list, never by an add
        // of a word that sorts last.
        sql::Statement leaf(store.database(),
                            "SELECT pageno FROM dbstat WHERE name = 'DictKey' AND pagetype = "
                            "'leaf' ORDER BY pageno LIMIT 1");
        ASSERT_TRUE(leaf.step());
        page = leaf.integer(0);
        sql::Statement pageSize(store.database(), "PRAGMA page_size");
        pageSize.step();
        size = pageSize.integer(0);
    }
    std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp((page - 1) * size);
    f << std::string(static_cast<size_t>(size), '\xff');
}

TEST(WordStore, ADamagedStoreIsOnlyReadUntilItIsKeptAsideAndANewOneMade) {
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path&);
        const char* what;
    } cases[] = {
        {"not a database", writeText, "The dictionary Dict1.db is damaged."},
        {"another program's table", writeOtherTable,
         "The dictionary Dict1.db is a database, but not one of the game's dictionaries."},
        {"a damaged page", writeDamagedPage, "The dictionary Dict1.db is damaged."},
    };
    const std::string offer = " Keep it as Dict1.db.damaged-1 and make a new dictionary?";
    const std::string kept =
        "The dictionary Dict1.db was kept as it was found, so it is only read in this run: words "
        "cannot be added, deleted or imported. Start the game again to be offered a new one.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;  // declined: the file stays as it was, and nothing writes into it
        c.make(g.dir / kStoreFile);
        const std::string bytes = readRaw(g.dir / kStoreFile);
        {
            std::ofstream f(g.dir / "WORDLIST.CSV");
            f << "yak\n";
        }
        g.host.answers = {false};
        loadComputerWords(g.b());
        EXPECT_EQ(g.host.shown, std::vector<std::string>{c.what + offer});
        EXPECT_EQ(g.b().lexicon.index->text(), ",");
        g.ui().dictionaryWindow.word = "zebra";
        g.host.shown.clear();
        for (void (*edit)(Table&) : {onDictionaryAdd, onDictionaryDelete, onDictionaryImport})
            edit(g.b());
        EXPECT_EQ(g.host.shown, std::vector<std::string>(3, kept));
        EXPECT_TRUE(readRaw(g.dir / kStoreFile) == bytes) << "the kept store was written";

        Game h;  // accepted: kept aside byte for byte, and a new store made
        c.make(h.dir / kStoreFile);
        {
            std::ofstream f(h.dir / "words");
            f << "zebra\nox\n";
        }
        h.b().lexicon.systemWordList = h.dir / "words";
        h.host.answers = {true};
        loadComputerWords(h.b());
        EXPECT_EQ(h.host.shown, (std::vector<std::string>{c.what + offer, kNoGameLists}));
        EXPECT_EQ(h.b().lexicon.index->text(), ",OX,ZEBRA,");
        EXPECT_TRUE(readRaw(h.dir / "Dict1.db.damaged-1") == bytes) << "not kept as it was";
        addWordToStore(h.b().ui, h.b().lexicon, h.b().host, h.b().folder, "yak");
        EXPECT_EQ(h.host.shown.back(), "yak added to dictionary");
    }
}

// Without the game's lists, the store is made from the system list, as it once was.
TEST(WordStore, MissingStoreIsMadeFromTheSystemListOrReported) {
    Game g;
    g.b().lexicon.systemWordList = g.dir / "words";
    {
        std::ofstream f(g.b().lexicon.systemWordList);
        f << "zebra\nZeus\ncaf\xc3\xa9\n\xe2\x82\xacuro\nox\n";
    }
    loadComputerWords(g.b());
    EXPECT_EQ(g.b().lexicon.index->text(), ",CAF\xc9,OX,ZEBRA,");
    EXPECT_TRUE(storeHasWord(g.b().ui, g.b().lexicon, g.b().host, g.b().folder, "ZEUS"));
    EXPECT_EQ(g.host.shown, std::vector<std::string>{kNoGameLists});

    Game h;
    loadComputerWords(h.b());
    ASSERT_EQ(h.host.shown.size(), 1u);
    EXPECT_NE(h.host.shown[0].find("apt-get install scowl"), std::string::npos);
    EXPECT_EQ(h.b().lexicon.index->text(), ",");
}

// A first start on a disk that fills up leaves no store, half made or empty, behind; the
// next start makes it. The child process's file size limit stands in for the full disk.
TEST(WordStore, AFirstStartOnAFullDiskLeavesNothingAndTheNextStartMakesTheStore) {
    Game g;
    g.b().lexicon.systemWordList = g.dir / "words";
    {
        std::ofstream f(g.b().lexicon.systemWordList);
        for (int i = 0; i < 20000; ++i) f << "word" << i << "\n";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
        const rlimit limit{0, 0};    // not a byte more
        ::setrlimit(RLIMIT_FSIZE, &limit);
        loadComputerWords(g.b());
        // As a player would after it: a word added makes an empty store, which fails too.
        addWordToStore(g.b().ui, g.b().lexicon, g.b().host, g.b().folder, "yak");
        const bool told = std::any_of(g.host.shown.begin(), g.host.shown.end(), [](auto& m) {
            return m.find("could not be made") != std::string::npos;
        });
        ::_exit(told ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0);  // the player was told
    for (const auto& e : std::filesystem::directory_iterator(g.dir)) {
        const std::string name = e.path().filename().string();
        EXPECT_TRUE(name == "words" || (name == kStoreFile && e.file_size() == 0)) << name;
    }

    loadComputerWords(g.b());
    EXPECT_TRUE(storeHasWord(g.b().ui, g.b().lexicon, g.b().host, g.b().folder, "word19999"));
}

TEST(Editor, SearchAddDelete) {
    Game g;
    g.storeWords({"dog"});
    onDictionaryMenu(g.b());
    EXPECT_TRUE(g.ui().dictionaryWindow.visible);
    g.ui().dictionaryWindow.word = "DOG";
    onDictionarySearch(g.b());
    g.ui().dictionaryWindow.word = "";
    onDictionarySearch(g.b());  // nothing to search, nothing added
    g.ui().dictionaryWindow.word = "cat";
    g.host.answers = {true};
    onDictionarySearch(g.b());
    g.ui().dictionaryWindow.word = "x1 y";  // only words the game can lay are added
    onDictionaryAdd(g.b());
    EXPECT_FALSE(storeHasWord(g.b().ui, g.b().lexicon, g.b().host, g.b().folder, "x1 y"));
    g.ui().dictionaryWindow.word = "dog";
    g.host.answers = {true};
    onDictionaryAdd(g.b());
    g.ui().dictionaryWindow.word = "";
    g.host.answers = {true};
    onDictionaryDelete(g.b());
    g.ui().dictionaryWindow.word = "Cat";
    g.host.answers = {true};
    onDictionaryDelete(g.b());
    g.host.answers = {true};
    onDictionaryDelete(g.b());
    EXPECT_EQ(g.host.shown, (std::vector<std::string>{
                                "DOG found",
                                "Please enter a word",
                                "cat not found. Do you want to add it to the dictionary? ",
                                "cat added to dictionary",
                                "x1 y cannot be added: a word has 2 to 15 letters A to Z.",
                                "Do you want to add dog to the dictionary?",
                                "dog is already in the dictionary",
                                "Do you want to delete ?",
                                "Do you want to delete Cat?",
                                "Cat deleted from dictionary",
                                "Do you want to delete Cat?",
                                "Cat not found",
                            }));
}

// The system's word lists, each offered once, notes left out; the one chosen is added to
// the store and the computer's words are read again; a cancelled choice adds nothing.
TEST(Editor, AddsAnInstalledWordList) {
    Game g;
    g.storeWords({"dog"});
    const std::filesystem::path dict = g.dir / "dict";
    std::filesystem::create_directories(dict);
    std::ofstream(dict / "small") << "cat\nzebra\n";
    std::ofstream(dict / "large") << "quartz\nwaltz\ncat\n";
    std::ofstream(dict / "README.select-wordlist") << "notes\n";
    std::filesystem::create_symlink(dict / "small", dict / "words");
    std::filesystem::create_symlink(dict / "small", dict / "words.pre-dictionaries-common");
    g.b().lexicon.wordListFolder = dict;
    EXPECT_EQ(installedWordLists(dict),
              (std::vector<std::filesystem::path>{dict / "large", dict / "small"}));

    g.host.choices = {std::nullopt};
    onDictionaryWordLists(g.b());
    g.host.choices = {0};
    onDictionaryWordLists(g.b());
    EXPECT_EQ(g.host.shown.back(), "DONE: 3 words added, 0 already there, 0 skipped.");
    std::vector<std::string> words;
    WordStore(g.dir / "Dict1.db", false).forEach([&](std::string_view w) {
        words.emplace_back(w);
    });
    EXPECT_EQ(words, (std::vector<std::string>{"cat", "dog", "quartz", "waltz"}));
    ASSERT_TRUE(g.b().lexicon.expertWords);
    EXPECT_NE(
        std::find(g.b().lexicon.expertWords->begin(), g.b().lexicon.expertWords->end(), "QUARTZ"),
        g.b().lexicon.expertWords->end());

    g.b().lexicon.wordListFolder = g.dir / "none";
    onDictionaryWordLists(g.b());
    EXPECT_EQ(g.host.shown.back(),
              "No word lists are installed in " + (g.dir / "none").string() + ".");
}

TEST(Editor, ImportAddsAndRewrites) {
    Game g;
    g.storeWords({"dog"});
    g.host.answers = {false};
    onDictionaryImport(g.b());
    EXPECT_EQ(g.host.shown.back(), "Do you want to Import words from wordlist.csv?");
    g.host.answers = {true};
    onDictionaryImport(g.b());
    EXPECT_EQ(g.host.shown.back(), "Wordlist.csv not found");
    {
        std::ofstream f(g.dir / "WORDLIST.CSV");
        f << "cat,Dog\r\n\"ex ample\", zoo ,cat\n";
    }
    g.host.answers = {true};
    onDictionaryImport(g.b());
    EXPECT_EQ(g.host.shown.back(), "DONE: 2 words added, 2 already there, 1 skipped.");
    WordStore store(g.dir / "Dict1.db", false);
    std::vector<std::string> words;
    store.forEach([&](std::string_view w) { words.emplace_back(w); });
    EXPECT_EQ(words, (std::vector<std::string>{"cat", "Dog", "zoo"}));
}

TEST(Editor, ImportCountsSkippedWordsAndRollsBackWhenTheStoreIsHeld) {
    Game g;
    g.storeWords({"dog"});
    {
        std::ofstream f(g.dir / "WORDLIST.CSV");
        f << "cat,bad,emu\n";
    }
    {
        WordStore store(g.dir / kStoreFile, false);
        store.database().exec(
            "CREATE TRIGGER refuse BEFORE INSERT ON Dict WHEN NEW.Dict = 'bad' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    }
    g.host.answers = {true};
    onDictionaryImport(g.b());
    EXPECT_EQ(g.host.shown.back(), "DONE: 2 words added, 0 already there, 1 skipped.");

    // Another program holds the store: nothing is imported, and the player is told.
    WordStore other(g.dir / kStoreFile, false);
    other.database().exec("BEGIN IMMEDIATE");
    {
        std::ofstream f(g.dir / "WORDLIST.CSV");
        f << "yak\n";
    }
    g.host.answers = {true};
    onDictionaryImport(g.b());
    EXPECT_NE(g.host.shown.back().find("Nothing was imported."), std::string::npos);
    other.database().exec("ROLLBACK");
    EXPECT_FALSE(storeHasWord(g.b().ui, g.b().lexicon, g.b().host, g.b().folder, "yak"));
}

TEST(Editor, AWriteErrorStopsTheImportAndNothingIsCommitted) {
    struct Case {
        const char* name;
        void (*limit)(sql::Database&);
        const char* message;
    } cases[] = {
        {"a full disk",
         [](sql::Database& db) {
             sql::Statement pages(db, "PRAGMA page_count");
             pages.step();
             db.exec(("PRAGMA max_page_count = " + std::to_string(pages.integer(0))).c_str());
         },
         "The disk is full: nothing was imported."},
        {"a store that cannot be written", nullptr,
         "The dictionary Dict1.db cannot be written. Nothing was imported."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        g.storeWords({"dog"});
        {
            std::ofstream f(g.dir / "WORDLIST.CSV");
            for (int i = 1000; i < 4000; ++i) f << lettered(i) << "\n";
        }
        // The game's own connection, so the limit holds for the import.
        g.b().lexicon.store = std::make_shared<WordStore>(
            g.dir / kStoreFile, c.limit ? sql::Database::ReadWrite : sql::Database::ReadOnly);
        if (c.limit) c.limit(g.b().lexicon.store->database());
        g.host.answers = {true};
        onDictionaryImport(g.b());
        EXPECT_EQ(g.host.shown.back(), c.message);
        for (const std::string& w : {lettered(1000), lettered(3999)})
            EXPECT_FALSE(storeHasWord(g.b().ui, g.b().lexicon, g.b().host, g.b().folder, w)) << w;
        EXPECT_TRUE(storeHasWord(g.b().ui, g.b().lexicon, g.b().host, g.b().folder, "dog"));
    }
}

TEST(Editor, AnImportShowsHowFarItIsAndACancelCommitsNothing) {
    Game g;
    g.storeWords({"dog"});
    {
        std::ofstream f(g.dir / "WORDLIST.CSV");  // 320,000 bytes: five pieces
        for (int i = 100000; i < 140000; ++i) f << "w" << i << "\n";
    }
    g.host.holdBackground = true;
    g.host.answers = {true};
    onDictionaryImport(g.b());
    // The handler has returned: the import runs beside the window, under its splash, and
    // commands wait for it.
    ASSERT_TRUE(g.b().job);
    EXPECT_TRUE(g.ui().splash.visible && g.ui().splash.cancellable);
    EXPECT_TRUE(g.b().playout.busy());
    std::vector<std::string> progress;
    g.b().job->onSay = [&](const std::string& text) {
        progress.push_back(text);
        // In the second pass, with words written in the transaction already, Cancel is
        // pressed, and the window's next look at the job passes it on.
        if (progress.size() != 7) return;
        g.ui().splash.cancelled = true;
        g.b().job->exchange(g.ui().splash);
    };
    g.host.runBackground();
    g.host.pump();
    EXPECT_EQ(g.host.shown.back(), "The import was cancelled: nothing was imported.");
    EXPECT_FALSE(g.b().playout.busy() || g.b().job);
    ASSERT_EQ(progress.size(), 7u);
    EXPECT_EQ(progress[0], "Checking WORDLIST.CSV: 20%");
    EXPECT_EQ(progress[4], "Checking WORDLIST.CSV: 100%");
    EXPECT_EQ(progress[6], "Importing WORDLIST.CSV: 40%");
    EXPECT_FALSE(storeHasWord(g.b().ui, g.b().lexicon, g.b().host, g.b().folder, "w100000"));
    EXPECT_FALSE(g.ui().splash.visible || g.ui().splash.cancellable || g.ui().splash.cancelled);
    EXPECT_EQ(g.ui().splash.caption, "Loading Dictionary into memory. PLEASE WAIT");
}

// The peak of the process's resident memory in KiB, from the kernel's count; reset() starts
// it again from what is in use now. Nothing where the kernel keeps no such count.
struct PeakMemory {
    static bool reset() {
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
        clear.flush();
        return static_cast<bool>(clear);
    }
    static long kib() {
        std::ifstream status("/proc/self/status");
        std::string key;
        long value = -1;
        while (status >> key)
            if (key == "VmHWM:" && status >> value) return value;
        return -1;
    }
};

TEST(Editor, ImportReadsInPiecesWithinBoundedMemoryAndRefusesAnOversizedFile) {
    Game g;
    g.storeWords({"dog"});
    {
        // 8 MiB of two million fields, none with an 8-bit form: each is read and skipped.
        std::ofstream f(g.dir / "WORDLIST.CSV", std::ios::binary);
        std::string block;
        for (int i = 0; i < 4096; ++i) block += "\xe2\x82\xac\n";
        for (int i = 0; i < 512; ++i) f << block;
    }
    if (!PeakMemory::reset() || PeakMemory::kib() < 0)
        GTEST_SKIP() << "the kernel keeps no resettable count of peak memory";
    const long before = PeakMemory::kib();
    g.host.holdBackground = true;
    g.host.answers = {true};
    onDictionaryImport(g.b());
    int says = 0;
    g.b().job->onSay = [&](const std::string&) { ++says; };
    g.host.runBackground();
    g.host.pump();
    EXPECT_EQ(g.host.shown.back(), "DONE: 0 words added, 0 already there, 2097152 skipped.");
    EXPECT_LT(PeakMemory::kib() - before, 32 * 1024) << "KiB more at the peak";
    EXPECT_GE(says, 128) << "the splash is told how far it has come, piece by piece";

    // One byte beyond the limit: refused before a word is read, and the limit named.
    {
        std::ofstream f(g.dir / "WORDLIST.CSV", std::ios::binary);
        f << "yak,emu\n";
    }
    std::filesystem::resize_file(g.dir / "WORDLIST.CSV", (std::uintmax_t{64} << 20) + 1);
    g.host.answers = {true};
    onDictionaryImport(g.b());
    EXPECT_EQ(g.host.shown.back(),
              "WORDLIST.CSV is larger than 64 MiB, the most the import reads: nothing was "
              "imported.");
    EXPECT_FALSE(storeHasWord(g.b().ui, g.b().lexicon, g.b().host, g.b().folder, "yak"));
}

TEST(WordStore, LookupsFoldAccentedLettersToo) {
    Game g;
    g.storeWords({"caf\xe9", "\xc9LAN", "na\xefve"});
    struct Case {
        const char* asked;
        bool found;
    } cases[] = {
        {"CAF\xc9", true},  {"caf\xe9", true}, {"Caf\xc9", true},  {"\xe9lan", true},
        {"NA\xcfVE", true}, {"cafe", false},   {"CAF\xc8", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(storeHasWord(g.b().ui, g.b().lexicon, g.b().host, g.b().folder, c.asked), c.found)
            << c.asked;
    g.ui().dictionaryWindow.word = "\xc9lan";
    onDictionarySearch(g.b());
    EXPECT_EQ(g.host.shown.back(), "\xc9lan found");
}

// Only words the game can lay are imported: accented letters, other bytes and fields with
// more than letters are skipped and counted, and no word is stored twice in other cases.
TEST(Editor, ImportTakesOnlyWordsOfLettersAndDropsNuls) {
    struct Case {
        const char* name;
        std::string content;
        std::string done;
        std::vector<std::string> stored;
    } cases[] = {
        {"text of every kind",
         std::string("caf\xc3\xa9,\xe2\x82\xacuro,o\0x\n\"unclosed,still\nzebra\nZEBRA,a\n", 47),
         "DONE: 2 words added, 1 already there, 4 skipped.",
         {"ox", "ZEBRA"}},
        {"accented words that once made one row of two",
         "\xfe\xc7\xc7\xc7\xc7\xc7\xc7\xc7\xc7\xc7\r\xde\xc7\xc7\xc7\xc7\xc7\xc7\xc7\xc7\xc7,"
         "\xfe\xc7\xc7\xc7\xc7\xc7\xc7\xc7\xc7\xc7",
         "DONE: 0 words added, 0 already there, 3 skipped.",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        writeFile(g.dir / "WORDLIST.CSV", c.content);
        g.host.answers = {true};
        onDictionaryImport(g.b());
        EXPECT_EQ(g.host.shown.back(), c.done);
        std::vector<std::string> words;
        WordStore(g.dir / kStoreFile, false).forEach([&](std::string_view w) {
            words.emplace_back(w);
        });
        EXPECT_EQ(words, c.stored);
    }
}

TEST(Files, ALinkLoopIsReportedAndTheGameGoesOn) {
    for (const char* name : {"Dict1.db", "WORDLIST.CSV", "WordlarkSaved.ini"}) {
        SCOPED_TRACE(name);
        Game g;
        std::filesystem::create_symlink(g.dir / name, g.dir / name);
        g.host.answers = {true};
        loadComputerWords(g.b());
        storeHasWord(g.b().ui, g.b().lexicon, g.b().host, g.b().folder, "cat");
        onDictionaryImport(g.b());
        onLoadGame(g.b());
        bool told = false;
        for (const std::string& m : g.host.shown)
            told = told || m.find("cannot be read") != std::string::npos;
        EXPECT_TRUE(told);
    }
}

TEST(WordStore, AStoreHeldAtStartUpOffersToTryAgain) {
    Game g;
    g.storeWords({"apple", "pear"});
    WordStore other(g.dir / kStoreFile, false);
    other.database().exec("BEGIN EXCLUSIVE");
    g.host.answers = {true};  // try again, by when the other program has let go
    g.host.onAsk = [&] { other.database().exec("ROLLBACK"); };
    loadComputerWords(g.b());
    EXPECT_TRUE(g.host.showed("The dictionary is in use by another program. Try again?"));
    EXPECT_EQ(g.b().lexicon.index->text(), ",APPLE,PEAR,");
}

// Start-up reads the dictionary beside the window: its handler returns at once, commands
// are refused and what runs on its own waits until the words are read, and the game starts
// after them.
TEST(WordStore, StartUpReadsTheWordsBesideTheWindowAndStartsTheGameAfterThem) {
    Game g;
    g.storeWords({"apple", "pear"});
    g.host.holdBackground = true;
    enter(g.b(), Entry::Command, onStartUp);
    EXPECT_EQ(g.host.handlersRunning, 0);
    EXPECT_TRUE(g.ui().splash.visible);
    EXPECT_EQ(g.ui().splash.progress, "Reading the dictionary");
    EXPECT_TRUE(g.b().run.settingsKept.empty()) << "the settings wait for the words";
    bool offered = false;
    enterWhenFree(g.b(), [&](Table&) { offered = true; });
    enter(g.b(), Entry::Command, onNewGame);
    EXPECT_EQ(g.host.shown, std::vector<std::string>{"Please wait: the game is busy"});
    EXPECT_FALSE(offered);

    g.host.runBackground();
    g.host.pump();
    EXPECT_FALSE(g.ui().splash.visible);
    EXPECT_FALSE(g.b().run.settingsKept.empty());
    EXPECT_EQ(g.b().lexicon.index->text(), ",APPLE,PEAR,");
    EXPECT_TRUE(offered);
}

// A folder of lists laid out as the spell-checker lists are, small enough to read.
std::filesystem::path writeGameLists(const std::filesystem::path& dir) {
    const std::filesystem::path lists = dir / "lists";
    std::filesystem::create_directories(lists);
    const std::pair<const char*, const char*> files[] = {
        {"english-words.10", "cat\ndog\nJohn\nisn't\nx\nabcdefghijklmnop\ncaf\xc3\xa9\n"},
        {"american-words.10", "color\n"},
        {"british-words.10", "colour\n"},
        {"english-words.80", "zyzzyva\n"},
        {"american-proper-names.50", "doug\n"},
    };
    for (const auto& [name, text] : files) std::ofstream(lists / name) << text;
    return lists;
}

std::string storeMark(const std::filesystem::path& dir) {
    WordStore store(dir / kStoreFile, false);
    return store.madeFrom().value_or("none");
}

TEST(GameWordList, WhatTheInstalledListHoldsAndLeavesOut) {
    const std::filesystem::path scowl = "/usr/share/dict/scowl";
    if (wordListFiles(scowl, "american", 70).empty()) GTEST_SKIP() << "the lists are not installed";
    const std::vector<std::string> words = readGameWordList(wordListFiles(scowl, "american", 70));
    auto holds = [&](const std::string& w) {
        return std::binary_search(words.begin(), words.end(), w);
    };
    for (const char* w : {"bridge", "ridge", "gent", "rub", "jib", "quiz", "qi", "xi", "ox", "at",
                          "ta", "color", "realize"})
        EXPECT_TRUE(holds(w)) << w;
    // Names, abbreviations, Roman numerals, contractions, and what the system list let in.
    for (const char* w : {"doug", "paris", "nasa", "etc", "mr", "iii", "ii", "xiv", "isnt", "dont",
                          "ug", "di", "wey", "beigy", "colour", "realise"})
        EXPECT_FALSE(holds(w)) << w;
    EXPECT_GT(words.size(), 100000u);
    EXPECT_LT(words.size(), 120000u);
    const std::vector<std::string> british = readGameWordList(wordListFiles(scowl, "british", 70));
    EXPECT_TRUE(std::binary_search(british.begin(), british.end(), "colour"));
    EXPECT_FALSE(std::binary_search(british.begin(), british.end(), "color"));
}

TEST(GameWordList, TheStoreFollowsTheChosenListAndKeepsThePlayersWords) {
    Game g;
    g.b().lexicon.gameListFolder = writeGameLists(g.dir);
    loadComputerWords(g.b());
    EXPECT_TRUE(g.host.shown.empty());
    EXPECT_EQ(g.b().lexicon.index->text(), ",CAT,COLOR,DOG,");
    EXPECT_EQ(storeMark(g.dir), "american");
    addWordToStore(g.b().ui, g.b().lexicon, g.b().host, g.b().folder, "yak");

    g.b().prefs.britishWords = true;
    useChosenWordList(g.b());
    EXPECT_EQ(g.b().lexicon.index->text(), ",CAT,COLOUR,DOG,YAK,");
    // A word the list holds already is the player's too once added, and is listed once.
    addWordToStore(g.b().ui, g.b().lexicon, g.b().host, g.b().folder, "colour");
    addWordToStore(g.b().ui, g.b().lexicon, g.b().host, g.b().folder, "cat");
    g.b().prefs.britishWords = false;
    useChosenWordList(g.b());
    EXPECT_EQ(g.b().lexicon.index->text(), ",CAT,COLOR,COLOUR,DOG,YAK,");
    g.b().prefs.britishWords = true;
    g.b().prefs.largeWordList = true;
    useChosenWordList(g.b());
    EXPECT_EQ(g.b().lexicon.index->text(), ",CAT,COLOUR,DOG,YAK,ZYZZYVA,");
    EXPECT_EQ(storeMark(g.dir), "british-large");
    EXPECT_EQ(g.host.shown, (std::vector<std::string>{"yak added to dictionary",
                                                      "colour is already in the dictionary",
                                                      "cat is already in the dictionary"}))
        << "a list the player chose is used without a question";
}

// A list chosen while the last is still read beside the window waits for that reading: the
// two would use the store's one connection at once.
TEST(GameWordList, AListChosenWhileTheLastIsReadWaitsForIt) {
    Game g;
    g.b().lexicon.gameListFolder = writeGameLists(g.dir);
    loadComputerWords(g.b());
    g.host.holdBackground = true;
    g.b().prefs.britishWords = true;
    useChosenWordList(g.b());
    g.b().prefs.britishWords = false;
    useChosenWordList(g.b());
    EXPECT_EQ(g.host.backgroundHeld(), 1u) << "the store is made again, and nothing more";
    g.host.holdBackground = false;
    g.host.runBackground();
    g.host.pump();
    EXPECT_EQ(storeMark(g.dir), "american");
    EXPECT_EQ(g.b().lexicon.index->text(), ",CAT,COLOR,DOG,");
    EXPECT_FALSE(g.ui().splash.visible);
}

TEST(GameWordList, AStoreMadeFromTheSystemListIsOfferedToBeMadeAgain) {
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        Game g;
        g.b().lexicon.systemWordList = g.dir / "words";
        std::ofstream(g.b().lexicon.systemWordList) << "cat\ndog\nDoug\nNASA\n";
        {  // as the game made it before it had lists of its own; the player added YAK
            fillStoreFromWordList(g.dir / kStoreFile, g.b().lexicon.systemWordList);
            WordStore(g.dir / kStoreFile, false).add("yak");
        }
        g.b().lexicon.gameListFolder = writeGameLists(g.dir);
        g.host.answers = {yes};
        loadComputerWords(g.b());
        ASSERT_EQ(g.host.shown.size(), 1u);
        EXPECT_NE(g.host.shown[0].find("Make it again from the game's word list (American)?"),
                  std::string::npos);
        EXPECT_EQ(g.b().lexicon.index->text(), yes ? ",CAT,COLOR,DOG,YAK," : ",CAT,DOG,YAK,");
        EXPECT_EQ(storeHasWord(g.b().ui, g.b().lexicon, g.b().host, g.b().folder, "DOUG"), !yes);
        // Asked once: a store kept as it was is not offered again at the next start.
        dropStore(g.b().lexicon);
        loadComputerWords(g.b());
        EXPECT_EQ(g.host.shown.size(), 1u);
        // A word added to the store kept as it was joins the old ones.
        if (!yes) addWordToStore(g.b().ui, g.b().lexicon, g.b().host, g.b().folder, "zax");
        // Made again, the player's words are still the player's: another list keeps them.
        g.b().prefs.britishWords = true;
        useChosenWordList(g.b());
        EXPECT_EQ(g.b().lexicon.index->text(),
                  yes ? ",CAT,COLOUR,DOG,YAK," : ",CAT,COLOUR,DOG,YAK,ZAX,");
    }
}

}  // namespace
}  // namespace wl::test
