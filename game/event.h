// What playing a move did, in the order it happened, each with the values it reports, so
// that it means the same whenever it is acted on. The peer is told, drawn tiles slide in
// and the player hears of it from these, each in one place (play/aftermove).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/scores.h"

namespace wl {

struct Event {
    enum class Kind : std::uint8_t {
        PremiumUsed,      // column, row: a premium under the move's tiles is used up
        PremiumRestored,  // column, row: given back, the move being rejected
        WordRefused,      // the player would not add a word the store lacks: the move fails
        MoveCommitted,    // the laid tiles are on the board for good
        SlotEmptied,      // upper, slot: its tile went onto the board or into the bag
        TileLeftGame,     // upper, slot, tile, twoPlayer: a rejected move's tile is out of play
        TileOnRack,       // upper, slot, tile: stands in its slot as the move is taken back
        MoveTakenBack,    // nothing is laid any more
        TileDrawn,        // upper, slot, tile: from the bag into the slot
        TileInSlot,       // upper, slot, tile, slid: a rack's tile in place after a draw
        PiecesShown,      // every tile of the board in place
        ScoresSet,        // scores: the score boxes as they stand now
        TileToBag,        // tile, computer: a swapped tile back in the bag (the computer's untold)
        Passed,           // upper, computer
        TilesChanged,     // a player's swap or the computer's trade
        TurnHandedOver,   // upper: the side that has the move now
        GameOver,         // text: the line that says who won
    };
    Kind kind;
    bool upper = false;  // the computer's or Player Two's side
    int slot = 0;        // 1..7
    int tile = 0;        // 1..100
    int column = 0, row = 0;
    bool slid = false;      // TileInSlot: drawn this fill, and slides in
    bool computer = false;  // Passed, TileToBag: the computer's
    std::string text{};
    std::array<SideScores, 2> scores{};  // ScoresSet: [0] Player One's, [1] the upper side's
    bool twoPlayer = false;              // TileLeftGame: the upper rack is a second person's
    bool rejected = false;               // ScoresSet: the move failed, nothing is committed
};

}  // namespace wl
