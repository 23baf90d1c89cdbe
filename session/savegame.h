// "WordlarkSaved.ini": one saved game, 1151 lines of values in a fixed order.
#pragma once

#include <string>
#include <vector>

namespace wl {

struct Board;

constexpr const char* kSavedGameFile = "WordlarkSaved.ini";

std::vector<std::string> savedGameLines(Board& b);
void applySavedGame(Board& b, const std::vector<std::string>& lines);

void onSaveGame(Board& b);  // File, "Save Game"
void onLoadGame(Board& b);  // File, "Load Game"

}  // namespace wl
