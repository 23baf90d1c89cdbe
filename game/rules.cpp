/*
 * Builds a RulesBoard of faces from the game model and applies two rule sets to it, changing
 * nothing. Classic: classicWords scans only the columns and rows holding a tile laid this move,
 * building at most one down and one across word, with premiums counted by the down scan only;
 * classicPoints rounds that and adds bonuses. Standard: standardMove checks placement in a fixed
 * order (one line, no gap, centre and length on a first move, contact later), then scores the main
 * word and each cross word of two or more letters.
 */
#include "game/rules.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/text.h"
#include "core/tileset.h"

namespace wl {

// A blank with a named letter shows it, otherwise the type's letter; the value is always the tile
// type's, whatever letter shows.
Face faceOf(const GameModel& game, int tile) {
    const TileType& type = tileType(tile);
    const char letter =
        type.blank && game.tiles[tile].blankLetter ? game.tiles[tile].blankLetter : type.letter;
    return {upperChar(letter), static_cast<std::uint8_t>(type.value)};
}

RulesBoard rulesBoardOf(const GameModel& game) {
    RulesBoard b;
    // Tiles off the board, such as those on a rack, are skipped; OnBoard and Laid tiles go to
    // separate layers, so one square can hold both.
    for (int n = 1; n <= kTileCount; ++n) {
        const Place& p = game.tiles[n].place;
        if (!onBoard(p.column, p.row)) continue;
        if (p.kind == Place::Kind::OnBoard) b.board[p.column][p.row] = faceOf(game, n);
        if (p.kind == Place::Kind::Laid) b.laid[p.column][p.row] = faceOf(game, n);
    }
    b.premiums = game.premiums;
    return b;
}

// ---- The classic rules ----

namespace {

// One scan: the down scan walks columns, the across scan rows.
struct Scan {
    std::string word;
    double score = 0;
    // Once set, stays set for the rest of the scan, across lines: restart does not clear it, and
    // later board letters are ignored.
    bool wordDone = false;
    bool lineHasNewTile = false;

    void restart() {
        word.clear();
        score = 0;
        lineHasNewTile = false;
    }
    void emptySquare() {
        // A gap ends a word only when the run has two or more letters and a new tile; otherwise
        // the run is dropped. For example, the column A, gap, laid B, C, gap drops A at the first
        // gap and ends BC at the second.
        if (word.size() >= 2 && lineHasNewTile)
            wordDone = true;
        else if (!wordDone)
            restart();
    }
    void scoredSquare(Face f) {
        if (wordDone) return;
        word += f.letter;
        score += f.value;
    }
    void endOfLine() {
        // A word still open at the line's end is kept on the same test; otherwise its letters and
        // score are dropped.
        if (wordDone || (word.size() >= 2 && lineHasNewTile)) {
            wordDone = true;
        } else {
            word.clear();
            score = 0;
        }
    }
};

// Counts the premium under a tile of the move; returns the tile's value with any letter premium.
double countPremium(const RulesBoard& b, MoveWords& w, int c, int r, int value) {
    // Each premium square under a laid tile goes into premiumsUsed and becomes the last square of
    // its kind; the array has one entry per board square.
    auto use = [&](Square& remembered) {
        remembered = {c, r};
        w.premiumsUsed[w.premiumCount++] = {c, r};
    };
    // Letter premiums multiply the value here (a 4 on triple letter returns 12); word premiums
    // only set a flag that multiplies the whole move score at the end.
    switch (b.premiums[c][r]) {
        case Premium::TripleWord:
            w.tripleWordUsed = true;
            use(w.tripleWordSquare);
            break;
        case Premium::DoubleWord:
            w.doubleWordUsed = true;
            use(w.doubleWordSquare);
            break;
        case Premium::TripleLetter:
            use(w.tripleLetterSquare);
            return 3.0 * value;
        case Premium::DoubleLetter:
            use(w.doubleLetterSquare);
            return 2.0 * value;
        case Premium::None:
            break;
    }
    return value;
}

}  // namespace

MoveWords classicWords(const RulesBoard& b) {
    MoveWords w;

    // A line without a tile of the move leaves a scan as it found it: only those lines are
    // walked.
    std::uint32_t laidColumns = 0, laidRows = 0;
    // Bit c or r is set when that column or row holds a laid tile; this relies on kBoardSize being
    // below 32.
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r)
            if (b.laid[c][r]) laidColumns |= 1u << c, laidRows |= 1u << r;

