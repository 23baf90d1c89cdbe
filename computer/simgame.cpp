/*
 * Plays a game without a window, with each rack kept as counts per letter index and the blank at
 * 26. The bag is a shuffled vector of letter indexes taken from its back. `fresh` sets the
 * premiums, fills and shuffles the bag and deals both racks. `play`, `swap` and `pass` each end in
 * `endTurn`, which either hands the move to the other side or applies the final tally and sets
 * `over`.
 */
#include "computer/simgame.h"

#include <algorithm>

#include "core/text.h"
#include "core/tileset.h"
#include "core/types.h"
#include "game/end.h"

namespace wl {

const TileCounts& fullSet() {
    // Built once, on the first call, by counting every tile number's letter index.
    static const TileCounts set = [] {
        TileCounts t{};
        for (int n = 1; n <= kTileCount; ++n) ++t[countIndex(n)];
        return t;
    }();
    return set;
}

int valueOfTiles(const TileCounts& tiles) {
    int total = 0;
    // Only indexes 0..25 are read, so blanks held at index 26 add nothing to the total.
    for (int l = 0; l < 26; ++l) total += tiles[l] * letterValue(static_cast<char>('A' + l));
    return total;
}

SimGame SimGame::fresh(std::mt19937_64& rng) {
    SimGame g;
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r) {
            const std::string& code = initialPremium(c, r);
            g.board.letterTimes[c][r] = code == "2XLS" ? 2 : code == "3XLS" ? 3 : 1;
            g.board.wordTimes[c][r] = code == "2XWS" ? 2 : code == "3XWS" ? 3 : 1;
        }
    for (int l = 0; l < 27; ++l)
        for (int i = 0; i < fullSet()[l]; ++i) g.bag.push_back(static_cast<uint8_t>(l));
    // The shuffle must come before the deal, since `draw` takes from the back of the bag.
    std::shuffle(g.bag.begin(), g.bag.end(), rng);
    g.draw(0);
    g.draw(1);
    return g;
}

ExpertPosition SimGame::positionFor(int side) const {
    ExpertPosition p = board;
    p.rackTiles = 0;
    for (int l = 0; l < 27; ++l) {
        p.rack[l] = racks[side][l];
        p.rackTiles += racks[side][l];
    }
    return p;
}

TileCounts SimGame::unseenBy(int side) const {
    TileCounts t = racks[1 - side];
    for (uint8_t l : bag) ++t[l];
    return t;
}

void SimGame::draw(int side) {
    int held = 0;
    for (int n : racks[side]) held += n;
    // Tops a rack up to kRackSlots or until the bag runs out: a side holding 4 with 2 left in the
    // bag draws 2 and ends with 6.
    for (; held < kRackSlots && !bag.empty(); ++held) {
        ++racks[side][bag.back()];
        bag.pop_back();
    }
}

void SimGame::play(const ExpertMove& m) {
    TileCounts& rack = racks[toMove];
    for (int i = 0; i < m.count; ++i) {
        const PlacedTile& t = m.tiles[i];
        board.letter[t.column][t.row] = t.letter;
        // A blank keeps its shown letter but scores 0.
        board.value[t.column][t.row] = static_cast<uint8_t>(t.blank ? 0 : letterValue(t.letter));
        // A covered square's premiums drop to 1, so no later word counts them again.
        board.letterTimes[t.column][t.row] = board.wordTimes[t.column][t.row] = 1;
        --rack[t.blank ? 26 : t.letter - 'A'];
    }
    board.boardEmpty = false;
    scores[toMove] += m.score;
    // The refill comes before `endTurn`, so a side only counts as out once the bag cannot refill
    // it.
    draw(toMove);
    endTurn(m.count > 0);
}

void SimGame::swap(const TileCounts& keep, std::mt19937_64& rng) {
    TileCounts& rack = racks[toMove];
    std::vector<uint8_t> back;
    for (int l = 0; l < 27; ++l)
        for (int i = keep[l]; i < rack[l]; ++i) back.push_back(static_cast<uint8_t>(l));
    rack = keep;
    // The draw comes before the returned tiles enter the bag, so a side never draws back its own
    // tiles.
    draw(toMove);
    bag.insert(bag.end(), back.begin(), back.end());
    std::shuffle(bag.begin(), bag.end(), rng);
    endTurn(false);
}

void SimGame::pass() {
    endTurn(false);
}

void SimGame::endTurn(bool laidTiles) {
    scorelessTurns = scorelessAfter(scorelessTurns, laidTiles);
    bool out = true;
    for (int n : racks[toMove]) out = out && n == 0;
    const Ending ending = endingAfter(scorelessTurns, tilesInBag(), out);
    if (ending == Ending::None) {
        toMove = 1 - toMove;
        return;
    }
    // Side 1 is the upper rack and side 0 is Player One.
    const std::optional<Side> wentOut = ending == Ending::WentOut
                                            ? std::optional(toMove ? Side::Upper : Side::PlayerOne)
                                            : std::nullopt;
    const std::array<int, 2> change =
        tallyChanges({valueOfTiles(racks[0]), valueOfTiles(racks[1])}, wentOut);
    for (int side : {0, 1})
        scores[side] = static_cast<int>(totalAfterTally(scores[side], change[side]));
    // `toMove` is left at the side whose turn ended the game.
    over = true;
}

}  // namespace wl
