#include "play/blank.h"

#include "core/text.h"
#include "network/messages.h"
#include "table/table.h"

namespace wl {

bool askBlankLetter(Table& b, int x, int y, int column, int row, int tile) {
    // A typed blank comes with its letter, laid with it: nothing to ask.
    if (b.typing.blankLetter) {
        giveBlankLetter(b.play, b.ui, b.link, x, y, column, row, tile, *b.typing.blankLetter);
        return true;
    }
    // Only a letter can stand on the board: anything else is asked again, and no answer
    // leaves the blank unplaced.
    const double asked = b.host.secondsSinceMidnight();
    for (;;) {
        const std::optional<std::string> answer = b.host.input("Please enter a letter A through Z");
        if (!answer || answer->empty()) return false;
        const char letter = upperChar((*answer)[0]);
        if (letter >= 'A' && letter <= 'Z') {
            // The letter goes out in a read after the blank's: a peer applying a read in the
            // order of its keys would name the blank before laying it, and the laying would
            // clear the name.
            if (b.link.up) pacePeer(b.playout, 0.1 - secondsSince(b.host, asked));
            b.playout.then([&b, x, y, column, row, tile, letter] {
                giveBlankLetter(b.play, b.ui, b.link, x, y, column, row, tile, letter);
            });
            return true;
        }
    }
}

void giveBlankLetter(GameInPlay& gs, Controls& ui, Link& link, int x, int y, int column, int row,
                     int tile, char letter) {
    if (!inGrid(column, row)) return;
    if (tile != kFirstBlank && tile != kFirstBlank + 1) return;
    const int box = tile - kFirstBlank;  // each blank shows its letter in a box of its own
    Control& label = ui.blankBoxes[box];
    label.text = std::string(" ") + letter;
    label.left = x;
    label.top = y;
    ui.toFront(label);
    TileState& blank = gs.game.tiles[tile];
    blank = {Place::laid(blank.place.side, blank.place.slot, column, row), letter};
    gs.blankInUse[box] = true;
    gs.blankNamedAs[box] = 0;
    send(link, msg::blankLetter(x, y, column, row, tile, letter));
}

namespace {

bool onASquare(const GameInPlay& gs, int tile) {
    const Place::Kind kind = gs.game.tiles[tile].place.kind;
    return kind == Place::Kind::Laid || kind == Place::Kind::OnBoard;
}

}  // namespace

void putAwayBlankLetters(const GameInPlay& gs, Controls& ui, Link& link) {
    for (int box = 0; box < 2; ++box) {
        if (!onASquare(gs, kFirstBlank + box)) {
            ui.blankBoxes[box].left = kFarParkLeft;
            send(link, box == 0 ? msg::clearBlnk0() : msg::clearBlnk1());
        }
    }
}

}  // namespace wl