    Scan down;
    int firstNewColumn = 0;
    for (int c = 1; c <= kBoardSize; ++c) {
        if (!(laidColumns >> c & 1u)) continue;
        down.lineHasNewTile = false;
        for (int r = 1; r <= kBoardSize; ++r) {
            if (const Face laid = b.laid[c][r]) {
                if (firstNewColumn == 0) firstNewColumn = c;
                // The down scan visits every laid tile, since it walks every column holding one.
                if (r == kCentre) w.coversCentreRow = true;
                down.lineHasNewTile = true;
                // Letters of laid tiles join the word only in the first column holding one; laid
                // tiles in later columns still add their score.
                if (c == firstNewColumn) down.word += laid.letter;
                down.score += countPremium(b, w, c, r, laid.value);
            } else if (b.board[c][r]) {
                down.scoredSquare(b.board[c][r]);
            } else {
                down.emptySquare();
            }
        }
        down.endOfLine();
    }

    // Only the down scan counts premiums: the across word's letters count at face value.
    Scan across;
    int firstNewRow = 0;
    for (int r = 1; r <= kBoardSize; ++r) {
        if (!(laidRows >> r & 1u)) continue;
        across.lineHasNewTile = false;
        for (int c = 1; c <= kBoardSize; ++c) {
            if (const Face laid = b.laid[c][r]) {
                if (firstNewRow == 0) firstNewRow = r;
                across.lineHasNewTile = true;
                // The across word takes laid letters and their face values only in the first row
                // holding a laid tile.
                if (r == firstNewRow) {
                    across.word += laid.letter;
                    across.score += laid.value;
                }
            } else if (b.board[c][r]) {
                across.scoredSquare(b.board[c][r]);
            } else {
                across.emptySquare();
            }
        }
        across.endOfLine();
    }

    w.downWord = std::move(down.word);
    w.acrossWord = std::move(across.word);
    w.downScore = down.score;
    w.acrossScore = across.score;
    // Word premiums apply to the sum and compound: down 10 and across 5 with a triple word give
    // 45, and both kinds give ×6.
    w.moveScore = w.downScore + w.acrossScore;
    if (w.tripleWordUsed) w.moveScore *= 3;
    if (w.doubleWordUsed) w.moveScore *= 2;
    return w;
}

long long classicPoints(const MoveWords& w, bool firstScoreDoubles) {
    // llround rounds halves away from zero: 12.5 becomes 13, or 26 on the game's first score, plus
    // 50 for each word of exactly eight letters.
    const long long round = std::llround(w.moveScore);
    long long points = firstScoreDoubles ? 2 * round : round;
    for (const std::string* word : {&w.downWord, &w.acrossWord})
        if (word->size() == 8) points += 50;
    return points;
}

// ---- The standard rules ----

const char* placementMessage(Placement p) {
    switch (p) {
        case Placement::NotInLine:
            return "The tiles of a move must lie in one row or one column.";
        case Placement::Gap:
            return "The tiles of a move must form one word without gaps.";
        case Placement::FirstOffCentre:
            return "The first word must cover the centre square.";
        case Placement::FirstTooShort:
            return "The first word must have at least two letters.";
        case Placement::NotJoined:
            return "A word must join the tiles already on the board.";
        case Placement::Legal:
            break;
    }
    // Legal, like any value outside the enum, gives an empty message.
    return "";
}

namespace {

bool filled(const RulesBoard& b, int c, int r) {
    return b.hasLaid(c, r) || b.hasBoard(c, r);
}
Face faceAt(const RulesBoard& b, int c, int r) {
    // Where both layers hold a tile, the laid one is read.
    return b.hasLaid(c, r) ? b.laid[c][r] : b.board[c][r];
}

// The word through (c, r) along (dc, dr), with its score: letter premiums only under the
// tiles laid now, then the word premiums under them.
FoundWord wordThrough(const RulesBoard& b, int c, int r, int dc, int dr) {
    while (filled(b, c - dc, r - dr)) c -= dc, r -= dr;
    // The walk back above stopped on the word's first filled square; the word is read forward from
    // there.
    FoundWord w;
    int multiplier = 1;
    for (; filled(b, c, r); c += dc, r += dr) {
        const Face f = faceAt(b, c, r);
        w.text += f.letter;
        int value = f.value;
        if (b.hasLaid(c, r)) {
            switch (b.premiums[c][r]) {
                case Premium::DoubleLetter:
                    value *= 2;
                    break;
                case Premium::TripleLetter:
                    value *= 3;
                    break;
                case Premium::DoubleWord:
                    multiplier *= 2;
                    break;
                case Premium::TripleWord:
                    multiplier *= 3;
                    break;
                case Premium::None:
                    break;
            }
        }
        w.score += value;
    }
    // Word premiums compound: letters 1 + 3 + 2 under a double and a triple word score 6 × 6 = 36.
    w.score *= multiplier;
    return w;
}

}  // namespace

