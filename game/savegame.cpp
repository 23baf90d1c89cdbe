/*
 * Turns the whole game into a list of text lines and back: state fields, option boxes, score and
 * banner texts, and the positions of tiles, markers, covers and blank boxes. One function,
 * transfer, walks every line in one fixed order. A Codec decides at each step whether to append
 * the value or to read the next line into it, so saving and loading cannot drift apart. SVG_Click
 * writes the lines to the saved-game file in one atomic write. LDG_Click reads them back and
 * applies them, stopping quietly wherever the file runs out.
 */
#include "game/savegame.h"

#include <filesystem>

#include "game/board.h"
#include "game/options.h"
#include "game/text.h"
#include "game/textfile.h"

namespace wl {

namespace {

// Writes or reads the lines of the file in their one order. Reading applies each line at
// once and stops at the end of the file; values that make no sense are left alone.
class Codec {
  public:
    // Writing mode: in_ stays null, and every accessor checks writing_ before it can reach next().
    explicit Codec(Board& b) : b_(b), writing_(true) {}
    Codec(Board& b, const std::vector<std::string>& in) : b_(b), writing_(false), in_(&in) {}

    std::vector<std::string>& lines() { return out_; }

    // Each returns true when the line was written or read.
    bool text(std::string& s) {
        if (writing_) return put(s);
        const std::string* line = next();
        // A missing line leaves s unchanged and returns false. pos_ stays at the end, so every
        // later read also finds nothing.
        if (line) s = *line;
        return line;
    }
    bool flag(bool& v) {
        if (writing_) return put(v ? "True" : "False");
        const std::string* line = next();
        // Any text other than TRUE, in any case, reads as false, so "1" gives false here, unlike
        // flagText.
        if (line) v = upper(*line) == "TRUE";
        return line;
    }
    // Read as a Boolean text: True/False in any case, or a number that is true when not 0.
    bool flagText(bool& v) {
        if (writing_) return put(v ? "True" : "False");
        const std::string* line = next();
        if (!line) return false;
        const std::string u = upper(*line);
        if (u == "TRUE")
            v = true;
        else if (u == "FALSE")
            v = false;
        else
            v = leadingNumber(*line) != 0;
        return true;
    }
    bool number(int& v, long long lo, long long hi) {
        if (writing_) return put(numberField(v));
        const std::string* line = next();
        if (!line) return false;
        long long n = leadingNumber(*line);
        // A line whose leading number falls outside lo..hi is consumed but leaves v as it was:
        // with range 0..16, "17" is skipped and "5" is stored.
        if (n >= lo && n <= hi) v = static_cast<int>(n);
        return true;
    }
    bool position(int& v) { return number(v, -1000000, 1000000); }
    // Holds a line that has no field behind it: writing puts the given filler, and reading only
    // steps past the line.
    bool reserved(const std::string& value) { return writing_ ? put(value) : next() != nullptr; }
    // numberForm chooses numberField or plain std::to_string for the written value; reading
    // accepts either, and any non-zero leading number checks the box.
    bool check(Option option, bool numberForm) {
        Control& box = optionControl(b_, option);
        if (writing_) return put(numberForm ? numberField(box.Value) : std::to_string(box.Value));
        const std::string* line = next();
        if (line) setValue(b_, option, leadingNumber(*line) != 0 ? 1 : 0);
        return line;
    }
    bool player(int index) {
        // The player box is written as 1 or 0 whatever non-zero value it holds; reading goes
        // through setPlayer.
        if (writing_) return put(numberField(b_.ui.Player[index].Value != 0 ? 1 : 0));
        const std::string* line = next();
        if (line) setPlayer(b_, index, leadingNumber(*line) != 0);
        return line;
    }
    // A visibility line of a marker or cover; a cover shown is also brought to the front.
    bool shown(Control& c, bool toFront) {
        bool v = c.Visible;
        if (!flag(v)) return false;
        if (!writing_) {
            c.Visible = v;
            if (v && toFront) b_.ui.toFront(c);
        }
        return true;
    }
    // Writes True/False like shown, but reads with flagText, so a number also works. It assigns
    // Visible in both modes, which on writing puts back the same value.
    bool banner(Control& c) {
        bool v = c.Visible;
        if (!flagText(v)) return false;
        c.Visible = v;
        return true;
    }

  private:
    bool put(const std::string& s) {
        out_.push_back(s);
        return true;
    }
    const std::string* next() {
        if (pos_ >= in_->size()) return nullptr;
        return &(*in_)[pos_++];
    }

