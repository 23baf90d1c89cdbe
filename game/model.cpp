/*
 * Carries out GameModel's queries over tile places, maps premium codes to values and back, and
 * builds and resets game values. Each query is a linear scan of tiles 1..kTileCount reading only
 * their Place; index 0 of tiles is never read. freshGame seeds the premium grid from
 * initialPremium codes and leaves every tile at its default place, the bag. problem checks the
 * model's rules in a single pass and reports the first break it finds.
 */
#include "game/model.h"

#include "core/tileset.h"

namespace wl {

Premium premiumOfCode(const std::string& code) {
    if (code == "3XWS") return Premium::TripleWord;
    if (code == "2XWS") return Premium::DoubleWord;
    if (code == "3XLS") return Premium::TripleLetter;
    if (code == "2XLS") return Premium::DoubleLetter;
    // Any other code gives no premium.
    return Premium::None;
}

const char* codeOfPremium(Premium p) {
    switch (p) {
        case Premium::TripleWord:
            return "3XWS";
        case Premium::DoubleWord:
            return "2XWS";
        case Premium::TripleLetter:
            return "3XLS";
        case Premium::DoubleLetter:
            return "2XLS";
        case Premium::None:
            break;
    }
    // None gives no code, so premiumOfCode(codeOfPremium(p)) returns p for every Premium.
    return "";
}

GameModel freshGame() {
    GameModel m;
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r)
            m.premiums[c][r] = premiumOfCode(initialPremium(c, r));
    return m;
}

// Works on a copy and returns it. A tile laid from slot 3 onto H8 goes back onto slot 3 of the
// same side, and a blank loses its letter.
GameModel withLaidTilesBack(GameModel game) {
    for (TileState& t : game.tiles)
        if (t.place.kind == Place::Kind::Laid) t.backToSlot();
    return game;
}

namespace {

template <typename Match>
int findTile(const GameModel& m, Match match) {
    for (int n = 1; n <= kTileCount; ++n)
        if (match(m.tiles[n].place)) return n;
    return 0;
}

}  // namespace

int GameModel::tileInSlot(Side side, int slot) const {
    return findTile(*this, [&](const Place& p) {
        return (p.kind == Place::Kind::OnRack || p.kind == Place::Kind::Laid) && p.side == side &&
               p.slot == slot;
    });
}

int GameModel::tileOnBoard(int column, int row) const {
    return findTile(*this, [&](const Place& p) {
        return p.kind == Place::Kind::OnBoard && p.column == column && p.row == row;
    });
}

int GameModel::tileLaid(int column, int row) const {
    return findTile(*this, [&](const Place& p) {
        return p.kind == Place::Kind::Laid && p.column == column && p.row == row;
    });
}

int GameModel::countIn(Place::Kind kind) const {
    int n = 0;
    // Each match adds 1, as the bool converts to 0 or 1.
    for (int t = 1; t <= kTileCount; ++t) n += tiles[t].place.kind == kind;
    return n;
}

int GameModel::tilesOnRack(Side side) const {
    int n = 0;
    for (int t = 1; t <= kTileCount; ++t) {
        const Place& p = tiles[t].place;
        n += (p.kind == Place::Kind::OnRack || p.kind == Place::Kind::Laid) && p.side == side;
    }
    return n;
}

RackTiles GameModel::rack(Side side) const {
    RackTiles slots{};
    for (int n = 1; n <= kTileCount; ++n) {
        const Place& p = tiles[n].place;
        // Only slots 1..kRackSlots are filled in, so a slot value out of that range cannot write
        // past the array.
        if (p.held() && p.side == side && p.slot >= 1 && p.slot <= kRackSlots) slots[p.slot] = n;
    }
    return slots;
}

int GameModel::slotOf(Side side, int n) const {
    // A tile number out of range, or a tile not held by this side, gives 0.
    if (n < 1 || n > kTileCount) return 0;
    const Place& p = tiles[n].place;
    return p.held() && p.side == side ? p.slot : 0;
}

int GameModel::rackValue(Side side) const {
    int sum = 0;
    for (int n = 1; n <= kTileCount; ++n)
        if (tiles[n].place.held() && tiles[n].place.side == side) sum += tileType(n).value;
    return sum;
}

bool GameModel::moveOnBoard() const {
    for (int n = 1; n <= kTileCount; ++n) {
        const Place& p = tiles[n].place;
        // A laid tile may stand in the margin (column or row 16); onBoard excludes it, so a move
        // laid only there gives false.
        if (p.kind == Place::Kind::Laid && onBoard(p.column, p.row)) return true;
    }
    return false;
}

std::optional<std::string> GameModel::problem() const {
    // Each holder table records the first tile seen in a slot or square, so a second tile there
    // can be reported together with the first. Laid tiles and tiles on the board are tracked in
    // separate tables.
    std::array<std::array<int, kRackSlots + 1>, 2> slotHolder{};
    std::array<std::array<int, kGridSize>, kGridSize> boardHolder{}, laidHolder{};
    auto tile = [](int n, const std::string& what) {
        return "tile " + std::to_string(n) + " " + what;
    };
    for (int n = 1; n <= kTileCount; ++n) {
        const TileState& t = tiles[n];
        const Place& p = t.place;
        // Blanks are the tiles numbered from kFirstBlank up.
        const bool blank = n >= kFirstBlank;
        const bool onSquare = p.kind == Place::Kind::Laid || p.kind == Place::Kind::OnBoard;
        if (t.blankLetter != 0 && !(blank && onSquare))
            return tile(n, "has a blank's letter but is no blank on the board");
        if (p.kind == Place::Kind::OnRack || p.kind == Place::Kind::Laid) {
            if (p.slot < 1 || p.slot > kRackSlots) return tile(n, "is in no rack slot");
            int& holder = slotHolder[index(p.side)][p.slot];
            if (holder != 0)
                return tile(n, "shares a rack slot with tile " + std::to_string(holder));
            holder = n;
        }
        if (p.kind == Place::Kind::OnBoard) {
            if (!onBoard(p.column, p.row)) return tile(n, "is off the board");
            int& holder = boardHolder[p.column][p.row];
            if (holder != 0) return tile(n, "shares a square with tile " + std::to_string(holder));
            holder = n;
        }
        if (p.kind == Place::Kind::Laid) {
            // A laid tile may reach the margin inside the grid, but never column or row 0.
            if (!inGrid(p.column, p.row) || p.column == 0 || p.row == 0)
                return tile(n, "is laid off the board");
            int& holder = laidHolder[p.column][p.row];
            if (holder != 0) return tile(n, "is laid on tile " + std::to_string(holder));
            holder = n;
            // Only the side to move may have tiles laid.
            if (p.side != toMove) return tile(n, "is laid from the rack of the side not to move");
        }
    }
    return std::nullopt;
}

}  // namespace wl
