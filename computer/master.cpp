/*
 * Picks the master's move and judges played turns. Every placement from generateMoves, with a swap
 * and a pass where allowed, becomes a candidate whose equity is its score plus keptWorth, and
 * rankCandidates sorts them. masterMove then either searches the ending with the Ending class by
 * iterative deepening when the bag is empty, or plays the top candidates out in simulate, where
 * each play-out is a SimGame finished by bestByEquity for both sides. Both searches run the
 * calling thread and extra threads against one deadline and the stop flag, sharing results only
 * under a mutex or through atomics.
 */
#include "computer/master.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <thread>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "core/tileset.h"
#include "dictionary/wordgraph.h"
#include "game/rules.h"

namespace wl {

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kLeading = 10;  // candidates played out, and shown in the analysis

// Copies the position's rack counts into the array form the rest of the file works with.
TileCounts rackOf(const ExpertPosition& p) {
    TileCounts t{};
    for (int l = 0; l < 27; ++l) t[l] = p.rack[l];
    return t;
}

// Blanks come off index 26 and the others off their letter; the move's tiles must be on the rack,
// or a count goes below zero.
TileCounts keptAfter(const TileCounts& rack, const ExpertMove& m) {
    TileCounts kept = rack;
    for (int i = 0; i < m.count; ++i) --kept[m.tiles[i].blank ? 26 : m.tiles[i].letter - 'A'];
    return kept;
}

int tileCount(const TileCounts& t) {
    int n = 0;
    for (int c : t) n += c;
    return n;
}

// What kept tiles are worth: their learned value while the bag lasts; after it, a side
// that goes out gains the other's tiles and one that cannot loses its own.
double keptWorth(const TileCounts& kept, int bagTiles, const TileCounts& unseen,
                 const LeaveValues& leaves) {
    if (bagTiles > 0) return leaves.value(kept);
    // With the bag empty, the unseen tiles are the other's rack: going out gains twice their
    // value, e.g. 7 points unseen give 14.
    if (tileCount(kept) == 0) return 2.0 * valueOfTiles(unseen);
    // Left holding tiles: twice their value is lost.
    return -2.0 * valueOfTiles(kept);
}

void forEachCandidate(const MasterInput& in, const WordGraph& graph, const LeaveValues& leaves,
                      const std::function<void(const MasterCandidate&)>& visit) {
    const TileCounts rack = rackOf(in.position);
    bool any = false;
    generateMoves(in.position, graph, [&](const ExpertMove& m) {
        MasterCandidate c;
        c.kind = MasterCandidate::Kind::Place;
        c.move = m;
        c.kept = keptAfter(rack, m);
        // Without a rules scorer, the generator's standard score stands.
        c.score = in.scoreByRules ? in.scoreByRules(m) : m.score;
        c.equity = c.score + keptWorth(c.kept, in.bagTiles, in.unseen, leaves);
        any = true;
        visit(c);
    });
    // A swap changes the whole rack, as a player's does: worth it when every move would
    // keep tiles worth less than a fresh rack.
    if (in.bagTiles >= kRackSlots) {
        MasterCandidate c;
        c.kind = MasterCandidate::Kind::Swap;
        // The swap keeps nothing, since its kept counts stay zero and its score 0, so its equity
        // is the leave value of an empty rack.
        c.equity = leaves.value(c.kept);
        any = true;
        visit(c);
    }
    // `any` is set by every move and by the swap, so with kRackSlots or more in the bag no pass is
    // offered; with the bag empty a pass is always added.
    if (!any || in.bagTiles == 0) {
        MasterCandidate c;
        c.kind = MasterCandidate::Kind::Pass;
        c.kept = rack;
        c.equity = keptWorth(rack, in.bagTiles, in.unseen, leaves);
        visit(c);
    }
}

// Leaves scoreByRules empty, so play-outs score every move by the standard rules.
MasterInput inputOf(const SimGame& g) {
    MasterInput in;
    in.position = g.positionFor(g.toMove);
    in.unseen = g.unseenBy(g.toMove);
    in.bagTiles = g.tilesInBag();
    in.scorelessTurns = g.scorelessTurns;
    return in;
}

// One play-out: the candidate, the other's best reply on a rack drawn from the unseen
// tiles, and the master's best answer; the points it leads by after them, with the kept
// tiles' worth.
double playOut(const MasterInput& in, const MasterCandidate& c, const WordGraph& graph,
               const LeaveValues& leaves, std::mt19937_64& rng) {
    SimGame g;
    g.board = in.position;
    std::vector<uint8_t> unseen;
    for (int l = 0; l < 27; ++l)
        for (int i = 0; i < in.unseen[l]; ++i) unseen.push_back(static_cast<uint8_t>(l));
    std::shuffle(unseen.begin(), unseen.end(), rng);
    // The unseen tiles not in the bag are the other's rack: 20 unseen with 13 in the bag give 7.
    const int theirs = std::min<int>(kRackSlots, static_cast<int>(unseen.size()) - in.bagTiles);
    g.racks[0] = rackOf(in.position);
    for (int i = 0; i < theirs; ++i) ++g.racks[1][unseen[i]];
    // Whatever follows the other's rack becomes the bag; the max keeps the start inside the vector
    // should theirs come out negative.
    g.bag.assign(unseen.begin() + std::max(0, theirs), unseen.end());
    g.scorelessTurns = in.scorelessTurns;
    playCandidate(g, c, rng);
    // Adds c.score - c.move.score to the master, which is zero unless a rules scorer gave a
    // different score.
    if (c.kind == MasterCandidate::Kind::Place) g.scores[0] += c.score - c.move.score;
    // Then the other's reply and the master's answer, each the best by equity, unless the game has
    // ended.
    for (int ply = 0; ply < 2 && !g.over; ++ply)
        playCandidate(g, bestByEquity(g, graph, leaves), rng);
    double lead = g.scores[0] - g.scores[1];
    // An unfinished game also counts what each side still holds, each valued from its own side's
    // view.
    if (!g.over)
        lead += keptWorth(g.racks[0], g.tilesInBag(), g.racks[1], leaves) -
                keptWorth(g.racks[1], g.tilesInBag(), g.racks[0], leaves);
    return lead;
}

// The search's threads yield to the window's: on a machine whose every core thinks, the
// window still answers at once.
void yieldToTheWindow() {
#ifdef __linux__
    // Lowers the priority of the calling thread by a nice value of 10; passing the thread id
    // rather than the process id lowers only this thread.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
}

int threadCount(const MasterLimits& limits) {
    if (limits.threads > 0) return limits.threads;
    // hardware_concurrency may report 0, hence at least one thread.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void simulate(const MasterInput& in, std::vector<MasterCandidate>& leading, const WordGraph& graph,
              const LeaveValues& leaves, const MasterLimits& limits, Clock::time_point deadline,
              const std::atomic<bool>& stop, long& playouts) {
    const size_t n = leading.size();
    std::vector<double> sums(n, 0);
    std::vector<int> counts(n, 0);
    std::mutex merge;
    // Each worker keeps its own sums and counts and merges them once, under the lock, when its
    // time is up.
    auto work = [&](uint64_t seed) {
        yieldToTheWindow();
        std::mt19937_64 rng(seed);
        std::vector<double> mySums(n, 0);
        std::vector<int> myCounts(n, 0);
        // Each round plays every candidate out against the same draw of the unseen tiles,
        // so that the candidates differ by their own merit rather than by their luck; a
        // round cut short by the time or Stop counts for none of them.
        std::vector<double> round(n);
        auto timeUp = [&] { return stop || Clock::now() >= deadline; };
        while (!timeUp()) {
            // One seed for each round; each candidate gets a fresh generator from it, so the
            // shuffle and every later draw in playOut repeat exactly.
            const uint64_t draw = rng();
            size_t i = 0;
            for (; i < n && !timeUp(); ++i) {
                std::mt19937_64 same(draw);
                round[i] = playOut(in, leading[i], graph, leaves, same);
            }
            // An incomplete round is dropped whole, for every candidate.
            if (i < n) break;
            for (size_t k = 0; k < n; ++k) mySums[k] += round[k], ++myCounts[k];
        }
        const std::lock_guard<std::mutex> lock(merge);
        for (size_t i = 0; i < n; ++i) sums[i] += mySums[i], counts[i] += myCounts[i];
    };
    std::vector<std::thread> threads;
    const int t = threadCount(limits);
    // Each extra thread gets its own seed; the calling thread works as well, so t threads run in
    // all.
    for (int i = 1; i < t; ++i) threads.emplace_back(work, 0x9E3779B97F4A7C15ull * (i + 1));
    work(0x2545F4914F6CDD1Dull);
    for (std::thread& th : threads) th.join();
    for (size_t i = 0; i < n; ++i) {
        leading[i].playouts = counts[i];
        // A candidate with no play-out keeps its equity as its simulated value.
        leading[i].simulated = counts[i] ? sums[i] / counts[i] : leading[i].equity;
        playouts += counts[i];
    }
    // Only candidates every one of which was played out are compared by their play-outs.
    const bool allPlayed = std::all_of(leading.begin(), leading.end(),
                                       [](const MasterCandidate& c) { return c.playouts > 0; });
    // Stable, so equal averages keep the equity order.
    if (allPlayed)
        std::stable_sort(leading.begin(), leading.end(),
                         [](const MasterCandidate& a, const MasterCandidate& b) {
                             return a.simulated > b.simulated;
                         });
}

// The ending with both racks known: each side's every move tried, best first, to the
// depth the time allows, deepened one turn at a time.
class Ending {
  public:
    Ending(const WordGraph& graph, Clock::time_point deadline, const std::atomic<bool>& stop)
        : graph_(graph), deadline_(deadline), stop_(stop) {}