    Board& b_;
    bool writing_;
    const std::vector<std::string>* in_ = nullptr;
    size_t pos_ = 0;
    std::vector<std::string> out_;
};

// Columns run 1..kBoardSize and, within each column, rows 1..lastRow, so every line of column c
// comes after all of column c-1; index 0 is never stored.
void columnsOf(Codec& io, Grid& grid, int lastRow) {
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= lastRow; ++r) io.text(grid[c][r]);
}

// Each line of the file corresponds to one call here, in this order. Adding, removing or
// reordering a call shifts every later line and breaks files already saved.
void transfer(Board& b, Codec& io) {
    GameState& gs = b.gs;
    Controls& ui = b.ui;
    columnsOf(io, gs.PremiumSquare, kBoardSize);
    // The whole TileInfo array is stored, index 0 included, and so is CompPiecesSaved with its
    // slots 0 and 8; the three racks store only slots 1..kRackSlots.
    for (std::string& entry : gs.TileInfo) io.text(entry);
    for (int k = 1; k <= kRackSlots; ++k) io.text(gs.MyPieces[k]);
    for (int k = 1; k <= kRackSlots; ++k) io.text(gs.MyPiecesSaved[k]);
    for (int k = 1; k <= kRackSlots; ++k) io.text(gs.CompPieces[k]);
    for (std::string& slot : gs.CompPiecesSaved) io.text(slot);
    io.flag(gs.CompTurn);
    io.number(gs.SelectedTile, 0, kTileCount - 1);
    io.number(gs.SelectedSlot, 0, kRackSlots);
    for (bool& picked : gs.SlotPicked) io.flagText(picked);
    columnsOf(io, gs.BoardLetters, 16);
    io.flag(gs.WordRejected);
    columnsOf(io, gs.ScoredLetters, 16);
    io.flag(gs.FirstWordPlayed);
    // Placeholder lines keep later fields at their positions, so their count and place must stay
    // as they are.
    io.reserved("False");
    io.reserved("False");
    for (int& v : gs.LastPlacedSquare) io.number(v, 0, 16);
    for (bool& v : gs.BlankInUse) io.flag(v);
    io.flag(gs.StopHint);
    io.reserved("False");
    io.number(gs.FloatingLabelLeft, -1000000, 1000000);
    io.flag(gs.CenterSeeded);
    io.flag(gs.HintScoring);
    for (int i = 0; i < 3; ++i) io.reserved("");
    io.flag(gs.HintShown);
    io.flag(gs.TileSelected);
    io.flag(gs.TwoPlayer);
    // ConnectRequested is written out, but a loaded value only goes into this local copy, so
    // loading never marks a connection as requested.
    bool connectRequested = gs.ConnectRequested;  // read and discarded
    io.flag(connectRequested);
    io.reserved(numberField(0));
    io.flag(gs.RemoteShowPieces);
    for (Control* box : {&ui.ThisRound1, &ui.Bonus1, &ui.TotalScore1, &ui.ThisRoundC, &ui.BonusC})
        io.text(box->Text);
    // A missing check line ends the whole transfer, unlike any other field. Each restore hook runs
    // right after its own box's line has been handled.
    const Option checks[] = {Option::Check1, Option::Check2, Option::Check3, Option::Check4,
                             Option::Check5, Option::Check6, Option::Check7};
    for (Option o : checks) {
        if (!io.check(o, false)) return;
        if (o == Option::Check5) afterViewWordSearchRestored(b);
        if (o == Option::Check7) afterTwoPlayerRestored(b);
    }
    io.player(0);
    if (io.player(1)) afterPlayerTwoRestored(b);
    if (io.check(Option::Netwrkd, false)) afterNetworkedRestored(b);
    io.text(ui.IPAddress.Text);
    io.text(ui.Port.Text);
    io.check(Option::Quickx, true);
    io.text(ui.Text2.Text);
    io.banner(ui.Text2);
    io.banner(ui.Text5);
    for (Control& tile : ui.Picture2) {
        io.position(tile.Left);
        io.position(tile.Top);
    }
    for (Control& marker : ui.Picture3) {
        io.position(marker.Left);
        io.position(marker.Top);
        io.shown(marker, false);
    }
    for (Control& cover : ui.Picture1) {
        io.position(cover.Left);
        io.position(cover.Top);
        io.shown(cover, true);
    }
    for (Control& box : ui.BLNK) {
        io.text(box.Text);
        io.position(box.Left);
        io.position(box.Top);
    }
    io.text(ui.TotalScoreC.Text);
    io.text(ui.Label2.Text);
}

}  // namespace

std::vector<std::string> savedGameLines(Board& b) {
    Codec io(b);
    transfer(b, io);
    return std::move(io.lines());
}

// Applies lines from the first one; a short list updates only the fields it reaches and leaves the
// rest as they were.
void applySavedGame(Board& b, const std::vector<std::string>& lines) {
    Codec io(b, lines);
    transfer(b, io);
}

void SVG_Click(Board& b) {
    if (std::optional<std::string> error =
            writeLinesAtomically(b.file(kSavedGameFile), savedGameLines(b))) {
        b.host.message("The game could not be saved: " + *error);
        return;
    }
    b.host.message("Game Saved");
}

void LDG_Click(Board& b) {
    const std::filesystem::path path = b.file(kSavedGameFile);
    // With no saved file nothing happens and no message is shown.
    if (!std::filesystem::exists(path)) return;
    std::optional<std::vector<std::string>> lines = readLines(path);
    if (!lines) {
        b.host.message("The saved game could not be read.");
        return;
    }
    applySavedGame(b, *lines);
    b.host.message("Game Loaded. Now connect if this was a networked game");
}

}  // namespace wl
