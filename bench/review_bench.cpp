// Reviewing a finished game against the master: the master's judgement of each of the
// player's turns, one at a time as the review makes them beside its window, and how long
// the review window takes to open, before the judgements are kept and after.
//
//   build/bench/review_bench [seed 1] [word list]
#include <QApplication>
#include <QLabel>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "computer/master.h"
#include "computer/simgame.h"
#include "core/text.h"
#include "dictionary/wordgraph.h"
#include "dictionary/wordtrie.h"
#include "play/review.h"
#include "session/gamesdb.h"
#include "ui/gameswindow.h"
#include "ui/reviewwindow.h"

namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

std::string rackText(const wl::TileCounts& rack) {
    std::string text;
    for (int l = 0; l < 27; ++l) text.append(static_cast<size_t>(rack[l]), l == 26 ? '?' : 'A' + l);
    return text;
}

// A game of the master by equity against itself, kept as the program keeps one.
std::vector<wl::KeptTurn> masterGame(const wl::WordGraph& graph, unsigned seed) {
    std::mt19937_64 rng(seed);
    wl::SimGame g = wl::SimGame::fresh(rng);
    std::vector<wl::KeptTurn> turns;
    for (int n = 1; n < 400 && !g.over; ++n) {
        const int side = g.toMove;
        wl::KeptTurn t;
        t.number = n;
        t.side = side ? "two" : "one";
        t.rack = rackText(g.racks[static_cast<size_t>(side)]);
        const wl::MasterCandidate c = wl::bestByEquity(g, graph, wl::learnedLeaves());
        const int before = g.scores[static_cast<size_t>(side)];
        if (c.kind == wl::MasterCandidate::Kind::Place) {
            const std::string said = wl::describeCandidate(g.positionFor(side), c);
            t.kind = "word";
            t.words = said.substr(0, said.find(' '));
            t.placed = said.substr(said.find(' ') + 1);
            std::vector<std::string> tiles;
            for (int i = 0; i < c.move.count; ++i) {
                const wl::PlacedTile& p = c.move.tiles[i];
                tiles.push_back(std::string(1, p.blank ? wl::lowerChar(p.letter) : p.letter) + " " +
                                static_cast<char>('A' + p.column - 1) + std::to_string(p.row));
            }
            t.tiles = wl::joined(tiles, ", ");
        } else {
            t.kind = c.kind == wl::MasterCandidate::Kind::Swap ? "swap" : "pass";
        }
        wl::playCandidate(g, c, rng);
        t.points = g.scores[static_cast<size_t>(side)] - before;
        t.totals = {g.scores[0], g.scores[1]};
        turns.push_back(t);
    }
    return turns;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const unsigned seed = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 1;
    const std::string list = argc > 2 ? argv[2] : "/usr/share/dict/american-english";
    std::ifstream in(list);
    std::vector<std::string> words;
    for (std::string w; std::getline(in, w);)
        if (wl::admittedForExpert(w)) words.push_back(wl::upper(w));
    const auto graph = std::make_shared<const wl::WordGraph>(words);

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("wordlark-review-bench-" + std::to_string(seed));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / wl::kGamesFile;
    long long id = 0;
    {
        wl::GamesDb db(file, true);
        wl::KeptGame kept;
        kept.rules = "standard", kept.opponent = "master", kept.upperName = "Computer";
        kept.state = "finished";
        id = db.addGame(kept);
        for (const wl::KeptTurn& t : masterGame(*graph, seed)) db.addTurn(id, t);
    }

    // The judgements alone, one turn after another on one core.
    {
        wl::GamesDb db(file, false);
        const wl::ReviewedGame r = *wl::reviewOf(db, id);
        std::vector<double> each;
        for (size_t i = 0; i < r.turns.size(); ++i) {
            if (!wl::ownTurn(r.game, r.turns[i])) continue;
            const auto t = Clock::now();
            (void)wl::judgeKeptTurn(r, i, graph);
            each.push_back(msSince(t));
        }
        std::sort(each.begin(), each.end());
        std::printf("game of %zu turns, %zu of them the player's\n", r.turns.size(), each.size());
        std::printf("judgement of a turn: median %.1f ms, longest %.1f ms\n", each[each.size() / 2],
                    each.back());
    }

    // The program has its main window up when the review is opened, and maybe a chart at
    // the end of a game: the fonts, the style and the charts are loaded.
    {
        QLabel warm("Wordlark");
        warm.show();
        QCoreApplication::processEvents();
        std::unique_ptr<QWidget> chart(wl::scoreChart({{0, 0}, {1, 2}}, "Computer", nullptr));
        chart->show();
        QCoreApplication::processEvents();
    }
    // The window: opened, shown and painted; then the judgements made beside it.
    for (const char* when : {"before the judgements are kept", "with the judgements kept"}) {
        const auto t = Clock::now();
        auto* window = new wl::ReviewWindow(file, id, {graph, nullptr, ""}, nullptr);
        window->show();
        QCoreApplication::processEvents();
        const double opened = msSince(t);
        while (window->analysing()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::printf("review window opens %s: %.1f ms; all judged %.1f ms after the start\n", when,
                    opened, msSince(t));
        delete window;
    }
    std::filesystem::remove_all(dir);
    return 0;
}
