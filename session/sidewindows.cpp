#include "session/sidewindows.h"

#include <array>

#include "core/board.h"
#include "game/model.h"
#include "network/messages.h"

namespace wl {

void onTilesMenu(Board& b) {
    TilesWindow& w = b.ui.tilesWindow;
    if (!w.loaded) {
        w = TilesWindow{};
        w.loaded = true;
        listRemainingTiles(b);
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
    for (int i = 0; i < 27; ++i) {
        all += counts[i];
        if (counts[i] == 0) continue;
        lines += (i < 26 ? std::string(1, static_cast<char>('A' + i)) : std::string("BLANK")) +
                 ": " + std::to_string(counts[i]) + "\r\n";
    }
    return all;
}

// Counts a tile text ("A,1", "A,1@1", "BLANK@99") under its letter, or the blanks at 26.
void count(std::array<int, 27>& counts, const std::string& t) {
    if (t.rfind("BLANK", 0) == 0)
        ++counts[26];
    else if (!t.empty() && t[0] >= 'A' && t[0] <= 'Z')
        ++counts[t[0] - 'A'];
}

std::string sideName(const Board& b, Side side) {
    if (side == Side::PlayerOne) return "Player One";
    return b.gs.twoPlayer ? "Player Two" : "the computer";
}

}  // namespace

Side tilesViewer(const Board& b) {
    if (isNetworked(b)) return isPlayerTwoHere(b) ? Side::Upper : Side::PlayerOne;
    if (!b.gs.twoPlayer) return Side::PlayerOne;
    return b.gs.upperSideToMove ? Side::Upper : Side::PlayerOne;
}

void listRemainingTiles(Board& b) {
    TilesWindow& w = b.ui.tilesWindow;
    std::array<int, 27> bag{};
    for (int n = 1; n <= kTileCount; ++n) count(bag, b.gs.bag[n]);
    const int left = countLines(bag, w.list);
    w.total = std::to_string(left) + (left == 1 ? " tile left" : " tiles left");

    const Side viewer = tilesViewer(b);
    std::array<int, 27> unseen = bag;
    const Rack& theirs = viewer == Side::PlayerOne ? b.gs.upperRack : b.gs.lowerRack;
    for (int k = 1; k <= kRackSlots; ++k) count(unseen, theirs[k]);
    const int all = countLines(unseen, w.unseen);
    std::string whose = sideName(b, other(viewer)) + "'s";
    w.unseenTitle = "Not seen by " + sideName(b, viewer);
    w.unseenTotal =
        std::to_string(all) + (all == 1 ? " tile" : " tiles") + ": the bag and " + whose + " rack";
}

void closeTilesWindow(Board& b) {
    b.ui.tilesWindow = TilesWindow{};
}

void onChatMenu(Board& b) {
    if (!b.ui.chatWindow.loaded) openChatWindow(b);
    b.ui.chatWindow.visible = true;
    b.ui.raise(b.ui.chatWindow);
}

void openChatWindow(Board& b) {
    b.ui.chatWindow = ChatWindow{};
    b.ui.chatWindow.loaded = true;
}

void closeChatWindow(Board& b) {
    b.ui.chatWindow = ChatWindow{};
}

namespace {

// Keeps the transcript to its last lines within the cap.
void appendToTranscript(ChatWindow& w, std::string_view line) {
    w.transcript.append(line).append("\r\n");
    if (w.transcript.size() <= kMaxTranscript) return;
    const size_t cut = w.transcript.find("\r\n", w.transcript.size() - kMaxTranscript);
    const size_t gone = cut == std::string::npos ? w.transcript.size() : cut + 2;
    w.transcript.erase(0, gone);
    w.cut += gone;
}

}  // namespace

std::string chatLineToSend(std::string line) {
    if (line.size() > kMaxChatLine) line.resize(kMaxChatLine);
    // The terminator inside a line would end the message there and let the rest of the
    // line pass for game messages on the other copy.
    for (size_t at = line.find("//END"); at != std::string::npos; at = line.find("//END"))
        line.erase(at, 2);
    return line;
}

void onChatEnter(Board& b) {
    ChatWindow& w = b.ui.chatWindow;
    if (!connected(b)) return;
    const std::string line = chatLineToSend(w.input);
    send(b, msg::chat(line));
    appendToTranscript(w, line);
    w.input.clear();
}

void chatLineReceived(Board& b, const std::string& line) {
    if (!b.ui.chatWindow.visible) {
        openChatWindow(b);
        b.ui.chatWindow.visible = true;
    }
    appendToTranscript(b.ui.chatWindow, std::string_view(line).substr(
                                            0, std::min(line.size(), kMaxReceivedChatLine)));
}

void onRulesMenu(Board& b) {
    b.ui.rulesWindow.loaded = true;
    b.ui.rulesWindow.visible = true;
    b.ui.raise(b.ui.rulesWindow);
}

void closeRulesWindow(Board& b) {
    b.ui.rulesWindow = SimpleWindow{};
}

void onAbout(Board& b) {
    b.host.message(aboutText());
}

void onHelp(Board& b) {
    b.host.message(helpText());
}

const std::string& aboutText() {
    static const std::string text = "Wordlark, a word game for one or two players. Version 1.2";
    return text;
}

const std::string& helpText() {
    static const std::string text =
        std::string(
            "To play against the computer make sure 'Two Player' and 'Networked' are turned "
            "off. ") +
        "To play against another person on the network. Click setup and Enter the IP address of "
        "the person " +
        "designated as Player 1. Player 1 is the server. Enter a PORT of your choosing but " +
        "should be the same on both computers. Player 2 will click the connect button to " +
        "connect the computers. A red light will appear when connection is made. If either " +
        "computer reboots both will have to reboot. If the computers are remote you can use " +
        "the CHAT feature to communicate. To move a piece first click on the tile and then " +
        "click on the square to be occupied. If you select 'Quick Search' then the computer" +
        "will take less time searching for words to use and will end up with smaller words.";
    return text;
}

}  // namespace wl
