// Blank tiles take a letter when they are put on the board.
#pragma once

namespace wl {

struct Board;

// Asks for the letter of the blank just put on (column, row) and shows it over the tile
// at (x, y). No letter given leaves BoardLetters(column, row) as it was.
void ChangeBlank(Board& b, int x, int y, int column, int row);
// Puts away the letter box of each blank that is back on a rack or in the bag.
void clearBLNK(Board& b);

}  // namespace wl
