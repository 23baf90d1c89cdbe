#include "session/savegame.h"
#include "session/historyfile.h"
#include "session/keptgames.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "core/text.h"
#include "core/textfile.h"
#include "core/tileset.h"
#include "core/tiletext.h"
#include "session/boardmodel.h"
#include "session/journal.h"
#include "session/optionspanel.h"
#include "session/preferencesfile.h"
#include "table/record.h"
#include "table/table.h"

namespace wl {

namespace {

// Writes or reads the lines of the file in their one order. Reading applies each line at
// once and stops at the end of the file; values that make no sense are left alone.
class Codec {
  public:
    explicit Codec(Table& b) : b_(b), writing_(true) {}
    Codec(Table& b, const std::vector<std::string>& in) : b_(b), writing_(false), in_(&in) {}

    std::vector<std::string>& lines() { return out_; }
    bool reading() const { return !writing_; }

    // Each returns true when the line was written or read.
    bool text(std::string& s) {
        if (writing_) return put(s);
        const std::string* line = next();
        if (line) s = *line;
        return line;
    }
    bool flag(bool& v) {
        if (writing_) return put(v ? "True" : "False");
        const std::string* line = next();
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
        if (n >= lo && n <= hi) v = static_cast<int>(n);
        return true;
    }
    // A score box: its number as the box shows it, or an empty line for an empty box.
    bool score(ScoreBox& box) {
        if (writing_) return put(boxText(box));
        const std::string* line = next();
        if (line) box = line->empty() ? ScoreBox() : ScoreBox(leadingNumber(*line));
        return line;
    }
    bool position(int& v) { return number(v, -1000000, 1000000); }
    bool reserved(const std::string& value) { return writing_ ? put(value) : next() != nullptr; }
    // A line of this machine's own settings: written as it stands, read past.
    bool machine(const std::string& value) { return reserved(value); }
    bool check(Option option, bool numberForm) {
        if (writing_) {
            const int on = optionField(b_.options, b_.prefs, option) ? 1 : 0;
            return put(numberForm ? numberField(on) : std::to_string(on));
        }
        const std::string* line = next();
        if (line) setValue(b_, option, leadingNumber(*line) != 0 ? 1 : 0);
        return line;
    }
    bool player(int index) {
        if (writing_) return put(numberField(b_.options.role[index] ? 1 : 0));
        const std::string* line = next();
        if (line) setPlayer(b_, index, leadingNumber(*line) != 0);
        return line;
    }
    // A visibility line of a marker or cover; a cover shown is also brought to the front.
    bool shown(Control& c, bool toFront) {
        bool v = c.visible;
        if (!flag(v)) return false;
        if (!writing_) {
            c.visible = v;
            if (v && toFront) b_.ui.toFront(c);
        }
        return true;
    }
    bool banner(Control& c) {
        bool v = c.visible;
        if (!flagText(v)) return false;
        c.visible = v;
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

    Table& b_;
    bool writing_;
    const std::vector<std::string>* in_ = nullptr;
    size_t pos_ = 0;
    std::vector<std::string> out_;
};

using Grid = std::array<std::array<std::string, kGridSize>, kGridSize>;
using RackTexts = std::array<std::string, kRackSlots + 1>;

// The game's tiles as the file writes them: grids of square texts [column][row] (16 holds
// a tile laid in the margin), rack texts by slot, a bag entry for each tile still in it.
struct FileTiles {
    Grid premiums;
    std::array<std::string, kTileCount + 1> bag;
    RackTexts lowerRack;
    RackTexts lowerRackSaved;
    RackTexts upperRack;
    std::array<std::string, kRackSlots + 2> upperRackSaved;  // 0..8 in the file, 1..7 used
    Grid moveTiles;
    Grid boardTiles;
};

std::string rackEntry(int n) {
    return n ? rackText(n) : std::string();
}

int nameOnTheBoard(const GameInPlay& gs, int n) {
    if (n < kFirstBlank) return n;
    const int named = gs.blankNamedAs[static_cast<size_t>(n - kFirstBlank)];
    return named ? named : n;
}

FileTiles fileTilesOf(const GameInPlay& gs) {
    const GameModel& m = gs.game;
    FileTiles f;
    for (int n = 1; n <= kTileCount; ++n) {
        const TileState& t = m.tiles[n];
        const Place& p = t.place;
        if (p.kind == Place::Kind::InBag) f.bag[n] = initialTileText(n);
        if (p.held()) (p.side == Side::Upper ? f.upperRack : f.lowerRack)[p.slot] = rackText(n);
        if (p.kind == Place::Kind::Laid)
            f.moveTiles[p.column][p.row] = squareText(n, t.blankLetter);
        if (p.kind == Place::Kind::OnBoard)
            f.boardTiles[p.column][p.row] = squareText(nameOnTheBoard(gs, n), t.blankLetter);
    }
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r) f.premiums[c][r] = codeOfPremium(m.premiums[c][r]);
    for (int k = 1; k <= kRackSlots; ++k) {
        f.lowerRackSaved[k] = rackEntry(gs.lowerRackSaved[k]);
        f.upperRackSaved[k] = rackEntry(gs.upperRackSaved[k]);
    }
    return f;
}

// A classic copy names a blank on the board by the box that shows its letter, the first box
// "@99", whichever blank it is: a board blank whose number is in another place too is the
// blank that is in none.
void renumberBlanks(FileTiles& f) {
    std::array<int, 2> elsewhere{}, onBoardToo{};
    for (int i = 0; i < 2; ++i) {
        const int n = kFirstBlank + i;
        elsewhere[i] += !f.bag[n].empty();
        for (const RackTexts* rack : {&f.lowerRack, &f.upperRack})
            for (int k = 1; k <= kRackSlots; ++k) elsewhere[i] += wellFormedTile((*rack)[k]) == n;
    }
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r)
            if (const int n = wellFormedTile(f.boardTiles[c][r]); n >= kFirstBlank)
                ++onBoardToo[static_cast<size_t>(n - kFirstBlank)];
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r) {
            std::string& text = f.boardTiles[c][r];
            const int n = wellFormedTile(text);
            if (n < kFirstBlank || blankLetterOf(n, text) == 0) continue;
            const size_t i = static_cast<size_t>(n - kFirstBlank), other = 1 - i;
            const bool twice = elsewhere[i] > 0 || onBoardToo[i] > 1;
            if (!twice || elsewhere[other] > 0 || onBoardToo[other] > 0) continue;
            text = squareText(kFirstBlank + static_cast<int>(other), blankLetterOf(n, text));
            --onBoardToo[i], ++onBoardToo[other];
        }
}

