// The game as values: where each tile is, the premium squares still unused, each side's
// scores, whose move it is and how far the game has gone. No control, position in twips
// or text of the window is a fact here; those are drawn from it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/scores.h"
#include "core/types.h"

namespace wl {

enum class Side : std::uint8_t { PlayerOne, Upper };  // Upper: the computer or Player Two

constexpr Side other(Side side) {
    return side == Side::Upper ? Side::PlayerOne : Side::Upper;
}
constexpr Side sideOf(bool upper) {
    return upper ? Side::Upper : Side::PlayerOne;
}
constexpr int index(Side side) {
    return side == Side::Upper ? 1 : 0;
}

enum class Premium : std::uint8_t { None, DoubleLetter, TripleLetter, DoubleWord, TripleWord };

// The premium of a square's code ("3XWS", "2XWS", "3XLS", "2XLS"), and back.
Premium premiumOfCode(const std::string& code);
const char* codeOfPremium(Premium p);

// The one place a tile has.
struct Place {
    enum class Kind : std::uint8_t {
        InBag,
        OnRack,     // in a side's rack slot
        Laid,       // laid this move on a square, still owned by its rack slot
        OnBoard,    // on the board for good
        OutOfPlay,  // left the game with a rejected move
    };
    static constexpr Place inBag() { return {}; }
    static constexpr Place outOfPlay() { return {Kind::OutOfPlay}; }
    static constexpr Place onRack(Side side, int slot) {
        return {Kind::OnRack, side, static_cast<std::uint8_t>(slot)};
    }
    static constexpr Place laid(Side side, int slot, int column, int row) {
        return {Kind::Laid, side, static_cast<std::uint8_t>(slot),
                static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)};
    }
    static constexpr Place onBoard(int column, int row) {
        return {Kind::OnBoard, Side::PlayerOne, 0, static_cast<std::uint8_t>(column),
                static_cast<std::uint8_t>(row)};
    }
    // On a rack slot, laid or not: a tile laid this move keeps its slot.
    constexpr bool held() const { return kind == Kind::OnRack || kind == Kind::Laid; }

    Kind kind = Kind::InBag;
    Side side = Side::PlayerOne;  // Rack and Laid
    std::uint8_t slot = 0;        // Rack and Laid: 1..7
    std::uint8_t column = 0;      // Laid and Table: 1..15 (Laid may reach the margin, 16)
    std::uint8_t row = 0;
    friend bool operator==(const Place&, const Place&) = default;
};

struct TileState {
    Place place;
    char blankLetter = 0;  // the letter a blank stands for while it is on the board
    // A tile laid this move back on the slot it was laid from, a blank without its letter.
    void backToSlot() { *this = {Place::onRack(place.side, place.slot), 0}; }
    friend bool operator==(const TileState&, const TileState&) = default;
};

// Tile numbers by rack slot, 1..7; 0 for an empty slot or the unused slot 0.
using RackTiles = std::array<int, kRackSlots + 1>;

struct GameModel {
    std::array<TileState, kTileCount + 1> tiles{};  // 1..100
    // [column][row], 1..15; None once used.
    std::array<std::array<Premium, kBoardSize + 1>, kBoardSize + 1> premiums{};
    std::array<SideScores, 2> scores{};  // by index(Side)
    Side toMove = Side::PlayerOne;
    bool gameOn = false;    // a game has been started or loaded
    bool gameOver = false;  // it has ended and been tallied
    bool firstScoreDoubles = false;
    bool firstWordPlayed = false;
    int scorelessTurns = 0;
    int tilesAtHandOver = -1;

    friend bool operator==(const GameModel&, const GameModel&) = default;

    // The tile on a rack slot, on a square for good, or laid there this move; 0 for none.
    int tileInSlot(Side side, int slot) const;
    int tileOnBoard(int column, int row) const;
    int tileLaid(int column, int row) const;
    int countIn(Place::Kind kind) const;
    int tilesOnRack(Side side) const;  // laid tiles still count: their slots are theirs
    bool inBag(int n) const {
        return n >= 1 && n <= kTileCount && tiles[n].place.kind == Place::Kind::InBag;
    }
    int tilesInBag() const { return countIn(Place::Kind::InBag); }
    int tilesOnBoard() const { return countIn(Place::Kind::OnBoard); }
    // The tiles on a side's rack by slot, laid ones included; 0 for an empty slot.
    RackTiles rack(Side side) const;
    // The slot of a side's rack that holds tile n, laid or not, or 0.
    int slotOf(Side side, int n) const;
    // The sum of the values of the tiles on a side's rack.
    int rackValue(Side side) const;
    // A tile of the move lies on a square of the board (the margin holds none).
    bool moveOnBoard() const;

    // What breaks the rules every game keeps, or nothing: each tile in exactly one place,
    // no slot or square held twice, places in range, blank letters only on blanks on the
    // board, laid tiles from the rack of the side to move.
    std::optional<std::string> problem() const;
};

inline bool upperToMove(const GameModel& game) {
    return game.toMove == Side::Upper;
}

// The table at the start of a game: every tile in the bag, every premium unused.
GameModel freshGame();
// The game with the tiles laid this move back in their slots, blanks without a letter.
GameModel withLaidTilesBack(GameModel game);

}  // namespace wl
