/*
 * Counts read off the game record: filled bag entries, board squares and rack slots, plus the sum
 * of a rack's tile values. It also resets the per-game turn counters. settleLoadedGame combines
 * the reset, the board count and the end-of-game test after a load.
 */
#include "core/record.h"

#include <algorithm>

#include "core/table.h"
#include "core/text.h"

namespace wl {

int tilesInBag(const GameState& gs) {
    int n = 0;
    for (int t = 1; t <= kTileCount; ++t) n += !gs.bag[t].empty();
    return n;
}

int tilesOnBoard(const GameState& gs) {
    int n = 0;
    // Only squares 1..kBoardSize are counted, so margin cells never add to the total.
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r) n += !gs.boardTiles[c][r].empty();
    return n;
}

int tilesOnRack(const Rack& rack) {
    // Counting starts at begin()+1 because slot 0 of a Rack is unused.
    return static_cast<int>(std::count_if(rack.begin() + 1, rack.end(),
                                          [](const std::string& s) { return !s.empty(); }));
}

bool rackEmpty(const Rack& rack) {
    return tilesOnRack(rack) == 0;
}

int rackValue(const Rack& rack) {
    int sum = 0;
    for (int k = 1; k <= kRackSlots; ++k) sum += tileValue(rack[k]);
    return sum;
}

void showGameOver(GameState& gs, Controls& ui) {
    gs.game.gameOver = true;
    ui.upperBanner.visible = false;
    ui.playerOneBanner.text = "Game over";
    ui.playerOneBanner.visible = true;
}

void startCountingTurns(GameState& gs) {
    gs.game.scorelessTurns = 0;
    gs.game.tilesAtHandOver = -1;
    gs.game.gameOver = false;
}

void settleLoadedGame(GameState& gs, Controls& ui) {
    startCountingTurns(gs);
    // This must follow startCountingTurns, which sets tilesAtHandOver back to -1.
    gs.game.tilesAtHandOver = tilesOnBoard(gs);
    // The game ends once the bag is empty and either side's rack is empty.
    if (tilesInBag(gs) == 0 && (rackEmpty(gs.lowerRack) || rackEmpty(gs.upperRack)))
        showGameOver(gs, ui);
}

}  // namespace wl
