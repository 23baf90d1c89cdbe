#include "play/receive.h"

#include <functional>

#include "core/board.h"
#include "core/tileset.h"
#include "network/messages.h"
#include "play/clear.h"
#include "play/turns.h"
#include "play/verdict.h"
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
bool square(long c, long r) {
    return c >= 0 && c < kGridSize && r >= 0 && r < kGridSize;
}
bool position(long v) {
    return v >= 0 && v <= 99999;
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

void rackEntry(Reader& in, Rack GameState::*rack) {
    auto s = in.num("INDEX=", 3);
    auto v = in.text("VALUE=");
    if (s && v && slot(*s)) (in.b.gs.*rack)[*s] = *v;
}

void clearRackSlot(Reader& in, Rack GameState::*rack) {
    auto s = in.num("PIECE=", 3);
    if (s && slot(*s)) (in.b.gs.*rack)[*s].clear();
}

// A score field as the sender's box shows it: empty, or up to nine digits. Blanks around
// it are dropped; a sign or anything else makes the field invalid.
std::optional<std::string> scoreField(const Reader& in, const std::string& key) {
    std::optional<std::string> rest = in.text(key.c_str());
    if (!rest) return std::nullopt;
    std::string field = rest->substr(0, rest->find("//"));
    const size_t a = field.find_first_not_of(' ');
    field = a == std::string::npos ? "" : field.substr(a, field.find_last_not_of(' ') + 1 - a);
    if (field.size() > 9 || field.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return field;
}

void scores(Reader& in, Control& round, Control& bonus, Control& total, const char* side) {
    auto a = scoreField(in, std::string("ROUND") + side + "=");
    auto bo = scoreField(in, std::string("BONUS") + side + "=");
    auto to = scoreField(in, std::string("SCORE") + side + "=");
    if (!a || !bo || !to) return;
    round.text = *a;
    bonus.text = *bo;
    total.text = *to;
}

void tilePlaced(Reader& in) {
    auto x = in.num("//LEFT=", 5), p = in.num("PIECE=", 5), y = in.num("TOP=", 8);
    if (!x || !p || !y || !picture(*p) || !position(*y)) return;
    Control& t = in.b.ui.tilePictures[*p];
    t.visible = true;
    t.left = static_cast<int>(*x);
    t.top = static_cast<int>(*y);
}

void blankLetter(Reader& in, int box) {
    auto x = in.num("LEFT=", 5), y = in.num("//TOP=", 5), c = in.num("//SCX=", 5),
         r = in.num("//SCY=", 5);
    auto txt = in.text("//TXT=");
    if (!x || !y || !c || !r || !txt || !square(*c, *r)) return;
    Board& b = in.b;
    b.gs.blankInUse[box] = true;
    Control& label = b.ui.blankBoxes[box];
    label.text = " " + txt->substr(0, 1);
    label.left = static_cast<int>(*x);
    label.top = static_cast<int>(*y);
    b.ui.toFront(label);
    b.gs.moveTiles[*c][*r] = *txt;
}

// The peer's player left a blank without a letter: the peer took its move back, and so
// does this copy, silently; the peer's own player is asked, not this one.
void blankCancelled(Reader& in, bool upper) {
    auto c = in.num("//XC=", 5), r = in.num("//YC=", 5);
    if (!c || !r || !square(*c, *r)) return;
    takeBack(in.b, upper, false);
}

void emptyBoardLetters(Board& b) {
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r) b.gs.moveTiles[c][r].clear();
}

const Handler kHandlers[] = {
    {"&CHAT//", [](Reader& in) { chatLineReceived(in.b, in.text("&CHAT//").value_or("")); }},
    {"&COMP=TRUE//", [](Reader& in) { showTurnFromPeer(in.b, Side::Upper); }},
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
         if (n && t && tile(*n)) in.b.gs.bag[*n] = *t;
     }},
    {"&APPLYSCORE//",
     [](Reader& in) {
         commitMove(in.b.gs);
         in.b.gs.firstScoreDoubles = false;  // the game's first scored move is behind us
     }},
    {"&TRADEDTILES//", [](Reader& in) { in.b.host.message("Traded Tiles"); }},
    {"&PASS//", [](Reader& in) { in.b.host.message("Player Passed"); }},
    {"&CLRSCOREBOARD//", [](Reader& in) { emptyBoardLetters(in.b); }},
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
    {"&COMP=FALSE//", [](Reader& in) { showTurnFromPeer(in.b, Side::PlayerOne); }},
    {"&FORMSETUP//",
     [](Reader& in) {
         setUpTable(in.b);
         in.b.gs.gameOn = true;
         in.b.gs.firstScoreDoubles = true;  // whoever scores first, on both copies
     }},
    {"&CLEARPC//",
     [](Reader& in) {
         long n = msg::numberAfterKey(in.buf, in.m, "&CLEARPC//", 3);
         if (tile(n)) in.b.gs.bag[n].clear();
     }},
    {"&SENDMSG//", [](Reader& in) { in.b.host.message("Word not found in the dictionary"); }},
    {"&CLEARBLNK0//", [](Reader& in) { in.b.ui.blankBoxes[0].left = kFarParkLeft; }},
    {"&CLEARBLNK1//", [](Reader& in) { in.b.ui.blankBoxes[1].left = kFarParkLeft; }},
    {"&CLEARPIECE//",
     [](Reader& in) {
         auto p = in.num("PIECE=", 5), x = in.num("LEFT=", 5), y = in.num("//TOP=", 5);
         if (!p || !x || !y || !picture(*p)) return;
         in.b.ui.tilePictures[*p].left = static_cast<int>(*x);
         in.b.ui.tilePictures[*p].top = static_cast<int>(*y);
     }},
    {"&BLNK0//", [](Reader& in) { blankLetter(in, 0); }},
    {"&BLNK1//", [](Reader& in) { blankLetter(in, 1); }},
    {"&CLRCOMPPIECE", [](Reader& in) { clearRackSlot(in, &GameState::upperRack); }},
    {"&CLRMYPIECE", [](Reader& in) { clearRackSlot(in, &GameState::lowerRack); }},
    {"&TOTALSC",
     [](Reader& in) {
         scores(in, in.b.ui.upperRound, in.b.ui.upperBonus, in.b.ui.upperTotal, "C");
     }},
    {"&TOTALS1",
     [](Reader& in) {
         scores(in, in.b.ui.playerOneRound, in.b.ui.playerOneBonus, in.b.ui.playerOneTotal, "1");
     }},
    {"&MYPIECES//INDEX", [](Reader& in) { rackEntry(in, &GameState::lowerRack); }},
    {"&SCOREBOARD",
     [](Reader& in) {
         auto c = in.num("//X=", 2), r = in.num("//Y=", 2);
         auto e = in.text("&VALUE=");
         if (c && r && e && *c > 0 && *r > 0 && square(*c, *r)) in.b.gs.moveTiles[*c][*r] = *e;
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

// The earliest complete message in the buffer. Text that starts no known message is
// skipped; a known message still waiting for its terminator ends the search, since
// nothing behind it can be complete either.
std::optional<Pending> nextMessage(const std::string& buf) {
    for (size_t p = buf.find('&'); p != std::string::npos; p = buf.find('&', p + 1)) {
        for (const Handler& h : kHandlers) {
            const size_t len = std::char_traits<char>::length(h.key);
            if (buf.compare(p, len, h.key) != 0) continue;
            const size_t e = buf.find("//END", p);
            if (e == std::string::npos) return std::nullopt;
            return Pending{&h, Found{p, e}};
        }
    }
    return std::nullopt;
}

// Cuts the message out, then applies it: the handler may let events run, and a nested
// event must find the buffer already without this message.
void handle(Board& b, const Pending& m) {
    std::string message = b.gs.received.substr(m.at.start, m.at.end() - m.at.start);
    msg::cut(b.gs.received, m.at);
    Found local{0, message.size() - 5};
    Reader in{b, message, local};
    m.handler->apply(in);
}

// Drops text that can never become a message, so a peer sending junk cannot make the
// buffer grow without bound. Keeps a possible message start at the end.
void trimUnrecognised(std::string& buf) {
    if (buf.size() <= kMaxPendingText) return;
    size_t amp = buf.rfind('&');
    if (amp == std::string::npos || buf.size() - amp > kMaxPendingText)
        buf.clear();
    else
        buf.erase(0, amp);
}

}  // namespace

void receiveMessages(Board& b) {
    GameState& gs = b.gs;
    if (gs.receiving) return;
    const auto bagBefore = gs.bag;
    for (int cycle = 0; cycle < 100; ++cycle) {
        gs.receiving = true;
        b.ui.connectionLight.visible = true;
        b.host.yield();
        gs.received += b.socket.getData();
        if (gs.received.empty()) break;
        // In the order they were sent: the sender's changes replayed as it made them.
        while (std::optional<Pending> m = nextMessage(gs.received)) handle(b, *m);
        trimUnrecognised(gs.received);
        if (gs.received.empty()) break;
    }
    gs.receiving = false;
    // The peer's draws and swaps show in the list here as they do there.
    if (gs.bag != bagBefore && b.ui.tilesWindow.visible) {
        b.ui.tilesWindow.markerShown = true;
        listRemainingTiles(b);
    }
    // Bytes that came while a message box held the last cycle, or messages left after
    // the last cycle, are handled without waiting for more data to arrive.
    gs.received += b.socket.getData();
    if (nextMessage(gs.received)) b.host.later([&b] { receiveMessages(b); });
}

}  // namespace wl
