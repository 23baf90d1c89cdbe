// The saved-game loader: any file. A file refused leaves the game in play as it was; a
// file loaded leaves a sound game, which saves and loads back the same.
#include <cstdint>
#include <fstream>

#include "fuzz/harness.h"
#include "play/leave.h"
#include "session/boardmodel.h"
#include "session/savegame.h"

namespace wl::fuzz {
namespace {

constexpr std::string_view kLoaded = "Game Loaded. Now connect if this was a networked game";

// The load was made: the message may go on to name the options the game changed.
bool wasLoaded(const std::string& said) {
    return said.rfind(kLoaded, 0) == 0;
}

struct TrialTable {
    explicit TrialTable(const std::filesystem::path& folder) : board(host, socket, folder) {
        board.lexicon.systemWordList = folder / "no-such-word-list";
        board.lexicon.gameListFolder = folder / "no-word-lists";
        deal(board, false);
    }
    Host host;
    NullSocket socket;
    Table board;
};

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace
}  // namespace wl::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    using namespace wl::fuzz;
    static const std::filesystem::path folder = scratch("savedgame");
    const std::filesystem::path file = folder / wl::kSavedGameFile;
    writeFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
    TrialTable trial(folder);
    wl::Table& b = trial.board;
    const std::vector<std::string> before = savedGameLines(b);
    const wl::GameModel modelBefore = b.play.game;
    wl::onLoadGame(b);
    if (!wasLoaded(trial.host.last)) {
        require(savedGameLines(b) == before && b.play.game == modelBefore,
                "a refused file changed the game: " + trial.host.last);
        return 0;
    }
    checkSoundGame(b, "the loaded game");
    const std::vector<std::string> loaded = savedGameLines(b);
    wl::onSaveGame(b);
    TrialTable again(folder);
    wl::onLoadGame(again.board);
    require(wasLoaded(again.host.last),
            "the loaded game, saved, does not load: " + again.host.last);
    require(savedGameLines(again.board) == loaded, "the loaded game, saved, loads otherwise");
    return 0;
}
