// The texts the saved game and the wire name tiles by: "E,1@22" is an E worth 1, tile 22,
// as a rack holds it; "BLANK@99" a blank; "E0@99" blank 99 standing for an E on a square.
// Only those two codecs read or write them; the game itself holds tile numbers.
#pragma once

#include <string>
#include <string_view>

namespace wl {

// The tile number after the first "@", or 0 when there is none or it is not 1..100.
int tileNumber(std::string_view text);
// The tile a text names when it is a text the game writes for that tile ("E,1@22",
// "BLANK@99", "Q0@100"), or 0.
int wellFormedTile(std::string_view text);
// The tile a text names when it is the very text a rack holds for it, or 0.
int tileOfRackText(std::string_view text);

// Tile n as a rack holds it, and as a square does: a blank with its letter.
std::string rackText(int n);
std::string squareText(int n, char blankLetter);
// The letter a square's text gives blank n, or 0 for a blank without one or another tile.
char blankLetterOf(int n, std::string_view text);

}  // namespace wl
