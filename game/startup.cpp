/*
 * Form_Load prepares the board, the word list and the rack covers, then restores settings and
 * starts listening when this machine is networked player one. Form_Unload closes the side windows,
 * saves settings and closes the socket, and does so only once.
 */
#include "game/startup.h"

#include "dictionary/wordlist.h"
#include "game/board.h"
#include "game/settings.h"
#include "game/setup.h"
#include "network/connection.h"

namespace wl {

void Form_Load(Board& b) {
    FormSetup(b);
    b.ui.WindowTop = 0;
    b.ui.WindowHeight = 11100;
    CompileWrds(b);
    for (int i = 0; i < kRackSlots; ++i) {
        Control& cover = b.ui.Picture1[i];
        cover.Visible = true;
        b.ui.toFront(cover);
        // Each Image2 is placed exactly where its rack cover sits.
        b.ui.Image2[i].Left = cover.Left;
        b.ui.Image2[i].Top = cover.Top;
    }
    const bool complete = readSettings(b);
    // Listening needs a complete settings file; a partial one never starts listening.
    if (complete && b.ui.Player[0].Value != 0 && b.ui.Netwrkd.Value != 0) startListening(b);
}

void Form_Unload(Board& b) {
    // The unloaded flag makes any second call do nothing, so settings are written only once.
    if (b.unloaded) return;
    b.unloaded = true;
    b.ui.ChatBox = ChatWindow{};
    b.ui.DictF = DictWindow{};
    b.ui.LoadDF.Visible = false;
    b.ui.Rulesx = SimpleWindow{};
    b.ui.Tilesx = TilesWindow{};
    if (std::optional<std::string> error = writeSettings(b))
        b.host.message(std::string("The settings could not be saved: ") + *error);
    b.Winsock1.close();
}

}  // namespace wl
