#include "play/computerturn.h"

#include <algorithm>
#include <cmath>

#include "computer/expert.h"
#include "computer/search.h"
#include "core/board.h"
#include "core/record.h"
#include "core/text.h"
#include "core/tileset.h"
#include "dictionary/wordtrie.h"
#include "network/messages.h"
#include "play/blank.h"
#include "play/clear.h"
#include "play/draw.h"
#include "play/livescore.h"
#include "play/movelist.h"
#include "play/swap.h"
#include "play/turns.h"
#include "play/verdict.h"
#include "scoring/standard.h"
#include "scoring/words.h"

namespace wl {

// The search takes the tiles it lays out of their slots; a player's move leaves them
// there, marked picked, until the move ends. So a hint or the computer's word is scored,
// cleared or rejected exactly as the same move laid by hand.
void layOutAsPlayersMove(GameState& gs, bool upper) {
    Rack& rack = upper ? gs.upperRack : gs.lowerRack;
    for (int k = 1; k <= kRackSlots; ++k) {
        rack[k] = upper ? gs.upperRackSaved[k] : gs.lowerRackSaved[k];
        const int n = tileNumber(rack[k]);
        gs.slotPicked[k] = false;
        for (int c = 1; c <= kBoardSize && n != 0; ++c)
            for (int r = 1; r <= kBoardSize; ++r)
                if (tileNumber(gs.moveTiles[c][r]) == n) gs.slotPicked[k] = true;
    }
}

namespace {

// The whole word a move makes along its line through a square, the board's letters with it.
std::string wordThrough(const GameState& gs, int column, int row, bool across) {
    const int dc = across ? 1 : 0, dr = across ? 0 : 1;
    auto letterAt = [&gs](int c, int r) {
        if (!onBoard(c, r)) return '\0';
        const std::string& laid = gs.moveTiles[c][r];
        return tileLetter(laid.empty() ? gs.boardTiles[c][r] : laid);
    };
    while (letterAt(column - dc, row - dr)) column -= dc, row -= dr;
    std::string word;
    for (; letterAt(column, row); column += dc, row += dr) word += letterAt(column, row);
    return word;
}

const WordTrie& expertTrie(Board& b) {
    if (!b.trie) {
        auto trie = std::make_shared<WordTrie>();
        if (b.expertWords)
            for (const std::string& w : *b.expertWords) trie->add(w);
        b.trie = trie;
    }
    return *b.trie;
}

}  // namespace

// The expert's best move for a rack by the rules in force, laid out as a player lays a
// move: its tiles stay in their slots, marked picked. False when there is none.
bool layExpertMove(Board& b, bool upper) {
    GameState& gs = b.gs;
    const Rack& rack = upper ? gs.upperRack : gs.lowerRack;
    const WordTrie& trie = expertTrie(b);
    std::function<int(const ExpertMove&)> classicScore;
    GameState trial;
    if (!b.prefs.standardRules) {
        trial = gs;
        classicScore = [&trial, &trie](const ExpertMove& m) {
            for (int i = 0; i < m.count; ++i) {
                const PlacedTile& t = m.tiles[i];
                const int value = t.blank ? 0 : letterValue(t.letter);
                trial.moveTiles[t.column][t.row] =
                    std::string(1, t.letter) + "," + std::to_string(value) + "@1";
            }
            // A word of the classic scan that is no word earns the move nothing.
            const MoveWords w = findMoveWords(trial);
            const bool words = (w.downWord.empty() || trie.contains(w.downWord)) &&
                               (w.acrossWord.empty() || trie.contains(w.acrossWord));
            const int score = words ? static_cast<int>(w.moveScore) : 0;
            for (int i = 0; i < m.count; ++i)
                trial.moveTiles[m.tiles[i].column][m.tiles[i].row].clear();
            return score;
        };
    }
    const std::optional<ExpertMove> best = bestMove(expertPosition(gs, rack), trie, classicScore);
    if (!best) return false;
    std::array<bool, kRackSlots + 1> used{};
    for (int i = 0; i < best->count; ++i) {
        const PlacedTile& t = best->tiles[i];
        int k = 1;
        for (; k <= kRackSlots; ++k) {
            if (used[k] || rack[k].empty()) continue;
            const bool blank = rack[k].rfind("BLANK", 0) == 0;
            if (blank == t.blank && (blank || tileLetter(rack[k]) == t.letter)) break;
        }
        if (k > kRackSlots) return false;  // cannot happen: the move came from this rack
        used[k] = true;
        gs.slotPicked[k] = true;
        if (t.blank)
            giveBlankLetter(b, squareLeft(t.column), squareTop(t.row), t.column, t.row,
                            tileNumber(rack[k]), t.letter);
        else
            gs.moveTiles[t.column][t.row] = rack[k];
    }
    b.ui.foundWord.text = (best->across ? "> " : "V ") +
                          wordThrough(gs, best->tiles[0].column, best->tiles[0].row, best->across);
    return true;
}

namespace {

constexpr const char* kComputerBanner = "Computer is thinking";

void afterSearch(Board& b) {
    b.ui.upperBanner.text = kComputerBanner;
    b.gs.firstWordPlayed = true;
}

void startBanner(Board& b) {
    b.gs.tilePicked = false;
    b.gs.bannerLeft = 3960;
    b.ui.upperBanner.left = 3960;
    b.ui.upperBanner.top = kUpperBannerTop;
    b.gs.centreSeeded = false;
}

bool rackHasVowel(const Rack& rack) {
    for (int k = 1; k <= kRackSlots; ++k) {
        const char first = tileLetter(rack[k]);
        if (first != '\0' && std::string_view("AEIOUY").find(first) != std::string_view::npos)
            return true;
    }
    return false;
}

// A hint shows what it would score: This Round and the words box, with no premium used up
// and no total or bonus changed. Clear puts both back.
void showHintScore(Board& b) {
    GameState& gs = b.gs;
    const long long round = b.prefs.standardRules
                                ? findStandardMove(gs, tilesOnRack(gs.lowerRack)).wordsScore
                                : std::llround(findMoveWords(gs).moveScore);
    b.roundBeforeHint = gs.scores[0].round;
    gs.scores[0].round = round;
    showLiveScore(b);
}

constexpr const char* kHintBanner = "            HINT";

void runHint(Board& b) {
    GameState& gs = b.gs;
    Controls& ui = b.ui;
    if (b.prefs.expertOpponent) {
        takeBackMove(b);
        for (int k = 1; k <= kRackSlots; ++k) gs.lowerRackSaved[k] = gs.lowerRack[k];
        gs.hintShown = true;
        if (!layExpertMove(b, false)) {
            gs.hintShown = false;
            b.host.message("Hint not found");
            return;
        }
        redrawPieces(b);
        showHintScore(b);
        b.host.message("'" + ui.foundWord.text.substr(2) +
                       "' found. Now either touch the score button or touch the clear button");
        return;
    }
    if (!gs.firstWordPlayed) {
        b.host.message("Can't give a hint on the first move");
        return;
    }
    for (int k = 1; k <= kRackSlots; ++k)
        if (gs.lowerRack[k].find("BLANK") != std::string::npos) {
            b.host.message("Can't give a hint when a tile is blank");
            return;
        }
    // A move in progress (an earlier hint or the player's own tiles) goes back to the
    // rack first, so the rack the search copies holds every tile.
    takeBackMove(b);

    b.hintRunning = true;
    gs.stopHintRequested = false;
    gs.tilePicked = false;
    gs.hintShown = true;
    startBanner(b);
    ui.upperBanner.text = kHintBanner;
    ui.upperBanner.visible = true;
    gs.blankInUse[0] = gs.blankInUse[1] = false;
    for (int k = 1; k <= kRackSlots; ++k) gs.lowerRackSaved[k] = gs.lowerRack[k];

    const bool found = searchRack(b, true).has_value();
    b.hintRunning = false;
    ui.upperBanner.visible = false;
    if (found) {
        layOutAsPlayersMove(gs, false);
        redrawPieces(b);
        afterSearch(b);
        showHintScore(b);
        const std::string& word = ui.foundWord.text;
        b.host.message("'" + word.substr(std::min<size_t>(2, word.size()), 20) +
                       "' found. Now either touch the score button or touch the clear button");
    } else {
        gs.stopHintRequested = true;
        gs.hintShown = false;
        b.host.message("Hint not found");
        afterSearch(b);
    }
    gs.stopHintRequested = false;
}

}  // namespace

// The expert's turn: its best move, or a swap of the whole rack, or a pass.
void playExpertMove(Board& b) {
    GameState& gs = b.gs;
    for (int k = 1; k <= kRackSlots; ++k) gs.upperRackSaved[k] = gs.upperRack[k];
    if (layExpertMove(b, true)) {
        redrawPieces(b);
        if (scoreMove(b)) return;  // the move is handed back
        takeBack(b);
    }
    if (tilesInBag(gs) >= kRackSlots) {
        b.ui.upperBanner.text = "    Swaping tiles";
        emptyUpperRack(b);
        pause(b, 2);
        drawUpperRack(b);
        b.ui.upperBanner.text = kComputerBanner;
    } else {
        b.host.message("The computer passes.");
    }
    handTurnTo(b, Side::PlayerOne);
}

void playComputerMove(Board& b) {
    GameState& gs = b.gs;
    Controls& ui = b.ui;
    if (b.prefs.expertOpponent) {
        startBanner(b);
        ui.wordsBox.text.clear();
        playExpertMove(b);
        ui.upperBanner.text = kComputerBanner;
        return;
    }
    startBanner(b);
    ui.wordsBox.text.clear();
    gs.blankInUse[0] = gs.blankInUse[1] = false;
    for (int k = 1; k <= kRackSlots; ++k) gs.upperRackSaved[k] = gs.upperRack[k];

    // Under standard rules, with too few tiles left to swap or trade, the computer passes;
    // classic play swaps and trades whatever the bag holds.
    const bool canSwap = !b.prefs.standardRules || tilesInBag(gs) >= kRackSlots;
    auto pass = [&] {
        b.host.message("The computer passes.");
        handTurnTo(b, Side::PlayerOne);
    };
    if (!rackHasVowel(gs.upperRack)) {
        if (!canSwap) return pass();
        ui.upperBanner.text = "    Swaping tiles";
        emptyUpperRack(b);
        pause(b, 4);
        drawUpperRack(b);
        ui.upperBanner.text = kComputerBanner;
        handTurnTo(b, Side::PlayerOne);
        return;
    }

    const bool found = searchRack(b, false).has_value();
    if (found) {
        layOutAsPlayersMove(gs, true);
        redrawPieces(b);
    }
    if (found && scoreMove(b)) {
        // scored: the move is handed back
    } else if (found) {
        takeBack(b);  // refused by the rules in force: the computer does not play it
        pass();
    } else if (!canSwap) {
        pass();
    } else {
        computerTrades(b);
        noteTrade(b);
        ui.upperBanner.text = "   Traded Tiles";
        send(b, msg::tradedTiles());
        emptyUpperRack(b);
        drawUpperRack(b);
        pause(b, 2);
        handTurnTo(b, Side::PlayerOne);
    }
    afterSearch(b);
}

void onHint(Board& b) {
    if (refusedBeforeAGame(b)) return;
    // The Hint button is hidden then; its shortcut must not reach round it.
    if (b.gs.twoPlayer) {
        b.host.message("Hints are not offered in a two-player game.");
        return;
    }
    if (b.ui.allowHintsBox.value == 0) {
        b.host.message("Hints are turned off: check Allow Hints under Setup.");
        return;
    }
    if (b.gs.upperSideToMove) {
        b.host.message("Computer is thinking");
        return;
    }
    if (b.hintRunning) return;  // one search at a time
    runHint(b);
}

void onStopHint(Board& b) {
    // A hint already laid out stays recoverable: "Clear" still refills its rack slots.
    const bool laidOut = b.gs.hintShown && !b.hintRunning && moveInProgress(b.gs);
    if (!laidOut) b.gs.hintShown = false;
    if (!b.gs.upperSideToMove) b.gs.stopHintRequested = true;
}

}  // namespace wl
