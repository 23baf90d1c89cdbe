/*
 * Lets a fuzzer drive the game without a screen or network. Input hands out the fuzz bytes in
 * order; Host answers questions from set values, gives a repeatable random sequence and runs
 * queued events when pumped; Socket keeps sent data in an outbox and posts arrivals as events.
 * playerAction turns input bytes into one action run through act, and checkGame aborts through
 * fail when the state leaves its bounds.
 */
#include "fuzz/harness.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "core/tileset.h"
#include "play/commands.h"
#include "play/computerturn.h"
#include "play/draw.h"
#include "play/gate.h"
#include "play/keyboard.h"
#include "play/leave.h"
#include "play/place.h"
#include "play/receive.h"
#include "play/shuffle.h"
#include "play/swap.h"
#include "play/turns.h"
#include "session/boardmodel.h"
#include "session/connection.h"
#include "session/journal.h"
#include "session/savegame.h"
#include "session/sidewindows.h"
#include "table/record.h"

namespace wl::fuzz {

// Fewer than max bytes come back near the end, and none once pos_ reaches size_: with size_ 10,
// pos_ 8 and max 5 it returns two bytes and leaves pos_ at 10.
std::string Input::bytes(size_t max) {
    const size_t n = std::min(max, size_ - std::min(pos_, size_));
    std::string out(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return out;
}

// A question containing "to the dictionary?" is always answered no, whatever yes holds; the text
// is kept in last either way.
bool Host::ask(const std::string& text) {
    last = text;
    return yes && text.find("to the dictionary?") == std::string::npos;
}

// The top 53 of the 64 state bits divided by 2^53 give a value from 0 up to, but not including, 1.
double Host::random() {
    // A fixed generator: an input plays the same way on every run.
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53);
}

// A call made while a pump runs returns at once; events queued meanwhile still run in this loop,
// which ends only on an empty queue.
void Host::pump() {
    if (pumping_) return;
    pumping_ = true;
    while (!events_.empty()) {
        auto f = std::move(events_.front());
        events_.pop_front();
        f();
    }
    pumping_ = false;
}

void Socket::sendData(const std::string& bytes) {
    if (st == Connected) outbox.push_back(bytes);
}

std::string Socket::getData(size_t maxBytes) {
    std::string out = inbox.substr(0, maxBytes);
    inbox.erase(0, out.size());
    return out;
}

// The arrival handler is posted rather than called, so it runs at the next pump; each delivery
// posts its own call.
void Socket::deliver(std::string_view bytes) {
    inbox += bytes;
    host_.later([this] {
        if (onDataArrival) onDataArrival();
    });
}

// Player 1 takes role 0 and player 2 role 1; socket arrivals and closes enter the game with
// Entry::Always, and the word lists point inside the given folder.
Copy::Copy(int player, const std::filesystem::path& folder) : board(host, socket, folder) {
    Table& b = board;
    b.lexicon.systemWordList = folder / "no-such-word-list";
    b.lexicon.gameListFolder = folder / "no-word-lists";
    b.options.networked = 1;
    b.options.twoPlayer = 1;
    b.options.allowHints = 0;  // as checking Networked turns it off
    b.play.twoPlayer = true;
    b.options.role[0] = player == 1;
    b.options.role[1] = player == 2;
    b.link.up = true;
    socket.onDataArrival = [&b] { enter(b, Entry::Always, receiveMessages); };
    socket.onClose = [&b] { enter(b, Entry::Always, peerClosed); };
}

void fail(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

// The root is made once per process by mkdtemp, and each name gets a folder under it, made if
// missing.
std::filesystem::path scratch(const std::string& name) {
    static const std::filesystem::path root = [] {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "wordlark-fuzz-XXXXXX").string();
        require(mkdtemp(tmpl.data()) != nullptr, "no temporary folder");
        // Removed when the process ends, however many inputs it ran.
        static const std::filesystem::path made = tmpl;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(made, ec);
        });
        return made;
    }();
    std::filesystem::path dir = root / name;
    std::filesystem::create_directories(dir);
    return dir;
}

