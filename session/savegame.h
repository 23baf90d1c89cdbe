// "WordlarkSaved.ini": one saved game, 1151 lines of values in a fixed order.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wl {

struct Table;
struct Controls;
struct Preferences;

constexpr const char* kSavedGameFile = "WordlarkSaved.ini";
constexpr size_t kSavedGameLines = 1151;
// The game in play when the program was left, in the same lines, apart from the player's
// own save.
constexpr const char* kLeftGameFile = "WordlarkLeft.ini";

std::vector<std::string> savedGameLines(Table& b);
// The lines of the game at the last hand-over of the turn, before a search now in progress
// (the computer's move or a hint) laid anything.
std::vector<std::string> linesAtHandOver(const Table& b);
// A search is laying tiles, the computer's or a hint's: the game as it stands is no
// position to keep.
bool searchInProgress(const Table& b);
void applySavedGame(Table& b, const std::vector<std::string>& lines);

// Beside each game file, "WordlarkSaved.conf" for "WordlarkSaved.ini": the rules and the
// opponent the game is played with, and a fingerprint of the lines they belong to, so a
// game file replaced without them is not taken for theirs; then the game's move list so
// far, a line each, when it has one.
//
//   [Game]
//   Rules=classic | standard
//   Opponent=classic | expert | master
//   Lines=<16 hex digits>
//   Kept=<game>:<turns>   where the game is kept in Games.db, and how far
//   [Moves]
//   Line=Player One: CAT  5 x2 = 10   (Player One 10, Computer 0)
std::filesystem::path companionOf(const std::filesystem::path& gameFile);
std::string linesFingerprint(const std::vector<std::string>& lines);

// The lines kept beside a game file, when they belong to its lines.
std::optional<std::vector<std::string>> companionFor(const std::filesystem::path& folder,
                                                     const char* name,
                                                     const std::vector<std::string>& lines);
// Where a game file's new companion waits while the pair is being replaced.
std::filesystem::path nextCompanionOf(const std::filesystem::path& gameFile);

// The companion's lines for a game file's lines.
std::vector<std::string> companionLines(const std::vector<std::string>& moveList,
                                        const Preferences& prefs,
                                        const std::vector<std::string>& lines,
                                        const std::string& keptAs,
                                        const std::vector<std::string>& history);
// Writes a game file and its companion as one pair; the reason on failure, when the old
// pair stands. Neither is written over when the player made it read-only. `steps` stops
// the write part-way, as a kill would, after that many of its five steps.
constexpr int kGameFileWriteSteps = 5;
std::optional<std::string> writeGameFile(const std::vector<std::string>& moveList,
                                         const Preferences& prefs,
                                         const std::filesystem::path& folder, const char* name,
                                         const std::vector<std::string>& lines,
                                         int steps = kGameFileWriteSteps,
                                         const std::string& keptAs = {},
                                         const std::vector<std::string>& history = {});
// Why a game file that is there cannot be loaded without looking at its game: it cannot
// be read, or it is cut short. Nothing when it can be.
std::optional<std::string> unreadableGameFile(const std::filesystem::path& folder,
                                              const char* name);
// Keeps a game file that cannot be used, and its companion, under the next free name
// ("WordlarkLeft.ini.damaged-1"), never deleting it; the name, or nothing when it could not.
std::optional<std::string> keepGameFileAside(const std::filesystem::path& folder, const char* name);
// Loads a game file as Load Game does and names what it changed of the options (empty
// when nothing); nothing when it was not loaded, having said why.
std::optional<std::string> loadGameFile(Table& b, const char* name);
// What loadGameFile does once the lines are read and found sound: the lines of a game,
// with what was kept beside them, if anything; `continued` for the game left at the last
// exit. Names what it changed of the options (empty when nothing).
std::string loadGameLines(Table& b, const std::vector<std::string>& lines,
                          const std::optional<std::vector<std::string>>& companion, bool continued);
// What keeps the lines from being a game that can be loaded (a text the game never writes,
// a tile in two places), or nothing when they break no rule the game keeps.
std::optional<std::string> gameProblem(const Table& b, const std::vector<std::string>& lines);
bool soundGame(const Table& b, const std::vector<std::string>& lines);
// The lines of a game file that can be read, or nothing.
std::optional<std::vector<std::string>> readGameFile(const std::filesystem::path& folder,
                                                     const char* name);
// The game of these lines was played over the network.
bool networkedGame(const std::vector<std::string>& lines);
void removeGameFile(const std::filesystem::path& folder, const char* name);

void onSaveGame(Table& b);  // File, "Save Game"
// File, "Load Game", without what follows in play: true when a game was loaded.
bool loadSavedGame(Table& b);

}  // namespace wl
