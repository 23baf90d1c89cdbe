// Where the game keeps its files, from the command line: "--home" for the desktop's data
// folder ($XDG_DATA_HOME/wordlark, by default ~/.local/share/wordlark), "--data-dir DIR"
// for any folder, and with neither the current folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wl {

struct Launch {
    std::filesystem::path folder = ".";
    std::string problem;       // why the folder cannot be used as wished, for the player
    std::string printAndExit;  // --help, --version or a usage error: print this and stop
    int exitCode = 0;
    // "--games" lists the games kept, "--export-game ID" prints one: no window opens.
    bool listGames = false;
    std::optional<long long> exportGame;
};

// Reads the arguments (without the program name) and makes the folder where needed.
// `home` and `xdgDataHome` are the environment's HOME and XDG_DATA_HOME, empty when unset.
Launch chooseDataFolder(const std::vector<std::string>& args, const std::string& home,
                        const std::string& xdgDataHome);

std::string usageText();
std::string versionText();

}  // namespace wl
