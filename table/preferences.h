// What goes beyond the classic game, chosen by the player and kept in "Wordlark.conf".
// The classic files do not hold any of it.
#pragma once

#include "game/apply.h"

namespace wl {

struct Preferences {
    bool standardRules = false;   // [Game] Rules=standard
    bool expertOpponent = false;  // [Game] Opponent=expert
    bool masterOpponent = false;  // [Game] Opponent=master
    double thinkSeconds = 2;      // [Game] ThinkSeconds: the master's time for a move
    bool coach = true;            // [Game] Coach=on: the best move shown after each move
    int windowWidth = 0;          // [Window] Width, Height in pixels; 0 for the designed size
    int windowHeight = 0;         // (the width without the options panel)
    bool windowPlaced = false;    // [Window] Left, Top: where its frame stood, when known
    int windowLeft = 0;
    int windowTop = 0;
    bool movesWindowOpen = false;  // [Window] Moves=open
    bool welcomeSeen = false;      // [Window] Welcome=seen
};

inline RuleSet ruleSetOf(const Preferences& prefs) {
    return prefs.standardRules ? RuleSet::Standard : RuleSet::Classic;
}

}  // namespace wl