    struct State {
        ExpertPosition board;
        TileCounts racks[2];
        int scoreless = 0;
    };

    bool outOfTime() const { return stop_ || Clock::now() >= deadline_; }
    bool cut = false;  // a line was stopped by the depth, not by the game's end

    // How many points the side to move gains on the other from here on, within the depth.
    double search(const State& s, int side, int depth, double alpha, double beta) {
        // The time check throws, so a search in progress is abandoned rather than returning a
        // partial value.
        if (outOfTime()) throw TimeUp{};
        // Depth exhausted: nothing further is counted, and the result is marked as not exact.
        if (depth == 0) {
            cut = true;
            return 0;
        }
        std::vector<ExpertMove> moves = movesOf(s, side);
        double best = -std::numeric_limits<double>::infinity();
        for (const ExpertMove& m : moves) {
            // Negamax: every value is seen from the mover's side; once alpha reaches beta the
            // other side already has a better line, so the remaining moves are skipped.
            const double v = afterMove(s, side, m, m.score, depth, alpha, beta);
            best = std::max(best, v);
            alpha = std::max(alpha, v);
            if (alpha >= beta) return best;
        }
        // A pass is tried after the moves, so a side with no move still has a line.
        return std::max(best, afterPass(s, side, depth, alpha, beta));
    }

