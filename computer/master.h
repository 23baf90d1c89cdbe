// The master opponent: every legal move, ranked by equity (its score plus what the tiles
// it keeps are worth), the leading candidates then played out many times against racks
// drawn from the unseen tiles; with the bag empty, the ending searched move by move, both
// racks being known. The search runs on its own copy of the position, on all cores, until
// its time is up or it is told to stop.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "computer/expert.h"
#include "computer/leaves.h"
#include "computer/simgame.h"

namespace wl {

class WordGraph;

struct MasterCandidate {
    enum class Kind { Place, Swap, Pass };
    Kind kind = Kind::Pass;
    ExpertMove move;       // for Place
    TileCounts kept{};     // the tiles left on the rack
    int score = 0;         // by the rules in force
    double equity = 0;     // score + the kept tiles' value; at the end of the game, the result
    double simulated = 0;  // the average result of its play-outs, when it had any
    int playouts = 0;
};

struct MasterInput {
    ExpertPosition position;  // the board and the master's own rack
    TileCounts unseen{};      // the bag and the other rack, as the master cannot tell apart
    int bagTiles = 0;
    int scorelessTurns = 0;
    // The score of a move by the rules in force; none for the standard score.
    std::function<int(const ExpertMove&)> scoreByRules;
};

struct MasterLimits {
    double seconds = 2;    // the time to think
    int threads = 0;       // 0: one a core
    bool simulate = true;  // false: the ranking alone
};

struct MasterResult {
    std::vector<MasterCandidate> ranked;  // best first, at most ten
    MasterCandidate chosen;
    bool endingSearched = false;  // the bag was empty and the ending was searched
    bool endingExact = false;     // ... to its end, within the time
    long playouts = 0;
};

// Every candidate of the position (moves, a swap of the whole rack when the bag allows, a
// pass when nothing else is legal or the bag is empty), best equity first.
std::vector<MasterCandidate> rankCandidates(const MasterInput& in, const WordGraph& graph,
                                            const LeaveValues& leaves);

// The master's choice. `stop` ends the search at once with the best found so far.
MasterResult masterMove(const MasterInput& in, const WordGraph& graph, const LeaveValues& leaves,
                        const MasterLimits& limits, const std::atomic<bool>& stop);

// The best candidate by equity alone for the side to move of a game without a window, as
// the play-outs and the self-play programs play.
MasterCandidate bestByEquity(const SimGame& g, const WordGraph& graph, const LeaveValues& leaves);
void playCandidate(SimGame& g, const MasterCandidate& c, std::mt19937_64& rng);

// "AEI?" for the kept tiles, blanks last.
std::string keptText(const TileCounts& kept);
// "GLUTEN H4 down" (the whole word, the square of its first letter), "swap the whole rack"
// or "pass".
std::string describeCandidate(const ExpertPosition& board, const MasterCandidate& c);
// The equity of any move of the position: its score and what it keeps.
double equityOf(const MasterInput& in, int score, const TileCounts& kept,
                const LeaveValues& leaves);

// The position as the master sees it from a side: its rack, and the bag and the other
// rack as tiles it has not seen.
MasterInput masterInputOf(const GameModel& game, Side side);
// What a move adds to the mover's total by the classic rules, on its own copy of the game:
// the round, doubled when it is the game's first score, and 50 for each word of eight
// letters. A word of the classic scan that is no word earns the move nothing.
std::function<int(const ExpertMove&)> classicScorer(const GameModel& game,
                                                    std::shared_ptr<const WordGraph> graph);

// How a turn played compares with the best by equity: the coach's and the review's one
// judgement.
struct TurnJudgement {
    MasterCandidate best;
    std::string bestText;  // as describeCandidate gives it
    double gaveUp = 0;     // the equity given up; 0 for less than a twentieth
    bool matched() const { return gaveUp == 0; }
};
// `played` is what the turn added to the mover's total, `kept` the tiles it left on the
// rack. Nothing when the position has no candidate.
std::optional<TurnJudgement> judgeTurn(const MasterInput& in, const WordGraph& graph,
                                       long long played, const TileCounts& kept);

}  // namespace wl
