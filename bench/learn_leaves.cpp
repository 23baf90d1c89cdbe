// Learns what kept tiles are worth from self-play, and prints the table the master uses
// (data/leave_values.txt). Each round plays games in which both sides choose by equity
// with the table learned so far (the first round by score alone), then fits, by least
// squares, what a side's kept tiles brought it: the score of its next move plus, by the
// table so far, the worth of the tiles that move kept in turn (so the rounds learn the
// worth over the turns that follow, not the next alone). The fit has a value for holding
// each letter, one for each further copy, and one for each mix of vowels and consonants;
// the value of keeping nothing is the zero of the scale.
//
//   build/bench/learn_leaves [games a round] [rounds] [first seed] [word list]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "computer/leaves.h"
#include "computer/master.h"
#include "computer/simgame.h"
#include "core/text.h"
#include "dictionary/wordgraph.h"
#include "dictionary/wordtrie.h"

namespace {

using wl::LeaveValues;
using wl::TileCounts;

constexpr int kFeatures = 27 + 27 + LeaveValues::kMaxMix * LeaveValues::kMaxMix + 1;

bool isVowel(int l) {
    return l == 0 || l == 4 || l == 8 || l == 14 || l == 20;
}

std::vector<double> featuresOf(const TileCounts& kept) {
    std::vector<double> f(kFeatures, 0);
    int vowels = 0, consonants = 0;
    for (int l = 0; l < 27; ++l) {
        if (kept[l] <= 0) continue;
        f[l] = 1;
        f[27 + l] = kept[l] - 1;
        if (l < 26) (isVowel(l) ? vowels : consonants) += kept[l];
    }
    f[54 + std::min(vowels, 7) * 8 + std::min(consonants, 7)] = 1;
    f[kFeatures - 1] = 1;  // the average next move
    return f;
}

struct Sample {
    TileCounts kept;
    double nextScore;
};

// Both sides by equity with `leaves`; a side's kept tiles while the bag lasts, paired
// with the score of its next move.
void playGames(const wl::WordGraph& graph, const LeaveValues& leaves, unsigned firstSeed, int games,
               std::vector<Sample>& out) {
    for (int game = 0; game < games; ++game) {
        std::mt19937_64 rng(firstSeed + game);
        wl::SimGame g = wl::SimGame::fresh(rng);
        TileCounts pending[2];
        bool waiting[2] = {false, false};
        while (!g.over) {
            const int side = g.toMove;
            const wl::MasterCandidate c = wl::bestByEquity(g, graph, leaves);
            if (waiting[side]) {
                const double after = g.tilesInBag() > 0 ? leaves.value(c.kept) : 0;
                out.push_back({pending[side], c.score + after});
            }
            waiting[side] = g.tilesInBag() > 0 && c.kind != wl::MasterCandidate::Kind::Pass;
            pending[side] = c.kept;
            wl::playCandidate(g, c, rng);
        }
    }
}

// Least squares with a light ridge, by the normal equations.
std::vector<double> fit(const std::vector<Sample>& samples) {
    std::vector<std::vector<double>> a(kFeatures, std::vector<double>(kFeatures + 1, 0));
    for (const Sample& s : samples) {
        const std::vector<double> f = featuresOf(s.kept);
        for (int i = 0; i < kFeatures; ++i) {
            if (f[i] == 0) continue;
            for (int j = 0; j < kFeatures; ++j) a[i][j] += f[i] * f[j];
            a[i][kFeatures] += f[i] * s.nextScore;
        }
    }
    for (int i = 0; i < kFeatures; ++i) a[i][i] += 1.0;
    for (int col = 0; col < kFeatures; ++col) {
        int pivot = col;
        for (int r = col + 1; r < kFeatures; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        std::swap(a[col], a[pivot]);
        for (int r = 0; r < kFeatures; ++r) {
            if (r == col || a[col][col] == 0) continue;
            const double k = a[r][col] / a[col][col];
            for (int j = col; j <= kFeatures; ++j) a[r][j] -= k * a[col][j];
        }
    }
    std::vector<double> w(kFeatures);
    for (int i = 0; i < kFeatures; ++i) w[i] = a[i][i] != 0 ? a[i][kFeatures] / a[i][i] : 0;
    return w;
}

LeaveValues tableOf(const std::vector<double>& w) {
    LeaveValues t;
    for (int l = 0; l < 27; ++l) t.first[l] = w[l], t.extra[l] = w[27 + l];
    const double none = w[54];  // keeping nothing: no vowel, no consonant
    for (int v = 0; v < 8; ++v)
        for (int c = 0; c < 8; ++c) t.mix[v][c] = w[54 + v * 8 + c] - none;
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    const unsigned firstSeed = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 1;
    const std::string list = argc > 4 ? argv[4] : "/usr/share/dict/american-english";
    std::ifstream in(list);
    std::vector<std::string> words;
    for (std::string w; std::getline(in, w);)
        if (wl::admittedForExpert(w)) words.push_back(wl::upper(w));
    const wl::WordGraph graph(words);

    LeaveValues leaves;
    const int threads = std::max(1u, std::thread::hardware_concurrency());
    size_t sampleCount = 0;
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::vector<Sample>> parts(threads);
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t)
            pool.emplace_back([&, t] {
                const int share = games / threads + (t < games % threads ? 1 : 0);
                playGames(graph, leaves, firstSeed + round * 1000003u + t * 100003u, share,
                          parts[t]);
            });
        for (std::thread& t : pool) t.join();
        std::vector<Sample> samples;
        for (auto& p : parts) samples.insert(samples.end(), p.begin(), p.end());
        sampleCount = samples.size();
        leaves = tableOf(fit(samples));
        std::fprintf(stderr, "round %d: %zu kept racks\n", round + 1, samples.size());
    }
    std::printf(
        "# What kept tiles are worth to the master, in points, learned by self-play:\n"
        "#   build/bench/learn_leaves %d %d %u %s\n"
        "# %d rounds of %d games (the last fitted on %zu kept racks), both sides by equity\n"
        "# with the table of the round before; each kept rack fitted to the next move's\n"
        "# score and the worth of what that move kept. Lines: letter ('?' the blank), the\n"
        "# value of holding one, the value of each further copy; mix vowels consonants value.\n",
        games, rounds, firstSeed, list.c_str(), rounds, games, sampleCount);
    std::printf("%s", leaves.text().c_str());
    return 0;
}
