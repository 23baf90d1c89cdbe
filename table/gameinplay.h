// The game in play: the model, which holds every tile's place, the premiums, the scores and
// whose move it is, and the move in progress beside it. No tile text or position is kept
// here: the saved-game file and the wire write and read those at their edges.
#pragma once

#include <array>
#include <vector>

#include "core/types.h"
#include "game/model.h"

namespace wl {

struct GameInPlay {
    GameModel game;
    bool twoPlayer = false;  // the upper rack belongs to a second person

    // The move in progress.
    int pickedTile = 0;  // tilePictures index of the tile last picked
    int pickedSlot = 0;
    bool tilePicked = false;  // a tile is picked and waits for its square
    std::array<bool, kRackSlots + 1> slotPicked{};
    std::array<int, 3> lastPlaced{};   // [1] column, [2] row of the tile last laid; [0] unused
    std::array<bool, 3> blankInUse{};  // [0], [1]: a blank box shows a letter
    // The number a blank on the board goes by, [0] for blank 99, [1] for 100, where it is not
    // its own: a classic copy names the first blank it lays "@99", whichever it is, and both
    // copies name it so in their saved games.
    std::array<int, 2> blankNamedAs{};
    bool wordRejected = false;
    std::vector<int> markedToSwap;  // tiles of the mover's rack chosen for a swap

    // The computer's search and the hint, and the racks as they stood before one laid
    // tiles out: Clear refills a hint's slots from Player One's.
    RackTiles lowerRackSaved{};
    RackTiles upperRackSaved{};
    bool stopHintRequested = false;
    bool centreSeeded = false;
    bool hintScoring = false;  // the move being scored is a hint's preview
    bool hintShown = false;    // a hint is laid out: "Clear" refills its rack slots
    // The last hint's tiles as laid out ("C G8, A H8"): played as they stand, the coach
    // names the move as the hint's.
    std::string hintLaidOut;
    int bannerLeft = 0;  // where the floating banner stood last

    // The network.
    bool connectRequested = false;  // recorded in the saved game only
};

// The computer has the move in a game in play at this machine.
inline bool computerToMove(const GameInPlay& gs) {
    return upperToMove(gs.game) && !gs.twoPlayer && !gs.game.gameOver;
}

// Lets go of a tile picked for a move that has ended: a later click on a square would lay
// it from a slot no longer marked as picked.
inline void endPick(GameInPlay& gs) {
    gs.tilePicked = false;
}

}  // namespace wl
