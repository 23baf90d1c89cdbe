/*
 * Saves and restores the player's setup as thirteen lines, one per control, in a fixed order:
 * seven check boxes, the two player boxes, Networked, the IP address, the port and Quick Search.
 * settingsLines builds the list and writeSettings writes it in one atomic step. readSettings reads
 * the file and applySettings walks it line by line, so a short file restores its first lines and
 * reports itself incomplete.
 */
#include "game/settings.h"

#include "game/board.h"
#include "game/options.h"
#include "game/text.h"
#include "game/textfile.h"

namespace wl {

namespace {
constexpr Option kCheckLines[] = {Option::Check1, Option::Check2, Option::Check3, Option::Check4,
                                  Option::Check5, Option::Check6, Option::Check7};

// A check box line: the number it holds, any value but 0 reading as checked.
int checkValue(const std::string& line) {
    return leadingNumber(line) != 0 ? 1 : 0;
}
}  // namespace

// The order here must match the indexes applySettings uses: 0..6 checks, 7 and 8 players, 9
// Networked, 10 address, 11 port, 12 Quickx.
std::vector<std::string> settingsLines(const Board& b) {
    const Controls& ui = b.ui;
    std::vector<std::string> lines;
    for (const Control* box :
         {&ui.Check1, &ui.Check2, &ui.Check3, &ui.Check4, &ui.Check5, &ui.Check6, &ui.Check7})
        lines.push_back(std::to_string(box->Value));
    lines.push_back(numberField(ui.Player[0].Value != 0 ? 1 : 0));
    lines.push_back(numberField(ui.Player[1].Value != 0 ? 1 : 0));
    lines.push_back(std::to_string(ui.Netwrkd.Value));
    lines.push_back(ui.IPAddress.Text);
    lines.push_back(ui.Port.Text);
    lines.push_back(numberField(ui.Quickx.Value));
    return lines;
}

std::optional<std::string> writeSettings(Board& b) {
    return writeLinesAtomically(b.file(kSettingsFile), settingsLines(b));
}

bool applySettings(Board& b, const std::vector<std::string>& lines) {
    const size_t count = lines.size();
    // Stops at 13 lines or at the end of the list; extra lines are ignored. With 10 lines, the
    // boxes, players and Networked are restored, address, port and Quickx keep their values, and
    // the result is false.
    for (size_t i = 0; i < 13 && i < count; ++i) {
        const std::string& line = lines[i];
        if (i < 7) {
            setValue(b, kCheckLines[i], checkValue(line));
            // Each hook follows its own box so it sees the value just restored; the player-two
            // hook waits until both player lines are in.
            if (i == 4) afterViewWordSearchRestored(b);
            if (i == 6) afterTwoPlayerRestored(b);
        } else if (i == 7 || i == 8) {
            setPlayer(b, static_cast<int>(i - 7), leadingNumber(line) != 0);
            if (i == 8) afterPlayerTwoRestored(b);
        } else if (i == 9) {
            setValue(b, Option::Netwrkd, checkValue(line));
            afterNetworkedRestored(b);
        } else if (i == 10) {
            b.ui.IPAddress.Text = line;
        } else if (i == 11) {
            b.ui.Port.Text = line;
        } else {
            setValue(b, Option::Quickx, checkValue(line));
        }
    }
    return count >= 13;
}

bool readSettings(Board& b) {
    std::optional<std::vector<std::string>> lines = readLines(b.file(kSettingsFile));
    if (!lines) return false;
    return applySettings(b, *lines);
}

}  // namespace wl
