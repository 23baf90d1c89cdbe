/*
 * Turns the options and the network fields into the 13 lines of the settings file, and those lines
 * back into the table. settingsLines fixes the line order, and applySettings reads the lines by
 * index in that same order, so the two must change together. readSettings loads the file from the
 * table's folder, reports a file that cannot be read, and applies whatever lines it holds.
 */
#include "session/settings.h"

#include "core/text.h"
#include "core/textfile.h"
#include "session/optionspanel.h"
#include "table/table.h"

namespace wl {

namespace {
constexpr Option kCheckLines[] = {
    Option::FloatingBanner, Option::AllowHints, Option::PlayerStarts, Option::ComputerStarts,
    Option::ShowWordSearch, Option::Automation, Option::TwoPlayer};

// A check box line: the number it holds, any value but 0 reading as checked.
int checkValue(const std::string& line) {
    return leadingNumber(line) != 0 ? 1 : 0;
}
}  // namespace

std::vector<std::string> settingsLines(const Controls& ui, const Options& options) {
    const Options& o = options;
    std::vector<std::string> lines;
    for (const bool on : {o.floatingBanner, o.allowHints, o.playerStarts, o.computerStarts,
                          o.showWordSearch, o.automation, o.twoPlayer})
        lines.push_back(on ? "1" : "0");
    lines.push_back(numberField(o.role[0] ? 1 : 0));
    lines.push_back(numberField(o.role[1] ? 1 : 0));
    lines.push_back(o.networked ? "1" : "0");
    lines.push_back(ui.addressField.text);
    lines.push_back(ui.portField.text);
    lines.push_back(numberField(o.quickSearch ? 1 : 0));
    return lines;
}

std::optional<std::string> writeSettings(const Controls& ui, const Options& options,
                                         const std::filesystem::path& folder) {
    return writeLinesAtomically(folder / kSettingsFile, settingsLines(ui, options));
}

bool applySettings(Table& b, const std::vector<std::string>& lines) {
    const size_t count = lines.size();
    // Lines past the thirteenth are ignored, and a short file stops early: a 10-line file applies
    // indices 0 to 9, leaving the address, the port and quick search as they were.
    for (size_t i = 0; i < kSettingsLines && i < count; ++i) {
        const std::string& line = lines[i];
        if (i < 7) {
            setValue(b, kCheckLines[i], checkValue(line));
            // In kCheckLines, index 4 is ShowWordSearch and index 6 is TwoPlayer; each gets its
            // follow-up as soon as its value is set.
            if (i == 4) afterViewWordSearchRestored(b.ui, b.options);
            if (i == 6) afterTwoPlayerRestored(b);
        } else if (i == 7 || i == 8) {
            setPlayer(b, static_cast<int>(i - 7), leadingNumber(line) != 0);
            if (i == 8) afterPlayerTwoRestored(b.play, b.ui);
        } else if (i == 9) {
            setValue(b, Option::Networked, checkValue(line));
            afterNetworkedRestored(b);
        } else if (i == 10) {
            b.ui.addressField.text = line;
        } else if (i == 11) {
            b.ui.portField.text = line;
        } else {
            setValue(b, Option::QuickSearch, checkValue(line));
        }
    }
    // "Player 2" is read before "Networked", so its click found the game not yet
    // networked: now that the whole file is in, the covers and Connect stand as the
    // role wants them.
    onRoleChosen(b, isPlayerTwoHere(b.options) ? 1 : 0);
    // True only when all 13 lines were there; the lines that were present have been applied either
    // way.
    return count >= kSettingsLines;
}

size_t readSettings(Table& b) {
    const std::filesystem::path path = b.file(kSettingsFile);
    // A missing file gives 0 without any message.
    if (checkPath(path).kind == PathKind::Missing) return 0;  // the first start
    auto read = readLines(path, ReadLimits{64 * 1024, 1000, 4096});
    if (const ReadFailure* failure = std::get_if<ReadFailure>(&read)) {
        b.host.message(std::string("The settings file ") + kSettingsFile + " cannot be used: " +
                       failure->reason + ". The game starts with its own settings.");
        return 0;
    }
    const auto& lines = std::get<std::vector<std::string>>(read);
    applySettings(b, lines);
    // The count of lines applied, capped at 13, so a longer file still gives kSettingsLines.
    return std::min<size_t>(lines.size(), kSettingsLines);
}

}  // namespace wl
