/*
 * Ties each Option to its check box and to a flag held either in Options or in Preferences.
 * setValue is the path by which a flag changes: it sets the flag, runs that option's follow-up in
 * runClick, and redraws the boxes. The follow-ups call setValue again to force related options
 * off, for example two-player turning off hints and the word search. These calls end because
 * setValue only redraws when the flag already holds the value. Rules changes go through
 * chooseRules, which may ask and be refused. The rest handles View, Setup, the timer tick, the
 * floating banner and the redrawing after settings are restored.
 */
#include "session/optionspanel.h"

#include "session/connection.h"
#include "session/greeting.h"
#include "session/preferencesfile.h"
#include "session/sidewindows.h"
#include "session/startup.h"
#include "session/words.h"
#include "table/table.h"

namespace wl {

// A value outside the enum falls back to the banner box.
Control& optionControl(Controls& ui, Option option) {
    switch (option) {
        case Option::FloatingBanner:
            return ui.floatingBannerBox;
        case Option::AllowHints:
            return ui.allowHintsBox;
        case Option::PlayerStarts:
            return ui.playerStartsBox;
        case Option::ComputerStarts:
            return ui.computerStartsBox;
        case Option::ShowWordSearch:
            return ui.showWordSearchBox;
        case Option::Automation:
            return ui.automationBox;
        case Option::TwoPlayer:
            return ui.twoPlayerBox;
        case Option::QuickSearch:
            return ui.quickSearchBox;
        case Option::Networked:
            return ui.networkedBox;
        case Option::StandardRules:
            return ui.standardRulesBox;
        case Option::ExpertOpponent:
            return ui.expertOpponentBox;
        case Option::MasterOpponent:
            return ui.masterOpponentBox;
        case Option::Coach:
            return ui.coachBox;
        case Option::BritishWords:
            return ui.britishWordsBox;
        case Option::LargeWordList:
            return ui.largeWordListBox;
        case Option::CheckWords:
            return ui.checkWordsBox;
    }
    return ui.floatingBannerBox;
}

// Returns a reference so callers can write through it. The first nine options live in Options, and
// the last seven in Preferences, which keepPreferences writes out.
bool& optionField(Options& options, Preferences& prefs, Option option) {
    Options& o = options;
    switch (option) {
        case Option::FloatingBanner:
            return o.floatingBanner;
        case Option::AllowHints:
            return o.allowHints;
        case Option::PlayerStarts:
            return o.playerStarts;
        case Option::ComputerStarts:
            return o.computerStarts;
        case Option::ShowWordSearch:
            return o.showWordSearch;
        case Option::Automation:
            return o.automation;
        case Option::TwoPlayer:
            return o.twoPlayer;
        case Option::QuickSearch:
            return o.quickSearch;
        case Option::Networked:
            return o.networked;
        case Option::StandardRules:
            return prefs.standardRules;
        case Option::ExpertOpponent:
            return prefs.expertOpponent;
        case Option::MasterOpponent:
            return prefs.masterOpponent;
        case Option::Coach:
            return prefs.coach;
        case Option::BritishWords:
            return prefs.britishWords;
        case Option::LargeWordList:
            return prefs.largeWordList;
        case Option::CheckWords:
            return prefs.checkWordsLive;
    }
    return o.floatingBanner;
}

namespace {

void showSearchDisplay(Controls& ui, bool visible) {
    for (Control* c : {&ui.foundWord, &ui.triedWord, &ui.triedCaption, &ui.foundCaption})
        c->visible = visible;
}

void onAllowHintsClicked(Table& b) {
    Controls& ui = b.ui;
    // Hints only exist against the computer. In any other case the buttons go and the flag is
    // forced off. That runs this handler once more, and the second setValue finds the flag already
    // off and only redraws.
    if (!b.options.twoPlayer && b.options.allowHints) {
        ui.hintButton.visible = true;
        ui.stopHintButton.visible = true;
    } else {
        ui.hintButton.visible = false;
        ui.stopHintButton.visible = false;
        setValue(b, Option::AllowHints, 0);
    }
}

void onShowWordSearchClicked(Table& b) {
    Controls& ui = b.ui;
    // The same rule as hints: no search display in a two-player game.
    if (b.options.twoPlayer || !b.options.showWordSearch) {
        setValue(b, Option::ShowWordSearch, 0);
        showSearchDisplay(ui, false);
    } else {
        showSearchDisplay(ui, true);
    }
}

// "Two Player" on: the upper rack belongs to Player Two, and hints and the search
// display go away.
void twoPlayerOn(Table& b) {
    Controls& ui = b.ui;
    // Set before the setValue calls, so their follow-ups take the off branch.
    b.play.twoPlayer = true;
    setValue(b, Option::ShowWordSearch, 0);
    setValue(b, Option::AllowHints, 0);
    ui.hintButton.visible = false;
    ui.stopHintButton.visible = false;
    showSearchDisplay(ui, false);
    ui.roleButtons[0].visible = true;
    ui.roleButtons[1].visible = true;
    ui.upperName.text = "Player Two";
}

// Player One's rack is covered only while two people share this machine.
void uncoverPlayerOne(Controls& ui) {
    ui.covers.lowerShown = false;
    showCovers(ui);
}

void onTwoPlayerClicked(Table& b) {
    Controls& ui = b.ui;
    if (b.options.twoPlayer) {
        twoPlayerOn(b);
        // The covers go up only when the racks share this machine.
        coverRacksBetweenTurns(b.play, b.ui, b.options);
    } else {
        ui.roleButtons[0].visible = false;
        ui.roleButtons[1].visible = false;
        b.play.twoPlayer = false;
        ui.upperName.text = "Computer";
        uncoverPlayerOne(b.ui);
    }
}

void onNetworkedClicked(Table& b) {
    Controls& ui = b.ui;
    if (isNetworked(b.options)) {
        networkedOn(b);
    } else {
        // Back from networked play: the View button returns and the address and port fields are
        // hidden.
        coverRacksBetweenTurns(b.play, b.ui, b.options);
        ui.viewButton.visible = true;
        for (Control* c : {&ui.addressCaption, &ui.portCaption, &ui.addressField, &ui.portField,
                           &ui.connectButton})
            c->visible = false;
    }
}

void keepPreferences(Table& b) {
    // A failed write is reported, but the change stays in force for this run.
    if (std::optional<std::string> error = writePreferences(b))
        b.host.message(std::string("The preferences could not be saved: ") + *error);
}

// A player's choice of rules: asked first in a game in play, kept when taken.
void chooseRules(Table& b, bool standard) {
    // Asked only while a game is on and not over. A refusal changes nothing, and setValue's redraw
    // puts the box back as it was.
    if (b.play.game.gameOn && !b.play.game.gameOver &&
        !b.host.ask("Change the rules for the rest of this game?"))
        return;
    b.prefs.standardRules = standard;
    keepPreferences(b);
    showRulesInTitle(b.ui, b.prefs);
}

void runClick(Table& b, Option option) {
    switch (option) {
        case Option::AllowHints:
            onAllowHintsClicked(b);
            break;
        case Option::PlayerStarts:
            // At most one side starts. Turning one on clears the other, while turning one off
            // leaves both off.
            if (b.options.playerStarts) setValue(b, Option::ComputerStarts, 0);
            break;
        case Option::ComputerStarts:
            if (b.options.computerStarts) setValue(b, Option::PlayerStarts, 0);
            break;
        case Option::ShowWordSearch:
            onShowWordSearchClicked(b);
            break;
        case Option::TwoPlayer:
            onTwoPlayerClicked(b);
            break;
        case Option::Networked:
            onNetworkedClicked(b);
            break;
        case Option::ExpertOpponent:
        case Option::MasterOpponent:
            // One opponent at a time: choosing one gives up the other; neither is classic.
            if (optionField(b.options, b.prefs, option))
                optionField(b.options, b.prefs,
                            option == Option::ExpertOpponent ? Option::MasterOpponent
                                                             : Option::ExpertOpponent) = false;
            keepPreferences(b);
            break;
        case Option::Coach:
            keepPreferences(b);
            break;
        case Option::CheckWords:
            keepPreferences(b);  // the next tile laid shows it
            break;
        case Option::BritishWords:
        case Option::LargeWordList:
            keepPreferences(b);
            useChosenWordList(b);
            break;
        // Never reached through setValue, which sends rules changes to chooseRules.
        case Option::StandardRules:  // decided before the change
        case Option::FloatingBanner:
        case Option::Automation:
        case Option::QuickSearch:
            break;  // read where they are used
    }
}

void putCoversOverLowerRack(Controls& ui) {
    ui.covers.overLower = true;
    showCovers(ui);
}

}  // namespace

void setValue(Table& b, Option option, int value) {
    const bool on = value != 0;
    bool& field = optionField(b.options, b.prefs, option);
    // Only a real change runs the follow-up. The boxes are redrawn on every call, so a refused or
    // repeated change still shows the true state.
    if (field != on) {
        if (option == Option::StandardRules) {
            chooseRules(b, on);
        } else {
            field = on;
            runClick(b, option);
        }
    }
    showOptions(b.ui, b.options, b.prefs);
}

void setPlayer(Table& b, int index, bool selected) {
    // An index other than 0 or 1 is ignored. Choosing a role clears the other one, while clearing
    // a role leaves the other as it was.
    if (index < 0 || index > 1) return;
    b.options.role[index] = selected;
    if (selected) b.options.role[1 - index] = false;
    showOptions(b.ui, b.options, b.prefs);
    if (selected) onRoleChosen(b, index);
}

void onRoleChosen(Table& b, int /*index*/) {
    if (isPlayerTwoHere(b.options) && isNetworked(b.options)) {
        b.ui.connectButton.visible = true;
        putCoversOverLowerRack(b.ui);
    }
}

void coverRacksBetweenTurns(GameInPlay& gs, Controls& ui, Options& options) {
    if (!sharedMachine(gs, options)) return;
    // Every cover is reset: the upper rack covered, nothing over the lower rack, and the lower
    // rack's own cover shown.
    ui.covers = {.shown = true, .overLower = false, .lowerShown = true};
    showCovers(ui);
}

void onView(Table& b) {
    if (sharedMachine(b.play, b.options)) {
        // Each player shows or hides only their own rack; the other's stays covered.
        const bool upper = upperToMove(b.play.game);
        Covers& covers = b.ui.covers;
        // Flips the cover of the side to move. When it is covered, it is uncovered, and when it is
        // open, it is covered again. The upper side uses shown and overLower, the lower side
        // lowerShown.
        const bool show = rackCovered(covers, upper);
        if (upper)
            covers.shown = !show, covers.overLower = false;
        else
            covers.lowerShown = !show;
        showCovers(b.ui);
        relistTilesIfOpen(b.play, b.options, b.ui);
        return;
    }
    // With one player at this machine there is a single cover, toggled.
    b.ui.covers.shown = !b.ui.covers.shown;
    showCovers(b.ui);
}

void onSetup(Table& b) {
    // Swaps between two widths: 12885 is below 13500, so it becomes 14565, and 14565 becomes
    // 12885.
    b.ui.windowWidth = b.ui.windowWidth >= 13500 ? 12885 : 14565;
}

void onTimer(Table& b) {
    keepLinkAlive(b);
    findOtherPlayer(b);
    keepChangedSettings(b);
    if (b.options.floatingBanner && upperToMove(b.play.game)) floatBanner(b.play, b.ui);
    // The marker in the tiles window is hidden on every tick while the window is open.
    if (b.ui.tilesWindow.visible) b.ui.tilesWindow.markerShown = false;
}

void floatBanner(GameInPlay& gs, Controls& ui) {
    // A bannerLeft of 0 means the banner has not moved yet, so it starts at 3960. It steps 400 to
    // the right each tick and wraps to 1000 once past 5600: from 5400 it goes to 5800, then to
    // 1000.
    int old = gs.bannerLeft == 0 ? 3960 : gs.bannerLeft;
    int next = old > 5600 ? 1000 : old + 400;
    gs.bannerLeft = next;
    ui.upperBanner.left = next;
}

void afterViewWordSearchRestored(Controls& ui, Options& options) {
    // Only the on side of a restored setting is redone here.
    if (options.showWordSearch) showSearchDisplay(ui, true);
}

void afterTwoPlayerRestored(Table& b) {
    if (b.options.twoPlayer) twoPlayerOn(b);
}

void afterPlayerTwoRestored(GameInPlay& gs, Controls& ui) {
    // Without two players there is no one to hide the lower rack from.
    if (!gs.twoPlayer) {
        ui.covers.overLower = false;
        showCovers(ui);
    }
}

void afterNetworkedRestored(Table& b) {
    if (isNetworked(b.options)) networkedOn(b);
}

void adoptRules(Table& b, bool standard) {
    // Unlike chooseRules, it never asks, and it does nothing when the rules already match.
    if (b.prefs.standardRules == standard) return;
    b.prefs.standardRules = standard;
    keepPreferences(b);
    showRulesInTitle(b.ui, b.prefs);
    showOptions(b.ui, b.options, b.prefs);
}

void showRulesInTitle(Controls& ui, const Preferences& prefs) {
    ui.windowTitle = prefs.standardRules ? "Wordlark (standard rules)" : "Wordlark";
}

void networkedOn(Table& b) {
    Controls& ui = b.ui;
    // Goes through setValue, so twoPlayerOn runs and hints and the search display are turned off
    // with it.
    setValue(b, Option::TwoPlayer, 1);
    ui.roleButtons[0].visible = true;
    ui.roleButtons[1].visible = true;
    setValue(b, Option::AllowHints, 0);
    for (Control* c : {&ui.addressCaption, &ui.portCaption, &ui.addressField, &ui.portField})
        c->visible = true;
    ui.viewButton.visible = false;
    // The lower rack is left open, and the address and port fields are shown for connecting.
    uncoverPlayerOne(b.ui);
}

}  // namespace wl
