// The peer's changes to where the tiles are. Each is applied only when the game stays
// sound: the tile text is one this game writes for that tile, the tile comes from a place
// the peer's move can take it from, and every tile keeps one place. A change that fails is
// left out, and the player is told so once a game.
#pragma once

#include <string>

namespace wl {

struct Table;
struct GameInPlay;
struct Controls;
class Host;
struct Link;

// A rack slot filled (MYPIECES, COMPPIECES): with a tile drawn from the bag, a tile of the
// same rack (a shuffle), or one whose slot a shuffle emptied a moment ago; never with or
// over a tile laid this move. A tile the slot held and that has no other place leaves the
// game, as it has on the peer.
bool peerFillsSlot(GameInPlay& gs, Controls& ui, bool upper, long slot, const std::string& text);
// A rack slot emptied (CLRMYPIECE, CLRCOMPPIECE, SETPIECE with no value). A tile laid
// this move stays: a copy that declined its word keeps it, though it clears the slot.
void peerEmptiesSlot(GameInPlay& gs, Controls& ui, bool upper, long slot);
// A tile of the mover's rack given back to the bag (SETPIECE), off its square if laid.
bool peerReturnsToBag(GameInPlay& gs, Controls& ui, long tile, const std::string& entry);
// A tile gone from the bag (CLEARPC): the rack message before it has drawn it already.
bool peerDrewFromBag(const GameInPlay& gs, long tile);
// A tile of the mover's rack laid on a square, or the square emptied (SCOREBOARD).
bool peerLays(GameInPlay& gs, long column, long row, const std::string& text);
// The letter of the blank laid on a square (BLNK0, BLNK1), shown in that blank's own box.
bool peerNamesBlank(GameInPlay& gs, Controls& ui, long column, long row, const std::string& text);
// The move's tiles on the board for good (APPLYSCORE); their rack slots are empty.
void peerCommits(GameInPlay& gs, Controls& ui);
// The move's tiles back on their rack slots (CLRSCOREBOARD).
void peerTakesMoveBack(GameInPlay& gs);
// A tile's picture moved (PLAYER1TILE, COMPTILE, CLEARPIECE): only to where the game has
// the tile, or onto a square for a tile of the mover's rack being laid.
bool peerMovesPicture(const GameInPlay& gs, Controls& ui, long picture, long left, long top);
// A picture put out of sight (MOVECOMPPIECES): only that of a tile out of the game.
void peerHidesPicture(GameInPlay& gs, Controls& ui, long picture);

// A message from the peer that this game cannot apply is left out; the player hears of
// it once a game, once the messages in hand are applied, so the notice never holds up
// reading the socket.
void ignorePeerMove(Host& host, Link& link);

}  // namespace wl
