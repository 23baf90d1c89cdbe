// The settings file Wordlark.ini and the preferences file Wordlark.conf: any file. The
// options read agree with each other, and what the game writes from them reads back the
// same.
#include <cstdint>
#include <fstream>

#include "fuzz/harness.h"
#include "session/preferencesfile.h"
#include "session/settings.h"

namespace wl::fuzz {
namespace {

// host and socket are declared before board, so they are constructed first and exist when board's
// constructor receives them.
struct Window {
    explicit Window(const std::filesystem::path& folder) : board(host, socket, folder) {}
    Host host;
    NullSocket socket;
    Table board;
};

// Opened in binary mode with truncation, so the file ends up holding exactly these bytes,
// untranslated.
void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Checks rules the options must keep together, that each check box shows its option, and that the
// address and port fields stay within 4096 characters.
void checkOptions(const Table& b) {
    const Controls& ui = b.ui;
    const Options& o = b.options;
    require(b.play.twoPlayer == o.twoPlayer, "Two Player and its flag differ");
    require(!o.networked || o.twoPlayer, "Networked without Two Player");
    require(!(o.playerStarts && o.computerStarts), "both sides always start");
    require(!(o.twoPlayer && o.allowHints), "hints in a two-player game");
    require(!(o.role[0] && o.role[1]), "both roles chosen");
    // The boxes are drawn from the options.
    require(ui.twoPlayerBox.value == o.twoPlayer && ui.networkedBox.value == o.networked &&
                ui.allowHintsBox.value == o.allowHints,
            "a check box differs from its option");
    require(ui.addressField.text.size() <= 4096 && ui.portField.text.size() <= 4096,
            "a field beyond the line limit");
}

}  // namespace
}  // namespace wl::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    using namespace wl::fuzz;
    static const std::filesystem::path folder = scratch("settings");
    Input in(data, size);
    // The low bit of the first byte picks the preferences file; every later byte is the file's
    // content.
    const bool preferences = in.flag();
    const std::string bytes = in.rest();
    std::error_code ec;
    // Both files are removed first, so nothing left by an earlier input is read. The error code
    // absorbs a file that is not there.
    std::filesystem::remove(folder / wl::kSettingsFile, ec);
    std::filesystem::remove(folder / wl::kPreferencesFile, ec);
    if (preferences) {
        writeFile(folder / wl::kPreferencesFile, bytes);
        Window w(folder);
        wl::readPreferences(w.board);
        const wl::Preferences& p = w.board.prefs;
        // A side of 0 passes as well as 200..10000.
        for (int side : {p.windowWidth, p.windowHeight})
            require(side == 0 || (side >= 200 && side <= 10000),
                    "a window side of " + std::to_string(side));
        const std::vector<std::string> lines = wl::preferencesLines(p);
        // The comparison is made at the level of lines: written, parsed and written again, they
        // must match exactly.
        require(wl::preferencesLines(wl::parsePreferences(lines)) == lines,
                "the preferences written read back otherwise");
        return 0;
    }
    writeFile(folder / wl::kSettingsFile, bytes);
    Window w(folder);
    wl::readSettings(w.board);
    checkOptions(w.board);
    // The lines written from the first window are applied to a fresh window. Writing them again
    // must reproduce them.
    const std::vector<std::string> lines = wl::settingsLines(w.board.ui, w.board.options);
    Window again(folder);
    wl::applySettings(again.board, lines);
    checkOptions(again.board);
    require(wl::settingsLines(again.board.ui, again.board.options) == lines,
            "the settings written read back otherwise");
    return 0;
}
