// The expert opponent, headless: the time and memory to build its word graph from the
// default store, a self-play match against the classic computer, and the time to
// generate every legal move on mid-game positions taken from those games, with racks
// with and without a blank.
//
// The expert's turn is timed through the handlers, from its choice to the hand-over; the
// other side's reply, which the hand-over schedules, is not part of it.
//
//   build/bench/expert_bench [games] [first seed] [word list]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <random>
#include <vector>

#include "computer/expert.h"
#include "computer/search.h"
#include "dictionary/wordgraph.h"
#include "dictionary/wordstore.h"
#include "play/clear.h"
#include "play/computerturn.h"
#include "play/playmove.h"
#include "play/swap.h"
#include "play/turns.h"
#include "session/boardmodel.h"
#include "session/words.h"
#include "table/record.h"
#include "table/table.h"

namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

class SeededHost : public wl::Host {
  public:
    std::mt19937_64 rng;
    void showMessage(const std::string&) override {}
    bool ask(const std::string&) override { return true; }  // a word not in the store is added
    bool askWithHelp(const std::string&, const std::string&, const std::string&) override {
        return true;
    }
    std::optional<std::string> input(const std::string&) override { return std::nullopt; }
    // What the window would run next: the opponent's reply after a hand-over runs once the
    // mover's turn is timed, so that it does not count as the mover's.
    std::deque<std::function<void()>> due;
    void later(std::function<void()> f) override { due.push_back(std::move(f)); }
    void runDue() {
        while (!due.empty()) {
            std::function<void()> f = std::move(due.front());
            due.pop_front();
            f();
        }
    }
    double secondsSinceMidnight() override { return 66000; }  // no timed waits
    void randomize() override {}
    double random() override { return std::uniform_real_distribution<double>(0, 1)(rng); }
    void quit() override {}
};

long peakKilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

struct Sample {
    wl::RulesBoard board;
    wl::TileCounts rack;
    int firstTile = 0;  // the rack's first slot, given up for a blank
};

