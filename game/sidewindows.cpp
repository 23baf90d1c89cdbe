/*
 * Handles the side windows of the game: the count of tiles still in the bag, the chat box, the
 * rules, and the About and Help messages. Each window is a record inside the board's controls.
 * Closing one replaces it with a fresh default record, and opening one sets its Loaded and Visible
 * flags. Typed chat lines go out over Winsock1 only while connected and are echoed into the local
 * log, and received lines are appended to the same log.
 */
#include "game/sidewindows.h"

#include <array>

#include "game/board.h"
#include "network/messages.h"

namespace wl {

void Til_Click(Board& b) {
    TilesWindow& w = b.ui.Tilesx;
    // Til_Click recounts only when it loads the window; later opens show the list as it was built.
    if (!w.Loaded) {
        w = TilesWindow{};
        w.Loaded = true;
        ShowTIles(b);
    }
    w.Visible = true;
}

void ShowTIles(Board& b) {
    std::array<int, 26> letters{};
    int blanks = 0;
    // Counts bag entries 1..kTileCount: "BLANK" is a blank, an entry whose first character is A..Z
    // counts for that letter, and empty (drawn) or other entries are skipped. Three entries
    // starting with A and one "BLANK" give the lines "A: 3" and "BLANK: 1".
    for (int n = 1; n <= kTileCount; ++n) {
        const std::string& t = b.gs.TileInfo[n];
        if (t == "BLANK")
            ++blanks;
        else if (!t.empty() && t[0] >= 'A' && t[0] <= 'Z')
            ++letters[t[0] - 'A'];
    }
    std::string list;
    // Letters come out in alphabet order, only those with a count, each line ended by CR LF, with
    // blanks last.
    for (int i = 0; i < 26; ++i)
        if (letters[i] > 0)
            list += std::string(1, static_cast<char>('A' + i)) + ": " + std::to_string(letters[i]) +
                    "\r\n";
    if (blanks > 0) list += "BLANK: " + std::to_string(blanks) + "\r\n";
    b.ui.Tilesx.Text1 = list;
}

void Tilesx_Close(Board& b) {
    b.ui.Tilesx = TilesWindow{};
}

void Chat_Click(Board& b) {
    if (!b.ui.ChatBox.Loaded) ChatBox_Load(b);
    b.ui.ChatBox.Visible = true;
}

void ChatBox_Load(Board& b) {
    b.ui.ChatBox = ChatWindow{};
    b.ui.ChatBox.Loaded = true;
}

void ChatBox_Close(Board& b) {
    b.ui.ChatBox = ChatWindow{};
}

void ChatBox_Text2_Enter(Board& b) {
    ChatWindow& w = b.ui.ChatBox;
    // Without a connection the typed line stays in the input and nothing is logged.
    if (!connected(b)) return;
    b.Winsock1.sendData(msg::chat(w.Text2));
    w.Text1 += w.Text2 + "\r\n";
    w.Text2.clear();
}

void ChatBox_Receive(Board& b, const std::string& line) {
    // A hidden chat box is first reset to a fresh window, so the received line starts an empty
    // log, and the box is then shown.
    if (!b.ui.ChatBox.Visible) {
        ChatBox_Load(b);
        b.ui.ChatBox.Visible = true;
    }
    b.ui.ChatBox.Text1 += line + "\r\n";
}

void Rules_Click(Board& b) {
    b.ui.Rulesx.Loaded = true;
    b.ui.Rulesx.Visible = true;
}

void Rulesx_Close(Board& b) {
    b.ui.Rulesx = SimpleWindow{};
}

void ABT_Click(Board& b) {
    b.host.message(aboutText());
}

void HLP_Click(Board& b) {
    b.host.message(helpText());
}

const std::string& aboutText() {
    // A function-local static is built once, on the first call, so the returned reference stays
    // valid for the rest of the program.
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
