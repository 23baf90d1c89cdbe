#include "play/receive.h"

#include "play/movelist.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "core/board.h"
#include "core/consistency.h"
#include "core/record.h"
#include "core/text.h"
#include "core/tileset.h"
#include "network/messages.h"
#include "play/clear.h"
#include "play/movelist.h"
#include "play/turns.h"
#include "play/verdict.h"
#include "session/connection.h"
#include "session/sidewindows.h"

namespace wl {

namespace {

using msg::Found;

// Values from the wire are untrusted: a message whose numbers fall outside their tables
// is cut out and ignored.
bool tile(long n) {
    return n >= 1 && n <= kTileCount;
}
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
// Where a picture can stand: on the window or in one of the parking places beside it.
bool position(long left, long top) {
    return left >= 0 && left <= kSetupParkLeft && top >= 0 && top <= kLowerRackTop;
}

// A rack entry as the game writes it: the tile table's text, "@" and the tile's number.
bool rackText(const std::string& text) {
    const int n = wellFormedTile(text);
    return n != 0 && text == initialTileText(n) + "@" + std::to_string(n);
}

// The tile is laid on a square this move, or stands on the board for good.
bool laid(const GameState& gs, int n) {
    if (n == 0) return false;
    for (const auto& column : gs.moveTiles)
        for (const std::string& square : column)
            if (tileNumber(square) == n) return true;
    return false;
}
bool onTheBoard(const GameState& gs, int n) {
    if (n == 0) return false;
    for (const auto& column : gs.boardTiles)
        for (const std::string& square : column)
            if (tileNumber(square) == n) return true;
    return false;
}
bool onRack(const Rack& rack, int n) {
    for (int k = 1; k <= kRackSlots; ++k)
        if (tileNumber(rack[k]) == n) return true;
    return false;
}

// A tile the peer lays on a square: its own text, from the rack of the side to move, and
// on one square only, as a tile moved from another square leaves it.
bool layFromMover(GameState& gs, long c, long r, const std::string& text) {
    const int n = wellFormedTile(text);
    if (n == 0 || !onRack(moverRack(gs), n) || !onBoard(static_cast<int>(c), static_cast<int>(r)))
        return false;
    for (auto& column : gs.moveTiles)
        for (std::string& square : column)
            if (tileNumber(square) == n) square.clear();
    gs.moveTiles[c][r] = text;
    return true;
}

struct Reader {
    Board& b;
    std::string& buf;
    const Found& m;
    std::optional<long> num(const char* key, int width) const {
        return msg::number(buf, m, key, width);
    }
    std::optional<std::string> text(const char* key) const { return msg::text(buf, m, key); }
};

struct Handler {
    const char* key;
    void (*apply)(Reader&);
};

// A tile drawn or moved onto a rack slot. Only a tile text the game writes goes there, and
// neither a tile that stands on a square nor over one laid this move: its slot is its own
// until the move ends.
void rackEntry(Reader& in, Rack GameState::*rack) {
    auto s = in.num("INDEX=", 3);
    auto v = in.text("VALUE=");
    if (!s || !v || !slot(*s) || !rackText(*v)) return;
    GameState& gs = in.b.gs;
    std::string& entry = (gs.*rack)[*s];
    const int n = tileNumber(*v);
    if (laid(gs, tileNumber(entry)) || laid(gs, n) || onTheBoard(gs, n)) return;
    entry = *v;
}

void clearRackSlot(Reader& in, Rack GameState::*rack) {
    auto s = in.num("PIECE=", 3);
    if (!s || !slot(*s)) return;
    std::string& text = (in.b.gs.*rack)[*s];
    // A tile still laid on a square was not played: a copy that declined its word keeps
    // the tile, though it clears the slot first.
    if (const int n = tileNumber(text))
        for (const auto& column : in.b.gs.moveTiles)
            for (const std::string& square : column)
                if (tileNumber(square) == n) return;
    text.clear();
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
    auto x = in.num("//LEFT=", 5), p = in.num("PIECE=", 5), y = in.num("TOP=", 8);
    if (!x || !p || !y || !picture(*p) || !position(*x, *y)) return;
    Control& t = in.b.ui.tilePictures[*p];
    t.visible = true;
    t.left = static_cast<int>(*x);
    t.top = static_cast<int>(*y);
}

void blankLetter(Reader& in, int box) {
    auto x = in.num("LEFT=", 5), y = in.num("//TOP=", 5), c = in.num("//SCX=", 5),
         r = in.num("//SCY=", 5);
    auto txt = in.text("//TXT=");
    if (!x || !y || !c || !r || !txt || !square(*c, *r) || !position(*x, *y)) return;
    // The box's own blank, with a letter, from the mover's rack.
    if (wellFormedTile(*txt) != kFirstBlank + box || txt->rfind("BLANK", 0) == 0) return;
    Board& b = in.b;
    if (!layFromMover(b.gs, *c, *r, *txt)) return;
    b.gs.blankInUse[box] = true;
    Control& label = b.ui.blankBoxes[box];
    label.text = " " + txt->substr(0, 1);
    label.left = static_cast<int>(*x);
    label.top = static_cast<int>(*y);
    b.ui.toFront(label);
}

// The peer's player left a blank without a letter: the peer took its move back, and so
// does this copy, silently; the peer's own player is asked, not this one.
void blankCancelled(Reader& in, bool upper) {
    auto c = in.num("//XC=", 5), r = in.num("//YC=", 5);
    if (!c || !r || !square(*c, *r)) return;
    takeBack(in.b, upper, false);
}

// A copy that keeps no end of its own plays on after this one has ended the game: its
// turns change nothing here and add nothing to the move list.
void turnFromPeer(Reader& in, Side side) {
    if (!in.b.gs.gameOver) showTurnFromPeer(in.b, side);
}

const Handler kHandlers[] = {
    {"&CHAT//", [](Reader& in) { chatLineReceived(in.b, in.text("&CHAT//").value_or("")); }},
    {"&COMP=TRUE//", [](Reader& in) { turnFromPeer(in, Side::Upper); }},
    {"&MOVEPIECE//",
     [](Reader& in) {
         auto p = in.num("INDEX=", 5);
         if (!p || !picture(*p)) return;
         in.b.ui.tilePictures[*p].left = kSwapParkLeft;
     }},
    {"&REDOPIECES//",
     [](Reader& in) {
         auto c = in.num("//X=", 3), r = in.num("//Y=", 3);
         if (!c || !r) return;
         restorePremium(in.b, *c, *r, false);
     }},
    {"&SETPIECE//",
     [](Reader& in) {
         auto n = in.num("INDEX=", 5);
         auto t = in.text("VALUE=");
         if (!n || !t) return;
         GameState& gs = in.b.gs;
         // An empty value is a copy's swap emptying rack slot n of the side that swaps:
         // the bag keeps its tiles. A tile laid this move keeps its slot.
         if (t->empty()) {
             if (slot(*n) && !laid(gs, tileNumber(moverRack(gs)[*n]))) moverRack(gs)[*n].clear();
             return;
         }
         // Back into the bag as the tile table has it; never a tile on a square.
         if (tile(*n) && *t == initialTileText(static_cast<int>(*n)) &&
             !laid(gs, static_cast<int>(*n)) && !onTheBoard(gs, static_cast<int>(*n)))
             gs.bag[*n] = *t;
     }},
    {"&APPLYSCORE//",
     [](Reader& in) {
         commitMove(in.b.gs);
         in.b.gs.firstScoreDoubles = false;     // the game's first scored move is behind us
         for (int c = 1; c <= kBoardSize; ++c)  // as the mover marks it
             if (!in.b.gs.boardTiles[c][kCentre].empty()) in.b.gs.firstWordPlayed = true;
     }},
    {"&TRADEDTILES//",
     [](Reader& in) {
         if (in.b.gs.gameOver) return;
         noteTrade(in.b);
         in.b.host.message("Traded Tiles");
     }},
    {"&PASS//",
     [](Reader& in) {
         if (!in.b.gs.gameOver) in.b.host.message("Player Passed");
     }},
    {"&CLRSCOREBOARD//", [](Reader& in) { clearMoveTiles(in.b.gs); }},
    {"&SHOWPIECES//", [](Reader& in) { redrawPieces(in.b, false); }},
    {"&BOARDX//X=",
     [](Reader& in) {
         long c = msg::numberAfterKey(in.buf, in.m, "&BOARDX//X=", 3);
         auto r = in.num("//Y=", 3);
         if (r && square(c, *r)) in.b.gs.premiums[c][*r].clear();
     }},
    {"&MOVECOMPPIECES//INDEX=",
     [](Reader& in) {
         auto p = in.num("INDEX=", 4);
         if (p && picture(*p)) in.b.ui.tilePictures[*p].left = kFarParkLeft;
     }},
    {"&COMP=FALSE//", [](Reader& in) { turnFromPeer(in, Side::PlayerOne); }},
    {"&FORMSETUP//", [](Reader& in) { startAfresh(in.b); }},
    {"&CLEARPC//",
     [](Reader& in) {
         long n = msg::numberAfterKey(in.buf, in.m, "&CLEARPC//", 3);
         if (tile(n)) in.b.gs.bag[n].clear();
     }},
    {"&SENDMSG//",
     [](Reader& in) {
         noteRejectedMove(in.b);
         in.b.host.message("Word not found in the dictionary");
     }},
    {"&CLEARBLNK0//", [](Reader& in) { in.b.ui.blankBoxes[0].left = kFarParkLeft; }},
    {"&CLEARBLNK1//", [](Reader& in) { in.b.ui.blankBoxes[1].left = kFarParkLeft; }},
    {"&CLEARPIECE//",
     [](Reader& in) {
         auto p = in.num("PIECE=", 5), x = in.num("LEFT=", 5), y = in.num("//TOP=", 5);
         if (!p || !x || !y || !picture(*p) || !position(*x, *y)) return;
         in.b.ui.tilePictures[*p].left = static_cast<int>(*x);
         in.b.ui.tilePictures[*p].top = static_cast<int>(*y);
     }},
    {"&BLNK0//", [](Reader& in) { blankLetter(in, 0); }},
    {"&BLNK1//", [](Reader& in) { blankLetter(in, 1); }},
    {"&CLRCOMPPIECE", [](Reader& in) { clearRackSlot(in, &GameState::upperRack); }},
    {"&CLRMYPIECE", [](Reader& in) { clearRackSlot(in, &GameState::lowerRack); }},
    {"&TOTALSC", [](Reader& in) { scores(in, in.b.gs.scores[1], "C"); }},
    {"&TOTALS1", [](Reader& in) { scores(in, in.b.gs.scores[0], "1"); }},
    {"&MYPIECES//INDEX", [](Reader& in) { rackEntry(in, &GameState::lowerRack); }},
    {"&SCOREBOARD",
     [](Reader& in) {
         auto c = in.num("//X=", 2), r = in.num("//Y=", 2);
         auto e = in.text("&VALUE=");
         if (!c || !r || !e || !square(*c, *r)) return;
         // An empty value takes a tile off the square: it is moving to another.
         if (e->empty())
             in.b.gs.moveTiles[*c][*r].clear();
         else
             layFromMover(in.b.gs, *c, *r, *e);
     }},
    {"&COMPPIECES//INDEX", [](Reader& in) { rackEntry(in, &GameState::upperRack); }},
    {"&PLAYER1TILE//", tilePlaced},
    {"&COMPTILE//", tilePlaced},
    {"&BLANKC//", [](Reader& in) { blankCancelled(in, true); }},
    {"&BLANK1//", [](Reader& in) { blankCancelled(in, false); }},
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

// Applies one message from a copy of its text: the handler may let events run.
void handle(Board& b, std::string_view buf, const Pending& m) {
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

// Applies every complete message in the buffer, in the order they were sent, with a chance
// for the window to answer after each batch. False when the peer was dropped.
bool applyArrived(Board& b) {
    std::string& buf = b.gs.received;
    size_t pos = 0, waiting = std::string::npos;
    int applied = 0;
    while (std::optional<Pending> m = nextMessage(buf, pos, &waiting)) {
        pos = m->at.end();
        handle(b, buf, *m);
        if (++applied % kBatch == 0) {
            buf.erase(0, pos);
            pos = 0;
            b.host.yield();
        }
    }
    if (waiting != std::string::npos) waiting -= std::min(waiting, pos);
    buf.erase(0, pos);
    keepOnlyWhatCanBecomeAMessage(buf, waiting);
    const bool chat = buf.rfind("&CHAT//", 0) == 0;
    if (buf.size() > (chat ? kMaxChatMessageBytes : kMaxMessageBytes)) {
        buf.clear();
        dropPeer(b,
                 "The other player sent more than any message can hold, so the connection "
                 "was closed.");
        return false;
    }
    return true;
}

}  // namespace

void receiveMessages(Board& b) {
    GameState& gs = b.gs;
    if (gs.receiving) return;
    const auto bagBefore = gs.bag;
    bool more = false;  // a read came back full: the socket may hold more
    for (int cycle = 0; cycle < 100; ++cycle) {
        gs.receiving = true;
        b.linkUp = true;
        b.host.yield();
        const std::string chunk = b.socket.getData(kReadChunkBytes);
        more = chunk.size() == kReadChunkBytes;
        gs.received += chunk;
        if (gs.received.empty()) break;
        if (!applyArrived(b)) {
            gs.receiving = false;
            return;
        }
        if (gs.received.empty() && !more) break;
    }
    gs.receiving = false;
    // The peer's draws and swaps show in the list here as they do there.
    if (gs.bag != bagBefore && b.ui.tilesWindow.visible) {
        b.ui.tilesWindow.markerShown = true;
        listRemainingTiles(b);
    }
    // Bytes that came while a message box held the last cycle, or messages left after
    // the last cycle, are handled without waiting for more data to arrive.
    const std::string chunk = b.socket.getData(kReadChunkBytes);
    more = more || chunk.size() == kReadChunkBytes;
    gs.received += chunk;
    if (more || nextMessage(gs.received, 0)) b.host.later([&b] { receiveMessages(b); });
}

}  // namespace wl
