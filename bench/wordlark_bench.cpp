// Timings of the dictionary and the computer's search with the system word list:
// first fill of the store, the start-up load, an import, membership lookups, and a full
// computer search with the index and with the plain substring search, side by side.
//
//   build/bench/wordlark_bench [word-list]
#include <QApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "computer/search.h"
#include "core/tileset.h"
#include "dictionary/gamelist.h"
#include "dictionary/wordindex.h"
#include "dictionary/wordstore.h"
#include "play/computerturn.h"
#include "session/editor.h"
#include "session/journal.h"
#include "session/keptgames.h"
#include "session/startup.h"
#include "session/words.h"
#include "table/record.h"
#include "table/table.h"
#include "ui/qthost.h"

namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The program's own host (real event loop), with dialogs answered Yes and the clock
// past 18:03 so the timed pauses of a trade do not count.
// The dictionary's jobs run beside the window: the event loop runs until they are done.
void untilDone(wl::Table& board) {
    while (board.playout.busy()) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

class BenchHost : public wl::QtHost {
  public:
    void showMessage(const std::string&) override {}
    bool ask(const std::string&) override { return true; }
    bool askWithHelp(const std::string&, const std::string&, const std::string&) override {
        return true;
    }
    double secondsSinceMidnight() override { return 66000; }
};

template <typename F>
double median(int runs, F f) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) t.push_back(f());
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// The tiles of the rack searched: Q, U, J, X, Z, V, K.
constexpr int kRack[] = {70, 87, 46, 95, 98, 91, 47};

// Every tile whose letter makes no word of the computer's list with that rack (the
// rack's own aside): 24 tiles.
int busyBoard(wl::Table& b) {
    const std::string_view letters = "BDFLRWUV";
    int placed = 0, n = 0;
    for (int c = 1; c <= 15; ++c)
        for (int r = 1; r <= 15; ++r)
            if ((c + 2 * r) % 5 == 0) {
                while (++n <= wl::kTileCount &&
                       (letters.find(wl::tileType(n).letter) == std::string_view::npos ||
                        std::find(std::begin(kRack), std::end(kRack), n) != std::end(kRack))) {
                }
                if (n > wl::kTileCount) return placed;
                b.play.game.tiles[n].place = wl::Place::onBoard(c, r);
                ++placed;
            }
    b.play.game.firstWordPlayed = true;
    return placed;
}

