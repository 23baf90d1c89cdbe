/*
 * Finds a move's down and across words and its score under the classic rules. findMoveWords runs
 * two Scan passes, down each column and across each row, feeding each square to its Scan as a tile
 * laid now, an old tile or an empty square. A Scan latches wordDone once a run of two or more
 * letters holding a new tile ends, and takes no more old letters after that. countPremium records
 * the premium squares the down pass crosses and applies letter premiums.
 */
#include "scoring/words.h"

#include "core/text.h"

namespace wl {

namespace {

// One scan: the down scan walks columns, the across scan rows.
struct Scan {
    std::string word;
    double score = 0;
    bool wordDone = false;
    bool lineHasNewTile = false;

    void restart() {
        word.clear();
        score = 0;
        lineHasNewTile = false;
    }
    // Example: a new tile, an old tile, then an empty square gives a two-letter word and latches;
    // a single letter followed by an empty square is dropped.
    void emptySquare() {
        if (word.size() >= 2 && lineHasNewTile)
            wordDone = true;
        else if (!wordDone)
            restart();
    }
    void scoredSquare(const std::string& text) {
        if (wordDone) return;
        word += tileLetter(text);
        score += tileValue(text);
    }
    // At a line's end a qualifying word latches as it would at an empty square; otherwise word and
    // score reset, while lineHasNewTile is left for the caller to reset.
    void endOfLine() {
        if (wordDone || (word.size() >= 2 && lineHasNewTile)) {
            wordDone = true;
        } else {
            word.clear();
            score = 0;
        }
    }
};

// Counts the premium under a tile of the move; returns the tile's value with any letter premium.
double countPremium(const GameState& gs, MoveWords& w, int c, int r, int value) {
    const std::string code = upper(gs.premiums[c][r]);
    auto use = [&](Square& remembered) {
        remembered = {c, r};
        // Each premium crossed is appended at premiumCount, and the kind's own Square keeps the
        // last one seen.
        w.premiumsUsed[w.premiumCount++] = {c, r};
    };
    // Word premiums return the plain value and only set a flag, applied to the whole move at the
    // end.
    if (code == "3XWS") {
        w.tripleWordUsed = true;
        use(w.tripleWordSquare);
    } else if (code == "2XWS") {
        w.doubleWordUsed = true;
        use(w.doubleWordSquare);
    } else if (code == "3XLS") {
        use(w.tripleLetterSquare);
        return 3.0 * value;
    } else if (code == "2XLS") {
        use(w.doubleLetterSquare);
        return 2.0 * value;
    }
    return value;
}

}  // namespace

MoveWords findMoveWords(const GameState& gs) {
    MoveWords w;

    Scan down;
    int firstNewColumn = 0;
    for (int c = 1; c <= kBoardSize; ++c) {
        down.lineHasNewTile = false;
        for (int r = 1; r <= kBoardSize; ++r) {
            const std::string& laid = gs.moveTiles[c][r];
            if (!laid.empty()) {
                if (firstNewColumn == 0) firstNewColumn = c;
                if (r == kCentre) w.coversCentreRow = true;
                down.lineHasNewTile = true;
                // Only the first column holding a new tile adds new letters to the down word, but
                // every new tile's value, with its premium, goes into the down score.
                if (c == firstNewColumn) down.word += tileLetter(laid);
                down.score += countPremium(gs, w, c, r, tileValue(laid));
            } else if (!gs.boardTiles[c][r].empty()) {
                down.scoredSquare(gs.boardTiles[c][r]);
            } else {
                down.emptySquare();
            }
        }
        down.endOfLine();
    }

    Scan across;
    int firstNewRow = 0;
    for (int r = 1; r <= kBoardSize; ++r) {
        across.lineHasNewTile = false;
        for (int c = 1; c <= kBoardSize; ++c) {
            const std::string& laid = gs.moveTiles[c][r];
            if (!laid.empty()) {
                if (firstNewRow == 0) firstNewRow = r;
                across.lineHasNewTile = true;
                // The across pass takes new letters and plain values only from the first row with
                // a new tile, and counts no premiums.
                if (r == firstNewRow) {
                    across.word += tileLetter(laid);
                    across.score += tileValue(laid);
                }
            } else if (!gs.boardTiles[c][r].empty()) {
                across.scoredSquare(gs.boardTiles[c][r]);
            } else {
                across.emptySquare();
            }
        }
        across.endOfLine();
    }

    w.downWord = upper(down.word);
    w.acrossWord = upper(across.word);
    w.downScore = down.score;
    w.acrossScore = across.score;
    w.moveScore = w.downScore + w.acrossScore;
    // Both word multipliers apply to the sum of the two scores: down 10 and across 6 with a 2XWS
    // used give 32, and with a 3XWS also used, 96.
    if (w.tripleWordUsed) w.moveScore *= 3;
    if (w.doubleWordUsed) w.moveScore *= 2;
    return w;
}

}  // namespace wl