// The tiles the file names, into the game: each where its texts put it, a tile in none of
// them out of play.
void readTiles(const FileTiles& f, GameInPlay& gs) {
    using Kind = Place::Kind;
    GameModel& m = gs.game;
    for (int n = 1; n <= kTileCount; ++n)
        m.tiles[n] = {f.bag[n].empty() ? Place::outOfPlay() : Place::inBag(), 0};
    for (Side side : {Side::PlayerOne, Side::Upper}) {
        const RackTexts& rack = side == Side::Upper ? f.upperRack : f.lowerRack;
        for (int k = 1; k <= kRackSlots; ++k)
            if (const int n = tileNumber(rack[k]); n && m.tiles[n].place.kind == Kind::OutOfPlay)
                m.tiles[n].place = Place::onRack(side, k);
    }
    // A text left in the margin by a committed move names a tile that is on no rack: it
    // left the game.
    for (int c = 0; c < kGridSize; ++c)
        for (int r = 0; r < kGridSize; ++r)
            if (const int n = tileNumber(f.moveTiles[c][r]);
                n && m.tiles[n].place.kind == Kind::OnRack) {
                Place& p = m.tiles[n].place;
                p = Place::laid(p.side, p.slot, c, r);
                m.tiles[n].blankLetter = blankLetterOf(n, f.moveTiles[c][r]);
            }
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r) {
            if (const int n = tileNumber(f.boardTiles[c][r])) {
                m.tiles[n].place = Place::onBoard(c, r);
                m.tiles[n].blankLetter = blankLetterOf(n, f.boardTiles[c][r]);
            }
            m.premiums[c][r] = premiumOfCode(f.premiums[c][r]);
        }
    for (int k = 1; k <= kRackSlots; ++k) {
        gs.lowerRackSaved[k] = wellFormedTile(f.lowerRackSaved[k]);
        gs.upperRackSaved[k] = wellFormedTile(f.upperRackSaved[k]);
    }
}

std::string tileProblem(int n, const std::string& what) {
    return "tile " + std::to_string(n) + " " + what;
}

