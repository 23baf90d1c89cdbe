// The options panel's choices as the game keeps them: the check boxes and the player
// buttons are drawn from these, and the settings file and the saved game keep them.
#pragma once

#include <array>

namespace wl {

struct Options {
    bool floatingBanner = true;  // the upper banner floats while the computer thinks
    bool allowHints = true;
    bool playerStarts = false;    // Player One starts every new game
    bool computerStarts = false;  // the upper side starts every new game
    bool showWordSearch = false;  // shows what the computer's search tries
    bool automation = true;       // tiles slide in from the bin; the computer's move is marked
    bool twoPlayer = false;
    bool quickSearch = false;
    bool networked = false;
    // "Player 1" and "Player 2": which side this machine plays; at most one is chosen.
    std::array<bool, 2> role{true, false};
};

}  // namespace wl
