// The game's tiles shown by their pictures: the edge where places become positions in twips.
#pragma once

#include <vector>

#include "game/model.h"

namespace wl {

struct Table;
struct GameInPlay;
struct Controls;

// The game as the model says, the move in progress ended; every tile picture, the blank letters,
// the score boxes and the banners as the model says. Pictures already where their place is drawn
// are left alone.
void showModel(GameInPlay& gs, Controls& ui, const GameModel& m);
// Every tile picture and blank letter where the model places it. Handlers change the
// game and draw the tiles it moved from it; only the wire's picture messages, the
// saved-game file and a tile's slide place a tile picture themselves.
void placeTilePictures(Controls& ui, const GameModel& m);
// A tile's picture where a handler has just put the tile, as it knows the tile's place,
// without reading the game back.
void placeTile(Controls& ui, int tile, const TileState& state);
// The same for the given tiles, where the game places them.
void placePictures(Controls& ui, const GameInPlay& gs, const std::vector<int>& tiles);

}  // namespace wl
