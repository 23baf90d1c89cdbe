/*
 * Ends a move. Scoreit finds the move's words and score, adds them to the mover's boxes, and
 * checks each word against the dictionary. It then rejects, accepts or, for hint scoring, only
 * shows the result. Accepting commits the move's letters into ScoredLetters through commitMove,
 * empties the used rack slots, refills, redraws and hands over the turn. Rejecting parks the
 * picked tiles, puts the rest back, restores the premiums and also hands over the turn. Score
 * boxes are text read through boxValue, and each change is sent to the peer.
 */
#include "scoring/verdict.h"

#include <cmath>

#include "computer/search.h"
#include "dictionary/wordstore.h"
#include "game/board.h"
#include "game/draw.h"
#include "game/text.h"
#include "network/messages.h"
#include "scoring/clear.h"
#include "scoring/words.h"

namespace wl {

long long boxValue(const std::string& text) {
    return leadingNumber(text);
}

std::string scoreText(double score) {
    // Example: 12.0 gives "12" and 12.5 gives "12.5"; the size limit keeps the cast into long long
    // in range.
    if (score == std::floor(score) && std::fabs(score) < 1e15)
        return std::to_string(static_cast<long long>(score));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", score);
    return buf;
}

namespace {

// Only spaces are trimmed; a string of spaces alone gives the empty string.
std::string trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    size_t e = s.find_last_not_of(' ');
    return s.substr(a, e - a + 1);
}

void addToBox(Control& box, long long amount) {
    // The box is rewritten as a bare number, so any text after its leading number is dropped: "12
    // pts" plus 5 becomes "17".
    box.Text = std::to_string(boxValue(box.Text) + amount);
}

void sendScores(Board& b) {
    const Controls& ui = b.ui;
    send(b, msg::totalsC(trimmed(ui.ThisRoundC.Text), ui.BonusC.Text, ui.TotalScoreC.Text));
    send(b, msg::totals1(trimmed(ui.ThisRound1.Text), ui.Bonus1.Text, ui.TotalScore1.Text));
    // Both sides' round, bonus and total boxes are sent first, then applyScore.
    send(b, msg::applyScore());
}

// A word the store does not hold earns nothing this round, even when the player adds it.
void checkWord(Board& b, const std::string& word) {
    GameState& gs = b.gs;
    // A word the store holds needs nothing more.
    if (Checkit(b, word)) return;
    if (b.host.ask(word + " not found. Do you want to add it to the dictionary?")) {
        AddWord(b, word);
    } else {
        gs.WordRejected = true;
        send(b, msg::sendMsg());
    }
    // Whether the word was added or declined, the round box's value is taken off the mover's
    // total.
    if (gs.CompTurn) {
        b.ui.Text5.Visible = false;
        b.ui.Text2.Visible = true;
        send(b, msg::compTrue());
        addToBox(b.ui.TotalScoreC, -boxValue(b.ui.ThisRoundC.Text));
    } else {
        b.ui.Text5.Visible = true;
        b.ui.Text2.Visible = false;
        send(b, msg::compFalse());
        addToBox(b.ui.TotalScore1, -boxValue(b.ui.ThisRound1.Text));
    }
}

void takeRejectedTiles(Board& b) {
    GameState& gs = b.gs;
    const bool networked = b.ui.Netwrkd.Value != 0;
    for (int i = 1; i <= kRackSlots; ++i) {
        if (!gs.SlotPicked[i]) continue;
        // The upper rack is used only in a two-player game on its turn; otherwise the slots are
        // read from MyPieces.
        Rack& rack = (gs.TwoPlayer && gs.CompTurn) ? gs.CompPieces : gs.MyPieces;
        const int n = tileNumber(rack[i]);
        if (n > 0) b.ui.Picture2[n - 1].Left = kRejectParkLeft;
        // In a one-player game the slot is always emptied and the peer told with clrMyPiece.
        if (!gs.TwoPlayer) {
            rack[i].clear();
            send(b, msg::clrMyPiece(i));
        } else if (gs.CompTurn) {
            // Networked, a player who declined the word keeps the tiles: the peer is told
            // to clear a slot only when it is really emptied, as for Player One.
            if (!networked || !gs.WordRejected) {
                rack[i].clear();
                send(b, msg::clrCompPiece(i));
                if (n > 0) send(b, msg::moveCompPieces(n - 1));
            }
        } else if (!networked || !gs.WordRejected) {
            rack[i].clear();
            if (b.Winsock1.state() == Socket::Connected) b.Winsock1.sendData(msg::clrMyPiece(i));
        }
    }
}

// The move's remaining tiles back to the mover's rack, and the rack filled from the bag.
void takeBackAndRefill(Board& b) {
    if (b.gs.CompTurn) {
        ClearCOMP(b);
        getCtiles(b);
    } else {
        ClearIt(b);
        gettiles(b);
    }
}

void reject(Board& b, const MoveWords& w) {
    GameState& gs = b.gs;
    takeRejectedTiles(b);
    takeBackAndRefill(b);
    // Premium codes go back on the squares the move used, skipping any with column 0, except on
    // the computer's turn in a one-player game.
    if (!gs.CompTurn || gs.TwoPlayer)
        for (const Square& sq :
             {w.TripleWordSquare, w.DoubleWordSquare, w.TripleLetterSquare, w.DoubleLetterSquare})
            if (sq.column != 0) RedoPieces(b, sq.column, sq.row);
    // The turn passes to the other side just as after an accepted move.
    if (gs.CompTurn) {
        gs.CompTurn = false;
        b.ui.Text5.Visible = true;
        b.ui.Text2.Visible = false;
        send(b, msg::compFalse());
    } else {
        gs.CompTurn = true;
        b.ui.Text2.Visible = true;
        b.ui.Text5.Visible = false;
        send(b, msg::compTrue());
    }
    if (gs.CompTurn) ComputerIsThinking(b);
    sendScores(b);
}

void accept(Board& b) {
    GameState& gs = b.gs;
    send(b, msg::applyScore());
    // commitMove runs before the rack loop because its bitset says which picked tiles actually
    // landed on the board.
    const std::bitset<kTileCount + 1> committed = commitMove(gs);
    for (int i = 1; i <= kRackSlots; ++i) {
        // A picked tile that is not on the board now (picked and never put down, put on
        // the margin, or covered by another) stays on the rack.
        const Rack& rack = gs.CompTurn ? gs.CompPieces : gs.MyPieces;
        if (!gs.SlotPicked[i] || !committed[tileNumber(rack[i])]) continue;
        if (gs.CompTurn) {
            gs.CompPieces[i].clear();
            send(b, msg::clrCompPiece(i));
        } else {
            gs.MyPieces[i].clear();
            send(b, msg::clrMyPiece(i));
        }
    }
    // Slots are emptied first so the refill in takeBackAndRefill finds them empty.
    takeBackAndRefill(b);
    ShowPieces(b);
    gs.CompTurn = !gs.CompTurn;
    send(b, gs.CompTurn ? msg::compTrue() : msg::compFalse());
    sendScores(b);
    if (gs.CompTurn)
        ComputerIsThinking(b);
    else
        b.ui.Text5.Visible = true;
    // WordRejected, set by checkWord and read by takeRejectedTiles, is reset once a move is
    // accepted.
    gs.WordRejected = false;
}

}  // namespace