// The bounds differ: pickedSlot may equal kRackSlots, while pickedTile and both lastPlaced squares
// stay below their limits.
void checkGame(const Table& b, const std::string& where) {
    const GameInPlay& gs = b.play;
    if (std::optional<std::string> problem = gs.game.problem()) fail(where + ": " + *problem);
    require(b.link.received.size() <= kMaxChatMessageBytes,
            where + ": the receive buffer grew to " + std::to_string(b.link.received.size()));
    require(b.ui.chatWindow.transcript.size() <= kMaxTranscript + kMaxReceivedChatLine + 2,
            where + ": the chat transcript grew to " +
                std::to_string(b.ui.chatWindow.transcript.size()));
    for (int i : {1, 2})
        require(gs.lastPlaced[i] >= 0 && gs.lastPlaced[i] < kGridSize, where + ": last square");
    require(gs.pickedTile >= 0 && gs.pickedTile < kTileCount, where + ": picked tile");
    require(gs.pickedSlot >= 0 && gs.pickedSlot <= kRackSlots, where + ": picked slot");
}

void checkSoundGame(const Table& b, const std::string& where) {
    checkGame(b, where);
}

// The pump afterwards runs what the handler queued, such as a socket delivery, before the caller
// checks the game.
void act(Table& b, bool command, const std::function<void(Table&)>& handler) {
    enter(b, command ? Entry::Command : Entry::Play, handler);
    static_cast<Host&>(b.host).pump();
}

// Order: a fresh game, the lower rack then the upper, the side to move, the journal, and a pump
// for any queued events.
void deal(Table& b, bool upperToMove) {
    startAfresh(b.play, b.ui, b.options, b.link);
    drawLowerRack(b);
    drawUpperRack(b);
    b.play.game.toMove = sideOf(upperToMove);
    showSideToMove(b.ui, b.play);
    startJournal(b);
    static_cast<Host&>(b.host).pump();
}

void playerAction(Table& b, Input& in) {
    Host& host = static_cast<Host&>(b.host);
    // Cases 0-1 and 2-3 share an action, so tile and board clicks come up twice as often; any
    // value not listed takes the default.
    switch (in.below(16)) {
        case 0:
        case 1: {
            const int tile = in.below(kTileCount);
            act(b, false, [tile](Table& x) { onTileClicked(x, tile); });
            break;
        }
        case 2:
        case 3: {
            // The whole board picture and a little beyond, margins included.
            const int x = in.byte() * 40, y = in.byte() * 35;
            act(b, false, [x, y](Table& w) { onBoardClicked(w, x, y); });
            break;
        }
        case 4:
            act(b, true, onScoreWord);
            break;
        case 5:
            act(b, true, onClear);
            break;
        case 6:
            act(b, true, onPass);
            break;
        case 7:
            act(b, true, onSwap);
            break;
        case 8:
            act(b, true, onShuffle);
            break;
        case 9:
            act(b, true, onNewGame);
            break;
        case 10: {
            const int tile = in.below(kTileCount);
            act(b, false, [tile](Table& x) { onTileBackToRack(x, tile); });
            break;
        }
        case 11: {
            // Of the 27 values the last lies past Z and types a backspace.
            const char letter = static_cast<char>('A' + in.below(27));
            if (letter > 'Z')
                act(b, true, onTypeBackspace);
            else
                act(b, true, [letter](Table& x) { onTypeLetter(x, letter); });
            break;
        }
        case 12:
            // A save and a load in a row, the first entered as play and the second as a command.
            act(b, false, onSaveGame);
            act(b, true, onLoadGame);
            break;
        case 13: {
            std::string line = in.bytes(in.below(24));
            act(b, false, [&line](Table& x) {
                if (!x.ui.chatWindow.visible) onChatMenu(x);
                x.ui.chatWindow.input = line;
                onChatEnter(x);
            });
            break;
        }
        case 14:
            act(b, true, in.flag() ? onUndo : onHint);
            break;
        default: {
            // How the player will answer: questions, and a blank's letter or none.
            const std::uint8_t answer = in.byte();
            host.yes = answer & 1;
            if (answer & 2)
                host.letter.reset();
            else
                host.letter = std::string(1, static_cast<char>(answer >> 2));
            break;
        }
    }
}

}  // namespace wl::fuzz
