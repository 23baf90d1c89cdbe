#include "play/computerturn.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "computer/expert.h"
#include "computer/master.h"
#include "computer/search.h"
#include "core/text.h"
#include "core/tileset.h"
#include "dictionary/wordgraph.h"
#include "game/history.h"
#include "game/rules.h"
#include "network/messages.h"
#include "play/blank.h"
#include "play/clear.h"
#include "play/draw.h"
#include "play/gate.h"
#include "play/livescore.h"
#include "play/movelist.h"
#include "play/playmove.h"
#include "play/swap.h"
#include "play/turns.h"
#include "play/verdict.h"
#include "session/boardmodel.h"
#include "session/journal.h"
#include "table/record.h"
#include "table/table.h"

namespace wl {

// The slots of the tiles the search laid are marked picked, as a player's move marks them
// until it ends. So a hint or the computer's word is scored, cleared or rejected exactly as
// the same move laid by hand.
void layOutAsPlayersMove(GameInPlay& gs, bool upper) {
    const RackTiles rack = gs.game.rack(sideOf(upper));
    for (int k = 1; k <= kRackSlots; ++k) {
        const Place& p = gs.game.tiles[rack[k]].place;
        gs.slotPicked[k] = rack[k] && p.kind == Place::Kind::Laid && onBoard(p.column, p.row);
    }
}

namespace {

const WordGraph& expertGraph(Lexicon& lexicon) {
    if (!lexicon.graph)
        lexicon.graph = std::make_shared<WordGraph>(
            lexicon.expertWords ? *lexicon.expertWords : std::vector<std::string>{});
    return *lexicon.graph;
}

}  // namespace

namespace {

// A generated move as a move of the side's rack: each letter from the first slot that
// holds it, each blank from the first blank. Nothing when the rack does not hold its tiles.
std::optional<Move> moveOfRack(const GameInPlay& gs, Side side, const ExpertMove& chosen) {
    const RackTiles rack = gs.game.rack(side);
    Move move{.kind = Move::Kind::Place, .side = side};
    std::array<bool, kRackSlots + 1> used{};
    for (int i = 0; i < chosen.count; ++i) {
        const PlacedTile& t = chosen.tiles[i];
        int k = 1;
        for (; k <= kRackSlots; ++k) {
            if (used[k] || rack[k] == 0) continue;
            const TileType& type = tileType(rack[k]);
            if (type.blank == t.blank && (type.blank || type.letter == t.letter)) break;
        }
        if (k > kRackSlots) return std::nullopt;
        used[k] = true;
        move.tiles.push_back({rack[k], t.column, t.row, t.blank ? t.letter : '\0'});
    }
    return move;
}

// A generated move laid out as a player lays one, its word shown in the search display.
// Gives the word it makes; nothing when the rack does not hold its tiles.
std::optional<std::string> layChoice(GameInPlay& gs, Controls& ui, Link& link, Side side,
                                     const ExpertMove& chosen) {
    const std::optional<Move> move = moveOfRack(gs, side, chosen);
    if (!move || !layMove(gs, ui, link, *move)) return std::nullopt;
    const PlacedTile& first = chosen.tiles[0];
    std::string word = wordAlong(rulesBoardOf(gs.game), first.column, first.row, chosen.across);
    ui.foundWord.text = (chosen.across ? "> " : "V ") + word;
    return word;
}

// The computer plays a generated move; false when it cannot, or the rules refuse it.
bool playChoice(Table& b, const ExpertMove& chosen) {
    return layChoice(b.play, b.ui, b.link, Side::Upper, chosen) && playMove(b, moveOnBoard(b.play));
}

}  // namespace

void searchBeside(Table& b, bool hint,
                  std::function<void(Table&, const std::optional<std::string>&)> done) {
    struct Search {
        GameModel game;
        bool centreSeeded;
        std::string tried, found;
        std::optional<std::string> word;
    };
    const GameModel before = b.play.game;
    auto search = std::make_shared<Search>(
        Search{before, b.play.centreSeeded, b.ui.triedWord.text, b.ui.foundWord.text, {}});
    auto background = std::make_shared<Searches::Background>();
    b.searches.background = background;
    b.host.randomize();
    b.host.inBackground(
        // The list is held for the search: an import made meanwhile replaces it, not this.
        [search, background, index = b.lexicon.index, &host = b.host, quick = b.options.quickSearch,
         standard = b.prefs.standardRules, hint] {
            SearchContext context{search->game,
                                  search->centreSeeded,
                                  background->stop,
                                  index.get(),
                                  [&host] { return host.random(); },
                                  quick,
                                  standard,
                                  search->tried,
                                  search->found};
            search->word = searchRack(context, hint);
        },
        [&b, before, search, background, done = std::move(done)] {
            enterWhenFree(b, [before, search, background, done](Table& board) {
                if (board.searches.background != background) return;  // ended by New Game or close
                board.searches.background.reset();
                // What the search laid out, and a tile it drew to the centre, join the game.
                std::vector<int> moved;
                for (int n = 1; n <= kTileCount; ++n)
                    if (!(search->game.tiles[n] == before.tiles[n])) {
                        board.play.game.tiles[n] = search->game.tiles[n];
                        moved.push_back(n);
                    }
                board.play.centreSeeded = search->centreSeeded;
                board.ui.triedWord.text = search->tried;
                board.ui.foundWord.text = search->found;
                placePictures(board.ui, board.play, moved);
                done(board, search->word);
            });
        });
}

namespace {

std::optional<ExpertMove> expertChoice(GameInPlay& gs, Preferences& prefs, Lexicon& lexicon,
                                       bool upper) {
    expertGraph(lexicon);
    const GameModel& game = gs.game;
    std::function<int(const ExpertMove&)> score;
    if (!prefs.standardRules) score = classicScorer(game, lexicon.graph);
    return bestMove(
        expertPosition(rulesBoardOf(game), rackCounts(game, upper ? Side::Upper : Side::PlayerOne)),
        *lexicon.graph, score);
}

}  // namespace

// The expert's best move for a rack by the rules in force, laid out as a player lays a
// move: its tiles stay in their slots, marked picked, until the move ends. Gives the word
// it makes; nothing when there is no move.
std::optional<std::string> layExpertMove(Table& b, bool upper) {
    const std::optional<ExpertMove> best = expertChoice(b.play, b.prefs, b.lexicon, upper);
    if (!best) return std::nullopt;
    return layChoice(b.play, b.ui, b.link, upper ? Side::Upper : Side::PlayerOne, *best);
}

namespace {

// Once the move has shown, and its turn is recorded: a trade's caption stands while its
// tiles come in.
void afterSearch(Table& b) {
    b.playout.then([&b] {
        b.ui.upperBanner.text = kComputerBanner;
        b.play.game.firstWordPlayed = true;
    });
}

void startBanner(GameInPlay& gs, Controls& ui) {
    gs.tilePicked = false;
    gs.bannerLeft = 3960;
    ui.upperBanner.left = 3960;
    ui.upperBanner.top = kUpperBannerTop;
    gs.centreSeeded = false;
}

bool rackHasVowel(const GameModel& game, Side side) {
    for (const int n : game.rack(side)) {
        const TileType& type = tileType(n);
        if (n && !type.blank &&
            std::string_view("AEIOUY").find(type.letter) != std::string_view::npos)
            return true;
    }
    return false;
}

// A hint shows what it would score: This Round and the words box, with no premium used up
// and no total or bonus changed. Clear puts both back.
void showHintScore(Table& b) {
    GameInPlay& gs = b.play;
    const RulesBoard board = rulesBoardOf(gs.game);
    const long long round =
        b.prefs.standardRules ? standardMove(board, gs.game.tilesOnRack(Side::PlayerOne)).wordsScore
                              : std::llround(classicWords(board).moveScore);
    b.roundBeforeHint = gs.game.scores[0].round;
    gs.game.scores[0].round = round;
    showLiveScore(b);
}

constexpr const char* kHintBanner = "            HINT";

// Runs the master beside the window on a copy of one rack's position. Its result comes
// back through the event loop to `done`, unless New Game or the close has ended the
// search first; a hint's search is over either way.
void thinkBeside(Table& b, bool upper,
                 const std::function<void(Table&, const MasterResult&)>& done) {
    const GameInPlay& gs = b.play;
    auto search = std::make_shared<Searches::Background>();
    b.searches.background = search;
    auto graph = std::make_shared<std::shared_ptr<WordGraph>>(b.lexicon.graph);
    auto result = std::make_shared<MasterResult>();
    MasterLimits limits;
    limits.seconds = b.prefs.thinkSeconds;
    const GameModel& game = gs.game;
    std::optional<GameModel> classic;
    if (!b.prefs.standardRules) classic = game;
    // Stop pressed while the player's move was still being played out is for this search.
    if (upper && b.searches.stopComing) search->stop = true;
    b.searches.stopComing = false;
    b.host.inBackground(
        [in = masterInputOf(game, sideOf(upper)), words = b.lexicon.expertWords,
         classic = std::move(classic), graph, result, search, limits]() mutable {
            if (!*graph)
                *graph = std::make_shared<WordGraph>(words ? *words : std::vector<std::string>{});
            if (classic) in.scoreByRules = classicScorer(*classic, *graph);
            *result = masterMove(in, **graph, learnedLeaves(), limits, search->stop);
        },
        [&b, upper, graph, result, search, done] {
            if (!b.lexicon.graph) b.lexicon.graph = *graph;
            enterWhenFree(b, [upper, result, search, done](Table& board) {
                if (board.searches.background != search) return;  // ended by New Game or close
                board.searches.background.reset();
                if (!upper) board.searches.hintRunning = false;
                done(board, *result);
            });
        });
}

void rememberHint(GameInPlay& gs) {
    std::vector<int> laid;
    for (int n = 1; n <= kTileCount; ++n)
        if (gs.game.tiles[n].place.kind == Place::Kind::Laid) laid.push_back(n);
    gs.hintLaidOut = tilesWithSquares(gs.game, laid);
}

// The word a generated hint laid out, shown with what it would score, or none found.
void offerHint(Table& b, const std::optional<std::string>& word) {
    b.play.hintShown = word.has_value();
    if (!word) {
        b.host.message("Hint not found");
        return;
    }
    rememberHint(b.play);
    showPiecesOnBoard(b);
    showHintScore(b);
    b.host.message("'" + *word +
                   "' found. Now either touch the score button or touch the clear button");
}

// The master's hint, when its play-outs are done or Stop Hint ends them: its choice laid
// out on Player One's rack, or its best word when it would rather swap.
void finishMasterHint(Table& b, const MasterResult& result) {
    b.ui.upperBanner.visible = false;
    showSideToMove(b.ui, b.play);
    GameInPlay& gs = b.play;
    if (!gs.game.gameOn || gs.game.gameOver || upperToMove(gs.game)) return;
    std::optional<std::string> word;
    if (result.chosen.kind == MasterCandidate::Kind::Place)
        word = layChoice(b.play, b.ui, b.link, Side::PlayerOne, result.chosen.move);
    for (const MasterCandidate& c : result.ranked) {
        if (word) break;
        if (c.kind == MasterCandidate::Kind::Place)
            word = layChoice(b.play, b.ui, b.link, Side::PlayerOne, c.move);
    }
    offerHint(b, word);
}

void startMasterHint(Table& b) {
    GameInPlay& gs = b.play;
    takeBackMove(b);
    for (int k = 1; k <= kRackSlots; ++k)
        gs.lowerRackSaved[k] = gs.game.tileInSlot(Side::PlayerOne, k);
    b.searches.hintRunning = true;
    gs.stopHintRequested = false;
    startBanner(b.play, b.ui);
    b.ui.upperBanner.text = kHintBanner;
    b.ui.upperBanner.visible = true;
    thinkBeside(b, false, finishMasterHint);
}

void runHint(Table& b) {
    GameInPlay& gs = b.play;
    Controls& ui = b.ui;
    if (b.prefs.masterOpponent) return startMasterHint(b);
    if (b.prefs.expertOpponent) {
        takeBackMove(b);
        for (int k = 1; k <= kRackSlots; ++k)
            gs.lowerRackSaved[k] = gs.game.tileInSlot(Side::PlayerOne, k);
        gs.hintShown = true;
        offerHint(b, layExpertMove(b, false));
        return;
    }
    if (!gs.game.firstWordPlayed) {
        b.host.message("Can't give a hint on the first move");
        return;
    }
    for (const int n : gs.game.rack(Side::PlayerOne))
        if (n && tileType(n).blank) {
            b.host.message("Can't give a hint when a tile is blank");
            return;
        }
    // A move in progress (an earlier hint or the player's own tiles) goes back to the
    // rack first, so the rack the search copies holds every tile.
    takeBackMove(b);

    b.searches.hintRunning = true;
    gs.stopHintRequested = false;
    gs.tilePicked = false;
    gs.hintShown = true;
    startBanner(b.play, b.ui);
    ui.upperBanner.text = kHintBanner;
    ui.upperBanner.visible = true;
    gs.blankInUse[0] = gs.blankInUse[1] = false;
    for (int k = 1; k <= kRackSlots; ++k)
        gs.lowerRackSaved[k] = gs.game.tileInSlot(Side::PlayerOne, k);

    searchBeside(b, true, [](Table& board, const std::optional<std::string>& word) {
        GameInPlay& game = board.play;
        board.searches.hintRunning = false;
        board.ui.upperBanner.visible = false;
        if (word) {
            layOutAsPlayersMove(game, false);
            rememberHint(game);
            showPiecesOnBoard(board);
            afterSearch(board);
            showHintScore(board);
            board.host.message(
                "'" + *word +
                "' found. Now either touch the score button or touch the clear button");
        } else {
            game.stopHintRequested = true;
            game.hintShown = false;
            board.host.message("Hint not found");
            afterSearch(board);
        }
        game.stopHintRequested = false;
    });
}

}  // namespace

// The expert's turn: its best move, or a swap of the whole rack, or a pass.
void playExpertMove(Table& b) {
    GameInPlay& gs = b.play;
    for (int k = 1; k <= kRackSlots; ++k) gs.upperRackSaved[k] = gs.game.tileInSlot(Side::Upper, k);
    const std::optional<ExpertMove> best = expertChoice(b.play, b.prefs, b.lexicon, true);
    if (best && playChoice(b, *best)) return;
    const bool swap = gs.game.tilesInBag() >= kRackSlots;
    playMove(b, {.kind = swap ? Move::Kind::Swap : Move::Kind::Pass, .side = Side::Upper});
}

// The master's choice, back on the window's thread: played as the expert's would be.
void finishMasterMove(Table& b, const MasterResult& result) {
    GameInPlay& gs = b.play;
    if (!gs.game.gameOn || gs.game.gameOver || !upperToMove(gs.game) || gs.twoPlayer) return;
    b.searches.analysis = std::make_shared<MasterResult>(result);
    const MasterCandidate& c = result.chosen;
    if (c.kind == MasterCandidate::Kind::Place && playChoice(b, c.move)) {
        b.playout.then([&ui = b.ui] { ui.upperBanner.text = kComputerBanner; });
        return;
    }
    const bool swap = c.kind == MasterCandidate::Kind::Swap && gs.game.tilesInBag() >= kRackSlots;
    playMove(b, {.kind = swap ? Move::Kind::Swap : Move::Kind::Pass, .side = Side::Upper});
}

// The master thinks beside the window, on its own copy of the position, and plays when
// it is done, unless New Game or the close of the window has ended it first.
void startMasterMove(Table& b) {
    GameInPlay& gs = b.play;
    for (int k = 1; k <= kRackSlots; ++k) gs.upperRackSaved[k] = gs.game.tileInSlot(Side::Upper, k);
    thinkBeside(b, true, finishMasterMove);
}

void playComputerMove(Table& b) {
    GameInPlay& gs = b.play;
    Controls& ui = b.ui;
    if (b.prefs.masterOpponent) {
        startBanner(b.play, b.ui);
        ui.wordsBox.text.clear();
        ui.upperBanner.text = kComputerBanner;
        startMasterMove(b);
        return;
    }
    if (b.prefs.expertOpponent) {
        startBanner(b.play, b.ui);
        ui.wordsBox.text.clear();
        playExpertMove(b);
        b.playout.then([&ui] { ui.upperBanner.text = kComputerBanner; });
        return;
    }
    startBanner(b.play, b.ui);
    ui.wordsBox.text.clear();
    gs.blankInUse[0] = gs.blankInUse[1] = false;
    for (int k = 1; k <= kRackSlots; ++k) gs.upperRackSaved[k] = gs.game.tileInSlot(Side::Upper, k);

    // Under standard rules, with too few tiles left to swap or trade, the computer passes;
    // classic play swaps and trades whatever the bag holds.
    const bool canSwap = !b.prefs.standardRules || gs.game.tilesInBag() >= kRackSlots;
    if (!rackHasVowel(gs.game, Side::Upper)) {
        playMove(b, {.kind = canSwap ? Move::Kind::Swap : Move::Kind::Pass, .side = Side::Upper});
        return;
    }
    searchBeside(b, false, [canSwap](Table& board, const std::optional<std::string>& word) {
        GameInPlay& game = board.play;
        if (!game.game.gameOn || game.game.gameOver || !upperToMove(game.game) || game.twoPlayer)
            return;
        if (word) {
            layOutAsPlayersMove(game, true);
            // Refused by the rules in force, the word goes back and the computer passes.
            if (!playMove(board, moveOnBoard(game)))
                playMove(board, {.kind = Move::Kind::Pass, .side = Side::Upper});
        } else {
            playMove(board,
                     {.kind = canSwap ? Move::Kind::Trade : Move::Kind::Pass, .side = Side::Upper});
        }
        afterSearch(board);
    });
}

void onHint(Table& b) {
    if (refusedBeforeAGame(b.play, b.host)) return;
    // The Hint button is hidden then; its shortcut must not reach round it.
    if (b.play.twoPlayer) {
        b.host.message("Hints are not offered in a two-player game.");
        return;
    }
    if (!b.options.allowHints) {
        b.host.message("Hints are turned off: check Allow Hints under Setup.");
        return;
    }
    if (upperToMove(b.play.game)) {
        b.host.message("Computer is thinking");
        return;
    }
    if (b.searches.hintRunning) return;  // one search at a time
    runHint(b);
}

void coachTurn(Table& b, const GameModel& before, const Turn& turn) {
    if (!b.prefs.coach || b.play.twoPlayer || isNetworked(b.options) ||
        turn.mover != Side::PlayerOne)
        return;
    if (turn.kind == TurnKind::Tally) return;
    const WordGraph& graph = expertGraph(b.lexicon);
    MasterInput in = masterInputOf(before, Side::PlayerOne);
    if (!b.prefs.standardRules) in.scoreByRules = classicScorer(before, b.lexicon.graph);
    // The hint is chosen by its own search (the master's by play-outs): played as it was
    // laid out, it is not judged again by another ranking.
    const bool hintPlayed = turn.kind == TurnKind::Word &&
                            tilesWithSquares(b.play.game, turn.tiles) == b.play.hintLaidOut;
    b.play.hintLaidOut.clear();
    if (hintPlayed) {
        recordLine(b, "   Coach: the hint's move");
        return;
    }
    TileCounts kept{};
    for (int l = 0; l < 27; ++l) kept[l] = in.position.rack[l];
    long long played = 0;
    if (turn.kind == TurnKind::Word) {
        played = turn.gained[index(Side::PlayerOne)];
        for (int n : turn.tiles)
            if (const int l = countIndex(n); l >= 0) --kept[l];
    } else if (turn.kind == TurnKind::Swap || turn.kind == TurnKind::Trade) {
        kept = TileCounts{};
    }
    const std::optional<TurnJudgement> j = judgeTurn(in, graph, played, kept);
    if (!j) return;
    char line[160];
    if (j->matched())
        std::snprintf(line, sizeof line, "   Coach: the best move by equity");
    else
        std::snprintf(
            line, sizeof line,
            "   Coach: best was %s for %d (equity %.1f); this move gave up %.1f of equity",
            j->bestText.c_str(), j->best.score, j->best.equity, j->gaveUp);
    recordLine(b, line);
}

namespace {

// The rack in hand: this machine's player's on a network, the side to move's at one machine,
// otherwise Player One's.
bool analysedRack(const GameInPlay& gs, const Options& options) {
    if (isNetworked(options)) return isPlayerTwoHere(options);
    return gs.twoPlayer && upperToMove(gs.game);
}

// What the analysis depends on: the board, the racks, whose move it is and the rules.
// Tiles laid this move are still their rack's, so laying one changes nothing.
size_t analysedPosition(const GameInPlay& gs, const Controls& ui, const Options& options,
                        const Preferences& prefs) {
    std::string key;
    for (int n = 1; n <= kTileCount; ++n) {
        const TileState& t = gs.game.tiles[n];
        const Place& p = t.place;
        if (p.kind == Place::Kind::OnBoard)
            key += std::to_string(n) + "b" + std::to_string(p.column * 16 + p.row) + t.blankLetter;
        else if (p.held())
            key += std::to_string(n) + (p.side == Side::Upper ? "u" : "l") + std::to_string(p.slot);
        key += '|';
    }
    for (const bool flag :
         {gs.game.gameOn, gs.game.gameOver, upperToMove(gs.game), gs.twoPlayer, prefs.standardRules,
          isNetworked(options), rackCovered(ui.covers, analysedRack(gs, options))})
        key += flag ? '1' : '0';
    return std::hash<std::string>{}(key);
}

void fillAnalysis(Table& b) {
    const GameInPlay& gs = b.play;
    const bool upper = analysedRack(b.play, b.options);
    std::string text = "The master's ten best for ";
    text += upper ? "Player Two" : "Player One";
    text += ":\r\n";
    if (!gs.game.gameOn) {
        text += "No game in play.\r\n";
    } else if (rackCovered(b.ui.covers, upper)) {
        text += "The rack is covered: show it to see its best moves.\r\n";
    } else {
        const WordGraph& graph = expertGraph(b.lexicon);
        // Tiles laid this move are still the rack's.
        const GameModel position = withLaidTilesBack(gs.game);
        MasterInput in = masterInputOf(position, sideOf(upper));
        if (!b.prefs.standardRules) in.scoreByRules = classicScorer(position, b.lexicon.graph);
        const std::vector<MasterCandidate> ranked = rankCandidates(in, graph, learnedLeaves());
        int shown = 0;
        for (const MasterCandidate& c : ranked) {
            if (++shown > 10) break;
            char line[160];
            const std::string kept = keptText(c.kept);
            std::snprintf(line, sizeof line, "%2d. %-24s %4d   kept %-7s  equity %6.1f\r\n", shown,
                          describeCandidate(in.position, c).c_str(), c.score,
                          kept.empty() ? "-" : kept.c_str(), c.equity);
            text += line;
        }
        if (ranked.empty()) text += "No move.\r\n";
    }
    b.ui.analysisWindow.text = text;
    b.searches.analysedPosition = analysedPosition(b.play, b.ui, b.options, b.prefs);
}

}  // namespace

void onAnalysisMenu(Table& b) {
    fillAnalysis(b);
    b.ui.analysisWindow.loaded = b.ui.analysisWindow.visible = true;
    b.ui.raise(b.ui.analysisWindow);
}

void refreshAnalysis(Table& b) {
    if (b.ui.analysisWindow.visible &&
        analysedPosition(b.play, b.ui, b.options, b.prefs) != b.searches.analysedPosition)
        fillAnalysis(b);
}

void closeAnalysisWindow(Table& b) {
    b.ui.analysisWindow.visible = false;
}

void onStopHint(Table& b) {
    // Stop also ends the master's thinking: it plays the best move found so far.
    if (b.searches.background) {
        // The classic computer's search is not the player's to stop.
        if (b.searches.hintRunning || b.prefs.masterOpponent) b.searches.background->stop = true;
        return;
    }
    // The player's move is still being played out (its tiles slide in, say): Stop is for
    // the master's move that follows.
    if (b.prefs.masterOpponent && !b.play.twoPlayer &&
        (b.searches.computerMoveDue || b.host.handlersRunning > 1 || b.playout.busy()))
        b.searches.stopComing = true;
    // A hint already laid out stays recoverable: "Clear" still refills its rack slots.
    const bool laidOut = b.play.hintShown && !b.searches.hintRunning && moveInProgress(b.play);
    if (!laidOut) b.play.hintShown = false;
    if (!upperToMove(b.play.game)) b.play.stopHintRequested = true;
}

}  // namespace wl
