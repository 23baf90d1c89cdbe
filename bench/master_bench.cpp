// The master's strength and speed, headless, with fixed seeds; each side takes each seat
// in turn (game n: the master moves first when n is even).
//   1. the master by equity alone against the expert;
//   2. the master with its play-outs against the master by equity alone;
//   3. play-outs a second on this machine's cores.
//
//   build/bench/master_bench [games 1] [games 2] [seconds a move in 2] [word list]
//                            [leave values file, instead of the built-in table]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "computer/expert.h"
#include "computer/master.h"
#include "computer/simgame.h"
#include "core/text.h"
#include "dictionary/wordgraph.h"
#include "dictionary/wordtrie.h"

namespace {

using Player = std::function<void(wl::SimGame&, std::mt19937_64&)>;
using Clock = std::chrono::steady_clock;

struct Match {
    int wins = 0, draws = 0, games = 0;
    long margin = 0;
};

// Game n: `first` takes the first seat when n is even, the second otherwise.
Match play(const Player& first, const Player& second, int games, unsigned seed) {
    Match m;
    for (int n = 0; n < games; ++n) {
        std::mt19937_64 rng(seed + n);
        wl::SimGame g = wl::SimGame::fresh(rng);
        const int seat = n % 2;  // the seat of `first`
        for (int turn = 0; turn < 400 && !g.over; ++turn)
            (g.toMove == seat ? first : second)(g, rng);
        const int lead = g.scores[seat] - g.scores[1 - seat];
        m.wins += lead > 0;
        m.draws += lead == 0;
        m.margin += lead;
        ++m.games;
    }
    return m;
}

void report(const char* what, const Match& m) {
    std::printf("%s: %d games, won %d (%.1f%%), drew %d, average margin %+.1f\n", what, m.games,
                m.wins, m.games ? 100.0 * m.wins / m.games : 0.0, m.draws,
                m.games ? static_cast<double>(m.margin) / m.games : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    const int staticGames = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int simGames = argc > 2 ? std::atoi(argv[2]) : 20;
    const double seconds = argc > 3 ? std::atof(argv[3]) : 0.5;
    const std::string list = argc > 4 ? argv[4] : "/usr/share/dict/american-english";
    std::ifstream in(list);
    std::vector<std::string> words;
    for (std::string w; std::getline(in, w);)
        if (wl::admittedForExpert(w)) words.push_back(wl::upper(w));
    const wl::WordGraph graph(words);
    wl::LeaveValues leaves = wl::learnedLeaves();
    if (argc > 5) {
        std::ifstream file(argv[5]);
        const std::string text((std::istreambuf_iterator<char>(file)), {});
        leaves = wl::LeaveValues::parse(text);
    }

    const Player expert = [&](wl::SimGame& g, std::mt19937_64& rng) {
        const std::optional<wl::ExpertMove> m = wl::bestMove(g.positionFor(g.toMove), graph);
        if (m)
            g.play(*m);
        else if (g.tilesInBag() >= wl::kRackSlots)
            g.swap(wl::TileCounts{}, rng);
        else
            g.pass();
    };
    const Player byEquity = [&](wl::SimGame& g, std::mt19937_64& rng) {
        wl::playCandidate(g, wl::bestByEquity(g, graph, leaves), rng);
    };
    long playouts = 0;
    double thinking = 0;
    const Player withPlayouts = [&](wl::SimGame& g, std::mt19937_64& rng) {
        wl::MasterInput input;
        input.position = g.positionFor(g.toMove);
        input.unseen = g.unseenBy(g.toMove);
        input.bagTiles = g.tilesInBag();
        input.scorelessTurns = g.scorelessTurns;
        wl::MasterLimits limits;
        limits.seconds = seconds;
        const std::atomic<bool> stop{false};
        const auto t = Clock::now();
        const wl::MasterResult r = wl::masterMove(input, graph, leaves, limits, stop);
        if (input.bagTiles > 0) {
            thinking += std::chrono::duration<double>(Clock::now() - t).count();
            playouts += r.playouts;
        }
        wl::playCandidate(g, r.chosen, rng);
    };

    auto t = Clock::now();
    report("master by equity against the expert", play(byEquity, expert, staticGames, 1));
    std::printf("  (%.1f s)\n", std::chrono::duration<double>(Clock::now() - t).count());
    if (simGames > 0) {
        t = Clock::now();
        char what[96];
        std::snprintf(what, sizeof what, "master with play-outs (%.2f s a move) against by equity",
                      seconds);
        report(what, play(withPlayouts, byEquity, simGames, 5001));
        std::printf("  (%.1f s)\n", std::chrono::duration<double>(Clock::now() - t).count());
        std::printf("play-outs: %.0f a second on %u threads\n",
                    thinking > 0 ? playouts / thinking : 0.0, std::thread::hardware_concurrency());
    }
    return 0;
}
