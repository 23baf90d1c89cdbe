// Blank tiles take a letter when they are put on the board.
#pragma once

namespace wl {

struct Table;
struct GameInPlay;
struct Controls;
struct Link;

// Asks for the letter of the blank just put on (column, row) and shows it over the tile
// at (x, y), once the peer has had time to read the laying: false when no letter was given,
// which leaves the blank laid there without one.
// Blank tile 99 shows its letter in the first box and tile 100 in the second.
bool askBlankLetter(Table& b, int x, int y, int column, int row, int tile = 0);
// The same with the letter given, as the expert lays a blank: nothing is asked.
void giveBlankLetter(GameInPlay& gs, Controls& ui, Link& link, int x, int y, int column, int row,
                     int tile, char letter);
// Puts away the letter box of each blank that is back on a rack or in the bag.
void putAwayBlankLetters(const GameInPlay& gs, Controls& ui, Link& link);

}  // namespace wl
