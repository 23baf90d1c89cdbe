// The settings file Wordlark.ini and the preferences file Wordlark.conf: any file. The
// options read agree with each other, and what the game writes from them reads back the
// same.
#include <cstdint>
#include <fstream>

#include "fuzz/harness.h"
#include "session/preferences.h"
#include "session/settings.h"

namespace wl::fuzz {
namespace {

struct Window {
    explicit Window(const std::filesystem::path& folder) : board(host, socket, folder) {}
    Host host;
    NullSocket socket;
    Board board;
};

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void checkOptions(const Board& b) {
    const Controls& ui = b.ui;
    require(b.gs.twoPlayer == (ui.twoPlayerBox.value != 0), "Two Player and its flag differ");
    require(ui.networkedBox.value == 0 || ui.twoPlayerBox.value != 0,
            "Networked without Two Player");
    require(!(ui.playerStartsBox.value && ui.computerStartsBox.value), "both sides always start");
    require(!(ui.twoPlayerBox.value && ui.allowHintsBox.value), "hints in a two-player game");
    require(!(ui.roleButtons[0].value && ui.roleButtons[1].value), "both roles chosen");
    for (const Control* box : {&ui.floatingBannerBox, &ui.allowHintsBox, &ui.playerStartsBox,
                               &ui.computerStartsBox, &ui.showWordSearchBox, &ui.automationBox,
                               &ui.twoPlayerBox, &ui.networkedBox, &ui.quickSearchBox})
        require(box->value == 0 || box->value == 1,
                "a check box holds " + std::to_string(box->value));
    require(ui.addressField.text.size() <= 4096 && ui.portField.text.size() <= 4096,
            "a field beyond the line limit");
}

}  // namespace
}  // namespace wl::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    using namespace wl::fuzz;
    static const std::filesystem::path folder = scratch("settings");
    Input in(data, size);
    const bool preferences = in.flag();
    const std::string bytes = in.rest();
    std::error_code ec;
    std::filesystem::remove(folder / wl::kSettingsFile, ec);
    std::filesystem::remove(folder / wl::kPreferencesFile, ec);
    if (preferences) {
        writeFile(folder / wl::kPreferencesFile, bytes);
        Window w(folder);
        wl::readPreferences(w.board);
        const wl::Preferences& p = w.board.prefs;
        for (int side : {p.windowWidth, p.windowHeight})
            require(side == 0 || (side >= 200 && side <= 10000),
                    "a window side of " + std::to_string(side));
        const std::vector<std::string> lines = wl::preferencesLines(p);
        require(wl::preferencesLines(wl::parsePreferences(lines)) == lines,
                "the preferences written read back otherwise");
        return 0;
    }
    writeFile(folder / wl::kSettingsFile, bytes);
    Window w(folder);
    wl::readSettings(w.board);
    checkOptions(w.board);
    const std::vector<std::string> lines = wl::settingsLines(w.board);
    Window again(folder);
    wl::applySettings(again.board, lines);
    checkOptions(again.board);
    require(wl::settingsLines(again.board) == lines, "the settings written read back otherwise");
    return 0;
}
