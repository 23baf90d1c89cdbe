#include "scoring/words.h"

#include "game/board.h"
#include "game/text.h"
#include "network/messages.h"

namespace wl {

namespace {

// One scan: the down scan walks columns, the across scan rows. `square(line, pos)` gives
// (column, row) for the pos-th square of a line.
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
    void endOfLine() {
        if (wordDone || (word.size() >= 2 && lineHasNewTile)) {
            wordDone = true;
        } else {
            word.clear();
            score = 0;
        }
    }
};

// Uses up the premium under a tile of the move; returns the tile's value with any letter premium.
double usePremium(Board& b, MoveWords& w, int c, int r, int value) {
    std::string& code = b.gs.PremiumSquare[c][r];
    auto useUp = [&](Square& remembered) {
        remembered = {c, r};
        code.clear();
        send(b, msg::boardX(c, r));
    };
    if (upper(code) == "3XWS") {
        w.TripleWordUsed = true;
        useUp(w.TripleWordSquare);
    }
    if (upper(code) == "2XWS") {
        w.DoubleWordUsed = true;
        useUp(w.DoubleWordSquare);
    }
    if (upper(code) == "3XLS") {
        useUp(w.TripleLetterSquare);
        return 3.0 * value;
    }
    if (upper(code) == "2XLS") {
        useUp(w.DoubleLetterSquare);
        return 2.0 * value;
    }
    return value;
}

}  // namespace

MoveWords FindMoveWords(Board& b) {
    GameState& gs = b.gs;
    MoveWords w;

    Scan down;
    gs.FirstNewColumn = 0;
    for (int c = 1; c <= kBoardSize; ++c) {
        down.lineHasNewTile = false;
        for (int r = 1; r <= kBoardSize; ++r) {
            const std::string& laid = gs.BoardLetters[c][r];
            if (!laid.empty()) {
                if (gs.FirstNewColumn == 0) gs.FirstNewColumn = c;
                if (r == kCentre) gs.FirstWordPlayed = true;
                down.lineHasNewTile = true;
                if (c == gs.FirstNewColumn) down.word += tileLetter(laid);
                down.score += usePremium(b, w, c, r, tileValue(laid));
            } else if (!gs.ScoredLetters[c][r].empty()) {
                down.scoredSquare(gs.ScoredLetters[c][r]);
            } else {
                down.emptySquare();
            }
        }
        down.endOfLine();
    }

    Scan across;
    gs.FirstNewRow = 0;
    for (int r = 1; r <= kBoardSize; ++r) {
        across.lineHasNewTile = false;
        for (int c = 1; c <= kBoardSize; ++c) {
            const std::string& laid = gs.BoardLetters[c][r];
            if (!laid.empty()) {
                if (gs.FirstNewRow == 0) gs.FirstNewRow = r;
                across.lineHasNewTile = true;
                if (r == gs.FirstNewRow) {
                    across.word += tileLetter(laid);
                    across.score += tileValue(laid);
                }
            } else if (!gs.ScoredLetters[c][r].empty()) {
                across.scoredSquare(gs.ScoredLetters[c][r]);
            } else {
                across.emptySquare();
            }
        }
        across.endOfLine();
    }

    w.DownWord = upper(down.word);
    w.AcrossWord = upper(across.word);
    w.DownScore = down.score;
    w.AcrossScore = across.score;
    w.MoveScore = w.DownScore + w.AcrossScore;
    if (w.TripleWordUsed) w.MoveScore *= 3;
    if (w.DoubleWordUsed) w.MoveScore *= 2;
    return w;
}

}  // namespace wl
