/*
 * Lets a player give a blank tile its letter and puts away the letter boxes of blanks that have
 * left the board. Both change the shared board and its controls, and tell the peer through send.
 */
#include "game/blank.h"

#include "game/board.h"
#include "game/text.h"
#include "network/messages.h"

namespace wl {

void ChangeBlank(Board& b, int x, int y, int column, int row, int tile) {
    std::optional<std::string> answer = b.host.input("Please enter a letter A through Z");
    // A cancelled or empty answer leaves everything unchanged.
    if (!answer || answer->empty()) return;
    const std::string letter = upper(answer->substr(0, 1));
    // "@" and "," would break the tile text and the word list; treat them as no answer.
    if (letter == "@" || letter == ",") return;
    if (!inGrid(column, row)) return;

    // Box 0 is used when its label sits past kBinLeft, otherwise box 1; if the tile is one of the
    // two blanks, its own box wins.
    int box = b.ui.BLNK[0].Left > kBinLeft ? 0 : 1;
    if (tile == kFirstBlank || tile == kFirstBlank + 1) box = tile - kFirstBlank;
    Control& label = b.ui.BLNK[box];
    const std::string text = letter + (box == 0 ? "0@99" : "0@100");
    label.Text = " " + letter;
    label.Left = x;
    label.Top = y;
    b.ui.toFront(label);
    b.gs.BoardLetters[column][row] = text;
    b.gs.BlankInUse[box] = true;
    send(b, box == 0 ? msg::blnk0(x, y, column, row, text) : msg::blnk1(x, y, column, row, text));
}

void clearBLNK(Board& b) {
    for (int box = 0; box < 2; ++box) {
        // Picture2 is indexed from 0 while tile numbers start at 1, hence the minus one.
        const Control& blank = b.ui.Picture2[kFirstBlank - 1 + box];
        if (blank.Top == kUpperRackTop || blank.Top == kLowerRackTop || blank.Left > kBinLeft) {
            b.ui.BLNK[box].Left = kFarParkLeft;
            send(b, box == 0 ? msg::clearBlnk0() : msg::clearBlnk1());
        }
    }
}

}  // namespace wl
