#include "session/startup.h"
#include "session/historyfile.h"
#include "session/keptgames.h"

#include "core/textfile.h"
#include "core/tileset.h"
#include "dictionary/wordstore.h"
#include "session/connection.h"
#include "session/greeting.h"
#include "session/journal.h"
#include "session/optionspanel.h"
#include "session/preferencesfile.h"
#include "session/savegame.h"
#include "session/settings.h"
#include "session/words.h"
#include "table/record.h"
#include "table/table.h"

namespace wl {

namespace {

// Temporary files of this program's own that a killed copy left in the folder: only one
// copy uses a folder at a time, and a file whose writer is gone is no one's.
void removeAbandonedTemps(const std::filesystem::path& folder) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const bool ours = name.rfind("Wordlark", 0) == 0 || name.rfind(kStoreFile, 0) == 0;
        std::error_code ignored;
        if (ours && abandonedTemp(it->path())) std::filesystem::remove(it->path(), ignored);
    }
}

// What start-up does once the computer's words are read.
void startWithTheWords(Table& b) {
    b.ui.covers.shown = true;
    showCovers(b.ui);
    // A networked Player 1 listens once the whole file is read, as a classic copy does: a
    // file that ends before its last line ends the restoring there.
    const bool firstStart = checkPath(b.file(kSettingsFile)).kind == PathKind::Missing;
    const size_t lines = readSettings(b);
    showOptions(b.ui, b.options, b.prefs);
    showRulesInTitle(b.ui, b.prefs);
    b.ui.welcome.visible = firstStart && !b.prefs.welcomeSeen;
    b.ui.movesWindow.loaded = b.ui.movesWindow.visible = b.prefs.movesWindowOpen;
    if (lines >= kSettingsLines && isPlayerOneHere(b.options) && isNetworked(b.options))
        startListening(b.ui, b.host, b.link);
    b.run.settingsKept = settingsLines(b.ui, b.options);
}

}  // namespace

void onStartUp(Table& b) {
    b.run.leftGameUnoffered = true;
    removeAbandonedTemps(b.folder);
    setUpTable(b.play, b.ui);
    readPreferences(b);  // the word list chosen
    b.lexicon.gameList = wordListOf(b.prefs);
    loadComputerWords(b);
    b.playout.then([&b] { startWithTheWords(b); });
}

void keepChangedSettings(Table& b) {
    if (b.run.settingsKept.empty() || b.run.closedDown) return;
    std::vector<std::string> lines = settingsLines(b.ui, b.options);
    if (lines == b.run.settingsKept) return;
    // A failure is tried again at the next change, and told at the close.
    writeSettings(b.ui, b.options, b.folder);
    b.run.settingsKept = std::move(lines);
}

namespace {

// A game in play is kept for the next start, in a file of its own; one that has ended, or
// none, leaves nothing to come back to. Gives what went wrong, if anything.
std::optional<std::string> writeLeftGame(Table& b) {
    const GameInPlay& gs = b.play;
    if (!gs.game.gameOn || gs.game.gameOver) {
        if (!b.run.leftGameUnoffered) removeGameFile(b.folder, kLeftGameFile);
        return std::nullopt;
    }
    return writeGameFile(journal(b).moveList, b.prefs, b.folder, kLeftGameFile,
                         searchInProgress(b) ? linesAtHandOver(b) : savedGameLines(b),
                         kGameFileWriteSteps, keptMark(b), historyLines(journal(b)));
}

void keepLeftGame(Table& b) {
    if (b.leftGameFileKept) {
        if (b.play.game.gameOn && !b.play.game.gameOver)
            b.host.message(std::string("The game in play could not be kept: ") + kLeftGameFile +
                           ", which could not be used at the start, is left as it is.");
        return;
    }
    if (std::optional<std::string> error = writeLeftGame(b))
        b.host.message("The game in play could not be kept: " + *error);
}

}  // namespace

void keepGameInProgress(Table& b) {
    if (b.leftGameFileKept || b.run.closedDown) return;
    const std::optional<std::string> error = writeLeftGame(b);
    if (!error) b.leftGameOfThisRun = true;
    if (error && !b.run.toldKeepFailed)
        b.host.message("The game in play could not be kept after this turn: " + *error);
    b.run.toldKeepFailed = error.has_value();
}

void closeDown(Table& b) {
    if (b.run.closedDown) return;
    b.run.closedDown = true;
    endBackgroundSearch(b.searches);
    b.searches.computerMoveDue = false;  // a move scheduled now would start after the game is kept
    keepLeftGame(b);
    keepGameLeft(b);
    b.ui.chatWindow = ChatWindow{};
    b.ui.dictionaryWindow = DictWindow{};
    b.ui.splash.visible = false;
    b.ui.rulesWindow = SimpleWindow{};
    b.ui.helpWindow = SimpleWindow{};
    b.ui.tilesWindow = TilesWindow{};
    if (std::optional<std::string> error = writeSettings(b.ui, b.options, b.folder))
        b.host.message(std::string("The settings could not be saved: ") + *error);
    writePreferences(b);  // the window's size and state; a failure costs only those
    sayGoodbye(b);
    b.link.socket.close();
}

const char* welcomeText() {
    return "Press New Game to start. Click a tile, then a square; press Score Word when your "
           "word is laid. Setup has the options; Rules has the rules.";
}

void closeWelcome(Table& b) {
    b.ui.welcome.visible = false;
    if (b.ui.welcome.dontShowAgain && !b.prefs.welcomeSeen) {
        b.prefs.welcomeSeen = true;
        if (std::optional<std::string> error = writePreferences(b))
            b.host.message(std::string("The preferences could not be saved: ") + *error);
    }
}

void onWelcomeRulesChosen(Table& b, bool standard) {
    // The welcome stays beside the window: a game may have started under the default.
    if (b.play.game.gameOn && !b.play.game.gameOver && standard != b.prefs.standardRules &&
        !b.host.ask("Change the rules for the rest of this game?"))
        return;
    adoptRules(b, standard);
    closeWelcome(b);
}

void onQuit(Table& b) {
    if (b.host.ask("Do you want to quit?")) closeMainWindow(b);
}

void onExit(Table& b) {
    b.ui.dictionaryWindow = DictWindow{};
    b.ui.chatWindow = ChatWindow{};
    b.ui.splash.visible = false;
    closeMainWindow(b);
}

void closeMainWindow(Table& b) {
    closeDown(b);
    b.host.quit();
}

}  // namespace wl
