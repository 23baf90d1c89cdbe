// The small windows beside the board: remaining tiles, chat, rules, about and help.
#pragma once

#include <filesystem>

#include <cstdint>
#include <string>

namespace wl {

struct Table;
struct GameInPlay;
struct Controls;
struct Options;

// Remaining tiles: the tiles the player at this window has not seen (the bag and the other
// side's rack, less what it has laid), and how many are in the bag.
void onTilesMenu(Table& b);
void listRemainingTiles(const GameInPlay& gs, const Options& options, Controls& ui);
// The same when the window is open: the game it lists has changed at once.
void relistTilesIfOpen(const GameInPlay& gs, const Options& options, Controls& ui);
void closeTilesWindow(Table& b);

// Chat.
void onChatMenu(Table& b);
void openChatWindow(Controls& ui);
void closeChatWindow(Table& b);
void onChatEnter(Table& b);
// A typed line as it goes on the wire: cut to the cap, with no message terminator in it.
std::string chatLineToSend(std::string line);
constexpr size_t kMaxChatLine = 500;  // typed in the input line
// Lines from the peer are shown whole up to this size; the transcript keeps its last lines.
constexpr size_t kMaxReceivedChatLine = 64 * 1024;
constexpr size_t kMaxTranscript = 256 * 1024;
void chatLineReceived(Controls& ui, const std::string& line);

// Rules, About, Help.
void onRulesMenu(Table& b);
void closeRulesWindow(Table& b);
void onAbout(Table& b);
void onHelp(Table& b);  // opens the Help window, or brings it up
void closeHelpWindow(Table& b);
const std::string& aboutText();
// How to play this program as it is, naming the folder this copy keeps its files in.
std::string helpText(const std::filesystem::path& folder);
const std::string& rulesText();  // the classic rules
// The text of the rules in force.
const std::string& rulesTextFor(bool standard);

}  // namespace wl
