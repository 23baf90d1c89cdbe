// Blank tiles take a letter when they are put on the board.
#pragma once

namespace wl {

struct Table;
struct GameState;
struct Controls;
struct Link;

// Asks for the letter of the blank just put on (column, row) and shows it over the tile
// at (x, y). No letter given leaves moveTiles(column, row) as it was.
// Blank tile 99 shows its letter in the first box and tile 100 in the second, so the
// board text names the tile itself; with `tile` unknown (0) the first free box is used.
void askBlankLetter(Table& b, int x, int y, int column, int row, int tile = 0);
// The same with the letter given, as the expert lays a blank: nothing is asked.
void giveBlankLetter(GameState& gs, Controls& ui, Link& link, int x, int y, int column, int row,
                     int tile, char letter);
// Puts away the letter box of each blank that is back on a rack or in the bag.
void putAwayBlankLetters(const GameState& gs, Controls& ui, Link& link);

}  // namespace wl
