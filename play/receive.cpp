#include "play/receive.h"

#include <algorithm>
#include <bitset>
#include <functional>
#include <string_view>

#include "core/text.h"
#include "core/tileset.h"
#include "network/messages.h"
#include "play/clear.h"
#include "play/gate.h"
#include "play/movelist.h"
#include "play/peertiles.h"
#include "play/turns.h"
#include "play/verdict.h"
#include "session/connection.h"
#include "session/greeting.h"
#include "session/journal.h"
#include "session/sidewindows.h"
#include "table/record.h"
#include "table/table.h"

namespace wl {

namespace {

using msg::Found;

// Values from the wire are untrusted: a message whose numbers fall outside their tables,
// or whose tiles would break the game, is cut out and left out.
bool picture(long p) {
    return p >= 0 && p < kTileCount;
}
bool slot(long s) {
    return s >= 1 && s <= kRackSlots;
}
// A board square, never the margins.
bool square(long c, long r) {
    return onBoard(static_cast<int>(c), static_cast<int>(r));
}
// A copy that lays a tile in the margin of the board announces it; the margin holds no
// square here, so there is nothing to apply and nothing wrong.
bool margin(long c, long r) {
    return (c == kGridSize - 1 && r >= 1 && r < kGridSize) ||
           (r == kGridSize - 1 && c >= 1 && c < kGridSize);
}

struct Reader {
    Table& b;
    std::string& buf;
    const Found& m;
    std::optional<long> num(const char* key, int width) const {
        return msg::number(buf, m, key, width);
    }
    // A field that must hold a number: a sign or a letter is none.
    std::optional<long> whole(const char* key, int width) const {
        return msg::wholeNumber(buf, m, key, width);
    }
    std::optional<std::string> text(const char* key) const { return msg::text(buf, m, key); }
};

struct Handler {
    const char* key;
    void (*apply)(Reader&);
    // A move of the peer's (its tiles, its rack, the bag, the board): applied only while the
    // peer has the move.
    bool peersMove = false;
};

void rackEntry(Reader& in, bool upper) {
    auto s = in.whole("INDEX=", 3);
    auto v = in.text("VALUE=");
    if (!s || !v || !peerFillsSlot(in.b.play, in.b.ui, upper, *s, *v))
        ignorePeerMove(in.b.host, in.b.link);
}

void clearRackSlot(Reader& in, bool upper) {
    auto s = in.num("PIECE=", 3);
    if (!s || !slot(*s)) return ignorePeerMove(in.b.host, in.b.link);
    peerEmptiesSlot(in.b.play, in.b.ui, upper, *s);
}

// A score field as the sender's box shows it, read field by field as its number: blanks
// around it dropped, empty for an empty box, a minus sign kept, anything after the number
// ignored. The whole number is read, however long the sender's box was.
ScoreBox scoreField(const Reader& in, const std::string& key, const ScoreBox& before) {
    std::optional<std::string> rest = in.text(key.c_str());
    if (!rest) return before;
    std::string field = rest->substr(0, rest->find("//"));
    const size_t a = field.find_first_not_of(' ');
    if (a == std::string::npos) return std::nullopt;
    return leadingNumber(field);
}

void scores(Reader& in, SideScores& scores, const char* side) {
    scores.round = scoreField(in, std::string("ROUND") + side + "=", scores.round);
    scores.bonus = scoreField(in, std::string("BONUS") + side + "=", scores.bonus);
    scores.total = scoreField(in, std::string("SCORE") + side + "=", scores.total);
}

void tilePlaced(Reader& in) {
    auto x = in.whole("//LEFT=", 5), p = in.whole("PIECE=", 5), y = in.whole("TOP=", 8);
    if (!x || !p || !y || !peerMovesPicture(in.b.play, in.b.ui, *p, *x, *y))
        ignorePeerMove(in.b.host, in.b.link);
}

void blankLetter(Reader& in) {
    auto x = in.whole("LEFT=", 5), y = in.whole("//TOP=", 5), c = in.whole("//SCX=", 5),
         r = in.whole("//SCY=", 5);
    auto txt = in.text("//TXT=");
    if (c && r && margin(*c, *r)) return;
    if (!x || !y || !c || !r || !txt || !peerNamesBlank(in.b.play, in.b.ui, *c, *r, *txt))
        ignorePeerMove(in.b.host, in.b.link);
}

// The peer's player left a blank without a letter: the peer took its move back, and so
// does this copy, silently; the peer's own player is asked, not this one.
void blankCancelled(Reader& in, bool upper) {
    auto c = in.num("//XC=", 5), r = in.num("//YC=", 5);
    if (!c || !r || !square(*c, *r)) return;
    takeBack(in.b, upper, false);
}

// This copy's player has the move in a game under way: the peer may not move now. Until
// the first turn is played the racks are being dealt, which a classic Player 1 may do after
// it has named the first turn.
bool peerOutOfTurn(Table& b) {
    const GameModel& game = b.play.game;
    const Side here = isPlayerOneHere(b.options) ? Side::PlayerOne : Side::Upper;
    return game.gameOn && !game.gameOver && game.tilesAtHandOver >= 0 && game.toMove == here &&
           !journal(b).turns.empty();
}

// A classic copy keeps no end of its own and plays on after this one has ended the game:
// this copy follows its moves, so that the two boards stay one, though they count for
// nothing here and add nothing to the move list. A copy of ours that ended the game too
// changes nothing. The last turn is kept for a new game, whose first turn a classic copy
// announces before it sets the table up.
void followAfterTheEnd(Table& b, Side side) {
    if (b.link.peer || side == b.play.game.toMove) return;
    if (b.play.game.countIn(Place::Kind::Laid) > 0) takeBack(b, upperToMove(b.play.game), false);
    b.play.game.toMove = side;
}

void turnFromPeer(Reader& in, Side side) {
    const GameModel& game = in.b.play.game;
    if (game.gameOver) {
        in.b.link.upperToMoveAfterEnd = side == Side::Upper;
        followAfterTheEnd(in.b, side);
    }
    // A turn message names the side to move; one naming the side that has it already hands
    // nothing over (a classic copy sends one as a turn starts and one as it ends), and the
    // peer cannot hand over a move that is not its own. A classic copy starting a new game
    // names turns of the old one: they go unremarked.
    else if (game.tilesAtHandOver < 0 || (side != game.toMove && !peerOutOfTurn(in.b)))
        showTurnFromPeer(in.b, side);
}

void newGameFromPeer(Reader& in) {
    const std::optional<bool> upperToMove = in.b.link.upperToMoveAfterEnd;
    startAfresh(in.b.play, in.b.ui, in.b.options, in.b.link);
    if (upperToMove) showTurnFromPeer(in.b, *upperToMove ? Side::Upper : Side::PlayerOne);
}

const Handler kHandlers[] = {
    {"&CHAT//",
     [](Reader& in) {
         chatLineReceived(in.b.ui, chatLineShown(in.b, in.text("&CHAT//").value_or(""), false));
     }},
    {"&COMP=TRUE//", [](Reader& in) { turnFromPeer(in, Side::Upper); }},
    {"&MOVEPIECE//",
     [](Reader& in) {
         auto p = in.num("INDEX=", 5);
         if (!p || !picture(*p)) return ignorePeerMove(in.b.host, in.b.link);
         in.b.ui.tilePictures[*p].left = kSwapParkLeft;
     },
     true},
    {"&REDOPIECES//",
     [](Reader& in) {
         auto c = in.num("//X=", 3), r = in.num("//Y=", 3);
         if (!c || !r) return;
         restorePremium(in.b.play, *c, *r);
     },
     true},
    {"&SETPIECE//",
     [](Reader& in) {
         auto n = in.whole("INDEX=", 5);
         auto t = in.text("VALUE=");
         if (!n || !t) return ignorePeerMove(in.b.host, in.b.link);
         // An empty value is a copy's swap emptying rack slot n of the side that swaps:
         // the bag keeps its tiles.
         if (t->empty()) {
             if (!slot(*n)) return ignorePeerMove(in.b.host, in.b.link);
             return peerEmptiesSlot(in.b.play, in.b.ui, upperToMove(in.b.play.game), *n);
         }
         if (!peerReturnsToBag(in.b.play, in.b.ui, *n, *t))
             return ignorePeerMove(in.b.host, in.b.link);
         journal(in.b).note.returned.push_back(static_cast<int>(*n));
     },
     true},
    {"&APPLYSCORE//",
     [](Reader& in) {
         peerCommits(in.b.play, in.b.ui);
         in.b.play.game.firstScoreDoubles = false;  // the game's first scored move is behind us
         for (int c = 1; c <= kBoardSize; ++c)      // as the mover marks it
             if (in.b.play.game.tileOnBoard(c, kCentre)) in.b.play.game.firstWordPlayed = true;
     }},
    {"&TRADEDTILES//",
     [](Reader& in) {
         if (in.b.play.game.gameOver) return;
         // A player's swap is told after its hand-over, which listed it already; only a
         // trade told before the hand-over is the turn still ending.
         const Side here = isPlayerOneHere(in.b.options) ? Side::PlayerOne : Side::Upper;
         if (sideToMove(in.b.play) != here) noteTrade(in.b);
         in.b.host.messageLater("Traded Tiles");
     }},
    {"&PASS//",
     [](Reader& in) {
         if (!in.b.play.game.gameOver) in.b.host.messageLater("Player Passed");
     }},
    {"&CLRSCOREBOARD//", [](Reader& in) { peerTakesMoveBack(in.b.play); }, true},
    {"&SHOWPIECES//", [](Reader& in) { showPiecesOnBoard(in.b, false); }},
    {"&BOARDX//X=",
     [](Reader& in) {
         long c = msg::numberAfterKey(in.buf, in.m, "&BOARDX//X=", 3);
         auto r = in.num("//Y=", 3);
         if (!r || !square(c, *r)) return ignorePeerMove(in.b.host, in.b.link);
         in.b.play.game.premiums[c][*r] = Premium::None;
     },
     true},
    {"&MOVECOMPPIECES//INDEX=",
     [](Reader& in) {
         auto p = in.num("INDEX=", 4);
         if (!p || !picture(*p)) return ignorePeerMove(in.b.host, in.b.link);
         peerHidesPicture(in.b.play, in.b.ui, *p);
     },
     true},
    {"&COMP=FALSE//", [](Reader& in) { turnFromPeer(in, Side::PlayerOne); }},
    {"&FORMSETUP//", newGameFromPeer},
    {"&CLEARPC//",
     [](Reader& in) {
         if (!peerDrewFromBag(in.b.play, msg::numberAfterKey(in.buf, in.m, "&CLEARPC//", 3)))
             ignorePeerMove(in.b.host, in.b.link);
     },
     true},
    {"&SENDMSG//",
     [](Reader& in) {
         noteRejectedMove(in.b);
         // The game's first score is behind it, whatever the verdict, and a word across the
         // centre row has been tried, as the peer marks them.
         GameModel& game = in.b.play.game;
         game.firstScoreDoubles = false;
         for (int c = 1; c <= kBoardSize; ++c)
             if (game.tileLaid(c, kCentre)) game.firstWordPlayed = true;
         in.b.host.messageLater("Word not found in the dictionary");
     },
     true},
    {"&CLEARBLNK0//", [](Reader& in) { in.b.ui.blankBoxes[0].left = kFarParkLeft; }},
    {"&CLEARBLNK1//", [](Reader& in) { in.b.ui.blankBoxes[1].left = kFarParkLeft; }},
    {"&CLEARPIECE//",
     [](Reader& in) {
         auto p = in.whole("PIECE=", 5), x = in.whole("LEFT=", 5), y = in.whole("//TOP=", 5);
         if (!p || !x || !y || !peerMovesPicture(in.b.play, in.b.ui, *p, *x, *y))
             ignorePeerMove(in.b.host, in.b.link);
     },
     true},
    {"&BLNK0//", blankLetter, true},
    {"&BLNK1//", blankLetter, true},
    {"&CLRCOMPPIECE", [](Reader& in) { clearRackSlot(in, true); }, true},
    {"&CLRMYPIECE", [](Reader& in) { clearRackSlot(in, false); }, true},
    {"&TOTALSC", [](Reader& in) { scores(in, in.b.play.game.scores[1], "C"); }},
    {"&TOTALS1", [](Reader& in) { scores(in, in.b.play.game.scores[0], "1"); }},
    {"&MYPIECES//INDEX", [](Reader& in) { rackEntry(in, false); }, true},
    // Before the board letter it travels as, which would take it for a letter on no square.
    {kHelloKey, [](Reader& in) { helloReceived(in.b, in.text(kHelloKey).value_or("")); }},
    {kBeyondKey, [](Reader& in) { beyondReceived(in.b, in.text(kBeyondKey).value_or("")); }},
    {"&SCOREBOARD",
     [](Reader& in) {
         auto c = in.whole("//X=", 2), r = in.whole("//Y=", 2);
         auto e = in.text("&VALUE=");
         if (c && r && margin(*c, *r)) return;
         if (!c || !r || !e || !peerLays(in.b.play, *c, *r, *e))
             ignorePeerMove(in.b.host, in.b.link);
     },
     true},
    {"&COMPPIECES//INDEX", [](Reader& in) { rackEntry(in, true); }, true},
    {"&PLAYER1TILE//", tilePlaced, true},
    {"&COMPTILE//", tilePlaced, true},
    {"&BLANKC//", [](Reader& in) { blankCancelled(in, true); }, true},
    {"&BLANK1//", [](Reader& in) { blankCancelled(in, false); }, true},
};

struct Pending {
    const Handler* handler;
    Found at;
};

size_t longestKey() {
    size_t n = 0;
    for (const Handler& h : kHandlers) n = std::max(n, std::char_traits<char>::length(h.key));
    return n;
}

// The earliest complete message at or after `from`. Text that starts no known message is
// skipped; a known message still waiting for its terminator ends the search, since
// nothing behind it can be complete either: `waiting` then says where it starts.
std::optional<Pending> nextMessage(std::string_view buf, size_t from, size_t* waiting = nullptr) {
    for (size_t p = buf.find('&', from); p != std::string_view::npos; p = buf.find('&', p + 1)) {
        for (const Handler& h : kHandlers) {
            const std::string_view key = h.key;
            if (buf.compare(p, key.size(), key) != 0) continue;
            const size_t e = buf.find("//END", p);
            if (e == std::string_view::npos) {
                if (waiting) *waiting = p;
                return std::nullopt;
            }
            return Pending{&h, Found{p, e}};
        }
    }
    return std::nullopt;
}

// Applies one message from a copy of its text: a box the handler opens lets events run. A move of
// the peer's out of its turn changes nothing.
void handle(Table& b, std::string_view buf, const Pending& m) {
    if (m.handler->peersMove && peerOutOfTurn(b)) return ignorePeerMove(b.host, b.link);
    std::string message(buf.substr(m.at.start, m.at.end() - m.at.start));
    Found local{0, message.size() - 5};
    Reader in{b, message, local};
    m.handler->apply(in);
}

// What is left once every complete message is applied: a message still arriving, or the
// start of a key cut at the end of a read. Text that can never become a message goes.
void keepOnlyWhatCanBecomeAMessage(std::string& buf, size_t waiting) {
    if (waiting != std::string::npos) {
        buf.erase(0, waiting);
        return;
    }
    const size_t amp = buf.rfind('&');
    if (amp == std::string::npos || buf.size() - amp >= longestKey())
        buf.clear();
    else
        buf.erase(0, amp);
}

// The most a message of this kind may hold; a longer one is left out, however it arrives.
size_t longest(std::string_view key) {
    return key == "&CHAT//"    ? kMaxChatMessageBytes
           : key == kBeyondKey ? kMaxGameMessageBytes
                               : kMaxMessageBytes;
}

// A message longer than any is left out; the player hears of a game message, not of a
// chat line.
void leaveOutLongMessage(Host& host, Link& link, std::string_view key) {
    if (key != "&CHAT//" && key != kBeyondKey) ignorePeerMove(host, link);
}

// Drops the rest of a message longer than any, up to its terminator: true once it is gone.
bool dropRestOfLongMessage(Link& link) {
    std::string& buf = link.received;
    const size_t e = buf.find("//END");
    if (e == std::string::npos) {
        const size_t gone = buf.size() - std::min<size_t>(buf.size(), 4);  // an end cut short
        buf.erase(0, gone);
        link.longMessageBytes += gone;
        return false;
    }
    buf.erase(0, e + 5);
    link.longMessageBytes = 0;
    return true;
}

// A peer that pours out a message without end is dropped. False when it was.
bool keepsTheLink(Table& b) {
    if (b.link.longMessageBytes <= kMaxEndlessBytes) return true;
    dropPeer(b.ui, b.options, b.host, b.link,
             "The other player sent more than any message can hold, so the connection was "
             "closed.");
    return false;
}

// Applies the complete messages in the buffer, in the order they were sent, up to a wait in
// what the window shows; the rest stay. A message longer than any is left out
// whole, whether it came in one read or in many. False when the peer was dropped.
bool applyArrived(Table& b) {
    std::string& buf = b.link.received;
    if (b.link.longMessageBytes > 0 && !dropRestOfLongMessage(b.link)) return keepsTheLink(b);
    size_t pos = 0, waiting = std::string::npos;
    while (std::optional<Pending> m = nextMessage(buf, pos, &waiting)) {
        pos = m->at.end();
        if (m->at.end() - m->at.start > longest(m->handler->key))
            leaveOutLongMessage(b.host, b.link, m->handler->key);
        else
            handle(b, buf, *m);
        // What follows waits for the window to show what this message began.
        if (b.playout.holding()) {
            buf.erase(0, pos);
            return true;
        }
    }
    if (waiting != std::string::npos) waiting -= std::min(waiting, pos);
    buf.erase(0, pos);
    keepOnlyWhatCanBecomeAMessage(buf, waiting);
    if (waiting == std::string::npos) return true;
    // The message still arriving is already too long: it goes as it comes.
    const std::string_view key = buf.rfind("&CHAT//", 0) == 0    ? "&CHAT//"
                                 : buf.rfind(kBeyondKey, 0) == 0 ? kBeyondKey
                                                                 : "";
    if (buf.size() <= longest(key)) return true;
    leaveOutLongMessage(b.host, b.link, key);
    dropRestOfLongMessage(b.link);  // counts what goes, which leaves it dropping
    return keepsTheLink(b);
}

}  // namespace

namespace {

std::bitset<kTileCount + 1> bagOf(const GameModel& game) {
    std::bitset<kTileCount + 1> bag;
    for (int n = 1; n <= kTileCount; ++n) bag[n] = game.inBag(n);
    return bag;
}

}  // namespace

void receiveMessages(Table& b) {
    GameInPlay& gs = b.play;
    Link& link = b.link;
    if (link.receiving) return;
    if (b.playout.holding()) {
        // The peer is heard, though what it sent waits for the window: its silence is ours.
        link.lastHeard = b.host.secondsSinceMidnight();
        return b.playout.then([&b] { receiveMessages(b); });
    }
    const auto bagBefore = bagOf(gs.game);
    // Reads until the socket is empty, a wait in what the window shows holds the rest, or
    // enough has been read for one turn of the event loop.
    bool rest = false;
    link.receiving = true;
    // Read on after the peer closed, what it sent is still applied; the link is not up again.
    if (link.socket.state() == Socket::Connected) link.up = true;
    for (int read = 0; !rest; ++read) {
        if (read == kReadsPerTurn) {
            rest = true;
            break;
        }
        const std::string chunk = link.socket.getData(kReadChunkBytes);
        if (!chunk.empty()) {
            link.lastHeard = b.host.secondsSinceMidnight();
            link.received += chunk;
        } else if (!nextMessage(link.received, 0)) {
            break;  // messages held for a wait are applied before the socket is empty
        }
        if (!applyArrived(b)) {
            link.receiving = false;
            return;
        }
        rest = b.playout.holding();
    }
    link.receiving = false;
    // The peer's draws and swaps show in the list here as they do there.
    if (bagOf(gs.game) != bagBefore && b.ui.tilesWindow.visible) {
        b.ui.tilesWindow.markerShown = true;
        listRemainingTiles(b.play, b.options, b.ui);
    }
    // The rest is read on from the event loop, with no data-arrival event to start it: the
    // window's own events run first.
    if (rest) b.host.later([&b] { enter(b, Entry::Always, receiveMessages); });
}

}  // namespace wl
