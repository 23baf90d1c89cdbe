// The one record of the game's fields. Grids are indexed [column][row], 0..16: the board
// is 1..15, and 16 records clicks in the margin. Racks use slots 1..7.
#pragma once

#include <array>
#include <string>

#include "core/scores.h"
#include "core/types.h"
#include "game/model.h"

namespace wl {

using Grid = std::array<std::array<std::string, kGridSize>, kGridSize>;
using Rack = std::array<std::string, kRackSlots + 1>;  // slots 1..7; 0 unused

// Tile texts: "E,1@22" is an E worth 1, tile 22; "BLANK@99" a blank; "E0@99" blank 99
// standing for an E. The bag holds the text before the "@", or "" once drawn.
struct GameState {
    Grid premiums;                                // "3XWS", "2XWS", "3XLS", "2XLS" or "" once used
    std::array<std::string, kTileCount + 1> bag;  // 1..100
    Rack lowerRack;                               // Player One's
    Rack lowerRackSaved;                          // the rack before a hint was laid out
    Rack upperRack;                               // the computer's or Player Two's
    std::array<std::string, kRackSlots + 2> upperRackSaved;  // 0..8 in the saved file, 1..7 used
    // Whose move it is, the scores and how far the game has gone.
    GameModel game;
    bool twoPlayer = false;  // the upper rack belongs to a second person

    // The move in progress.
    int pickedTile = 0;  // tilePictures index of the tile last picked
    int pickedSlot = 0;
    bool tilePicked = false;  // a tile is picked and waits for its square
    std::array<bool, kRackSlots + 1> slotPicked{};
    Grid moveTiles;                    // tiles laid this move
    std::array<int, 3> lastPlaced{};   // [1] column, [2] row of the tile last laid; [0] unused
    std::array<bool, 3> blankInUse{};  // [0], [1]: a blank box shows a letter

    Grid boardTiles;  // tiles scored in earlier moves
    bool wordRejected = false;

    // The computer's search and the hint.
    bool stopHintRequested = false;
    bool centreSeeded = false;
    bool hintScoring = false;  // the move being scored is a hint's preview
    bool hintShown = false;    // a hint is laid out: "Clear" refills its rack slots
    int bannerLeft = 0;        // where the floating banner stood last

    // The network.
    bool connectRequested = false;  // recorded in the saved game only
};

// The rack of the side that has the move.
inline Rack& moverRack(GameState& gs) {
    return upperToMove(gs.game) ? gs.upperRack : gs.lowerRack;
}
inline const Rack& moverRack(const GameState& gs) {
    return upperToMove(gs.game) ? gs.upperRack : gs.lowerRack;
}
// The upper rack (the computer's or Player Two's) or Player One's.
inline Rack& rackOf(GameState& gs, bool upper) {
    return upper ? gs.upperRack : gs.lowerRack;
}
inline const Rack& rackOf(const GameState& gs, bool upper) {
    return upper ? gs.upperRack : gs.lowerRack;
}

// The computer has the move in a game in play at this machine.
inline bool computerToMove(const GameState& gs) {
    return upperToMove(gs.game) && !gs.twoPlayer && !gs.game.gameOver;
}

// Ends a move's record: margin clicks included, which never reach the board.
inline void clearMoveTiles(GameState& gs) {
    for (auto& column : gs.moveTiles)
        for (std::string& square : column) square.clear();
}

// Lets go of a tile picked for a move that has ended: a later click on a square would lay
// it from a slot no longer marked as picked.
inline void endPick(GameState& gs) {
    gs.tilePicked = false;
}

}  // namespace wl
