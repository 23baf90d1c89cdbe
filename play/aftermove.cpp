#include "play/aftermove.h"

#include <utility>

#include "core/tileset.h"
#include "network/messages.h"
#include "session/boardmodel.h"
#include "session/sidewindows.h"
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
            return send(link, msg::applyScore());
        }
        case Kind::TileToBag:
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
            // the two never part in silence.
            if (networked) send(link, msg::chat(chatLineToSend(e.text)));
            return;
    }
}

// A drawn tile slides in from the bag when the game shows its moves, and stands in its slot.
void animate(Controls& ui, Host& host, const Options& options, const Event& e) {
    if (e.kind != Kind::TileInSlot) return;
    Control& tile = ui.tilePictures[e.tile - 1];
    tile.visible = true;
    if (e.slid && automationOn(options)) {
        tile.faceDown =
            rackCovered(ui.covers, e.upper);  // shows its back on its way under the covers
        tile.left = 14000;
        tile.top = e.upper ? 9000 : 700;
        for (int step = 0; step < 20; ++step) {
            tile.visible = true;
            host.yield();
            tile.left -= 500;
            tile.top += e.upper ? -400 : 400;
            if (!e.upper) ui.toFront(tile);
            host.yield();
            pause(host, 0.01);
        }
        tile.faceDown = false;  // under the covers now
    }
    placeTile(ui, e.tile,
              {{Place::Kind::OnRack, e.upper ? Side::Upper : Side::PlayerOne,
                static_cast<std::uint8_t>(e.slot), 0, 0}});
}

void tellPlayer(Host& host, const Event& e) {
    if (e.kind == Kind::Passed && e.computer) host.message("The computer passes.");
}

}  // namespace

void happened(Table& b, Event event) {
    tellPlayer(b.host, event);
    animate(b.ui, b.host, b.options, event);
    tellPeer(b.link, b.options, event);
    if (b.played) b.played->push_back(std::move(event));
}

}  // namespace wl
