/*
 * Turns the model before and after a turn into a Turn record, and renders Turns as text for the
 * move list, the tally and the game-over line. turnBetween finds the tiles newly on the board and,
 * using the TurnNote for what the model no longer shows, picks a word, a rejected move, a pass, a
 * swap or a trade. tallyBetween records the end-of-game change from what is left on the racks.
 * Both fill totals and gains through fillScores. describe, tallyOf, gameOverLine, wordsBoxOf and
 * totalsByTurn only read finished Turns.
 */
#include "game/history.h"

#include <algorithm>
#include <iterator>

#include "core/text.h"
#include "core/tileset.h"

namespace wl {

namespace {

// Laid tiles count because they keep their slot. The scan runs in tile-number order, so the result
// is ascending, which set_difference in turnBetween relies on.
std::vector<int> rackTiles(const GameModel& m, Side side) {
    std::vector<int> tiles;
    for (int n = 1; n <= kTileCount; ++n) {
        const Place& p = m.tiles[n].place;
        if ((p.kind == Place::Kind::OnRack || p.kind == Place::Kind::Laid) && p.side == side)
            tiles.push_back(n);
    }
    return tiles;
}

void fillScores(Turn& t, const GameModel& before, const GameModel& after) {
    for (Side s : {Side::PlayerOne, Side::Upper}) {
        const int i = index(s);
        t.totals[i] = valueOf(after.scores[i].total);
        // Gained is the change in each total: a total of 100 before and 124 after gives 24.
        t.gained[i] = t.totals[i] - valueOf(before.scores[i].total);
    }
}

}  // namespace

std::string squareName(int column, int row) {
    // Column 8 gives 'A'+7, which is 'H', so (8, 8) is "H8".
    return static_cast<char>('A' + column - 1) + std::to_string(row);
}

std::string placementOf(const GameModel& after, const std::vector<int>& laid) {
    if (laid.empty()) return {};
    auto square = [&](int n) {
        // The unary plus turns the uint8_t fields into ints, so the pair compares and unpacks as
        // plain numbers.
        return std::pair{+after.tiles[n].place.column, +after.tiles[n].place.row};
    };
    // The pair compares column first, then row, so this picks the leftmost laid tile, and the
    // topmost within that column.
    auto [column, row] = square(*std::min_element(
        laid.begin(), laid.end(), [&](int a, int b) { return square(a) < square(b); }));
    auto taken = [&](int c, int r) { return onBoard(c, r) && after.tileOnBoard(c, r) != 0; };
    // Several tiles run across only when they all share a row; otherwise the move is taken to run
    // down.
    bool across =
        std::all_of(laid.begin(), laid.end(), [&](int n) { return square(n).second == row; });
    if (laid.size() == 1) across = taken(column - 1, row) || taken(column + 1, row);
    const int dc = across ? 1 : 0, dr = across ? 0 : 1;
    // Walks back over tiles already on the board to the word's first square. Laying H8 and I8
    // beside a tile on G8 gives "G8 across". The walk stops at the edge because taken checks
    // onBoard.
    while (taken(column - dc, row - dr)) {
        column -= dc;
        row -= dr;
    }
    return squareName(column, row) + (across ? " across" : " down");
}

std::string tilesWithSquares(const GameModel& game, std::vector<int> tiles) {
    // Sorts by column, then by row, which is the order the tiles stand in.
    std::ranges::sort(tiles, {}, [&](int n) {
        return std::pair{game.tiles[n].place.column, game.tiles[n].place.row};
    });
    std::string text;
    for (int n : tiles) {
        const TileState& t = game.tiles[n];
        // A blank with a letter shows it in small, so 'E' becomes 'e'; a blank without one shows
        // its tile type's letter.
        const char letter = tileType(n).blank && t.blankLetter
                                ? static_cast<char>(t.blankLetter - 'A' + 'a')
                                : tileType(n).letter;
        text += (text.empty() ? "" : ", ") + std::string(1, letter) + " " +
                squareName(t.place.column, t.place.row);
    }
    return text;
}

std::string lettersOf(const std::vector<int>& tiles) {
    std::string letters;
    for (int n : tiles) letters += tileType(n).blank ? '?' : tileType(n).letter;
    return letters;
}

Turn turnBetween(const GameModel& before, const GameModel& after, Side mover, const TurnNote& note,
                 const WordsOfMove& wordsOf) {
    Turn t;
    t.mover = mover;
    fillScores(t, before, after);
    for (int n = 1; n <= kTileCount; ++n)
        if (after.tiles[n].place.kind == Place::Kind::OnBoard &&
            before.tiles[n].place.kind != Place::Kind::OnBoard)
            t.tiles.push_back(n);
    // The rack is read from the model before the turn, while the laid or swapped tiles are still
    // on it.
    const std::vector<int> held = rackTiles(before, mover);
    t.rack = lettersOf(held);
    const SideScores& was = before.scores[index(mover)];
    const SideScores& now = after.scores[index(mover)];
    if (note.rejected) {
        t.kind = TurnKind::Rejected;
        // The rejected move's words come from the note, because the model after it no longer holds
        // the tiles.
        t.words = note.words;
        t.acrossOnly = note.acrossOnly;
        // The tiles that left the game with it, so that the record of games can tell.
        std::vector<int> gone;
        for (int n = 1; n <= kTileCount; ++n)
            if (after.tiles[n].place.kind == Place::Kind::OutOfPlay &&
                before.tiles[n].place.kind != Place::Kind::OutOfPlay)
                gone.push_back(n);
        t.changed = lettersOf(gone);
    } else if (!t.tiles.empty()) {
        t.kind = TurnKind::Word;
        t.words = wordsOf(before, t.tiles, after);
        t.wordsScore = valueOf(now.round);
        // The bonus is how far the mover's bonus box moved this turn.
        t.bonus = valueOf(now.bonus) - valueOf(was.bonus);
        // The standard rules clear the classic doubling without applying it.
        t.doubled = before.firstScoreDoubles && !after.firstScoreDoubles &&
                    t.gained[index(mover)] != t.wordsScore + t.bonus;
        t.placed = placementOf(after, t.tiles);
    } else {
        const std::vector<int> kept = rackTiles(after, mover);
        std::vector<int> given = note.returned;
        std::ranges::sort(given);
        given.erase(std::unique(given.begin(), given.end()), given.end());
        // The peer's list wins. Without it, the tiles given are those held before but not after. A
        // swap that draws back a tile it returned would hide that tile from this difference.
        if (given.empty()) std::ranges::set_difference(held, kept, std::back_inserter(given));
        // A trade is named as such whatever it gave; otherwise nothing given means a pass.
        t.kind = note.traded ? TurnKind::Trade : given.empty() ? TurnKind::Pass : TurnKind::Swap;
        t.changed = lettersOf(given);
    }
    return t;
}

Turn tallyBetween(const GameModel& before, const GameModel& after, std::array<int, 2> leftOnRack,
                  const Side* wentOut) {
    Turn t;
    t.kind = TurnKind::Tally;
    t.leftOnRack = leftOnRack;
    t.wentOut = wentOut ? index(*wentOut) : -1;
    for (Side s : {Side::PlayerOne, Side::Upper})
        for (int n : rackTiles(before, s)) {
            std::string& letters = t.lettersLeft[index(s)];
            const TileType& type = tileType(n);
            letters += (letters.empty() ? "" : ", ") +
                       (type.blank ? std::string("a blank") : std::string(1, type.letter));
        }
    fillScores(t, before, after);
    return t;
}

std::string wordsBoxOf(const Turn& t, RuleSet rules) {
    if (t.words.empty()) return {};
    if (rules == RuleSet::Standard) {
        std::string box = t.words[0];
        // Standard rules put one word on each line.
        for (size_t i = 1; i < t.words.size(); ++i) box += "\r\n" + t.words[i];
        return box;
    }
    // Classic rules with only an across word leave the first line empty.
    if (t.acrossOnly) return "\r\n2-" + t.words[0];
    return t.words.size() > 1 ? t.words[0] + "\r\n2-" + t.words[1] : t.words[0];
}

namespace {

// A side as a sentence names it: "the computer" inside one, "The computer" at its start.
std::string nameOf(Side side, const std::string& upperName, bool capital) {
    if (side == Side::PlayerOne) return "Player One";
    // The name "Computer" becomes a phrase; any other upper name is used as given.
    if (upperName == "Computer") return capital ? "The computer" : "the computer";
    return upperName;
}

}  // namespace

std::string tallyOf(const Turn& t, Side side, const std::string& upperName, bool capital) {
    const int i = index(side), o = 1 - i;
    // The total before is rebuilt from the change: an after of 135 with a gain of -7 gives 142.
    const long long after = t.totals[i], before = after - t.gained[i];
    std::string line =
        nameOf(side, upperName, capital) + (capital ? ": " : " ") + std::to_string(before);
    if (t.wentOut == i) {
        line += " + " + std::to_string(t.gained[i]) + " for the tiles left on " +
                nameOf(other(side), upperName, false) + "'s rack";
        // "(none)" shows that the other rack was worth 0, so going out added nothing.
        if (t.leftOnRack[o] == 0) line += " (none)";
    } else if (t.leftOnRack[i] > 0) {
        line +=
            " - " + std::to_string(-t.gained[i]) + " for " + t.lettersLeft[i] + " left on the rack";
    } else {
        line += ", nothing left on the rack";
    }
    return line + " = " + std::to_string(after);
}

std::string gameOverLine(const Turn& t, const std::string& upperName) {
    const std::string upper = nameOf(Side::Upper, upperName, false);
    const std::string result = t.totals[0] > t.totals[1] ? "Player One wins."
                               : t.totals[1] > t.totals[0]
                                   ? nameOf(Side::Upper, upperName, true) + " wins."
                                   : "It is a draw.";
    return "Game over: Player One " + std::to_string(t.totals[0]) + ", " + upper + " " +
           std::to_string(t.totals[1]) + ". " + result;
}

std::vector<std::array<long long, 2>> totalsByTurn(const std::vector<Turn>& turns) {
    if (turns.empty()) return {};
    const Turn& first = turns.front();
    // The first entry is the totals before the first turn, so the result has one more entry than
    // turns.
    std::vector<std::array<long long, 2>> totals{
        {first.totals[0] - first.gained[0], first.totals[1] - first.gained[1]}};
    for (const Turn& t : turns) totals.push_back(t.totals);
    return totals;
}

std::string describe(const Turn& t, const std::string& upperName) {
    // Unlike nameOf, this uses upperName exactly as given.
    const std::string names[2] = {"Player One", upperName};
    const std::string totals = "   (Player One " + std::to_string(t.totals[0]) + ", " + upperName +
                               " " + std::to_string(t.totals[1]) + ")";
    // A tally line names no mover; it shows both sides' sums.
    if (t.kind == TurnKind::Tally)
        return "Tally: " + tallyOf(t, Side::PlayerOne, upperName, false) + "; " +
               tallyOf(t, Side::Upper, upperName, false);
    const std::string words = joined(t.words, ", ");
    std::string line = names[index(t.mover)] + ": ";
    switch (t.kind) {
        case TurnKind::Word: {
            const long long gained = t.gained[index(t.mover)];
            line += (words.empty() ? "no word" : words) +
                    (t.placed.empty() ? "" : " at " + t.placed) + "  " +
                    std::to_string(t.wordsScore);
            if (t.doubled) line += " x2";
            if (t.bonus) line += " + " + std::to_string(t.bonus) + " bonus";
            const long long expected = t.wordsScore * (t.doubled ? 2 : 1) + t.bonus;
            // A gain that matches no formula is shown as counted. Words of 12, doubled, with no
            // bonus and a gain of 24 read "12 x2 = 24".
            if (gained != expected)
                line += ", counted " + std::to_string(gained);
            else if (t.doubled || t.bonus)
                line += " = " + std::to_string(gained);
            break;
        }
        case TurnKind::Rejected:
            line += (words.empty() ? "a move" : words) + " rejected";
            break;
        case TurnKind::Pass:
            line += "passed";
            break;
        case TurnKind::Swap:
            line += "changed tiles";
            break;
        case TurnKind::Trade:
            line += "traded tiles";
            break;
        case TurnKind::Tally:
            break;
    }
    return line + totals;
}

}  // namespace wl
