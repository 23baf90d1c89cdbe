/*
 * Keeps the side windows' state (remaining tiles, chat, rules, help) in the Controls and fills it.
 * A menu handler loads its window on first use, shows it and raises it. A close handler puts back
 * a default-constructed window, so the next opening starts from nothing. The tiles list is counted
 * from the game model and withheld while the viewer's rack is covered at a shared machine. Chat
 * lines are cut and cleaned before sending, and the transcript is trimmed from its front.
 */
#include "session/sidewindows.h"

#include <array>
#include <filesystem>

#include "core/tileset.h"
#include "game/model.h"
#include "network/messages.h"
#include "session/boardmodel.h"
#include "session/greeting.h"
#include "table/table.h"

namespace wl {

void onTilesMenu(Table& b) {
    TilesWindow& w = b.ui.tilesWindow;
    // Only a window not yet loaded is reset and listed here. A loaded one keeps its list, which
    // relistTilesIfOpen keeps current, and is only shown and raised again.
    if (!w.loaded) {
        w = TilesWindow{};
        w.loaded = true;
        listRemainingTiles(b.play, b.options, b.ui);
    }
    w.visible = true;
    b.ui.raise(w);
}

namespace {

// "A: 9" lines for the letters counted, then the blanks, leaving out what is not there;
// the count of them all.
int countLines(const std::array<int, 27>& counts, std::string& lines) {
    lines.clear();
    int all = 0;
    // Indices 0 to 25 are A to Z and index 26 is the blanks, as count fills them. For example, A
    // at 2 and the blanks at 1 give "A: 2" and "BLANK: 1", each ending in CRLF, and a return of 3.
    for (int i = 0; i < 27; ++i) {
        all += counts[i];
        if (counts[i] == 0) continue;
        lines += (i < 26 ? std::string(1, static_cast<char>('A' + i)) : std::string("BLANK")) +
                 ": " + std::to_string(counts[i]) + "\r\n";
    }
    return all;
}

// Counts tile n under its letter, or the blanks at 26.
void count(std::array<int, 27>& counts, int n) {
    const TileType& type = tileType(n);
    // A tile that is neither blank nor a letter from A to Z is counted nowhere.
    if (type.blank)
        ++counts[26];
    else if (type.letter >= 'A' && type.letter <= 'Z')
        ++counts[type.letter - 'A'];
}

}  // namespace

void listRemainingTiles(const GameInPlay& gs, const Options& options, Controls& ui) {
    TilesWindow& w = ui.tilesWindow;
    // The bag alone would give away the other rack: the tile set less the board, the
    // player's own rack and the bag is exactly that rack. Tiles laid on the board are seen.
    const bool viewerUpper =
        isNetworked(options) ? !isPlayerOneHere(options) : gs.twoPlayer && upperToMove(gs.game);
    const GameModel& m = gs.game;
    // The rack counted as unseen is the one on the side the viewer does not hold.
    const Side other = viewerUpper ? Side::PlayerOne : Side::Upper;
    std::array<int, 27> unseen{};
    int inBag = 0;
    // Tiles are numbered 1 to kTileCount, and each is counted at most once, by where it lies now.
    // Tiles on the board or on the viewer's own rack never enter the list.
    for (int n = 1; n <= kTileCount; ++n) {
        const Place& p = m.tiles[n].place;
        const bool bag = p.kind == Place::Kind::InBag;
        inBag += bag;
        if (bag || (p.kind == Place::Kind::OnRack && p.side == other)) count(unseen, n);
    }
    // For example "1 tile left in the bag" or "0 tiles left in the bag". The total is set even
    // when the list below is withheld.
    w.total = std::to_string(inBag) + (inBag == 1 ? " tile left" : " tiles left") + " in the bag";
    // At one machine the list is its player's only while their rack shows: between turns
    // the other player, who knows their own rack, would read the bag off it.
    if (sharedMachine(gs, options) && rackCovered(ui.covers, viewerUpper)) {
        w.list.clear();
        return;
    }
    countLines(unseen, w.list);
}

void relistTilesIfOpen(const GameInPlay& gs, const Options& options, Controls& ui) {
    // This tests loaded, not visible, so a hidden window that was opened before is kept current
    // too.
    if (ui.tilesWindow.loaded) listRemainingTiles(gs, options, ui);
}

void closeTilesWindow(Table& b) {
    // Resetting clears loaded, so the next Tiles menu lists the tiles afresh.
    b.ui.tilesWindow = TilesWindow{};
}

void onChatMenu(Table& b) {
    // The transcript survives hiding and showing; only a window not yet loaded starts empty.
    if (!b.ui.chatWindow.loaded) openChatWindow(b.ui);
    b.ui.chatWindow.visible = true;
    b.ui.raise(b.ui.chatWindow);
}

void openChatWindow(Controls& ui) {
    // Starts a blank window: any transcript and input held before are discarded.
    ui.chatWindow = ChatWindow{};
    ui.chatWindow.loaded = true;
}

void closeChatWindow(Table& b) {
    b.ui.chatWindow = ChatWindow{};
}

namespace {

// Keeps the transcript to its last lines within the cap.
void appendToTranscript(ChatWindow& w, std::string_view line) {
    w.transcript.append(line).append("\r\n");
    if (w.transcript.size() <= kMaxTranscript) return;
    // Past the cap, the front is cut at the first CRLF at or after size minus cap, so what remains
    // fits the cap and begins at a whole line. With the cap at 100 and 110 bytes held, the search
    // starts at offset 10, and a CRLF at 15 removes 17 bytes.
    const size_t cut = w.transcript.find("\r\n", w.transcript.size() - kMaxTranscript);
    // With no CRLF from that point on, the whole transcript goes.
    const size_t gone = cut == std::string::npos ? w.transcript.size() : cut + 2;
    w.transcript.erase(0, gone);
    // cut totals the bytes dropped from the front since the window was last reset.
    w.cut += gone;
}

}  // namespace

std::string chatLineToSend(std::string line) {
    // The line is cut to kMaxChatLine first. Then the two slashes of each "//END" are erased,
    // searching again from the start each time, so a terminator formed by an erasure is caught
    // too: "////END" becomes "//END" and then "END". The result never exceeds the cap.
    if (line.size() > kMaxChatLine) line.resize(kMaxChatLine);
    // The terminator inside a line would end the message there and let the rest of the
    // line pass for game messages on the other copy.
    for (size_t at = line.find("//END"); at != std::string::npos; at = line.find("//END"))
        line.erase(at, 2);
    return line;
}

void onChatEnter(Table& b) {
    ChatWindow& w = b.ui.chatWindow;
    // Without a connection nothing is sent, and the typed input stays.
    if (!connected(b.link)) return;
    const std::string line = chatLineToSend(w.input);
    send(b.link, msg::chat(line));
    // Only a line that was sent is added, in the form chatLineShown gives, and the input is
    // cleared after it.
    appendToTranscript(w, chatLineShown(b, line, true));
    w.input.clear();
}

void chatLineReceived(Controls& ui, const std::string& line) {
    // A window that is not visible is opened afresh, so a line arriving while chat is hidden
    // starts a new transcript and makes the window visible.
    if (!ui.chatWindow.visible) {
        openChatWindow(ui);
        ui.chatWindow.visible = true;
    }
    // A peer's line is cut to kMaxReceivedChatLine bytes before it enters the transcript, whose
    // own cap then applies.
    appendToTranscript(ui.chatWindow, std::string_view(line).substr(
                                          0, std::min(line.size(), kMaxReceivedChatLine)));
}

void onRulesMenu(Table& b) {
    // Rules and Help are not reset on opening: only loaded and visible are set before the window
    // is raised.
    b.ui.rulesWindow.loaded = true;
    b.ui.rulesWindow.visible = true;
    b.ui.raise(b.ui.rulesWindow);
}

void closeRulesWindow(Table& b) {
    b.ui.rulesWindow = SimpleWindow{};
}

void onAbout(Table& b) {
    // About has no window of its own; its text goes through the host's message.
    b.host.message(aboutText());
}

void onHelp(Table& b) {
    b.ui.helpWindow.loaded = true;
    b.ui.helpWindow.visible = true;
    b.ui.raise(b.ui.helpWindow);
}

void closeHelpWindow(Table& b) {
    b.ui.helpWindow = SimpleWindow{};
}

const std::string& aboutText() {
    // A function-local static, made once on the first call, so the returned reference stays valid
    // for the rest of the run.
    static const std::string text = "Wordlark, a word game for one or two players. Version 1.2";
    return text;
}

std::string helpText(const std::filesystem::path& folder) {
    // Lines end in CRLF. The folder is made absolute against the current directory and normalized,
    // so a relative folder is shown as a full path.
    return std::string(
               "PLAYING AGAINST THE COMPUTER\r\n"
               "To play against the computer make sure 'Two Player' and 'Networked' are turned "
               "off: Setup shows and hides the options panel. New Game starts a game.\r\n"
               "\r\n"
               "TWO PLAYERS AT ONE MACHINE\r\n"
               "Check 'Two Player'. Whenever the turn passes both racks are covered; the player "
               "whose turn it is presses 'Show my tiles' beside their rack to see their own "
               "tiles, and "
               "'Hide my tiles' covers them again.\r\n"
               "\r\n"
               "TWO PLAYERS ON THE NETWORK\r\n"
               "Check 'Networked' on both computers. Player 1 is the server and waits for the "
               "other "
               "from the start. On Player 2's computer click Setup and enter the IP address of the "
               "person designated as Player 1. Enter a PORT of your choosing, but it should be the "
               "same on both computers. Player 2 will click the Connect button to connect the "
               "computers. A red light will appear when the connection is made. While the two are "
               "not connected nothing that changes the game can be done; if the connection is "
               "lost, save the game, connect again and both players load it. If the computers are "
               "remote you can use the CHAT feature to communicate.\r\n"
               "To find Player 1's address on Linux, type 'hostname -I' or 'ip addr' in a terminal "
               "on Player 1's computer ('ipconfig' on Windows). Two copies on one computer use the "
               "address 127.0.0.1.\r\n"
               "\r\n"
               "MOVING TILES\r\n"
               "To move a piece first click on the tile and then click on the square to be "
               "occupied. You can also drag a tile onto its square; drag it off the board, or "
               "double-click it, to send it back to the rack. The score of the tiles laid is shown "
               "in the words box as you go. Score Word plays the word, Clear takes the tiles back, "
               "Shuffle puts your rack in a new order, Swap Tiles changes the whole rack and Pass "
               "gives the turn away.\r\n"
               "\r\n"
               "PLAYING BY KEYBOARD\r\n"
               "Click a square, or press an arrow key, to put the typing cursor there; the arrow "
               "in "
               "it shows the way the word goes. Type the letters of your word: each lays a tile of "
               "your rack and the cursor moves on, over the letters already on the board. A letter "
               "you do not have takes a blank. Space turns the cursor between across and down (so "
               "does clicking its square again), Backspace takes back the last tile typed, Enter "
               "scores the word and Escape clears it.\r\n"
               "\r\n"
               "SHORTCUTS\r\n"
               "Ctrl+N New Game, Ctrl+P Pass, Ctrl+W Swap Tiles, Ctrl+H Hint, Ctrl+R Shuffle, "
               "Ctrl+Z Undo, Enter Score Word, Escape Clear.\r\n"
               "\r\n"
               "RULES AND OPPONENTS\r\n"
               "The Rules menu has the rules in force. With 'Standard rules' checked the game "
               "checks every move before it scores it: its tiles in one row or column, joined to "
               "the board, the first on the centre star; every word is checked and scored, and "
               "all seven tiles earn 50; right-click tiles on your rack to mark them for Swap "
               "Tiles. The window's title says when they are in force.\r\n"
               "The classic opponent searches its rack at random against one letter on the board. "
               "If you select 'Quick Search' then the computer will take less time searching for "
               "words to use and will end up with smaller words. With 'Expert opponent' checked "
               "the computer plays the highest-scoring move it can find instead. With 'Master "
               "opponent' checked it also weighs the tiles it keeps, plays its best moves out "
               "against the tiles it has not seen, and searches the end of the game with both "
               "racks known; it thinks for a few seconds while the window stays free, and Stop "
               "Hint makes it play at once. 'Coach in Moves' adds to the Moves window, after each "
               "of your moves, the best move you had; the Analysis menu lists the ten best for "
               "your rack (a small letter is a blank the move lays). Dictionary, Word Lists... "
               "adds a "
               "word list installed on this "
               "machine.\r\n"
               "With 'Allow Hints' checked, Hint lays out a word you could play against the "
               "computer, with its score; Score Word plays it and Clear takes it back. The "
               "master's hint is the move it would play: it thinks as long as for its own move, "
               "and Stop Hint has it lay its best so far.\r\n"
               "\r\n"
               "UNDO\r\n"
               "In a game at one machine Edit, Undo (Ctrl+Z) takes back the last move, and against "
               "the computer its reply with it, as often as there are moves to take back. A "
               "networked game has no undo.\r\n"
               "\r\n"
               "SAVING AND LEAVING\r\n"
               "File, Save Game keeps the game, with its rules and opponent, and Load Game brings "
               "it back. Leaving with Quit, Exit or the window's close box keeps the game in play "
               "apart from your saved game: the next start asks whether to continue it. A "
               "networked game left so is offered by Load Game, for both players to load once "
               "connected. The window opens again at the size and place it had. Moves lists every "
               "turn of the game, and Tiles the tiles you have not seen yet (the bag and the "
               "other rack together) and how many are left in the bag.\r\n"
               "\r\n"
               "THE DATA FOLDER\r\n"
               "The game keeps its files in one folder: the dictionary Dict1.db, the settings "
               "Wordlark.ini, the preferences Wordlark.conf, the saved game WordlarkSaved.ini, the "
               "game left when the program ended WordlarkLeft.ini, and WORDLIST.CSV for importing "
               "words from the Dictionary window. 'wordlark --home' uses $XDG_DATA_HOME/wordlark "
               "(~/.local/share/wordlark when that is not set), 'wordlark --data-dir DIR' any "
               "folder, and with neither the current folder. This copy's folder is:\r\n") +
           std::filesystem::absolute(folder).lexically_normal().string() + "\r\n";
}

}  // namespace wl