    double afterMove(const State& s, int side, const ExpertMove& m, int score, int depth,
                     double alpha, double beta) {
        State next = s;
        for (int i = 0; i < m.count; ++i) {
            const PlacedTile& t = m.tiles[i];
            next.board.letter[t.column][t.row] = t.letter;
            next.board.value[t.column][t.row] =
                static_cast<uint8_t>(t.blank ? 0 : letterValue(t.letter));
            // Setting both premiums to 1 keeps them from counting again under later moves.
            next.board.letterTimes[t.column][t.row] = next.board.wordTimes[t.column][t.row] = 1;
            --next.racks[side][t.blank ? 26 : t.letter - 'A'];
        }
        next.board.boardEmpty = false;
        next.scoreless = 0;
        // Going out ends the game: the move's score plus twice the other's remaining tiles, with
        // no reply.
        if (tileCount(next.racks[side]) == 0) return score + 2.0 * valueOfTiles(s.racks[1 - side]);
        // The other's best gain from here is subtracted, and the window is negated and swapped to
        // its view.
        return score - search(next, 1 - side, depth - 1, -beta, -alpha);
    }

    double afterPass(const State& s, int side, int depth, double alpha, double beta) {
        State next = s;
        // The fourth scoreless turn in a row ends the game with each side losing its own tiles, so
        // the mover gains the other's value minus its own, e.g. 8 - 5 = 3.
        if (++next.scoreless >= 4)
            return valueOfTiles(s.racks[1 - side]) -
                   static_cast<double>(valueOfTiles(s.racks[side]));
        return -search(next, 1 - side, depth - 1, -beta, -alpha);
    }