// A text in the file that the game never writes there (a rack, square, bag entry or
// premium that names no tile or code of its own), or nothing.
std::optional<std::string> foreignText(const FileTiles& f) {
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r)
            if (const std::string& p = f.premiums[c][r]; !p.empty() && p != initialPremium(c, r))
                return "a premium square holds \"" + p + "\"";
    for (int k = 1; k <= kRackSlots; ++k)
        for (const std::string* saved : {&f.lowerRackSaved[k], &f.upperRackSaved[k]})
            if (!saved->empty() && !wellFormedTile(*saved))
                return "a rack's copy holds \"" + *saved + "\"";
    for (int n = 1; n <= kTileCount; ++n)
        if (!f.bag[n].empty() && f.bag[n] != initialTileText(n))
            return tileProblem(n, "has a wrong bag entry");
    for (const RackTexts* rack : {&f.lowerRack, &f.upperRack})
        for (int k = 1; k <= kRackSlots; ++k)
            if (const std::string& t = (*rack)[k]; !t.empty() && !wellFormedTile(t))
                return "a rack holds \"" + t + "\"";
    for (int c = 0; c < kGridSize; ++c)
        for (int r = 0; r < kGridSize; ++r) {
            if (const std::string& t = f.boardTiles[c][r];
                !t.empty() && (!wellFormedTile(t) || !onBoard(c, r)))
                return "the board holds \"" + t + "\"";
            if (const std::string& t = f.moveTiles[c][r]; !t.empty() && !wellFormedTile(t))
                return "the move holds \"" + t + "\"";
        }
    return std::nullopt;
}

// What is wrong with the file's tiles, or nothing: a text that is not the game's, a tile in
// two places, a tile laid this move that belongs to no rack.
std::optional<std::string> inconsistency(const FileTiles& f) {
    if (std::optional<std::string> foreign = foreignText(f)) return foreign;
    std::array<int, kTileCount + 1> places{};
    std::array<bool, kTileCount + 1> laidThisMove{}, inMargin{};
    for (int n = 1; n <= kTileCount; ++n)
        if (!f.bag[n].empty()) ++places[n];
    for (const RackTexts* rack : {&f.lowerRack, &f.upperRack})
        for (int k = 1; k <= kRackSlots; ++k)
            if (const int n = wellFormedTile((*rack)[k])) ++places[n];
    for (int c = 0; c < kGridSize; ++c)
        for (int r = 0; r < kGridSize; ++r) {
            if (const int n = wellFormedTile(f.boardTiles[c][r])) ++places[n];
            if (const int n = wellFormedTile(f.moveTiles[c][r])) {
                if (laidThisMove[n]) return tileProblem(n, "is laid on two squares");
                laidThisMove[n] = true;
                inMargin[n] = !onBoard(c, r);
            }
        }
    // A tile in none of these places left the game with a rejected move.
    for (int n = 1; n <= kTileCount; ++n) {
        if (places[n] > 1) return tileProblem(n, "is in more than one place");
        if (laidThisMove[n]) {
            bool inRack = false;
            for (int k = 1; k <= kRackSlots; ++k)
                inRack =
                    inRack || tileNumber(f.lowerRack[k]) == n || tileNumber(f.upperRack[k]) == n;
            if (!inRack && !inMargin[n]) return tileProblem(n, "is laid this move but on no rack");
        }
    }
    return std::nullopt;
}

void columnsOf(Codec& io, Grid& grid, int lastRow) {
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= lastRow; ++r) io.text(grid[c][r]);
}

