// The table: the game in play with the controls it is shown by, the link to the other
// copy, the options, the word lists and the platform. Handlers are free functions over it.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/host.h"
#include "core/socket.h"
#include "game/event.h"
#include "table/besidejob.h"
#include "table/controls.h"
#include "table/gameinplay.h"
#include "table/options.h"
#include "table/playout.h"
#include "table/preferences.h"

namespace wl {

class WordIndex;
class WordStore;
class WordGraph;
struct MasterResult;
struct Journal;
struct GameKeeping;

// The word lists and the store the game checks words against.
struct Lexicon {
    // Where the spell-checker lists the game's word list is made from are installed, and
    // which list the player chose (from the preferences).
    std::filesystem::path gameListFolder = "/usr/share/dict/scowl";
    WordListChoice gameList = WordListChoice::American;
    // The system word list the dictionary was once made from, and is made from when the
    // game's lists are missing.
    std::filesystem::path systemWordList = "/usr/share/dict/american-english";
    // Where the system keeps its word lists, offered by the dictionary editor.
    std::filesystem::path wordListFolder = "/usr/share/dict";
    // The computer's word list; none until it is loaded at start-up. Held by shared
    // pointers so that this layer needs neither type: their makers own the deleters.
    std::shared_ptr<WordIndex> index;
    // The expert's words (2..15 letters, upper case), read with the computer's, and the
    // graph built from them on first use so the window need not wait for it.
    std::shared_ptr<std::vector<std::string>> expertWords;
    std::shared_ptr<WordGraph> graph;
    // The word store, opened on first use and kept; dropped after an error so the next
    // use opens it again.
    std::shared_ptr<WordStore> store;
    // The player kept a damaged store as it was: it is only read for the rest of the run.
    bool storeReadOnly = false;
};

// The other copy as this one knows it: the socket, and whether messages go out.
struct Link {
    explicit Link(Socket& s) : socket(s) {}
    Socket& socket;
    // A peer is connected and messages go out (the connection light), and whether this
    // copy made the connection, so that the menu offers to end it.
    bool up = false;
    bool connectedFromHere = false;
    // The player has been told, this game, that a move from the peer was left out.
    bool toldOfIgnoredPeerMove = false;
    // The side the peer gave the move to after the game here had ended (true: the upper
    // side): a copy that keeps no end announces a new game's first turn before it sets up.
    std::optional<bool> upperToMoveAfterEnd;
    // Bytes from the peer not yet applied. A message the connection cut short is dropped
    // with it, so that it never runs into the first of the next.
    std::string received;
    bool receiving = false;  // the receive handler is running
    // A message longer than any is arriving: its bytes are dropped up to its terminator,
    // and counted. 0 while none is.
    size_t longMessageBytes = 0;

    // Between two copies of this program, each says hello on connecting, in a message a
    // classic copy applies as nothing; what goes beyond the classic messages is sent only
    // once the peer has said it. None: a classic peer, or no hello yet.
    struct Hello {
        int protocol = 0;
        std::string version;
        bool playerOne = false;
        std::string rules;  // "classic" or "standard"
        std::string game;   // the game in play's fingerprint, or "none"
    };
    std::optional<Hello> peer;
    bool helloSent = false;
    bool byeHeard = false;    // the peer is closing the connection on purpose
    double lastHeard = 0;     // seconds since midnight: when the peer was last heard from
    double lastSent = 0;      // ... and last sent to
    bool lostInGame = false;  // the connection was lost with a game in play
    // Player 2 found its game differs from Player 1's: Player 1 may send its own, once.
    bool gameMayCome = false;
};

// Keyboard play: the typing cursor's square and direction, the tiles typed in order, and
// the letter a typed blank stands for.
struct Typing {
    bool shown = false;  // the cursor is down: typed letters go to its square
    Square cursor{kCentre, kCentre};
    bool across = true;
    std::vector<int> tiles;
    std::optional<char> blankLetter;
};

// The computer's move and the hint, as they run beside the window or wait their turn.
struct Searches {
    // The computer's move is scheduled and has not started.
    bool computerMoveDue = false;
    // A hint search is running.
    bool hintRunning = false;
    // The search that runs beside the window, while it runs; setting `stop` ends it at
    // once with the best move found so far.
    struct Background {
        std::atomic<bool> stop{false};
    };
    std::shared_ptr<Background> background;
    // The master's candidates for its last move, for the analysis, and the position the
    // Analysis window's list was made for.
    std::shared_ptr<MasterResult> analysis;
    size_t analysedPosition = 0;
    // Stop was pressed before the master's coming search began: it plays at once.
    bool stopComing = false;
};

struct Table;

// How the window's handlers are running, and the close that waits for them.
struct Run {
    // Set once the close-down has run, so it runs only once.
    bool closedDown = false;
    // The window was closed while a handler was part-way through (a move's tiles sliding,
    // say): it closes once that handler is done, so the game kept is never half a move.
    bool closeWaiting = false;
    // What runs on its own (the computer's move, a search's end) and came while a handler
    // ran: it runs once that handler is done.
    std::vector<std::function<void(Table&)>> waitingToRun;
    // Keeping the game after a turn failed, and the player was told: not told again until
    // a keep succeeds.
    bool toldKeepFailed = false;
    // The settings as last read or written: a change is written within a tick of the
    // timer, so a kill loses none. Empty until start-up has read them.
    std::vector<std::string> settingsKept;
    // From start-up until the game left last time is offered: a close before then leaves
    // it for the next start.
    bool leftGameUnoffered = false;
};

// The parts of the table, each its own type so that a function taking only the parts it
// uses says so in its signature; the handlers entered from the window take the whole.
struct Table {
    Table(Host& host, Socket& socket, std::filesystem::path folder = ".");
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    GameInPlay play;
    Controls ui;
    Options options;
    Preferences prefs;
    // The preferences file could not be read: the run keeps to the defaults, and the file
    // is left as it is rather than written over with them.
    bool preferencesFileKept = false;
    // The game left last time could not be used and could not be kept aside either: it is
    // not written over in this run.
    bool leftGameFileKept = false;
    // The left game's file holds this run's game, kept after a turn: Load offers only a
    // networked game left by an earlier run.
    bool leftGameOfThisRun = false;
    Host& host;
    // What the window still has to show of the last move, and the waits between.
    Playout playout;
    // A long job of the dictionary running beside the window, while one does.
    std::shared_ptr<JobProgress> job;
    Link link;
    // The program opens its files by bare name in this folder.
    std::filesystem::path folder;
    Lexicon lexicon;
    // The history of the game in play and the positions Undo goes back to.
    std::shared_ptr<Journal> journal;
    // Where the game in play is kept for review, turn by turn.
    std::shared_ptr<GameKeeping> keeping;
    Typing typing;
    Searches searches;
    Run run;
    // What the words box showed before the live score of the move in progress took it.
    std::optional<std::string> wordsBeforeMove;
    // Player One's "This Round" before a hint showed its score there: Clear puts it back.
    std::optional<ScoreBox> roundBeforeHint;
    // The events of the move being played, while one is.
    std::optional<std::vector<Event>> played;