    std::vector<ExpertMove> movesOf(const State& s, int side) const {
        ExpertPosition p = s.board;
        p.rackTiles = 0;
        for (int l = 0; l < 27; ++l) p.rack[l] = s.racks[side][l], p.rackTiles += s.racks[side][l];
        std::vector<ExpertMove> moves;
        generateMoves(p, graph_, [&](const ExpertMove& m) { moves.push_back(m); });
        // Highest score first, so the alpha-beta cut tends to come early.
        std::sort(moves.begin(), moves.end(),
                  [](const ExpertMove& a, const ExpertMove& b) { return a.score > b.score; });
        return moves;
    }

    struct TimeUp {};

  private:
    const WordGraph& graph_;
    Clock::time_point deadline_;
    const std::atomic<bool>& stop_;
};

// Searches the ending from the candidates' own position; their equity becomes the result
// of the deepest search that finished. True when that search reached every line's end.
bool searchEnding(const MasterInput& in, std::vector<MasterCandidate>& all, const WordGraph& graph,
                  const MasterLimits& limits, Clock::time_point deadline,
                  const std::atomic<bool>& stop) {
    Ending::State root;
    root.board = in.position;
    root.racks[0] = rackOf(in.position);
    // With the bag empty, the unseen tiles are exactly the other rack.
    root.racks[1] = in.unseen;
    root.scoreless = in.scorelessTurns;
    const int threads = threadCount(limits);
    // Iterative deepening: at depth 1 only the candidate itself counts, and each step adds one
    // more turn, up to 2 * kRackSlots + 4.
    for (int depth = 1; depth <= 2 * kRackSlots + 4; ++depth) {
        std::vector<double> values(all.size());
        std::atomic<size_t> next{0};
        std::atomic<bool> timeUp{false}, cut{false};
        std::mutex bestLock;
        double alpha = -std::numeric_limits<double>::infinity();
        auto work = [&] {
            yieldToTheWindow();
            Ending e(graph, deadline, stop);
            try {
                // Workers claim candidates one at a time through the shared atomic index, so each
                // candidate is searched once per depth.
                for (size_t i; (i = next++) < all.size();) {
                    double floor;
                    {
                        const std::lock_guard<std::mutex> lock(bestLock);
                        // alpha is the best value found so far by any thread, read under the lock
                        // to serve as this search's floor.
                        floor = alpha;
                    }
                    const MasterCandidate& c = all[i];
                    const double inf = std::numeric_limits<double>::infinity();
                    // A candidate that cannot beat the best so far is only bounded; it is
                    // not chosen, so its bound is enough.
                    const double v = c.kind == MasterCandidate::Kind::Place
                                         ? e.afterMove(root, 0, c.move, c.score, depth, floor, inf)
                                         : e.afterPass(root, 0, depth, floor, inf);
                    values[i] = v;
                    const std::lock_guard<std::mutex> lock(bestLock);
                    alpha = std::max(alpha, v);
                }
            } catch (const Ending::TimeUp&) {
                timeUp = true;
            }
            // Any worker whose search reached the depth limit marks the whole depth as cut.
            if (e.cut) cut = true;
        };
        std::vector<std::thread> pool;
        for (int i = 1; i < threads; ++i) pool.emplace_back(work);
        work();
        for (std::thread& t : pool) t.join();
        // A depth cut short by the time leaves the equities of the last finished depth, or the
        // ranking's own when none finished.
        if (timeUp) return false;
        for (size_t i = 0; i < all.size(); ++i) all[i].equity = values[i];
        std::stable_sort(
            all.begin(), all.end(),
            [](const MasterCandidate& a, const MasterCandidate& b) { return a.equity > b.equity; });
        // No line reached the depth limit, so the values are the game's true ends.
        if (!cut) return true;
    }
    return false;
}

}  // namespace