// The classic computer's search of its rack, as it runs beside the window, timed alone.
double computerSearch(wl::Table& b, int onBoard) {
    wl::GameModel game = b.play.game;
    for (int k = 1; k <= 7; ++k)
        game.tiles[kRack[k - 1]].place = wl::Place::onRack(wl::Side::Upper, k);
    bool centreSeeded = true;
    const std::atomic<bool> stop{false};
    std::string tried, found;
    wl::SearchContext context{
        game,  centreSeeded, stop, b.lexicon.index.get(), [&b] { return b.host.random(); }, false,
        false, tried,        found};
    auto t = Clock::now();
    wl::searchRack(context, false);
    const double ms = msSince(t);
    if (game.tilesOnBoard() != onBoard || game.countIn(wl::Place::Kind::Laid) > 0)
        std::printf("  (the computer found %s: the timing is not of a full search)\n",
                    found.c_str());
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::filesystem::path list = argc > 1 ? argv[1] : "/usr/share/dict/american-english";
    if (!std::filesystem::exists(list)) {
        std::printf("no word list at %s\n", list.c_str());
        return 1;
    }
    char tmpl[] = "/tmp/wordlark-bench-XXXXXX";
    const std::filesystem::path dir = mkdtemp(tmpl);
    BenchHost host;
    wl::NullSocket socket;

    long words = 0;
    const double fill = median(3, [&] {
        std::filesystem::remove(dir / wl::kStoreFile);
        auto t = Clock::now();
        words = wl::fillStoreFromWordList(dir / wl::kStoreFile, list);
        return msSince(t);
    });
    std::printf("fill of the store from the system list (%ld words): %8.1f ms\n", words, fill);

    // A first start: the store made from the game's list, then read into memory.
    wl::Table board(host, socket, dir);
    const wl::WordListInfo& chosen = wl::wordListInfo(board.lexicon.gameList);
    const size_t gameWords = wl::readGameWordList(wl::wordListFiles(board.lexicon.gameListFolder,
                                                                    chosen.variant, chosen.size))
                                 .size();
    const double firstStart = median(3, [&] {
        wl::dropStore(board.lexicon);
        std::filesystem::remove(dir / wl::kStoreFile);
        auto t = Clock::now();
        wl::loadComputerWords(board);
        untilDone(board);
        return msSince(t);
    });
    std::printf("first start, store made from the game's list (%zu words) and loaded: %8.1f ms\n",
                gameWords, firstStart);

    const double load = median(3, [&] {
        wl::dropStore(board.lexicon);
        auto t = Clock::now();
        wl::loadComputerWords(board);
        untilDone(board);
        return msSince(t);
    });
    std::printf("start-up load into memory (with the splash): %8.1f ms\n", load);

    // Lookups: words of the list and near-misses, index against the plain search.
    std::vector<std::string> candidates;
    {
        std::mt19937 rng(1);
        std::string_view text = board.lexicon.index->text();
        for (int i = 0; i < 2000; ++i) {
            size_t at = text.find(',', rng() % (text.size() - 10));
            size_t end = text.find(',', at + 1);
            std::string w(text.substr(at + 1, end - at - 1));
            candidates.push_back(w);
            w.back() = 'Q';
            candidates.push_back(w);
        }
    }
    size_t found = 0;
    auto lookups = [&](bool indexed) {
        auto t = Clock::now();
        for (const std::string& c : candidates)
            found += indexed ? board.lexicon.index->contains(c)
                             : wl::containsBySearch(board.lexicon.index->text(), c);
        return msSince(t) * 1e6 / static_cast<double>(candidates.size());
    };
    const double byIndex = median(5, [&] { return lookups(true); });
    const double bySearch = median(3, [&] { return lookups(false); });
    std::printf("membership lookup, index:                    %8.0f ns\n", byIndex);
    std::printf("membership lookup, substring search:         %8.0f ns  (%.0fx slower)\n", bySearch,
                bySearch / byIndex);

    wl::setUpTable(board.play, board.ui);
    const int onBoard = busyBoard(board);
    board.play.game.firstWordPlayed = true;
    const double searchIndexed = median(5, [&] { return computerSearch(board, onBoard); });
    board.lexicon.index->setUseIndex(false);
    const double searchPlain = computerSearch(board, onBoard);
    board.lexicon.index->setUseIndex(true);
    std::printf("full computer search (212 tries, %d tiles), index:            %8.1f ms\n", onBoard,
                searchIndexed);
    std::printf(
        "full computer search (212 tries, %d tiles), substring search: %8.1f ms  (%.0fx slower)\n",
        onBoard, searchPlain, searchPlain / searchIndexed);

    // The game kept after each turn, on the window's thread: the longest of 200 keeps of a
    // game with tiles on the board, a history of 40 turns and 20 Undo positions beside it, is
    // the longest pause it adds to a turn.
    {
        board.play.game.gameOn = true;
        wl::Turn played;
        played.kind = wl::TurnKind::Word;
        played.words = {"QUIZ", "QI"};
        played.tiles = {1, 2, 3, 4};
        played.rack = "AEIQUZ?";
        played.placed = "H8 across";
        for (size_t t = 0; t < 40; ++t) {
            wl::journal(board).turns.push_back(played);
            wl::journal(board).moveList.push_back("Player One: QUIZ, QI at H8 across  64");
            if (t % 2 == 0) wl::journal(board).points.push_back({board.play.game, t + 1, t + 1});
        }
        std::vector<double> keeps;
        for (int i = 0; i < 200; ++i) {
            auto k = Clock::now();
            wl::keepGameInProgress(board);
            keeps.push_back(msSince(k));
        }
        std::sort(keeps.begin(), keeps.end());
        std::printf("game kept after a turn (200 keeps): median %.2f ms, longest %.2f ms\n",
                    keeps[keeps.size() / 2], keeps.back());
    }

    // Each turn written to Games.db as it is made: 200 turns of one game.
    {
        wl::keepNewGame(board);
        wl::Turn turn;
        turn.kind = wl::TurnKind::Word;
        turn.words = {"QUIZ", "QI"};
        turn.rack = "AEIQUZ?";
        turn.placed = "H8 across";
        std::vector<double> keeps;
        for (int i = 0; i < 200; ++i) {
            wl::journal(board).turns.push_back(turn);
            auto k = Clock::now();
            wl::keepTurn(board, turn);
            keeps.push_back(msSince(k));
        }
        std::sort(keeps.begin(), keeps.end());
        std::printf("turn kept in Games.db (200 turns): median %.2f ms, longest %.2f ms\n",
                    keeps[keeps.size() / 2], keeps.back());
    }

    // Import: a 100,000-word file, half of it new words.
    {
        std::ifstream in(list);
        std::ofstream out(dir / "WORDLIST.CSV");
        std::string line;
        int n = 0;
        while (n < 50000 && std::getline(in, line))
            if (line.find(',') == std::string::npos) out << line << (++n % 8 ? "," : "\r\n");
        for (int i = 0; i < 50000; ++i) out << "newword" << i << (i % 8 ? "," : "\r\n");
    }
    auto t = Clock::now();
    wl::onDictionaryImport(board);
    untilDone(board);
    std::printf("import of a 100,000-word WORDLIST.CSV:       %8.1f ms\n", msSince(t));
    std::printf("(%zu lookups found)\n", found);
    std::filesystem::remove_all(dir);
    return 0;
}
