/*
 * Checks a game record against the texts the game writes and against the rule that each tile is in
 * one place. wellFormedTile parses a single tile text. foreignText uses it to scan premiums, saved
 * racks, bag, racks, board and move grids, and returns the first text that does not fit.
 * inconsistency runs foreignText first, then counts where each tile number turns up. Each problem
 * comes back as a short description, and the first one found wins.
 */
#include "core/consistency.h"

#include <array>

#include "core/state.h"
#include "core/text.h"
#include "core/tileset.h"

namespace wl {

// The text after '@' must be exactly the decimal form of n, so "E,1@022" gives 0. A blank's head
// is "BLANK" or a letter followed by '0'. Any other tile's head must equal initialTileText(n)
// exactly.
int wellFormedTile(std::string_view text) {
    const int n = tileNumber(text);
    if (n == 0) return 0;
    const size_t at = text.find('@');
    if (text.substr(at + 1) != std::to_string(n)) return 0;
    const std::string_view head = text.substr(0, at);
    if (n >= kFirstBlank) {
        // For "Q0@100" the head is "Q0", two characters ending in '0'. A head starting with ',' is
        // refused because it is not a letter.
        const bool lettered = head.size() == 2 && head[1] == '0' && head[0] != ',';
        return head == "BLANK" || lettered ? n : 0;
    }
    return head == initialTileText(n) ? n : 0;
}

namespace {

std::string tileProblem(int n, const std::string& what) {
    return "tile " + std::to_string(n) + " " + what;
}

}  // namespace

// The scan order is premiums, saved racks, bag, racks, board, then move, and the first offending
// text is returned. A premium square may be empty (used) or hold exactly its initialPremium text.
std::optional<std::string> foreignText(const GameState& gs) {
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r)
            if (const std::string& p = gs.premiums[c][r]; !p.empty() && p != initialPremium(c, r))
                return "a premium square holds \"" + p + "\"";
    // Only slots 1..kRackSlots of each saved rack are examined.
    for (int k = 1; k <= kRackSlots; ++k)
        for (const std::string* saved : {&gs.lowerRackSaved[k], &gs.upperRackSaved[k]})
            if (!saved->empty() && !wellFormedTile(*saved))
                return "a rack's copy holds \"" + *saved + "\"";
    // Bag slot n may hold only tile n's own text, so a bag entry moved to the wrong index is
    // refused even though the text itself is valid.
    for (int n = 1; n <= kTileCount; ++n)
        if (!gs.bag[n].empty() && gs.bag[n] != initialTileText(n))
            return tileProblem(n, "has a wrong bag entry");
    for (const Rack* rack : {&gs.lowerRack, &gs.upperRack})
        for (int k = 1; k <= kRackSlots; ++k)
            if (const std::string& t = (*rack)[k]; !t.empty() && !wellFormedTile(t))
                return "a rack holds \"" + t + "\"";
    // Both grids are scanned including the margin rows and columns. A board tile there fails
    // onBoard, but a move tile in the margin is allowed.
    for (int c = 0; c < kGridSize; ++c)
        for (int r = 0; r < kGridSize; ++r) {
            if (const std::string& t = gs.boardTiles[c][r];
                !t.empty() && (!wellFormedTile(t) || !onBoard(c, r)))
                return "the board holds \"" + t + "\"";
            if (const std::string& t = gs.moveTiles[c][r]; !t.empty() && !wellFormedTile(t))
                return "the move holds \"" + t + "\"";
        }
    return std::nullopt;
}

std::optional<std::string> inconsistency(const GameState& gs) {
    if (std::optional<std::string> foreign = foreignText(gs)) return foreign;
    // Indexed by tile number; slot 0 stays unused because wellFormedTile returns 0 only for texts
    // that are not tiles.
    std::array<int, kTileCount + 1> places{};
    std::array<bool, kTileCount + 1> laidThisMove{};
    for (int n = 1; n <= kTileCount; ++n)
        if (!gs.bag[n].empty()) ++places[n];
    for (const Rack* rack : {&gs.lowerRack, &gs.upperRack})
        for (int k = 1; k <= kRackSlots; ++k)
            if (const int n = wellFormedTile((*rack)[k])) ++places[n];
    for (int c = 0; c < kGridSize; ++c)
        for (int r = 0; r < kGridSize; ++r) {
            if (const int n = wellFormedTile(gs.boardTiles[c][r])) ++places[n];
            // Move tiles are left out of places because a tile laid this move must still sit on a
            // rack, which is checked below.
            if (const int n = wellFormedTile(gs.moveTiles[c][r])) {
                if (laidThisMove[n]) return tileProblem(n, "is laid on two squares");
                laidThisMove[n] = true;
            }
        }
    // A tile in none of these places left the game with a rejected move.
    for (int n = 1; n <= kTileCount; ++n) {
        // If bag[22] is filled and "E,1@22" is also on a rack, places[22] is 2 and the record is
        // refused. A count of 0 is accepted.
        if (places[n] > 1) return tileProblem(n, "is in more than one place");
        if (laidThisMove[n]) {
            bool inRack = false;
            // Both racks are searched by tileNumber in every slot, so it does not matter whose
            // rack holds the tile.
            for (int k = 1; k <= kRackSlots; ++k)
                inRack =
                    inRack || tileNumber(gs.lowerRack[k]) == n || tileNumber(gs.upperRack[k]) == n;
            if (!inRack) return tileProblem(n, "is laid this move but on no rack");
        }
    }
    return std::nullopt;
}

}  // namespace wl