std::vector<MasterCandidate> rankCandidates(const MasterInput& in, const WordGraph& graph,
                                            const LeaveValues& leaves) {
    std::vector<MasterCandidate> all;
    forEachCandidate(in, graph, leaves, [&](const MasterCandidate& c) { all.push_back(c); });
    // Stable, so equal equities stay in generation order, with the swap and the pass after equal
    // moves.
    std::stable_sort(
        all.begin(), all.end(),
        [](const MasterCandidate& a, const MasterCandidate& b) { return a.equity > b.equity; });
    return all;
}

MasterCandidate bestByEquity(const SimGame& g, const WordGraph& graph, const LeaveValues& leaves) {
    MasterCandidate best;
    bool any = false;
    forEachCandidate(inputOf(g), graph, leaves, [&](const MasterCandidate& c) {
        // Only a strictly higher equity replaces the best, so the first of equal candidates wins.
        if (!any || c.equity > best.equity) best = c, any = true;
    });
    return best;
}

void playCandidate(SimGame& g, const MasterCandidate& c, std::mt19937_64& rng) {
    switch (c.kind) {
        case MasterCandidate::Kind::Place:
            g.play(c.move);
            break;
        case MasterCandidate::Kind::Swap:
            g.swap(c.kept, rng);
            break;
        case MasterCandidate::Kind::Pass:
            g.pass();
            break;
    }
}

MasterResult masterMove(const MasterInput& in, const WordGraph& graph, const LeaveValues& leaves,
                        const MasterLimits& limits, const std::atomic<bool>& stop) {
    // One deadline for every thread and every phase of the search.
    const Clock::time_point deadline =
        Clock::now() + std::chrono::microseconds(static_cast<long>(limits.seconds * 1e6));
    MasterResult result;
    std::vector<MasterCandidate> all = rankCandidates(in, graph, leaves);
    // With the bag empty the ending search reorders all candidates; otherwise only the first
    // kLeading are played out, and only when there is a choice.
    if (in.bagTiles == 0 && limits.simulate) {
        result.endingSearched = true;
        result.endingExact = searchEnding(in, all, graph, limits, deadline, stop);
    } else if (limits.simulate && all.size() > 1) {
        std::vector<MasterCandidate> leading(all.begin(),
                                             all.begin() + std::min(kLeading, all.size()));
        simulate(in, leading, graph, leaves, limits, deadline, stop, result.playouts);
        // The played-out leaders, now sorted by their averages, overwrite the first slots; the
        // rest stay in equity order.
        std::copy(leading.begin(), leading.end(), all.begin());
    }
    if (all.size() > kLeading) all.resize(kLeading);
    result.ranked = all;
    if (!all.empty()) result.chosen = all.front();
    return result;
}