    std::filesystem::path file(const char* name) const { return folder / name; }
};

inline bool isNetworked(const Options& o) {
    return o.networked;
}
// The Connect menu item and button offer what a click on them does.
inline const char* connectCaption(const Link& link) {
    return link.connectedFromHere ? "Disconnect" : "Connect";
}
inline bool isPlayerOneHere(const Options& o) {
    return o.role[0];
}
inline bool isPlayerTwoHere(const Options& o) {
    return o.role[1];
}
inline bool automationOn(const Options& o) {
    return o.automation;
}
// Two people take turns at this one machine: each rack is hidden while the other plays.
inline bool sharedMachine(const GameInPlay& gs, const Options& o) {
    return gs.twoPlayer && !isNetworked(o);
}
// The covers stand over a rack: its tiles show their backs and cannot be clicked.
inline bool rackCovered(const Covers& covers, bool upper) {
    return (covers.shown && covers.overLower == !upper) || (!upper && covers.lowerShown);
}
// A tile's picture stands in the storage bin, beyond the board.
inline bool pictureOutOfPlay(const Controls& ui, int tile) {
    return ui.tilePictures[tile - 1].left > kBinLeft;
}

// Ends the search beside the window, the computer's or a hint's, at once: its late result
// is dropped.
void endBackgroundSearch(Searches& searches);

// The controls set from the game in play, the options and the link: the window calls it
// before each repaint.
void showGame(Table& b);
// The check boxes and player buttons set from the options and preferences.
void showOptions(Controls& ui, const Options& options, const Preferences& prefs);

// Shows the one banner of the side that has the move, with its caption.
void showSideToMove(Controls& ui, const GameInPlay& gs);
// The same for the side the move is about to go to: a decided move's refill and showing
// take a while, and the banner must not keep naming the side that has finished.
void showBannerOf(Controls& ui, const GameInPlay& gs, bool upper);
// Puts the rack covers, when shown, above every tile: a tile that comes onto the covered
// rack must never show through.
void keepCoversOnTop(Controls& ui);
// The cover controls where and as the covers' state says, on top.
void showCovers(Controls& ui);

// The one send path. A message goes out only while the link is up; most senders also
// need the light on, a few only the socket connected.
enum class SendRule { LightAndSocket, SocketOnly };
bool connected(const Link& link, SendRule rule = SendRule::LightAndSocket);
// Sends one message when connected by the rule; otherwise it is dropped.
void send(Link& link, const std::string& message, SendRule rule = SendRule::LightAndSocket);

// A timed wait in what the window shows; skipped from 18:03:20 (65000 s after midnight) on.
void pause(Host& host, Playout& playout, double seconds);
// Seconds since `start`, a time of day, across midnight too.
double secondsSince(Host& host, double start);
// The wait between messages that paces the peer: at every hour of the day, since a peer
// that reads a burst whole may apply it out of order or cut it short.
void pacePeer(Playout& playout, double seconds);

}  // namespace wl