std::string wordAlong(const RulesBoard& b, int column, int row, bool across) {
    // Across steps through columns; otherwise it steps through rows.
    return wordThrough(b, column, row, across ? 1 : 0, across ? 0 : 1).text;
}

StandardMove standardMove(const RulesBoard& b, int rackTiles) {
    StandardMove m;
    std::vector<Square> laid;
    bool boardEmpty = true;
    // Squares are collected column by column, rows within each column, so laid is in board order
    // along either a row or a column.
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r) {
            if (b.hasLaid(c, r)) laid.push_back({c, r});
            if (b.hasBoard(c, r)) boardEmpty = false;
        }
    m.tilesLaid = static_cast<int>(laid.size());
    m.firstMove = boardEmpty;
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
    // A single tile reads across when it touches a tile left or right, or touches none above or
    // below; one with a neighbour only above reads down.
    if (oneRow && oneColumn) {
        const Square s = laid[0];
        across = filled(b, s.column - 1, s.row) || filled(b, s.column + 1, s.row) ||
                 !(filled(b, s.column, s.row - 1) || filled(b, s.column, s.row + 1));
    }
    const int dc = across ? 1 : 0, dr = across ? 0 : 1;
    const Square first = laid.front(), last = laid.back();  // in board order along the line
    // Walks from first to last inclusive; board tiles may fill the squares between laid tiles, and
    // any empty square is a gap.
    for (int c = first.column, r = first.row; c != last.column + dc || r != last.row + dr;
         c += dc, r += dr)
        if (!filled(b, c, r)) {
            m.placement = Placement::Gap;
            return m;
        }
    // A first move must include the centre square and at least two tiles.
    if (boardEmpty) {
        const bool coversCentre = std::any_of(laid.begin(), laid.end(), [](Square s) {
            return s.column == kCentre && s.row == kCentre;
        });
        if (!coversCentre) {
            m.placement = Placement::FirstOffCentre;
            return m;
        }
        if (laid.size() < 2) {
            m.placement = Placement::FirstTooShort;
            return m;
        }
    } else {
        bool joined = false;
        // A later move must have a laid tile beside a board tile in one of the four directions;
        // hasBoard is false off the board, so edge squares need no special case.
        for (Square s : laid)
            for (auto [ec, er] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                joined = joined || b.hasBoard(s.column + ec, s.row + er);
        if (!joined) {
            m.placement = Placement::NotJoined;
            return m;
        }
    }

    // The main word is kept only with two or more letters, so a single tile may score through
    // cross words alone.
    const FoundWord main = wordThrough(b, first.column, first.row, dc, dr);
    if (main.text.size() >= 2) m.words.push_back(main);
    for (Square s : laid) {
        // Swapping dc and dr reads across the main line.
        const FoundWord cross = wordThrough(b, s.column, s.row, dr, dc);
        if (cross.text.size() >= 2) m.words.push_back(cross);
        // At most kRackSlots premium squares are recorded; any more are not.
        if (b.premiums[s.column][s.row] != Premium::None &&
            m.premiumCount < static_cast<int>(m.premiumsUsed.size()))
            m.premiumsUsed[m.premiumCount++] = s;
    }
    for (const FoundWord& w : m.words) m.wordsScore += w.score;
    // A first move's words count double, and seven tiles laid from a full rack add 50: words worth
    // 12 give 24, or 74 with the bonus.
    if (m.firstMove) m.wordsScore *= 2;
    m.allSeven = m.tilesLaid == kRackSlots && rackTiles == kRackSlots;
    m.bonus = m.allSeven ? kAllSevenBonus : 0;
    m.score = m.wordsScore + m.bonus;
    return m;
}

}  // namespace wl
