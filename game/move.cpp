/*
 * Checks a move against the game before any word rules run, and returns the first problem found as
 * text, or nothing when the move may go on. A move that lays no tiles may carry exchanged tiles
 * only when it is a swap, and each of those must be a real tile number, named once and on the
 * mover's rack. A placing move must lay at least one tile. Each laid tile must be real, not
 * repeated and the mover's own, and must go to a free on-board square used once, with a letter
 * exactly when it is a blank.
 */
#include "game/move.h"

#include <bitset>
#include <set>
#include <utility>

#include "core/tileset.h"

namespace wl {

std::optional<std::string> moveProblem(const GameModel& game, const Move& move) {
    if (move.kind != Move::Kind::Place) {
        if (!move.tiles.empty()) return "only a move of tiles lays tiles";
        if (!move.exchanged.empty() && move.kind != Move::Kind::Swap)
            return "only a swap exchanges tiles";
        // Indexed by tile number 1..kTileCount, so bit 0 is never used.
        std::bitset<kTileCount + 1> seen;
        for (const int n : move.exchanged) {
            if (n < 1 || n > kTileCount || seen[n]) return "a tile to exchange twice or none";
            seen[n] = true;
            // A slot of 0 is taken as the tile not being on the side's rack.
            if (game.slotOf(move.side, n) == 0) return "a tile to exchange not on the rack";
        }
        return std::nullopt;
    }
    if (move.tiles.empty()) return "no tile laid";
    std::bitset<kTileCount + 1> seen;
    std::set<std::pair<int, int>> squares;
    for (const MoveTile& t : move.tiles) {
        if (t.tile < 1 || t.tile > kTileCount) return "no such tile";
        if (seen[t.tile]) return "a tile laid twice";
        seen[t.tile] = true;
        const Place& p = game.tiles[t.tile].place;
        // A tile this side already laid this turn still counts as its own, so a move may lay it
        // again on another square.
        if ((p.kind != Place::Kind::OnRack && p.kind != Place::Kind::Laid) || p.side != move.side)
            return "a tile not on the mover's rack";
        if (!onBoard(t.column, t.row)) return "a square off the board";
        if (!squares.insert({t.column, t.row}).second) return "a square used twice";
        if (game.tileOnBoard(t.column, t.row)) return "a square already taken";
        const bool blank = tileType(t.tile).blank;
        // A blank needs an upper-case A–Z letter; any other tile needs a value outside that range,
        // so 'a' is refused for both.
        if (blank != (t.blankLetter >= 'A' && t.blankLetter <= 'Z'))
            return blank ? "a blank without its letter" : "a letter given to a lettered tile";
    }
    return std::nullopt;
}

}  // namespace wl
