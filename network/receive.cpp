/*
 * Collects socket data in the game state's NetBuffer, finds each complete message in it and
 * applies it to the board through a table of handlers keyed by message prefix. A message starts at
 * an '&' that begins a known key and ends at the first "//END" after it. Each one is cut from the
 * buffer before its handler runs, so any call that re-enters during the handler sees the remaining
 * text only. Winsock1_DataArrival guards against re-entry with InDataArrival, repeats
 * read-and-dispatch cycles, and schedules another pass if complete messages remain.
 */
#include "network/receive.h"

#include <functional>

#include "game/blank.h"
#include "game/board.h"
#include "game/setup.h"
#include "game/sidewindows.h"
#include "network/messages.h"
#include "scoring/clear.h"
#include "scoring/verdict.h"

namespace wl {

namespace {

using msg::Found;

// Values from the wire are untrusted: a message whose numbers fall outside their tables
// is cut out and ignored.
bool tile(long n) {
    // Tile numbers are 1-based: valid values run from 1 to kTileCount inclusive, and they index
    // TileInfo.
    return n >= 1 && n <= kTileCount;
}
bool picture(long p) {
    // Picture indexes are 0-based into Picture2, so kTileCount itself is out of range here.
    return p >= 0 && p < kTileCount;
}
bool slot(long s) {
    // Rack slots are 1-based, from 1 to kRackSlots.
    return s >= 1 && s <= kRackSlots;
}
bool square(long c, long r) {
    // Both coordinates must be in [0, kGridSize); callers that must exclude column or row 0 check
    // that separately.
    return c >= 0 && c < kGridSize && r >= 0 && r < kGridSize;
}
bool position(long v) {
    return v >= 0 && v <= 99999;
}

void showPlayerTwoBanner(Board& b) {
    b.ui.Text2.Visible = true;
    b.ui.Text2.Text = "      PLAYER TWO";
    b.ui.Text5.Visible = false;
}

// Bundles the board with the message text and its span, so each key lookup passes that span along
// with the key.
struct Reader {
    Board& b;
    std::string& buf;
    const Found& m;
    std::optional<long> num(const char* key, int width) const {
        return msg::number(buf, m, key, width);
    }
    std::optional<std::string> text(const char* key) const { return msg::text(buf, m, key); }
};

// A handler's key is matched at an '&'. Scanning follows table order and the first key that
// matches wins, so an entry whose key is a prefix of a later one would shadow it.
struct Handler {
    const char* key;
    void (*apply)(Reader&);
};

// The member pointer picks the rack (CompPieces or MyPieces). Nothing changes unless the index,
// the value and a valid slot are all present.
void rackEntry(Reader& in, Rack GameState::*rack) {
    auto s = in.num("INDEX=", 3);
    auto v = in.text("VALUE=");
    if (s && v && slot(*s)) (in.b.gs.*rack)[*s] = *v;
}

void clearRackSlot(Reader& in, Rack GameState::*rack) {
    auto s = in.num("PIECE=", 3);
    if (s && slot(*s)) (in.b.gs.*rack)[*s].clear();
}

// Keys are built from the side letter, so "C" reads ROUNDC=, BONUSC= and SCOREC=. All three must
// parse before any box changes, so the three boxes never disagree.
void scores(Reader& in, Control& round, Control& bonus, Control& total, const char* side) {
    const std::string r = std::string("ROUND") + side + "=", o = std::string("BONUS") + side + "=",
                      t = std::string("SCORE") + side + "=";
    auto a = in.num(r.c_str(), 4), bo = in.num(o.c_str(), 4), to = in.num(t.c_str(), 4);
    if (!a || !bo || !to) return;
    round.Text = std::to_string(*a);
    bonus.Text = std::to_string(*bo);
    total.Text = std::to_string(*to);
}

void tilePlaced(Reader& in) {
    auto x = in.num("//LEFT=", 5), p = in.num("PIECE=", 5), y = in.num("TOP=", 8);
    // The left coordinate is taken as parsed. Only the piece index and the top are range-checked.
    if (!x || !p || !y || !picture(*p) || !position(*y)) return;
    Control& t = in.b.ui.Picture2[*p];
    t.Visible = true;
    t.Left = static_cast<int>(*x);
    t.Top = static_cast<int>(*y);
}

// The box argument is 0 or 1 and selects the blank's label. The label shows only the first
// character after a space, while BoardLetters receives the whole text.
void blankLetter(Reader& in, int box) {
    auto x = in.num("LEFT=", 5), y = in.num("//TOP=", 5), c = in.num("//SCX=", 5),
         r = in.num("//SCY=", 5);
    auto txt = in.text("//TXT=");
    if (!x || !y || !c || !r || !txt || !square(*c, *r)) return;
    Board& b = in.b;
    b.gs.BlankInUse[box] = true;
    Control& label = b.ui.BLNK[box];
    label.Text = " " + txt->substr(0, 1);
    label.Left = static_cast<int>(*x);
    label.Top = static_cast<int>(*y);
    b.ui.toFront(label);
    b.gs.BoardLetters[*c][*r] = *txt;
}

// The peer's player left a blank without a letter: ask here, then take the move back.
void blankPrompt(Reader& in, bool upper) {
    auto c = in.num("//XC=", 5), r = in.num("//YC=", 5);
    if (!c || !r || !square(*c, *r)) return;
    Board& b = in.b;
    const int col = static_cast<int>(*c), row = static_cast<int>(*r);
    ChangeBlank(b, squareLeft(col), squareTop(row), col, row);
    // A true upper flag clears through ClearCOMP, and a false one through ClearIt.
    if (upper)
        ClearCOMP(b);
    else
        ClearIt(b);
    // Indexes 1 and 2 hold the column and row of the last placed square.
    b.gs.LastPlacedSquare[1] = col;
    b.gs.LastPlacedSquare[2] = row;
    b.gs.TileSelected = false;
}

void emptyBoardLetters(Board& b) {
    // Runs from 1 to kBoardSize inclusive, so index 0 of either dimension is left as it is.
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r) b.gs.BoardLetters[c][r].clear();
}

const Handler kHandlers[] = {
    {"&CHAT//", [](Reader& in) { ChatBox_Receive(in.b, in.text("&CHAT//").value_or("")); }},
    {"&COMP=TRUE//",
     [](Reader& in) {
         in.b.gs.CompTurn = true;
         showPlayerTwoBanner(in.b);
     }},
    {"&MOVEPIECE//",
     [](Reader& in) {
         auto p = in.num("INDEX=", 5);
         if (!p || !picture(*p)) return;
         in.b.ui.Picture2[*p].Left = kSwapParkLeft;
         showPlayerTwoBanner(in.b);
     }},
    {"&REDOPIECES//",
     [](Reader& in) {
         auto c = in.num("//X=", 3), r = in.num("//Y=", 3);
         if (!c || !r) return;
         in.b.gs.RemoteRedo = true;
         RedoPieces(in.b, *c, *r);
     }},
    {"&SETPIECE//",
     [](Reader& in) {
         auto n = in.num("INDEX=", 5);
         auto t = in.text("VALUE=");
         if (n && t && tile(*n)) in.b.gs.TileInfo[*n] = *t;
     }},
    {"&APPLYSCORE//", [](Reader& in) { commitMove(in.b.gs); }},
    {"&TRADEDTILES//", [](Reader& in) { in.b.host.message("Traded Tiles"); }},
    {"&PASS//", [](Reader& in) { in.b.host.message("Player Passed"); }},
    {"&CLRSCOREBOARD//", [](Reader& in) { emptyBoardLetters(in.b); }},
    {"&SHOWPIECES//",
     [](Reader& in) {
         in.b.gs.RemoteShowPieces = true;
         ShowPieces(in.b);
     }},
    {"&BOARDX//X=",
     [](Reader& in) {
         // The column follows the key directly and comes back as a plain long rather than an
         // optional. The square check still bounds it before use.
         long c = msg::numberAfterKey(in.buf, in.m, "&BOARDX//X=", 3);
         auto r = in.num("//Y=", 3);
         if (r && square(c, *r)) in.b.gs.PremiumSquare[c][*r].clear();
     }},
    {"&MOVECOMPPIECES//INDEX=",
     [](Reader& in) {
         auto p = in.num("INDEX=", 4);
         if (p && picture(*p)) in.b.ui.Picture2[*p].Left = kFarParkLeft;
     }},
    {"&COMP=FALSE//",
     [](Reader& in) {
         in.b.gs.CompTurn = false;
         in.b.ui.Text2.Visible = false;
         in.b.ui.Text5.Visible = true;
     }},
    {"&FORMSETUP//", [](Reader& in) { FormSetup(in.b); }},
    {"&CLEARPC//",
     [](Reader& in) {
         long n = msg::numberAfterKey(in.buf, in.m, "&CLEARPC//", 3);
         if (tile(n)) in.b.gs.TileInfo[n].clear();
     }},
    {"&SENDMSG//", [](Reader& in) { in.b.host.message("Word not found in the dictionary"); }},
    {"&CLEARBLNK0//", [](Reader& in) { in.b.ui.BLNK[0].Left = kFarParkLeft; }},
    {"&CLEARBLNK1//", [](Reader& in) { in.b.ui.BLNK[1].Left = kFarParkLeft; }},
    {"&CLEARPIECE//",
     [](Reader& in) {
         auto p = in.num("PIECE=", 5), x = in.num("LEFT=", 5), y = in.num("//TOP=", 5);
         if (!p || !x || !y || !picture(*p)) return;
         in.b.ui.Picture2[*p].Left = static_cast<int>(*x);
         in.b.ui.Picture2[*p].Top = static_cast<int>(*y);
     }},
    {"&BLNK0//", [](Reader& in) { blankLetter(in, 0); }},
    {"&BLNK1//", [](Reader& in) { blankLetter(in, 1); }},
    {"&CLRCOMPPIECE", [](Reader& in) { clearRackSlot(in, &GameState::CompPieces); }},
    {"&CLRMYPIECE", [](Reader& in) { clearRackSlot(in, &GameState::MyPieces); }},
    {"&TOTALSC",
     [](Reader& in) { scores(in, in.b.ui.ThisRoundC, in.b.ui.BonusC, in.b.ui.TotalScoreC, "C"); }},
    {"&TOTALS1",
     [](Reader& in) { scores(in, in.b.ui.ThisRound1, in.b.ui.Bonus1, in.b.ui.TotalScore1, "1"); }},
    {"&MYPIECES//INDEX", [](Reader& in) { rackEntry(in, &GameState::MyPieces); }},
    {"&SCOREBOARD",
     [](Reader& in) {
         auto c = in.num("//X=", 2), r = in.num("//Y=", 2);
         auto e = in.text("&VALUE=");
         // Besides square(), the code demands column and row above zero, so row 0 and column 0 are
         // never written from this message.
         if (c && r && e && *c > 0 && *r > 0 && square(*c, *r)) in.b.gs.BoardLetters[*c][*r] = *e;
     }},
    {"&COMPPIECES//INDEX", [](Reader& in) { rackEntry(in, &GameState::CompPieces); }},
    {"&PLAYER1TILE//", tilePlaced},
    {"&COMPTILE//", tilePlaced},
    {"&BLANKC//", [](Reader& in) { blankPrompt(in, true); }},
    {"&BLANK1//", [](Reader& in) { blankPrompt(in, false); }},
};

// Pairs the matched handler with the message's span in the buffer.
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
            // For a buffer holding "zz&XYZ&PASS//END", the '&' before XYZ matches no key and is
            // passed over. The next '&' matches "&PASS//", and the span runs from that '&' to the
            // "//END".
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
    // The copy runs through the terminator. The local span stops five characters short, the length
    // of "//END", so key lookups never reach into it.
    std::string message = b.gs.NetBuffer.substr(m.at.start, m.at.end() - m.at.start);
    msg::cut(b.gs.NetBuffer, m.at);
    Found local{0, message.size() - 5};
    Reader in{b, message, local};
    m.handler->apply(in);
}