// Player One's move: the expert's, or the classic search on its own rack.
bool playerOneMoves(wl::Table& b, bool expert) {
    if (expert) return wl::layExpertMove(b, false).has_value();
    if (b.play.game.tilesOnBoard() == 0)
        return false;  // the classic search opens only as the computer
    b.play.lowerRackSaved = b.play.game.rack(wl::Side::PlayerOne);
    bool found = false;
    wl::searchBeside(b, true, [&found](wl::Table&, const std::optional<std::string>& word) {
        found = word.has_value();
    });
    static_cast<SeededHost&>(b.host).runDue();
    if (!found) return false;
    wl::layOutAsPlayersMove(b.play, false);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::atoi(argv[1]) : 100;
    const unsigned firstSeed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1;
    const std::filesystem::path list = argc > 3 ? argv[3] : "/usr/share/dict/american-english";
    char tmpl[] = "/tmp/wordlark-expert-XXXXXX";
    const std::filesystem::path dir = mkdtemp(tmpl);
    wl::fillStoreFromWordList(dir / wl::kStoreFile, list);

    SeededHost host;
    wl::NullSocket socket;
    wl::Table b(host, socket, dir);
    wl::loadComputerWords(b);
    const long before = peakKilobytes();
    auto t = Clock::now();
    auto graph = std::make_shared<wl::WordGraph>(*b.lexicon.expertWords);
    const double buildMs = msSince(t);
    b.lexicon.graph = graph;
    std::printf(
        "word graph: %zu words, %zu nodes, %zu arcs, built in %.1f ms, %.1f MB (peak grew %.1f "
        "MB)\n",
        b.lexicon.expertWords->size(), graph->nodeCount(), graph->arcCount(), buildMs,
        graph->bytes() / 1048576.0, (peakKilobytes() - before) / 1024.0);

    int expertWins = 0, draws = 0;
    long expertPoints = 0, classicPoints = 0, expertMoves = 0;
    double expertMs = 0;
    std::vector<Sample> samples;
    for (int game = 0; game < games; ++game) {
        host.rng.seed(firstSeed + game);
        const bool expertUpper = game % 2 == 0;  // the expert takes each seat in turn
        b.play = wl::GameInPlay{};
        wl::designLayout(b.ui);
        b.options.automation = 0;
        b.options.computerStarts = expertUpper ? 1 : 0;
        b.options.playerStarts = expertUpper ? 0 : 1;
        // The computer's turn runs inside Player One's hand-over: it is the upper seat.
        b.prefs.expertOpponent = expertUpper;
        wl::onNewGame(b);
        for (int step = 0; step < 400 && !b.play.game.gameOver; ++step) {
            const bool upper = upperToMove(b.play.game);
            const bool expert = upper == expertUpper;
            if (expert && step % 3 == 0) {
                const wl::GameModel& model = b.play.game;
                const wl::Side side = upper ? wl::Side::Upper : wl::Side::PlayerOne;
                samples.push_back({wl::rulesBoardOf(model), wl::rackCounts(model, side),
                                   model.tileInSlot(side, 1)});
            }
            t = Clock::now();
            if (upper) {
                wl::playComputerMove(b);
            } else if (playerOneMoves(b, !expertUpper)) {
                if (!wl::playMove(b, wl::moveOnBoard(b.play))) {
                    wl::takeBack(b);
                    wl::onPass(b);
                }
            } else if (b.play.game.tilesInBag() >= wl::kRackSlots) {
                wl::onSwap(b);
            } else {
                wl::onPass(b);
            }
            if (expert) expertMs += msSince(t), ++expertMoves;
            host.runDue();
        }
        const long upperTotal = static_cast<long>(wl::valueOf(b.play.game.scores[1].total));
        const long lowerTotal = static_cast<long>(wl::valueOf(b.play.game.scores[0].total));
        const long expertScore = expertUpper ? upperTotal : lowerTotal;
        const long classicScore = expertUpper ? lowerTotal : upperTotal;
        expertPoints += expertScore;
        classicPoints += classicScore;
        expertWins += expertScore > classicScore;
        draws += expertScore == classicScore;
    }
    std::printf("self-play, %d games from seed %u (classic rules): expert won %d, drew %d\n", games,
                firstSeed, expertWins, draws);
    std::printf("average score: expert %.1f, classic computer %.1f\n",
                static_cast<double>(expertPoints) / games,
                static_cast<double>(classicPoints) / games);
    std::printf("expert: %.2f ms a move on average (%ld moves)\n",
                expertMoves ? expertMs / expertMoves : 0.0, expertMoves);

    // Generating every legal move on the sampled positions, as dealt and with a blank.
    std::vector<double> times;
    long moves = 0;
    for (Sample& s : samples)
        for (bool withBlank : {false, true}) {
            wl::TileCounts rack = s.rack;
            if (withBlank && (!s.firstTile || wl::countIndex(s.firstTile) != 26)) {
                if (s.firstTile) --rack[wl::countIndex(s.firstTile)];
                ++rack[26];
            }
            const wl::ExpertPosition p = wl::expertPosition(s.board, rack);
            // The best of three runs, so that another process taking the core for a moment
            // does not count as the generator's time.
            long here = 0;
            double best = 1e9;
            for (int run = 0; run < 3; ++run) {
                here = 0;
                t = Clock::now();
                wl::generateMoves(p, *graph, [&](const wl::ExpertMove&) { ++here; });
                best = std::min(best, msSince(t));
            }
            times.push_back(best);
            moves += here;
            if (std::getenv("WL_BENCH_DETAIL"))
                std::printf("%.3f ms %ld moves\n", times.back(), here);
        }
    std::sort(times.begin(), times.end());
    if (!times.empty())
        std::printf("move generation on %zu positions (%ld moves): median %.3f ms, worst %.3f ms\n",
                    times.size(), moves, times[times.size() / 2], times.back());
    std::filesystem::remove_all(dir);
    return 0;
}
