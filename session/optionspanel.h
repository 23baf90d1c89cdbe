// The options panel: check boxes, the player role, "View", "Setup" and the floating banner.
#pragma once

namespace wl {

struct Table;
struct GameInPlay;
struct Controls;
struct Options;
struct Preferences;
struct Control;

// The check boxes of the options panel, in the order the settings file keeps them, then
// the two it keeps elsewhere.
enum class Option {
    FloatingBanner,  // the upper banner floats while the computer thinks
    AllowHints,
    PlayerStarts,    // Player One starts every new game
    ComputerStarts,  // the upper side starts every new game
    ShowWordSearch,  // shows what the computer's search tries
    Automation,      // tiles slide in from the bin; the computer's move is marked
    TwoPlayer,
    QuickSearch,
    Networked,
    StandardRules,  // kept in Wordlark.conf, not in the settings file
    ExpertOpponent,
    MasterOpponent,  // with the expert's, one choice of three: classic, expert, master
    Coach,           // the best move shown in the Moves window after each of Player One's
    BritishWords,    // the game's word list: British spellings instead of American
    LargeWordList,   // the game's word list in its large size
    CheckWords,      // the live score says whether each word is in the list
};

Control& optionControl(Controls& ui, Option option);
// Where the game keeps an option: the panel's in the options, the rules, the opponent and
// the coach in the preferences.
bool& optionField(Options& options, Preferences& prefs, Option option);

// The one way an option changes, for a user's click on its box and for code alike: a
// change of value runs the box's click handling, and the boxes are drawn again.
void setValue(Table& b, Option option, int value);
// Selects or deselects a player option; selecting runs onRoleChosen.
void setPlayer(Table& b, int index, bool selected);

void onRoleChosen(Table& b, int index);
void onView(Table& b);  // "View"; "Show my tiles" / "Hide my tiles" at one machine
// Two people at one machine: both racks covered, until the player to move shows theirs.
// Elsewhere nothing changes.
void coverRacksBetweenTurns(GameInPlay& gs, Controls& ui, Options& options);
void onSetup(Table& b);  // menu "Setup": show or hide the options panel
void onTimer(Table& b);
void floatBanner(GameInPlay& gs, Controls& ui);

// What start-up and Load Game do after restoring particular options.
void afterViewWordSearchRestored(Controls& ui, Options& options);
void afterTwoPlayerRestored(Table& b);
void afterPlayerTwoRestored(GameInPlay& gs, Controls& ui);
void afterNetworkedRestored(Table& b);

// A loaded game's rules come into force, without the question a click asks.
void adoptRules(Table& b, bool standard);

// The window title names the rules in force.
void showRulesInTitle(Controls& ui, const Preferences& prefs);

// "Networked" on: two-player mode, both roles offered, the address fields shown.
void networkedOn(Table& b);

}  // namespace wl
