#include "play/aftermove.h"

#include <memory>
#include <utility>

#include "core/tileset.h"
#include "network/messages.h"
#include "play/clear.h"
#include "play/draw.h"
#include "play/livescore.h"
#include "play/movelist.h"
#include "play/turns.h"
#include "session/boardmodel.h"
#include "session/journal.h"
#include "session/keptgames.h"
#include "session/optionspanel.h"
#include "session/sidewindows.h"
#include "session/startup.h"
#include "table/record.h"
#include "table/table.h"

namespace wl {

namespace {

using Kind = Event::Kind;

// The peer's copy follows the move through the classic messages, in the order the classic
// program sends them.
void tellPeer(Link& link, const Options& options, const Event& e) {
    const bool networked = isNetworked(options);
    switch (e.kind) {
        case Kind::PremiumUsed:
            return send(link, msg::boardX(e.column, e.row));
        case Kind::PremiumRestored:
            return send(link, msg::redoPieces(e.column, e.row));
        case Kind::WordRefused:
            return send(link, msg::sendMsg());
        case Kind::MoveCommitted:
            return send(link, msg::applyScore());
        case Kind::SlotEmptied:
            return send(link, e.upper ? msg::clrCompPiece(e.slot) : msg::clrMyPiece(e.slot));
        case Kind::TileLeftGame:
            if (e.upper) {
                send(link, msg::clrCompPiece(e.slot));
                if (e.tile > 0) send(link, msg::moveCompPieces(e.tile - 1));
                return;
            }
            // At one machine's two players a socket without the light still hears of it.
            return send(link, msg::clrMyPiece(e.slot),
                        e.twoPlayer ? SendRule::SocketOnly : SendRule::LightAndSocket);
        case Kind::TileOnRack:
            return send(link, msg::clearPiece(e.tile - 1, slotLeft(e.slot),
                                              e.upper ? kUpperRackTop : kLowerRackTop));
        case Kind::MoveTakenBack:
            return send(link, msg::clrScoreBoard());
        case Kind::TileDrawn: {
            if (!networked) return;
            send(link, e.upper ? msg::compPieces(e.slot, e.tile) : msg::myPieces(e.slot, e.tile));
            return send(link, msg::clearPc(e.tile));
        }
        case Kind::TileInSlot:
            if (!networked) return;
            return send(link, e.upper ? msg::compTile(slotLeft(e.slot), e.tile - 1)
                                      : msg::player1Tile(slotLeft(e.slot), e.tile - 1, "9200"));
        case Kind::PiecesShown:
            return send(link, msg::showPieces());
        case Kind::ScoresSet: {
            const SideScores& upper = e.scores[1];
            const SideScores& lower = e.scores[0];
            send(link,
                 msg::totalsC(boxText(upper.round), boxText(upper.bonus), boxText(upper.total)));
            send(link,
                 msg::totals1(boxText(lower.round), boxText(lower.bonus), boxText(lower.total)));
            // Not after a failed move: a peer that applies what it reads in the order of its
            // keys would commit the tiles before it took them back.
            if (e.rejected) return;
            return send(link, msg::applyScore());
        }
        case Kind::TileToBag:
            if (e.computer) return;
            send(link, msg::movePiece(e.tile - 1));
            return send(link, msg::setPiece(e.tile));
        case Kind::Passed:
            // The computer's pass is told by its hand-over alone.
            if (!e.computer) send(link, msg::pass());
            return;
        case Kind::TilesChanged:
            return send(link, msg::tradedTiles());
        case Kind::TurnHandedOver:
            return send(link, e.upper ? msg::compTrue() : msg::compFalse());
        case Kind::GameOver:
            // A copy that keeps no end of its own hears of it in its chat transcript, so
            // the two never part in silence. One that said hello keeps its own end.
            if (networked && !link.peer) send(link, msg::chat(chatLineToSend(e.text)));
            return;
    }
}

// A drawn tile slides in from the bag when the game shows its moves, and stands in its slot.
void animate(Table& b, const Event& e) {
    if (e.kind != Kind::TileInSlot) return;
    Controls& ui = b.ui;
    Control& tile = ui.tilePictures[e.tile - 1];
    tile.visible = true;
    if (e.slid && automationOn(b.options)) {
        tile.faceDown =
            rackCovered(ui.covers, e.upper);  // shows its back on its way under the covers
        tile.left = 14000;
        tile.top = e.upper ? 9000 : 700;
        for (int step = 0; step < 20; ++step) {
            b.playout.then([&ui, &tile, upper = e.upper] {
                tile.visible = true;
                tile.left -= 500;
                tile.top += upper ? -400 : 400;
                if (!upper) ui.toFront(tile);
            });
            pause(b.host, b.playout, 0.01);
        }
        b.playout.then([&tile] { tile.faceDown = false; });  // under the covers now
    }
    b.playout.then([&ui, n = e.tile, upper = e.upper, slot = e.slot] {
        placeTile(ui, n,
                  {{Place::Kind::OnRack, upper ? Side::Upper : Side::PlayerOne,
                    static_cast<std::uint8_t>(slot), 0, 0}});
    });
}

void tellPlayer(Host& host, const Event& e) {
    if (e.kind == Kind::Passed && e.computer) host.message("The computer passes.");
}

// What the window shows of a played turn as its events are acted on, and when it waits.
struct Showing {
    Move::Kind kind = Move::Kind::Pass;
    bool lowerUncovered = false;
    bool rackEmptied = false;  // the computer's rack went back to the bag and shows empty
};

// The window's part of an event, before the peer hears of it. A wait here holds back what
// follows it.
void show(Table& b, const Event& e, Showing& s) {
    Controls& ui = b.ui;
    switch (e.kind) {
        case Kind::TileDrawn:
        case Kind::TileInSlot:
            // The classic computer's empty rack shows a while before it draws again.
            if (s.rackEmptied && s.kind == Move::Kind::Swap)
                pause(b.host, b.playout, b.prefs.expertOpponent || b.prefs.masterOpponent ? 2 : 4);
            s.rackEmptied = false;
            if (!e.upper && !s.lowerUncovered && isNetworked(b.options)) {
                s.lowerUncovered = true;
                b.playout.then([&ui] {
                    ui.covers.overLower = false;
                    showCovers(ui);
                });
            }
            if (e.kind == Kind::TileDrawn && b.link.up) pacePeer(b.playout, 0.1);
            break;
        case Kind::TileOnRack:
            placeTile(ui, e.tile, {Place::onRack(sideOf(e.upper), e.slot)});
            break;
        case Kind::TileLeftGame:
            if (e.tile) placeTile(ui, e.tile, {Place::outOfPlay()});
            break;
        case Kind::TileToBag:
            placeTile(ui, e.tile, {Place::inBag()});
            s.rackEmptied = e.computer;
            break;
        case Kind::TilesChanged:
            if (s.kind == Move::Kind::Trade) ui.upperBanner.text = "   Traded Tiles";
            break;
        case Kind::TurnHandedOver:
            if (s.kind == Move::Kind::Trade) pause(b.host, b.playout, 2);
            // In a read of its own: a peer applying a read in the order of its keys would
            // hand the turn over before the rest of the move, and take that for the next
            // side's.
            if (b.link.up) pacePeer(b.playout, 0.1);
            b.playout.then([&b, side = sideOf(e.upper)] {
                showTurn(b.play, b.ui, b.typing, b.options, side);
            });
            break;
        default:
            break;
    }
}

// The window's part after the peer heard of it.
void showAfter(Table& b, const Event& e, const Showing& s) {
    if (e.kind == Kind::SlotEmptied && s.kind == Move::Kind::Swap && b.link.up)
        pacePeer(b.playout, 0.05);
}

// The Tiles window, when open, lists what the bag holds after a draw.
void showTilesLeft(Table& b) {
    if (!b.ui.tilesWindow.visible) return;
    b.ui.tilesWindow.markerShown = true;
    listRemainingTiles(b.play, b.options, b.ui);
}

// The rest of a hand-over: the computer's move is started, or the position kept for Undo.
void startNextTurn(Table& b) {
    keepOnceTheTurnIsDone(b);
    const GameInPlay& gs = b.play;
    if (!gs.game.gameOver && upperToMove(gs.game) && !gs.twoPlayer) {
        scheduleComputerMove(b);  // its own hand-over keeps the position that follows
        return;
    }
    if (!isNetworked(b.options)) keepUndoPoint(b);
}

void actOn(Table& b, const Event& e);
void showEndOf(Table& b, const Turn& tally, const std::vector<Event>& events);

// The move being played keeps its events as they are decided, though they are shown later.
void gather(Table& b, const std::vector<Event>& events) {
    if (b.played) b.played->insert(b.played->end(), events.begin(), events.end());
}

// Acts on the events of a turn, one step each, the turn recorded at its hand-over and the
// game's end, if the turn brought it, shown after.
void actOnEvents(Table& b, const std::vector<Event>& played, Move::Kind kind, Side mover,
                 bool opening, const std::optional<Turn>& turn, const std::optional<Turn>& tally) {
    gather(b, played);
    const auto events = std::make_shared<const std::vector<Event>>(played);
    const auto s = std::make_shared<Showing>(Showing{.kind = kind});
    Playout& playout = b.playout;
    size_t i = 0;
    for (; i < events->size(); ++i) {
        const Event& e = (*events)[i];
        playout.then([&b, events, s, &e] { show(b, e, *s); });
        playout.then([&b, events, &e] { actOn(b, e); });
        playout.then([&b, events, s, &e] { showAfter(b, e, *s); });
        if (e.kind != Kind::TurnHandedOver) continue;
        playout.then([&b, opening, mover, turn] {
            if (opening) {
                startJournal(b);
                keepNewGame(b);
            } else
                recordTurn(b, mover, turn ? &*turn : nullptr);
        });
        ++i;
        break;
    }
    if (tally) {
        playout.then([&b, events, tally = *tally, i] {
            showEndOf(b, tally,
                      {events->begin() + static_cast<long>(i),
                       events->begin() + static_cast<long>(i + 2)});
        });
        i += 2;
    }
    for (; i < events->size(); ++i) playout.then([&b, events, &e = (*events)[i]] { actOn(b, e); });
}

void actOn(Table& b, const Event& e) {
    tellPlayer(b.host, e);
    animate(b, e);
    b.playout.then([&b, e] { tellPeer(b.link, b.options, e); });
}

}  // namespace

void happened(Table& b, Event event) {
    gather(b, {event});
    actOn(b, event);
}

void afterDraw(Table& b, const std::vector<Event>& events) {
    gather(b, events);
    const auto drawn = std::make_shared<const std::vector<Event>>(events);
    const auto s = std::make_shared<Showing>();
    for (const Event& e : *drawn) {
        b.playout.then([&b, drawn, s, &e] { show(b, e, *s); });
        b.playout.then([&b, drawn, &e] { actOn(b, e); });
    }
    b.playout.then([&b] {
        keepCoversOnTop(b.ui);
        showTilesLeft(b);
    });
}

void keepOnceTheTurnIsDone(Table& b) {
    b.host.later([&b] { keepGameInProgress(b); });
}

void afterApply(Table& b, const Move& move, const Applied& a, bool opening) {
    GameInPlay& gs = b.play;
    const bool computer = move.side == Side::Upper && !gs.twoPlayer;
    if (move.kind == Move::Kind::Place)
        b.roundBeforeHint.reset();  // its own round replaces a hint's
    if (move.kind != Move::Kind::Pass) gs.blankInUse = {};
    gs.wordRejected = a.wordRejected;
    gs.hintShown = false;
    gs.slotPicked = {};
    gs.markedToSwap.clear();
    endPick(gs);
    b.playout.then([&b, move, computer, words = wordsBoxOf(a.turn, ruleSetOf(b.prefs))] {
        GameInPlay& game = b.play;
        if (move.kind == Move::Kind::Place) {
            endLiveScore(b);
            b.ui.wordsBox.text = words;
            // The banner names the computer once the player's move is decided; Player One
            // is named only at the hand-over, when the player can act. At one machine the
            // mover's rack is covered before the refill slides in.
            if (!computer) showBannerOf(b.ui, game, move.side == Side::PlayerOne);
            coverRacksBetweenTurns(game, b.ui, b.options);
        }
        if (computer && move.kind == Move::Kind::Swap) b.ui.upperBanner.text = "    Swaping tiles";
    });
    actOnEvents(b, a.events, move.kind, move.side, opening, a.turn, a.tally);
    b.playout.then([&b, kind = move.kind] {
        placeTilePictures(b.ui, b.play.game);
        keepCoversOnTop(b.ui);
        if (kind != Move::Kind::Pass) showTilesLeft(b);
        startNextTurn(b);
    });
}

void afterHandOver(Table& b, Side mover, const std::vector<Event>& events, bool opening,
                   const std::optional<Turn>& tally) {
    actOnEvents(b, events, Move::Kind::Pass, mover, opening, std::nullopt, tally);
    b.playout.then([&b] { startNextTurn(b); });
}

namespace {

void showEndOf(Table& b, const Turn& tally, const std::vector<Event>& events) {
    showGameOver(b.play, b.ui);
    appendTurn(b, tally);
    const std::string name = upperSideName(b.play);
    const std::string over = gameOverLine(tally, name);
    recordLine(b, over);
    // The tally's totals go out as a move's do: a copy that keeps no end of its own shows
    // them too, and one that does has reached the same.
    for (const Event& e : events) actOn(b, e);
    // Shown once the handler is done, after the notices it left (the peer's pass, say): a
    // box in the middle of the peer's messages would hold up reading them.
    b.host.later([&host = b.host,
                  text = over + "\n\n" + tallyOf(tally, Side::PlayerOne, name, true) + "\n" +
                         tallyOf(tally, Side::Upper, name, true),
                  totals = totalsByTurn(journal(b).turns), name,
                  id = keptGameId(b)] { host.gameOver(text, totals, name, id); });
}

}  // namespace

void showEnd(Table& b, const Turn& tally, const std::vector<Event>& events) {
    gather(b, events);
    showEndOf(b, tally, events);
}

}  // namespace wl