// The bitset is indexed by tile number, 1 to kTileCount, with bit 0 spare.
std::bitset<kTileCount + 1> commitMove(GameState& gs) {
    std::bitset<kTileCount + 1> committed;
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r) {
            std::string& laid = gs.BoardLetters[c][r];
            if (laid.empty()) continue;
            // A square that holds a letter already keeps it; the new tile goes back.
            if (gs.ScoredLetters[c][r].empty()) {
                gs.ScoredLetters[c][r] = laid;
                committed[tileNumber(laid)] = true;
            }
            // Every move letter is cleared, committed or not, so BoardLetters is empty afterwards.
            laid.clear();
        }
    // Bit 0 is cleared so a slot whose tile number reads 0 never counts as used in accept.
    committed[0] = false;
    return committed;
}

void Scoreit(Board& b) {
    GameState& gs = b.gs;
    Controls& ui = b.ui;
    ui.Text1.Text.clear();
    const MoveWords w = FindMoveWords(b);
    ui.Text1.Text = w.DownWord;

    Control& thisRound = gs.CompTurn ? ui.ThisRoundC : ui.ThisRound1;
    Control& bonus = gs.CompTurn ? ui.BonusC : ui.Bonus1;
    Control& total = gs.CompTurn ? ui.TotalScoreC : ui.TotalScore1;
    thisRound.Text = scoreText(w.MoveScore);
    // The total grows on the computer's turn, or on a player's turn outside hint scoring, and the
    // first score counted is doubled: a round of 14 with FirstScorePending adds 28.
    if (gs.CompTurn || !gs.HintScoring) {
        long long round = boxValue(thisRound.Text);
        addToBox(total, gs.FirstScorePending ? 2 * round : round);
        gs.FirstScorePending = false;
    }
    if (!gs.HintScoring)
        for (const std::string* word : {&w.DownWord, &w.AcrossWord})
            if (word->size() == 8) {
                addToBox(bonus, 50);
                addToBox(total, 50);
            }

    std::string w1;
    if (!ui.Text1.Text.empty() && !gs.HintScoring) {
        w1 = ui.Text1.Text;
        // checkWord may offer to add the word, and takes the round off the total when the store
        // lacks it.
        checkWord(b, w1);
    }
    if (!w.AcrossWord.empty() && !gs.HintScoring) checkWord(b, w.AcrossWord);
    // The across word is shown in Text1 on a second line after "2-", during hint scoring too.
    if (!w.AcrossWord.empty()) ui.Text1.Text += "\r\n2-" + w.AcrossWord;

    // Rejection asks Checkit again, after checkWord's prompts, for each word that was checked.
    const bool rejected = !gs.HintScoring && ((!w1.empty() && !Checkit(b, w1)) ||
                                              (!w.AcrossWord.empty() && !Checkit(b, w.AcrossWord)));
    if (rejected) {
        reject(b, w);
    } else if (gs.HintScoring) {
        gs.HintScoring = false;
    } else {
        accept(b);
    }
}

}  // namespace wl