void transfer(Table& b, Codec& io, FileTiles& tiles) {
    GameInPlay& gs = b.play;
    Controls& ui = b.ui;
    columnsOf(io, tiles.premiums, kBoardSize);
    for (std::string& entry : tiles.bag) io.text(entry);
    for (int k = 1; k <= kRackSlots; ++k) io.text(tiles.lowerRack[k]);
    for (int k = 1; k <= kRackSlots; ++k) io.text(tiles.lowerRackSaved[k]);
    for (int k = 1; k <= kRackSlots; ++k) io.text(tiles.upperRack[k]);
    for (std::string& slot : tiles.upperRackSaved) io.text(slot);
    bool upperMoves = upperToMove(gs.game);
    io.flag(upperMoves);
    gs.game.toMove = sideOf(upperMoves);
    io.number(gs.pickedTile, 0, kTileCount - 1);
    io.number(gs.pickedSlot, 0, kRackSlots);
    for (bool& picked : gs.slotPicked) io.flagText(picked);
    columnsOf(io, tiles.moveTiles, 16);
    io.flag(gs.wordRejected);
    columnsOf(io, tiles.boardTiles, 16);
    io.flag(gs.game.firstWordPlayed);
    io.reserved("False");
    io.reserved("False");
    for (int& v : gs.lastPlaced) io.number(v, 0, 16);
    for (bool& v : gs.blankInUse) io.flag(v);
    io.flag(gs.stopHintRequested);
    io.reserved("False");
    io.number(gs.bannerLeft, -1000000, 1000000);
    io.flag(gs.centreSeeded);
    io.flag(gs.hintScoring);
    for (int i = 0; i < 3; ++i) io.reserved("");
    io.flag(gs.hintShown);
    io.flag(gs.tilePicked);
    io.flag(gs.twoPlayer);
    bool connectRequested = gs.connectRequested;  // read and discarded
    io.flag(connectRequested);
    io.reserved(numberField(0));
    io.reserved("False");  // a redraw the peer asked for: never pending at rest
    for (ScoreBox* box :
         {&gs.game.scores[0].round, &gs.game.scores[0].bonus, &gs.game.scores[0].total,
          &gs.game.scores[1].round, &gs.game.scores[1].bonus})
        io.score(*box);
    const Option checks[] = {Option::FloatingBanner, Option::AllowHints,     Option::PlayerStarts,
                             Option::ComputerStarts, Option::ShowWordSearch, Option::Automation,
                             Option::TwoPlayer};
    for (Option o : checks) {
        if (!io.check(o, false)) return;
        // What the loader does after these lines; writing the file changes nothing.
        if (io.reading() && o == Option::ShowWordSearch)
            afterViewWordSearchRestored(b.ui, b.options);
        if (io.reading() && o == Option::TwoPlayer) afterTwoPlayerRestored(b);
    }
    // The role belongs to this machine, not to the game: both players load the same file,
    // and each stays who it is.
    io.machine(numberField(isPlayerOneHere(b.options) ? 1 : 0));
    io.machine(numberField(isPlayerTwoHere(b.options) ? 1 : 0));
    if (!io.check(Option::Networked, false)) return;
    if (io.reading()) afterNetworkedRestored(b);
    io.text(ui.addressField.text);
    io.text(ui.portField.text);
    io.check(Option::QuickSearch, true);
    io.text(ui.upperBanner.text);
    io.banner(ui.upperBanner);
    io.banner(ui.playerOneBanner);
    for (Control& tile : ui.tilePictures) {
        io.position(tile.left);
        io.position(tile.top);
    }
    for (Control& marker : ui.moveMarkers) {
        io.position(marker.left);
        io.position(marker.top);
        io.shown(marker, false);
    }
    for (Control& cover : ui.rackCovers) {
        io.position(cover.left);
        io.position(cover.top);
        io.shown(cover, true);
    }
    for (Control& box : ui.blankBoxes) {
        io.text(box.text);
        io.position(box.left);
        io.position(box.top);
    }
    io.score(gs.game.scores[1].total);
    io.text(ui.upperName.text);
}

}  // namespace

std::vector<std::string> savedGameLines(Table& b) {
    Codec io(b);
    FileTiles tiles = fileTilesOf(b.play);
    transfer(b, io, tiles);
    return std::move(io.lines());
}

namespace {

// A hint laid out by a copy that takes its tiles out of their slots: the slots hold them
// again, marked picked, as a hint is laid out here.
void adoptLaidOutHint(FileTiles& f, GameInPlay& gs) {
    if (!gs.hintShown) return;
    for (int k = 1; k <= kRackSlots; ++k) {
        const int n = tileNumber(f.lowerRackSaved[k]);
        if (n == 0 || !f.lowerRack[k].empty() || wellFormedTile(f.lowerRackSaved[k]) != n) continue;
        for (const auto& column : f.moveTiles)
            for (const std::string& square : column)
                if (tileNumber(square) == n) {
                    f.lowerRack[k] = f.lowerRackSaved[k];
                    gs.slotPicked[k] = true;
                }
    }
}

// A blank on the board the file names by the other blank's number keeps that name, so
// that saving the game again writes what the file had.
void keepBlankNames(const FileTiles& f, GameInPlay& gs) {
    gs.blankNamedAs = {};
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r) {
            const int n = gs.game.tileOnBoard(c, r);
            if (n < kFirstBlank) continue;
            const int named = wellFormedTile(f.boardTiles[c][r]);
            if (named >= kFirstBlank && named != n)
                gs.blankNamedAs[static_cast<size_t>(n - kFirstBlank)] = named;
        }
}

