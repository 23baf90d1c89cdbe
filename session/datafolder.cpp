/*
 * Turns the command-line arguments into a Launch. Help, version and bad options end the walk at
 * once with text to print and an exit code. Folder options and the game-listing options are
 * gathered across every argument. Only after the walk is a wanted folder made and tested for
 * writing: its problem text is kept for the player, and the folder falls back to the current one
 * when it is still not a directory afterwards.
 */
#include "session/datafolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace wl {

std::string usageText() {
    return "Usage: wordlark [--home | --data-dir DIR] [--games | --export-game ID]\n"
           "A word game for one or two players on a 15 by 15 board.\n\n"
           "  --home          keep the game's files in $XDG_DATA_HOME/wordlark\n"
           "                  (~/.local/share/wordlark when it is not set)\n"
           "  --data-dir DIR  keep the game's files in DIR\n"
           "  --games         list the games kept in Games.db and exit\n"
           "  --export-game ID\n"
           "                  print game ID, a line per turn, and exit\n"
           "  --help          show this text and exit\n"
           "  --version       show the version and exit\n\n"
           "With neither folder option the game uses the current folder.\n";
}

std::string versionText() {
    return "Wordlark 1.2\n";
}

namespace {

// Makes the folder and checks that a file can be written in it; the reason otherwise.
std::string prepare(const std::filesystem::path& folder) {
    std::error_code ec;
    // create_directories reports no error for a folder that already exists, so an existing folder
    // goes straight on to the write test.
    std::filesystem::create_directories(folder, ec);
    if (ec) return "The folder " + folder.string() + " cannot be made: " + ec.message() + ".";
    // access tests write permission for the process's real user, so a folder that exists but
    // cannot be written still yields a problem text.
    if (::access(folder.c_str(), W_OK) != 0)
        return "The folder " + folder.string() + " cannot be written: " + std::strerror(errno) +
               ". The game starts, but what it saves may be lost.";
    return {};
}

}  // namespace

Launch chooseDataFolder(const std::vector<std::string>& args, const std::string& home,
                        const std::string& xdgDataHome) {
    Launch launch;
    std::optional<std::filesystem::path> wanted;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            launch.printAndExit = usageText();
            return launch;
        }
        if (a == "--version") {
            launch.printAndExit = versionText();
            return launch;
        }
        if (a == "--home") {
            // XDG_DATA_HOME counts only when it is an absolute path; an empty or relative one
            // falls back to HOME/.local/share, and with no HOME to ./.local/share.
            const std::filesystem::path base =
                !xdgDataHome.empty() && xdgDataHome[0] == '/'
                    ? std::filesystem::path(xdgDataHome)
                    : std::filesystem::path(home.empty() ? "." : home) / ".local" / "share";
            // A later folder option replaces an earlier one, so the last one given wins.
            wanted = base / "wordlark";
        } else if (a == "--data-dir" && i + 1 < args.size()) {
            wanted = args[++i];
        } else if (a.rfind("--data-dir=", 0) == 0) {
            // 11 is the length of "--data-dir=", so "--data-dir=/tmp/w" gives "/tmp/w"; an empty
            // value leaves no directory, and the current folder is kept.
            wanted = a.substr(11);
        } else if (a == "--games") {
            launch.listGames = true;
        } else if (a == "--export-game" || a.rfind("--export-game=", 0) == 0) {
            const std::string id =
                a == "--export-game" ? (i + 1 < args.size() ? args[++i] : "") : a.substr(14);
            size_t used = 0;
            try {
                // stoll reports in used how many characters it read: "12x" gives 12 with used 2,
                // so the size check below refuses it.
                launch.exportGame = std::stoll(id, &used);
            } catch (const std::exception&) {
                // When stoll throws, exportGame stays empty; used 0 cannot equal a non-empty id's
                // size, so the check below stops before reading *exportGame.
                used = 0;
            }
            if (id.empty() || used != id.size() || *launch.exportGame <= 0) {
                launch.printAndExit =
                    "wordlark: --export-game needs a game's number, as "
                    "--games lists them\n";
                launch.exitCode = 2;
                return launch;
            }
        } else {
            launch.printAndExit = "wordlark: unknown option " + a + "\n" + usageText();
            launch.exitCode = 2;
            return launch;
        }
    }
    // With no folder option nothing is made or checked, and the folder stays ".".
    if (!wanted) return launch;
    // A folder that exists but cannot be written still becomes the folder in use; only the problem
    // text tells the player.
    launch.problem = prepare(*wanted);
    // A folder that cannot be made leaves the game in the current one.
    std::error_code ec;
    launch.folder = std::filesystem::is_directory(*wanted, ec) ? *wanted : ".";
    return launch;
}

}  // namespace wl
