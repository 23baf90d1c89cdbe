// Looking back at a kept game: the board as it stood after each turn, rebuilt from the turns
// kept, and the master's judgement of the turns of this machine's player.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/model.h"
#include "session/gamesdb.h"

namespace wl {

class WordGraph;

struct ReviewedGame {
    KeptGame game;
    std::vector<KeptTurn> turns;
    std::vector<GameModel> boards;  // [0] as the game began, [i] after the i-th turn kept
    // By the turn's place in `turns`; none until the turn is judged, and for the other side.
    std::vector<std::optional<KeptJudgement>> judgements;
};

// The game kept as `id`, with the judgements made of it so far; nothing when there is none.
std::optional<ReviewedGame> reviewOf(GamesDb& db, long long id);

// The boards a game stood at: [0] the opening (tiles as a turn keeps them, "C H8, a I8"),
// then one after each turn. A tile laid on a taken square stands there; the one it covered
// leaves the game.
std::vector<GameModel> boardsOf(const std::string& opening, const std::vector<KeptTurn>& turns);

// The turns the review judges: the moves of this machine's player (both sides' at one
// machine); the other side's rack is not shown.
bool ownTurn(const KeptGame& game, const KeptTurn& turn);

// The master's judgement of the i-th turn kept, from the board before it and the mover's
// rack, by the game's rules and the word list `graph`. Nothing when the turn is not one
// that is judged or its tiles cannot be found on the board.
std::optional<KeptJudgement> judgeKeptTurn(const ReviewedGame& r, size_t i,
                                           const std::shared_ptr<const WordGraph>& graph);

// What each side made of the game: [0] Player One, [1] the upper side.
struct SideSummary {
    long long points = 0;
    int turns = 0;
    int judged = 0, matched = 0;  // turns judged, and those that were the best by equity
    double gaveUp = 0;            // the average equity given up over the turns judged
    int bingos = 0, bingosMissed = 0;
    friend bool operator==(const SideSummary&, const SideSummary&) = default;
};
std::array<SideSummary, 2> summaryOf(const ReviewedGame& r);
// "Player One: 312 points; 9 of 12 moves the best; 4.2 of equity given up a move; 2 bingos
// played, 1 missed."
std::string summaryText(const ReviewedGame& r, Side side);

}  // namespace wl
