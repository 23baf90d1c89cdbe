/*
 * Checks a move under the standard rules and lists every word it forms with its score, reading
 * moveTiles as the tiles laid now and boardTiles as those already played. findStandardMove
 * collects the laid squares and checks that they lie in one unbroken line. That line must cover
 * the centre on the first move or touch an old tile later. It then scores the main word and a
 * cross word at each laid tile through wordThrough. The result also carries the premium squares
 * under the move and the all-tiles bonus.
 */
#include "scoring/standard.h"

#include <algorithm>

#include "core/text.h"

namespace wl {

namespace {

// Reads a square as laid, old or empty; squares off the board read as empty, so the walks below
// stop one step past an edge.
struct View {
    const GameState& gs;
    bool laid(int c, int r) const { return onBoard(c, r) && !gs.moveTiles[c][r].empty(); }
    bool old(int c, int r) const { return onBoard(c, r) && !gs.boardTiles[c][r].empty(); }
    bool filled(int c, int r) const { return laid(c, r) || old(c, r); }
    const std::string& text(int c, int r) const {
        return laid(c, r) ? gs.moveTiles[c][r] : gs.boardTiles[c][r];
    }
};

// The word through (c, r) along (dc, dr), with its score: letter premiums only under the
// tiles laid now, then the word premiums under them.
FoundWord wordThrough(const View& v, int c, int r, int dc, int dr) {
    while (v.filled(c - dc, r - dr)) c -= dc, r -= dr;
    FoundWord w;
    // Example: three tiles worth 1, 3 and 1, the 3 laid now on 3XLS and the last laid now on 2XWS,
    // score (1 + 9 + 1) × 2 = 22.
    int multiplier = 1;
    for (; v.filled(c, r); c += dc, r += dr) {
        const std::string& t = v.text(c, r);
        w.text += upperChar(tileLetter(t));
        int value = tileValue(t);
        if (v.laid(c, r)) {
            const std::string code = upper(v.gs.premiums[c][r]);
            if (code == "2XLS") value *= 2;
            if (code == "3XLS") value *= 3;
            if (code == "2XWS") multiplier *= 2;
            if (code == "3XWS") multiplier *= 3;
        }
        w.score += value;
    }
    // Word premiums multiply the whole sum, letter premiums included; two 2XWS squares under the
    // word give ×4.
    w.score *= multiplier;
    return w;
}

}  // namespace

StandardMove findStandardMove(const GameState& gs, int rackTiles) {
    const View v{gs};
    StandardMove m;
    std::vector<Square> laid;
    bool boardEmpty = true;
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r) {
            // Collected column by column, top to bottom, so laid is in board order along either
            // line.
            if (v.laid(c, r)) laid.push_back({c, r});
            if (v.old(c, r)) boardEmpty = false;
        }
    m.tilesLaid = static_cast<int>(laid.size());
    m.firstMove = boardEmpty;
    // With no tiles laid, placement keeps its default and no words are listed.
    if (laid.empty()) return m;

    const bool oneRow =
        std::all_of(laid.begin(), laid.end(), [&](Square s) { return s.row == laid[0].row; });
    const bool oneColumn =
        std::all_of(laid.begin(), laid.end(), [&](Square s) { return s.column == laid[0].column; });
    if (!oneRow && !oneColumn) {
        m.placement = Placement::NotInLine;
        return m;
    }
    // A single tile lies in both lines: its main word is the longer one it makes.
    bool across = oneRow;
    if (oneRow && oneColumn) {
        // Example: a lone tile with a letter to its left or right reads across; with letters only
        // above or below it reads down; with no neighbour at all it reads across.
        const Square s = laid[0];
        across = v.filled(s.column - 1, s.row) || v.filled(s.column + 1, s.row) ||
                 !(v.filled(s.column, s.row - 1) || v.filled(s.column, s.row + 1));
    }
    const int dc = across ? 1 : 0, dr = across ? 0 : 1;
    const Square first = laid.front(), last = laid.back();  // in board order along the line
    // Walks from first to last inclusive; any empty square between them is a gap, while old tiles
    // count as filled.
    for (int c = first.column, r = first.row; c != last.column + dc || r != last.row + dr;
         c += dc, r += dr)
        if (!v.filled(c, r)) {
            m.placement = Placement::Gap;
            return m;
        }
    if (boardEmpty) {
        const bool coversCentre = std::any_of(laid.begin(), laid.end(), [](Square s) {
            return s.column == kCentre && s.row == kCentre;
        });
        if (!coversCentre) {
            m.placement = Placement::FirstOffCentre;
            return m;
        }
        // The first move must also lay at least two tiles.
        if (laid.size() < 2) {
            m.placement = Placement::FirstTooShort;
            return m;
        }
    } else {
        // A later move must have an old tile beside at least one laid square; diagonal contact
        // does not count.
        bool joined = false;
        for (Square s : laid)
            for (auto [ec, er] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                joined = joined || v.old(s.column + ec, s.row + er);
        if (!joined) {
            m.placement = Placement::NotJoined;
            return m;
        }
    }

    const FoundWord main = wordThrough(v, first.column, first.row, dc, dr);
    // Runs of a single letter are not words and are left out, for the main word and each cross
    // word alike.
    if (main.text.size() >= 2) m.words.push_back(main);
    for (Square s : laid) {
        const FoundWord cross = wordThrough(v, s.column, s.row, dr, dc);
        if (cross.text.size() >= 2) m.words.push_back(cross);
        const std::string code = upper(gs.premiums[s.column][s.row]);
        // Each laid square on a premium is recorded until premiumsUsed is full; any further ones
        // are not listed.
        if (!code.empty() && m.premiumCount < static_cast<int>(m.premiumsUsed.size()))
            m.premiumsUsed[m.premiumCount++] = s;
    }
    for (const FoundWord& w : m.words) m.wordsScore += w.score;
    // The first move's word total is doubled before the bonus is added; allSeven needs every rack
    // slot laid from a full rack.
    if (m.firstMove) m.wordsScore *= 2;
    m.allSeven = m.tilesLaid == kRackSlots && rackTiles == kRackSlots;
    m.bonus = m.allSeven ? kAllSevenBonus : 0;
    m.score = m.wordsScore + m.bonus;
    return m;
}

}  // namespace wl
