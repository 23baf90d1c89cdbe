// The main window's whole world: the game record, its controls, and the platform.
// Handlers are free functions over a Board.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/controls.h"
#include "core/host.h"
#include "core/options.h"
#include "core/preferences.h"
#include "core/socket.h"
#include "core/state.h"

namespace wl {

class WordIndex;
class WordStore;
class WordGraph;
struct MasterResult;
struct Journal;

struct Board {
    Board(Host& host, Socket& socket, std::filesystem::path folder = ".");
    ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    GameState gs;
    Controls ui;
    Options options;
    Preferences prefs;
    // The preferences file could not be read: the run keeps to the defaults, and the file
    // is left as it is rather than written over with them.
    bool preferencesFileKept = false;
    Host& host;
    Socket& socket;
    // The program opens its files by bare name in this folder.
    std::filesystem::path folder;
    // The system word list a missing dictionary is made from.
    std::filesystem::path systemWordList = "/usr/share/dict/american-english";
    // Where the system keeps its word lists, offered by the dictionary editor.
    std::filesystem::path wordListFolder = "/usr/share/dict";
    // The computer's word list; none until it is loaded at start-up. Held by shared
    // pointers so that this layer needs neither type: their makers own the deleters.
    std::shared_ptr<WordIndex> words;
    // The expert's words (2..15 letters, upper case), read with the computer's, and the
    // graph built from them on first use so the window need not wait for it.
    std::shared_ptr<std::vector<std::string>> expertWords;
    std::shared_ptr<WordGraph> wordGraph;
    // The word store, opened on first use and kept; dropped after an error so the next
    // use opens it again.
    std::shared_ptr<WordStore> store;
    // A peer is connected and messages go out (the connection light), and whether this
    // copy made the connection, so that the menu offers to end it.
    bool linkUp = false;
    bool connectedFromHere = false;
    // The history of the game in play and the positions Undo goes back to.
    std::shared_ptr<Journal> journal;
    // The player kept a damaged store as it was: it is only read for the rest of the run.
    bool storeReadOnly = false;
    // Set once the close-down has run, so it runs only once.
    bool closedDown = false;
    // The window was closed while a handler was part-way through (a move's tiles sliding,
    // say): it closes once that handler is done, so the game kept is never half a move.
    bool closeWaiting = false;
    // What the words box showed before the live score of the move in progress took it.
    std::optional<std::string> wordsBeforeMove;
    // Keyboard play: the typing cursor's square and direction, the tiles typed in order,
    // and the letter a typed blank stands for.
    Square cursor{kCentre, kCentre};
    bool cursorAcross = true;
    std::vector<int> typedTiles;
    std::optional<char> blankLetter;
    // Player One's "This Round" before a hint showed its score there: Clear puts it back.
    std::optional<ScoreBox> roundBeforeHint;
    // The computer's move is scheduled and has not started.
    bool computerMoveDue = false;
    // A hint search is running.
    bool hintRunning = false;
    // The computer's search that runs beside the window, while it runs; setting `stop`
    // ends it at once with the best move found so far.
    struct BackgroundSearch {
        std::atomic<bool> stop{false};
    };
    std::shared_ptr<BackgroundSearch> backgroundSearch;
    // The master's candidates for its last move, for the analysis.
    std::shared_ptr<MasterResult> analysis;
    // The position the Analysis window's list was made for.
    size_t analysedPosition = 0;
    // Stop was pressed before the master's coming search began: it plays at once.
    bool stopComingSearch = false;
    // How many handlers entered from the window are running: above one, a handler has
    // let events run in the middle of another.
    int handlersRunning = 0;
    // The player has been told, this game, that a move from the peer was left out.
    bool toldOfIgnoredPeerMove = false;
    // The side the peer gave the move to after the game here had ended (true: the upper
    // side): a copy that keeps no end announces a new game's first turn before it sets up.
    std::optional<bool> upperToMoveAfterEnd;

    std::filesystem::path file(const char* name) const { return folder / name; }
};

inline bool isNetworked(const Board& b) {
    return b.options.networked;
}
inline bool linkUp(const Board& b) {
    return b.linkUp;
}
// The Connect menu item and button offer what a click on them does.
inline const char* connectCaption(const Board& b) {
    return b.connectedFromHere ? "Disconnect" : "Connect";
}
inline bool isPlayerOneHere(const Board& b) {
    return b.options.role[0];
}
inline bool isPlayerTwoHere(const Board& b) {
    return b.options.role[1];
}
inline bool automationOn(const Board& b) {
    return b.options.automation;
}
// Two people take turns at this one machine: each rack is hidden while the other plays.
inline bool sharedMachine(const Board& b) {
    return b.gs.twoPlayer && !isNetworked(b);
}
// The covers stand over a rack: its tiles show their backs and cannot be clicked.
inline bool rackCovered(const Board& b, bool upper) {
    const int top = upper ? kUpperRackTop : kLowerRackTop;
    for (const Control* cover : {&b.ui.rackCovers[0], &b.ui.lowerCovers[0]})
        if (cover->visible && cover->top == top) return true;
    return false;
}
// A tile's picture stands in the storage bin, beyond the board.
inline bool pictureOutOfPlay(const Board& b, int tile) {
    return b.ui.tilePictures[tile - 1].left > kBinLeft;
}
// A tile is in the bag while its bag entry is filled.
bool inBag(const Board& b, int tile);

// Ends the search beside the window, the computer's or a hint's, at once: its late result
// is dropped.
void endBackgroundSearch(Board& b);

// The controls drawn from the game record: the window calls it before each redraw.
void drawFromGame(Board& b);
// The check boxes and player buttons drawn from the options and preferences.
void drawOptions(Board& b);

// Shows the one banner of the side that has the move, with its caption.
void showSideToMove(Board& b);
// The same for the side the move is about to go to: a decided move's refill and redraw
// take a while, and the banner must not keep naming the side that has finished.
void showBannerOf(Board& b, bool upper);
// Puts the rack covers, when shown, above every tile: a tile that comes onto the covered
// rack must never show through.
void keepCoversOnTop(Board& b);

// The one send path. A message goes out only while the link is up; most senders also
// need the light on, a few only the socket connected.
enum class SendRule { LightAndSocket, SocketOnly };
bool connected(const Board& b, SendRule rule = SendRule::LightAndSocket);
// Sends one message when connected by the rule; otherwise it is dropped.
void send(Board& b, const std::string& message, SendRule rule = SendRule::LightAndSocket);

// A timed wait that lets events run; skipped from 18:03:20 (65000 s after midnight) on.
void pause(Board& b, double seconds);

}  // namespace wl
