// Whether a game record makes sense: every tile text well formed, each of the 100 tiles in
// exactly one place. A saved game is checked this way before it replaces the game in play.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wl {

struct GameState;

// The tile a text names when it is a text the game writes for that tile ("E,1@22",
// "BLANK@99", "Q0@100"), or 0.
int wellFormedTile(std::string_view text);

// A text in the game record that the game never writes there (a rack, square, bag entry or
// premium that names no tile or code of its own), or nothing. A peer's messages, a file or a
// fault must never leave one.
std::optional<std::string> foreignText(const GameState& gs);

// What is wrong with the game record, or nothing: a tile text that is not the game's, a
// tile in two places, a tile laid this move that belongs to no rack.
std::optional<std::string> inconsistency(const GameState& gs);

}  // namespace wl