// Drops text that can never become a message, so a peer sending junk cannot make the
// buffer grow without bound. Keeps a possible message start at the end.
void trimUnrecognised(std::string& buf) {
    // Below the limit, text is kept whole. Above it, text before the last '&' is dropped. If that
    // '&' leaves a tail longer than the limit, or there is no '&' at all, everything is dropped.
    if (buf.size() <= kMaxPendingText) return;
    size_t amp = buf.rfind('&');
    if (amp == std::string::npos || buf.size() - amp > kMaxPendingText)
        buf.clear();
    else
        buf.erase(0, amp);
}

}  // namespace

void Winsock1_DataArrival(Board& b) {
    GameState& gs = b.gs;
    // The yield and the handlers can let events run. A nested call returns at once, and the outer
    // loop picks up whatever arrived.
    if (gs.InDataArrival) return;
    // The cap of 100 cycles bounds the time spent here when data keeps arriving.
    for (int cycle = 0; cycle < 100; ++cycle) {
        gs.InDataArrival = true;
        b.ui.Shape1.Visible = true;
        // Lets pending events run before the next read, so data received meanwhile joins this
        // cycle.
        b.host.yield();
        gs.NetBuffer += b.Winsock1.getData();
        // Stops when there is nothing buffered and nothing new arrived.
        if (gs.NetBuffer.empty()) break;
        // In the order they were sent: the sender's changes replayed as it made them.
        while (std::optional<Pending> m = nextMessage(gs.NetBuffer)) handle(b, *m);
        trimUnrecognised(gs.NetBuffer);
        // Leftover text means an incomplete message, so the loop reads again to try to complete
        // it.
        if (gs.NetBuffer.empty()) break;
    }
    gs.InDataArrival = false;
    // Bytes that came while a message box held the last cycle, or messages left after
    // the last cycle, are handled without waiting for more data to arrive.
    gs.NetBuffer += b.Winsock1.getData();
    // A complete message still waiting gets a fresh call through host.later rather than recursion,
    // which also runs with the guard cleared.
    if (nextMessage(gs.NetBuffer)) b.host.later([&b] { Winsock1_DataArrival(b); });
}

}  // namespace wl
