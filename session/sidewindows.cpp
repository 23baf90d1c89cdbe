#include "session/sidewindows.h"

#include <array>

#include "core/board.h"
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

void listRemainingTiles(Board& b) {
    std::array<int, 26> letters{};
    int blanks = 0;
    for (int n = 1; n <= kTileCount; ++n) {
        const std::string& t = b.gs.bag[n];
        if (t == "BLANK")
            ++blanks;
        else if (!t.empty() && t[0] >= 'A' && t[0] <= 'Z')
            ++letters[t[0] - 'A'];
    }
    std::string list;
    for (int i = 0; i < 26; ++i)
        if (letters[i] > 0)
            list += std::string(1, static_cast<char>('A' + i)) + ": " + std::to_string(letters[i]) +
                    "\r\n";
    if (blanks > 0) list += "BLANK: " + std::to_string(blanks) + "\r\n";
    b.ui.tilesWindow.list = list;
    int left = blanks;
    for (int count : letters) left += count;
    b.ui.tilesWindow.total = std::to_string(left) + (left == 1 ? " tile left" : " tiles left");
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
