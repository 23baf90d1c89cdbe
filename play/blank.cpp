#include "play/blank.h"

#include "core/board.h"
#include "core/text.h"
#include "network/messages.h"

namespace wl {

void askBlankLetter(Board& b, int x, int y, int column, int row, int tile) {
    // A typed blank comes with its letter: nothing to ask.
    std::optional<std::string> answer =
        b.blankLetter ? std::optional<std::string>(std::string(1, *b.blankLetter))
                      : b.host.input("Please enter a letter A through Z");
    if (!answer || answer->empty()) return;
    const std::string letter = upper(answer->substr(0, 1));
    // "@" and "," would break the tile text and the word list; treat them as no answer.
    if (letter == "@" || letter == ",") return;
    giveBlankLetter(b, x, y, column, row, tile, letter[0]);
}

void giveBlankLetter(Board& b, int x, int y, int column, int row, int tile, char letter) {
    if (!inGrid(column, row)) return;
    int box = b.ui.blankBoxes[0].left > kBinLeft ? 0 : 1;  // the first box put away
    if (tile == kFirstBlank || tile == kFirstBlank + 1) box = tile - kFirstBlank;
    Control& label = b.ui.blankBoxes[box];
    const std::string text = std::string(1, letter) + (box == 0 ? "0@99" : "0@100");
    label.text = std::string(" ") + letter;
    label.left = x;
    label.top = y;
    b.ui.toFront(label);
    b.gs.moveTiles[column][row] = text;
    b.gs.blankInUse[box] = true;
    send(b, box == 0 ? msg::blnk0(x, y, column, row, text) : msg::blnk1(x, y, column, row, text));
}

void putAwayBlankLetters(Board& b) {
    for (int box = 0; box < 2; ++box) {
        const Control& blank = b.ui.tilePictures[kFirstBlank - 1 + box];
        if (blank.top == kUpperRackTop || blank.top == kLowerRackTop ||
            pictureOutOfPlay(b, kFirstBlank + box)) {
            b.ui.blankBoxes[box].left = kFarParkLeft;
            send(b, box == 0 ? msg::clearBlnk0() : msg::clearBlnk1());
        }
    }
}

}  // namespace wl