// Applies the lines to the game and gives the tiles as the file named them. A file cut
// short leaves what its missing lines hold as it was.
FileTiles applyLines(Table& b, const std::vector<std::string>& lines) {
    Codec io(b, lines);
    FileTiles tiles = fileTilesOf(b.play);
    transfer(b, io, tiles);
    // The file keeps the covers as pictures: where the first stands is where they all do.
    b.ui.covers.shown = b.ui.rackCovers[0].visible;
    b.ui.covers.overLower = b.ui.rackCovers[0].top == kLowerRackTop;
    adoptLaidOutHint(tiles, b.play);
    const FileTiles named = tiles;
    renumberBlanks(tiles);
    readTiles(tiles, b.play);
    keepBlankNames(named, b.play);
    return tiles;
}

}  // namespace

void applySavedGame(Table& b, const std::vector<std::string>& lines) {
    applyLines(b, lines);
}

namespace {

// The platform of a trial load: nothing to show, nothing to send.
class QuietHost : public Host {
  public:
    void showMessage(const std::string&) override {}
    bool ask(const std::string&) override { return false; }
    bool askWithHelp(const std::string&, const std::string&, const std::string&) override {
        return false;
    }
    std::optional<std::string> input(const std::string&) override { return std::nullopt; }
    void later(std::function<void()>) override {}
    double secondsSinceMidnight() override { return 0; }
    void randomize() override {}
    double random() override { return 0; }
    void quit() override {}
};
constexpr ReadLimits kSavedGameLimits{1 << 20, 4096, 4096};

// A copy of the game to work on beside the one in play: its record, pictures and choices,
// on a platform that shows and sends nothing.
struct GameCopy {
    explicit GameCopy(const Table& b) : board(host, socket, b.folder) {
        board.play = b.play;
        board.ui = b.ui;
        board.options = b.options;
        board.prefs = b.prefs;
    }
    QuietHost host;
    NullSocket socket;
    Table board;
};

}  // namespace

std::vector<std::string> linesAtHandOver(const Table& b) {
    GameCopy copy(b);
    Table& trial = copy.board;
    trial.link.up = b.link.up;
    if (b.journal) showModel(trial.play, trial.ui, b.journal->atHandOver);
    for (Control& marker : trial.ui.moveMarkers) marker.visible = false;
    return savedGameLines(trial);
}

// Applies the file to a copy of the game first: only a sound game replaces the one in play.
// Where its pictures stand is no fact of the game: a tile in no place has left the game,
// wherever the file parked its picture, and is drawn where such tiles stand.
std::optional<std::string> gameProblem(const Table& b, const std::vector<std::string>& lines) {
    GameCopy copy(b);
    Table& trial = copy.board;
    return inconsistency(applyLines(trial, lines));
}

bool soundGame(const Table& b, const std::vector<std::string>& lines) {
    return !gameProblem(b, lines);
}

std::filesystem::path companionOf(const std::filesystem::path& gameFile) {
    std::filesystem::path p = gameFile;
    return p.replace_extension(".conf");
}

