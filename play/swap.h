// Swapping a whole rack for new tiles from the bag.
#pragma once

#include <string>

#include "game/model.h"

namespace wl {

struct Board;
struct GameState;
struct Controls;
class Host;
struct Link;

// Puts the tile of a rack slot text back into the bag; with `announce`, tells the peer.
void returnTileToBag(GameState& gs, Controls& ui, Link& link, const std::string& slotText,
                     bool announce);

void onSwap(Board& b);  // "Swap Tiles" for the side that has the move
// A player's rack back into the bag, the peer told of each slot, left empty.
void returnRackToBag(GameState& gs, Controls& ui, Host& host, Link& link, Side side);
// The upper rack back into the bag, left empty.
void emptyUpperRack(GameState& gs, Controls& ui, Link& link);
void computerTrades(Board& b);  // the computer's trade

}  // namespace wl