std::string describeCandidate(const ExpertPosition& board, const MasterCandidate& c) {
    if (c.kind == MasterCandidate::Kind::Swap) return "swap the whole rack";
    if (c.kind == MasterCandidate::Kind::Pass) return "pass";
    const ExpertMove& m = c.move;
    const int dc = m.across ? 1 : 0, dr = m.across ? 0 : 1;
    // A blank laid by the move shows as a small letter: two moves that differ only in
    // which tile is the blank read differently.
    auto letterAt = [&](int col, int row) -> char {
        // Squares off the 1-based board read as empty, which ends both walks.
        if (col < 1 || col > kBoardSize || row < 1 || row > kBoardSize) return 0;
        for (int i = 0; i < m.count; ++i)
            if (m.tiles[i].column == col && m.tiles[i].row == row)
                return m.tiles[i].blank ? static_cast<char>(m.tiles[i].letter - 'A' + 'a')
                                        : m.tiles[i].letter;
        return board.letter[col][row];
    };
    // Walks back from the first tile, across any board letters, to the start of the word.
    int col = m.tiles[0].column, row = m.tiles[0].row;
    while (letterAt(col - dc, row - dr)) col -= dc, row -= dr;
    std::string text;
    for (int c2 = col, r2 = row; letterAt(c2, r2); c2 += dc, r2 += dr) text += letterAt(c2, r2);
    // The column letter comes from the 1-based column: column 8, row 4 gives "H4".
    return text + " " + static_cast<char>('A' + col - 1) + std::to_string(row) +
           (m.across ? " across" : " down");
}

double equityOf(const MasterInput& in, int score, const TileCounts& kept,
                const LeaveValues& leaves) {
    return score + keptWorth(kept, in.bagTiles, in.unseen, leaves);
}

std::string keptText(const TileCounts& kept) {
    std::string text;
    for (int l = 0; l < 27; ++l) text.append(static_cast<size_t>(kept[l]), l == 26 ? '?' : 'A' + l);
    return text;
}

MasterInput masterInputOf(const GameModel& game, Side side) {
    MasterInput in;
    in.position = expertPosition(rulesBoardOf(game), rackCounts(game, side));
    const TileCounts theirs = rackCounts(game, other(side));
    // Unseen means the other's rack plus every tile still in the bag.
    for (int l = 0; l < 27; ++l) in.unseen[l] = theirs[l];
    for (int n = 1; n <= kTileCount; ++n) {
        if (game.tiles[n].place.kind != Place::Kind::InBag) continue;
        ++in.bagTiles;
        if (const int l = countIndex(n); l >= 0) ++in.unseen[l];
    }
    in.scorelessTurns = game.scorelessTurns;
    return in;
}

std::function<int(const ExpertMove&)> classicScorer(const GameModel& game,
                                                    std::shared_ptr<const WordGraph> graph) {
    // The lambda holds its own copy of the rules board and the graph's shared pointer, so it can
    // outlive the game; mutable lets it lay tiles on that copy.
    return [trial = rulesBoardOf(game), doubles = game.firstScoreDoubles,
            graph](const ExpertMove& m) mutable {
        for (int i = 0; i < m.count; ++i) {
            const PlacedTile& t = m.tiles[i];
            trial.laid[t.column][t.row] = {
                t.letter, static_cast<std::uint8_t>(t.blank ? 0 : letterValue(t.letter))};
        }
        const MoveWords w = classicWords(trial);
        const bool words = (w.downWord.empty() || graph->contains(w.downWord)) &&
                           (w.acrossWord.empty() || graph->contains(w.acrossWord));
        // The tiles are lifted again, so the next call starts from the same board.
        for (int i = 0; i < m.count; ++i) trial.laid[m.tiles[i].column][m.tiles[i].row] = {};
        return words ? static_cast<int>(classicPoints(w, doubles)) : 0;
    };
}

std::optional<TurnJudgement> judgeTurn(const MasterInput& in, const WordGraph& graph,
                                       long long played, const TileCounts& kept) {
    const std::vector<MasterCandidate> ranked = rankCandidates(in, graph, learnedLeaves());
    if (ranked.empty()) return std::nullopt;
    TurnJudgement j{ranked.front(), describeCandidate(in.position, ranked.front()), 0};
    const double gaveUp =
        j.best.equity - equityOf(in, static_cast<int>(played), kept, learnedLeaves());
    // A gap below a twentieth, negative ones included, counts as a match.
    j.gaveUp = gaveUp < 0.05 ? 0 : gaveUp;
    return j;
}

}  // namespace wl