namespace {

void discard(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace

std::filesystem::path nextCompanionOf(const std::filesystem::path& gameFile) {
    std::filesystem::path p = companionOf(gameFile);
    return p += ".next";
}

std::string linesFingerprint(const std::vector<std::string>& lines) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a over the lines and their ends
    for (const std::string& line : lines)
        for (const unsigned char c : line + "\r\n") h = (h ^ c) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

std::optional<std::vector<std::string>> companionFor(const std::filesystem::path& folder,
                                                     const char* name,
                                                     const std::vector<std::string>& lines) {
    // A write cut short after the game file was replaced left its companion under the
    // next companion's name: that one is the game file's, and is put in its place.
    const std::filesystem::path next = nextCompanionOf(folder / name);
    for (const std::filesystem::path& path : {next, companionOf(folder / name)}) {
        auto read = readLines(path, ReadLimits{1024 * 1024, 10000, 4096});
        if (std::holds_alternative<ReadFailure>(read)) continue;
        auto& conf = std::get<std::vector<std::string>>(read);
        if (std::find(conf.begin(), conf.end(), "Lines=" + linesFingerprint(lines)) == conf.end())
            continue;
        if (path == next) putInPlace(next, companionOf(folder / name));
        return std::move(conf);
    }
    return std::nullopt;
}

std::vector<std::string> companionLines(const std::vector<std::string>& moveList,
                                        const Preferences& prefs,
                                        const std::vector<std::string>& lines,
                                        const std::string& keptAs,
                                        const std::vector<std::string>& history) {
    std::vector<std::string> companion = preferencesLines(prefs);
    companion.resize(3);  // the [Game] section only
    companion.push_back("Lines=" + linesFingerprint(lines));
    if (!keptAs.empty()) companion.push_back("Kept=" + keptAs);
    // The move list so far, which the game file has no place for.
    if (!moveList.empty()) companion.push_back("[Moves]");
    for (const std::string& line : moveList) companion.push_back("Line=" + line);
    companion.insert(companion.end(), history.begin(), history.end());
    return companion;
}

std::optional<std::string> writeGameFile(const std::vector<std::string>& moveList,
                                         const Preferences& prefs,
                                         const std::filesystem::path& folder, const char* name,
                                         const std::vector<std::string>& lines, int steps,
                                         const std::string& keptAs,
                                         const std::vector<std::string>& history) {
    const std::filesystem::path path = folder / name, conf = companionOf(path),
                                next = nextCompanionOf(path);
    for (const std::filesystem::path& p : {path, conf})
        if (std::optional<std::string> readOnly = readOnlyReason(p)) return readOnly;
    // A write cut short after its game file was replaced left that file's companion under
    // the next companion's name, which this write is about to take: it goes in place first.
    if (const std::optional<std::vector<std::string>> current = readGameFile(folder, name))
        companionFor(folder, name, *current);
    const std::vector<std::string> companion =
        companionLines(moveList, prefs, lines, keptAs, history);

    // Both are written in full before either replaces anything; the new companion then
    // stands beside the old pair under a name of its own, where it is taken for the game
    // file's only once the game file holds the lines it names. So a kill between any two
    // steps leaves the old pair or the new one, and a failure leaves the old pair.
    auto gameTemp = writeTempBeside(path, lines);
    if (const std::string* error = std::get_if<std::string>(&gameTemp)) return *error;
    const std::filesystem::path writtenGame = std::get<std::filesystem::path>(gameTemp);
    if (steps < 2) return std::nullopt;
    auto confTemp = writeTempBeside(conf, companion);
    if (const std::string* error = std::get_if<std::string>(&confTemp)) {
        discard(writtenGame);
        return *error;
    }
    const std::filesystem::path writtenConf = std::get<std::filesystem::path>(confTemp);
    if (steps < 3) return std::nullopt;
    if (std::optional<std::string> error = putInPlace(writtenConf, next)) {
        discard(writtenGame);
        discard(writtenConf);
        return error;
    }
    if (steps < 4) return std::nullopt;
    if (std::optional<std::string> error = putInPlace(writtenGame, path)) {
        discard(writtenGame);
        discard(next);
        return error;
    }
    if (steps < 5) return std::nullopt;
    // Failing here loses nothing: the pair is read from the next companion until then.
    putInPlace(next, conf);
    return std::nullopt;
}

std::optional<std::string> unreadableGameFile(const std::filesystem::path& folder,
                                              const char* name) {
    auto read = readLines(folder / name, kSavedGameLimits);
    if (const ReadFailure* failure = std::get_if<ReadFailure>(&read))
        return failure->beyondLimits ? "is damaged" : "cannot be read: " + failure->reason;
    const size_t lines = std::get<std::vector<std::string>>(read).size();
    if (lines < kSavedGameLines)
        return "is cut short: it has " + std::to_string(lines) + " of its " +
               std::to_string(kSavedGameLines) + " lines";
    return std::nullopt;
}

std::optional<std::string> keepGameFileAside(const std::filesystem::path& folder,
                                             const char* name) {
    const std::filesystem::path path = folder / name;
    for (int n = 1; n <= 1000; ++n) {
        const std::string suffix = ".damaged-" + std::to_string(n);
        std::filesystem::path aside = path, confAside = companionOf(path);
        aside += suffix;
        confAside += suffix;
        if (checkPath(aside).kind != PathKind::Missing ||
            checkPath(confAside).kind != PathKind::Missing)
            continue;
        if (putInPlace(path, aside)) return std::nullopt;
        if (checkPath(companionOf(path)).kind != PathKind::Missing)
            putInPlace(companionOf(path), confAside);
        return aside.filename().string();
    }
    return std::nullopt;
}

void removeGameFile(const std::filesystem::path& folder, const char* name) {
    std::error_code ec;
    std::filesystem::remove(folder / name, ec);
    std::filesystem::remove(companionOf(folder / name), ec);
    std::filesystem::remove(nextCompanionOf(folder / name), ec);
}

bool networkedGame(const std::vector<std::string>& lines) {
    constexpr size_t kNetworkedLine = 886;
    return lines.size() >= kNetworkedLine && leadingNumber(lines[kNetworkedLine - 1]) != 0;
}

std::optional<std::vector<std::string>> readGameFile(const std::filesystem::path& folder,
                                                     const char* name) {
    const std::filesystem::path path = folder / name;
    if (checkPath(path).kind == PathKind::Missing) return std::nullopt;
    auto read = readLines(path, kSavedGameLimits);
    if (std::holds_alternative<ReadFailure>(read)) return std::nullopt;
    return std::get<std::vector<std::string>>(std::move(read));
}

// The file tells where a tile is by where its picture stands, so the pictures written are
// those the game draws: one left behind, as by a peer's stray message, would otherwise make
// the game's own file read as damaged.
std::vector<std::string> drawnGameLines(const Table& b) {
    GameCopy copy(b);
    Table& drawn = copy.board;
    placeTilePictures(drawn.ui, drawn.play.game);
    return savedGameLines(drawn);
}

bool searchInProgress(const Table& b) {
    return (upperToMove(b.play.game) && !b.play.twoPlayer) || b.searches.hintRunning;
}

void onSaveGame(Table& b) {
    if (std::optional<std::string> error =
            writeGameFile(journal(b).moveList, b.prefs, b.folder, kSavedGameFile,
                          searchInProgress(b) ? linesAtHandOver(b) : drawnGameLines(b),
                          kGameFileWriteSteps, keptMark(b), historyLines(journal(b)))) {
        b.host.message("The game could not be saved: " + *error);
        return;
    }
    b.host.message("Game Saved");
}

namespace {

// The move list kept beside the game: its lines under [Moves].
std::vector<std::string> movesOf(const std::vector<std::string>& companion) {
    std::vector<std::string> moves;
    bool inMoves = false;
    for (const std::string& line : companion) {
        if (!line.empty() && line.front() == '[')
            inMoves = line == "[Moves]";
        else if (inMoves && line.rfind("Line=", 0) == 0)
            moves.push_back(line.substr(5));
    }
    return moves;
}

// Every option a game file can change, in the panel's order.
constexpr Option kGameOptions[] = {
    Option::QuickSearch,    Option::FloatingBanner, Option::AllowHints,     Option::PlayerStarts,
    Option::ComputerStarts, Option::ShowWordSearch, Option::Automation,     Option::TwoPlayer,
    Option::Networked,      Option::StandardRules,  Option::ExpertOpponent, Option::MasterOpponent};

}  // namespace

std::optional<std::string> loadGameFile(Table& b, const char* name) {
    const std::filesystem::path path = b.file(name);
    auto read = readLines(path, kSavedGameLimits);
    if (const ReadFailure* failure = std::get_if<ReadFailure>(&read)) {
        if (failure->beyondLimits)
            b.host.message("The saved game is damaged and was not loaded.");
        else
            b.host.message(std::string("The saved game ") + name +
                           " cannot be read: " + failure->reason + ".");
        return std::nullopt;
    }
    const auto& lines = std::get<std::vector<std::string>>(read);
    // The lines a short file lacks would keep the values of the game in play.
    if (lines.size() < kSavedGameLines) {
        b.host.message(std::string("The saved game ") + name + " is cut short: it has " +
                       std::to_string(lines.size()) + " of its " + std::to_string(kSavedGameLines) +
                       " lines, so it was not loaded.");
        return std::nullopt;
    }
    if (const std::optional<std::string> problem = gameProblem(b, lines)) {
        b.host.message("The saved game is damaged and was not loaded: " + *problem + ".");
        return std::nullopt;
    }
    return loadGameLines(b, lines, companionFor(b.folder, name, lines),
                         std::string_view(name) == kLeftGameFile);
}

std::string loadGameLines(Table& b, const std::vector<std::string>& lines,
                          const std::optional<std::vector<std::string>>& companion,
                          bool continued) {
    std::array<bool, std::size(kGameOptions)> before{};
    for (size_t i = 0; i < std::size(kGameOptions); ++i)
        before[i] = optionField(b.options, b.prefs, kGameOptions[i]);
    applySavedGame(b, lines);
    // Loading ends the pick as every end of a move does, whatever pick the file recorded.
    endPick(b.play);
    // The pictures the file placed are drawn again from its game, so what the player sees
    // is the game that was loaded.
    placeTilePictures(b.ui, b.play.game);
    b.play.game.gameOn = true;
    showSideToMove(b.ui, b.play);
    coverRacksBetweenTurns(b.play, b.ui,
                           b.options);  // at one machine the player to move shows their own tiles
    // The file's covers are those of the copy that wrote it: Player 2 covers Player One's
    // rack, whoever wrote it.
    if (isNetworked(b.options) && isPlayerTwoHere(b.options)) onRoleChosen(b, 1);
    settleLoadedGame(b.play, b.ui);
    // The loaded game's history starts here: nothing of the game it replaced is shown, and
    // its own move list comes back when it was kept beside it.
    startJournal(b);
    if (companion) {
        restoreMoveList(b, movesOf(*companion));
        if (const std::optional<KeptHistory> history =
                historyOf(*companion, journal(b).moveList.size()))
            restoreHistory(b, *history);
    }
    b.link.toldOfIgnoredPeerMove = false;
    b.link.upperToMoveAfterEnd.reset();
    // Undo goes back to positions a player at this machine had the move in: one loaded
    // with the computer to move is left behind once the computer has moved.
    if (!isNetworked(b.options) && !computerToMove(b.play)) keepUndoPoint(b);

    std::string changes;
    if (const std::optional<Preferences> played =
            companion ? std::optional<Preferences>(parsePreferences(*companion)) : std::nullopt) {
        if (played->standardRules != b.prefs.standardRules) {
            adoptRules(b, played->standardRules);
            changes += std::string("This game was played under the ") +
                       (played->standardRules ? "standard" : "classic") +
                       " rules: they are in force now.";
        }
        setValue(b, Option::ExpertOpponent, played->expertOpponent ? 1 : 0);
        setValue(b, Option::MasterOpponent, played->masterOpponent ? 1 : 0);
    }
    std::string changed;
    for (size_t i = 0; i < std::size(kGameOptions); ++i) {
        const Option o = kGameOptions[i];
        const bool now = optionField(b.options, b.prefs, o);
        if (now == before[i] || o == Option::StandardRules) continue;
        changed += (changed.empty() ? "" : ", ") + optionControl(b.ui, o).text +
                   (now ? " (on)" : " (off)");
    }
    if (!changed.empty())
        changes += (changes.empty() ? "" : "\n") + std::string("Options the game changed: ") +
                   changed + ".";
    // Kept with the rules and the opponent the game brought.
    keepLoadedGame(b, companion ? keptMarkOf(*companion) : "", continued);
    return changes;
}

bool loadSavedGame(Table& b) {
    // A networked game left when the program ended is loaded as the saved one is, by both
    // players once connected again.
    const char* name = kSavedGameFile;
    if (const auto left =
            b.leftGameOfThisRun ? std::nullopt : readGameFile(b.folder, kLeftGameFile);
        left && networkedGame(*left) &&
        b.host.ask("Load the networked game you left? "
                   "No loads the saved game."))
        name = kLeftGameFile;
    if (checkPath(b.file(name)).kind == PathKind::Missing) {
        b.host.message("There is no saved game to load.");
        return false;
    }
    const std::optional<std::string> changes = loadGameFile(b, name);
    if (!changes) return false;
    b.host.message("Game Loaded. Now connect if this was a networked game" +
                   (changes->empty() ? "" : "\n\n" + *changes));
    return true;
}

}  // namespace wl
