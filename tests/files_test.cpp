// The options panel, the settings file and the saved game.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <random>

#include "core/text.h"
#include "core/textfile.h"
#include "core/tiletext.h"
#include "play/commands.h"
#include "play/gate.h"
#include "play/leave.h"
#include "play/movelist.h"
#include "play/turns.h"
#include "session/boardmodel.h"
#include "session/datafolder.h"
#include "session/editor.h"
#include "session/journal.h"
#include "session/optionspanel.h"
#include "session/preferencesfile.h"
#include "session/savegame.h"
#include "session/settings.h"
#include "session/startup.h"
#include "session/words.h"
#include "tests/fakes.h"

namespace wl::test {
namespace {

void writeRaw(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary);
    f << bytes;
}
std::string readRaw(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST(Options, Interactions) {
    Game g;
    Controls& ui = g.ui();
    setValue(g.b(), Option::PlayerStarts, 1);
    setValue(g.b(), Option::ComputerStarts, 1);
    EXPECT_EQ(ui.playerStartsBox.value, 0);
    setValue(g.b(), Option::PlayerStarts, 1);
    EXPECT_EQ(ui.computerStartsBox.value, 0);

    setValue(g.b(), Option::ShowWordSearch, 1);
    EXPECT_TRUE(ui.foundWord.visible && ui.foundCaption.visible);
    setValue(g.b(), Option::TwoPlayer, 1);
    EXPECT_TRUE(g.play().twoPlayer);
    EXPECT_EQ(ui.allowHintsBox.value, 0);
    EXPECT_EQ(ui.showWordSearchBox.value, 0);
    EXPECT_FALSE(ui.hintButton.visible || ui.stopHintButton.visible || ui.foundWord.visible);
    EXPECT_TRUE(ui.roleButtons[0].visible && ui.roleButtons[1].visible);
    EXPECT_EQ(ui.upperName.text, "Player Two");
    setValue(g.b(), Option::AllowHints, 1);  // refused while "Two Player" is on
    setValue(g.b(), Option::ShowWordSearch, 1);
    EXPECT_EQ(ui.allowHintsBox.value, 0);
    EXPECT_EQ(ui.showWordSearchBox.value, 0);
    setValue(g.b(), Option::TwoPlayer, 0);
    EXPECT_FALSE(g.play().twoPlayer);
    EXPECT_EQ(ui.upperName.text, "Computer");
    setValue(g.b(), Option::AllowHints, 1);
    EXPECT_TRUE(ui.hintButton.visible);

    setValue(g.b(), Option::Networked, 1);
    EXPECT_EQ(ui.twoPlayerBox.value, 1);
    EXPECT_TRUE(g.play().twoPlayer);
    EXPECT_TRUE(ui.addressField.visible && ui.portField.visible && ui.addressCaption.visible);
    EXPECT_FALSE(ui.viewButton.visible);
    setPlayer(g.b(), 1, true);
    EXPECT_TRUE(ui.connectButton.visible);
    EXPECT_EQ(ui.rackCovers[3].top, 9200);
    EXPECT_EQ(ui.roleButtons[0].value, 0);
    setValue(g.b(), Option::Networked, 0);
    EXPECT_FALSE(ui.addressField.visible || ui.connectButton.visible);
    EXPECT_TRUE(ui.viewButton.visible);
    EXPECT_EQ(ui.roleButtons[1].value, 1);
}

// The options are the game's own fields: the boxes are drawn from them, and a change the
// game refuses leaves the box as the field stands.
TEST(Options, BoxesAreDrawnFromTheOptions) {
    Game g;
    g.b().options.automation = false;
    g.b().options.role = {false, true};
    showGame(g.b());
    EXPECT_EQ(g.ui().automationBox.value, 0);
    EXPECT_EQ(g.ui().roleButtons[0].value, 0);
    EXPECT_EQ(g.ui().roleButtons[1].value, 1);

    setValue(g.b(), Option::ExpertOpponent, 1);
    setValue(g.b(), Option::MasterOpponent, 1);
    EXPECT_TRUE(g.b().prefs.masterOpponent);
    EXPECT_FALSE(g.b().prefs.expertOpponent);
    EXPECT_EQ(g.ui().expertOpponentBox.value, 0);
    EXPECT_EQ(g.ui().masterOpponentBox.value, 1);

    g.play().game.gameOn = true;
    g.host.answers.push_back(false);  // "Change the rules for the rest of this game?"
    setValue(g.b(), Option::StandardRules, 1);
    EXPECT_FALSE(g.b().prefs.standardRules);
    EXPECT_EQ(g.ui().standardRulesBox.value, 0);
    EXPECT_EQ(settingsLines(g.b().ui, g.b().options)[5], "0");  // Automation, as the field says
}

TEST(Options, ViewAndSetup) {
    Game g;
    onView(g.b());
    EXPECT_FALSE(g.ui().rackCovers[0].visible);
    onView(g.b());
    EXPECT_TRUE(g.ui().rackCovers[6].visible);
    const int width = g.ui().windowWidth;
    onSetup(g.b());
    EXPECT_EQ(g.ui().windowWidth, 14565);
    onSetup(g.b());
    EXPECT_EQ(g.ui().windowWidth, width);
}

TEST(Options, FloatingBanner) {
    Game g;
    g.play().game.toMove = Side::Upper;
    g.play().bannerLeft = 3960;
    const int expected[] = {4360, 4760, 5160, 5560, 5960, 1000, 1400, 1800, 2200, 2600, 3000, 3400};
    for (int left : expected) {
        onTimer(g.b());
        EXPECT_EQ(g.ui().upperBanner.left, left);
    }
    g.play().game.toMove = Side::PlayerOne;
    onTimer(g.b());
    EXPECT_EQ(g.ui().upperBanner.left, 3400);
    g.play().bannerLeft = 0;
    floatBanner(g.b().play, g.b().ui);
    EXPECT_EQ(g.ui().upperBanner.left, 4360);
}

TEST(Settings, WrittenByteForByte) {
    Game g;
    g.ui().addressField.text = "10.0.0.1";
    g.ui().portField.text = "7301";
    g.b().options.quickSearch = 1;
    ASSERT_FALSE(writeSettings(g.b().ui, g.b().options, g.b().folder));
    EXPECT_EQ(readRaw(g.dir / "Wordlark.ini"),
              "1\r\n1\r\n0\r\n0\r\n0\r\n1\r\n0\r\n 1 \r\n 0 \r\n0\r\n10.0.0.1\r\n7301\r\n 1 \r\n");
}

TEST(Settings, RoundTripAndShortFiles) {
    Game g;
    setValue(g.b(), Option::PlayerStarts, 1);
    setValue(g.b(), Option::Automation, 0);
    setValue(g.b(), Option::Networked, 1);
    setPlayer(g.b(), 1, true);
    g.ui().addressField.text = "192.0.2.4";
    g.ui().portField.text = "7301";
    ASSERT_FALSE(writeSettings(g.b().ui, g.b().options, g.b().folder));

    Game h;
    std::filesystem::copy_file(g.dir / "Wordlark.ini", h.dir / "Wordlark.ini");
    EXPECT_TRUE(readSettings(h.b()));
    EXPECT_EQ(settingsLines(h.b().ui, h.b().options), settingsLines(g.b().ui, g.b().options));
    EXPECT_TRUE(h.play().twoPlayer);
    // A networked Player 2 sees its own rack: the covers hide Player One's, and Connect shows.
    for (const Control& cover : h.ui().rackCovers) EXPECT_EQ(cover.top, kLowerRackTop);
    EXPECT_TRUE(h.ui().connectButton.visible);

    Game s;  // seven lines: only the check boxes
    writeRaw(s.dir / "Wordlark.ini", "0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n1\r\n");
    s.ui().portField.text = "kept";
    EXPECT_EQ(readSettings(s.b()), 7u);
    EXPECT_EQ(s.ui().computerStartsBox.value, 1);
    EXPECT_EQ(s.ui().twoPlayerBox.value, 1);
    EXPECT_EQ(s.ui().portField.text, "kept");
    EXPECT_EQ(s.ui().roleButtons[0].value, 1);

    Game p;  // line 8 = 0 and line 9 = 1 select "Player 2"; an empty line 11 empties the address
    p.ui().addressField.text = "old";
    writeRaw(p.dir / "Wordlark.ini", "1\n1\n0\n0\n0\n1\n0\n 0 \n 1 \n0\n\n99\n 0 \nextra\n");
    EXPECT_EQ(readSettings(p.b()), 13u);
    EXPECT_EQ(p.ui().roleButtons[1].value, 1);
    EXPECT_EQ(p.ui().roleButtons[0].value, 0);
    EXPECT_EQ(p.ui().addressField.text, "");
    EXPECT_EQ(p.ui().rackCovers[0].top, 120);
}

TEST(Settings, StartUpListensOnlyAsNetworkedPlayerOne) {
    struct Case {
        const char* lines;
        bool listens;
        size_t messages;
    } cases[] = {
        {"0\n0\n0\n0\n0\n0\n1\n 1 \n 0 \n1\n\n7301\n 0 \n", true, 0},
        {"0\n0\n0\n0\n0\n0\n1\n 0 \n 1 \n1\n\n7301\n 0 \n", false, 0},
        {"0\n0\n0\n0\n0\n0\n1\n 1 \n 0 \n1\n\n7301\n", false, 0},  // no last line
        {"\xEF\xBB\xBF"
         "0\n0\n0\n0\n0\n0\n1\n 1 \n 0 \n1\n\n7301\n 0 \n",
         true, 0},                                                     // BOM
        {"0\n0\n0\n0\n0\n0\n1\n 1 \n 0 \n1\n\n", false, 0},            // no port
        {"0\n0\n0\n0\n0\n0\n1\n 1 \n 0 \n1\n\nabc\n 0 \n", false, 1},  // a port that is no port
    };
    for (const Case& c : cases) {
        Game g;
        writeRaw(g.dir / "Wordlark.ini", c.lines);
        onStartUp(g.b());
        EXPECT_EQ(g.socket.st == Socket::Listening, c.listens) << c.lines;
        EXPECT_EQ(g.host.shown.size(), c.messages + 1) << c.lines;  // +1: no word list
    }
}

TEST(SavedGame, RoundTripRestoresEveryField) {
    Game g;
    g.b().options.automation = 0;
    setValue(g.b(), Option::TwoPlayer, 1);
    g.toRack(false, 1, 5);
    g.toRack(true, 2, 99);
    g.toBoard(20, 8, 8);
    layTile(g.play(), 5, 3, 16);  // laid in the margin this move
    g.ui().tilePictures[4].left = squareLeft(3);
    g.ui().tilePictures[4].top = squareTop(16);
    g.play().game.premiums[1][1] = Premium::None;
    g.play().game.toMove = Side::Upper;
    g.play().slotPicked[3] = true;
    g.play().pickedTile = 4;
    g.play().lastPlaced = {0, 4, 9};
    g.play().bannerLeft = 4760;
    g.play().game.scores[1].total = 31;
    g.ui().upperBanner.visible = true;
    g.ui().upperBanner.text = "     PLAYER TWO";
    g.ui().playerOneBanner.visible = false;
    g.ui().moveMarkers[2].visible = true;
    g.toBoard(100, 4, 4);
    g.play().game.tiles[100] = {Place::onBoard(4, 4), 'Q'};
    g.ui().blankBoxes[1].text = " Q";
    g.ui().blankBoxes[1].left = squareLeft(4);
    g.ui().blankBoxes[1].top = squareTop(4);
    onSaveGame(g.b());
    EXPECT_EQ(g.host.shown.back(), "Game Saved");
    const std::vector<std::string> saved = savedGameLines(g.b());
    ASSERT_EQ(saved.size(), 1151u);
    EXPECT_EQ(saved[356], "True");                     // upperSideToMove
    EXPECT_EQ(saved[357], " 4 ");                      // pickedTile
    EXPECT_EQ(saved[368 - 1 + 2 * 16 + 15], "A,1@5");  // moveTiles(3, 16)
    EXPECT_EQ(saved[1150], "Player Two");

    Game h;
    std::filesystem::copy_file(g.dir / "WordlarkSaved.ini", h.dir / "WordlarkSaved.ini");
    onLoadGame(h.b());
    // The options the game's lines set are named where they differ from the loading copy's.
    EXPECT_EQ(h.host.shown.back(),
              "Game Loaded. Now connect if this was a networked game\n\nOptions the game "
              "changed: Allow Hints (off), Automation (off), Two Player (on).");
    const std::vector<std::string> again = savedGameLines(h.b());
    for (size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(again[i], saved[i]) << "line " << i + 1;
    EXPECT_TRUE(upperToMove(h.play().game));
    EXPECT_EQ(h.ui().tilePictures[19].left, squareLeft(8));
    EXPECT_EQ(h.play().game.tileLaid(3, 16), 5);
}

TEST(SavedGame, WrittenByteForByte) {
    Game g;
    g.play().game.scores[0].total = 17;
    g.toRack(false, 1, 1);
    onSaveGame(g.b());
    const std::string raw = readRaw(g.dir / "WordlarkSaved.ini");
    std::vector<std::string> lines;
    for (size_t i = 0; i < raw.size();) {
        size_t e = raw.find("\r\n", i);
        ASSERT_NE(e, std::string::npos) << "every line ends with CR LF";
        lines.push_back(raw.substr(i, e - i));
        i = e + 2;
    }
    ASSERT_EQ(lines.size(), 1151u);
    const std::pair<int, std::string> expected[] = {
        {1, "3XWS"},       {4, "2XLS"},        {2, ""},         {226, ""},
        {227, ""},         {228, "A,1"},       {326, "BLANK"},  {327, "A,1@1"},
        {357, "False"},    {358, " 0 "},       {360, "False"},  {850, "False"},
        {852, " 0 "},      {863, ""},          {870, " 0 "},    {874, "17"},
        {877, "1"},        {879, "0"},         {883, "0"},      {884, " 1 "},
        {885, " 0 "},      {886, "0"},         {889, " 0 "},    {890, "Computer is thinking"},
        {891, "False"},    {892, "True"},      {893, " 1050 "}, {894, " 9200 "},
        {1093, " 14640 "}, {1095, "False"},    {1125, "True"},  {1144, " A"},
        {1145, " 15000 "}, {1151, "Computer"},
    };
    for (const auto& [line, text] : expected) EXPECT_EQ(lines[line - 1], text) << "line " << line;
}

TEST(SavedGame, ReadingRules) {
    Game g;
    std::vector<std::string> lines = savedGameLines(g.b());
    lines[356] = "tRuE";
    lines[359] = "1";  // slotPicked(0) as a number
    lines[360] = "fAlSe";
    lines[890] = "-1";  // upperBanner visible, as a number
    Game h;
    applySavedGame(h.b(), lines);
    EXPECT_TRUE(upperToMove(h.play().game));
    EXPECT_TRUE(h.play().slotPicked[0]);
    EXPECT_TRUE(h.ui().upperBanner.visible);

    lines[356] = "yes";
    applySavedGame(h.b(), lines);
    EXPECT_FALSE(upperToMove(h.play().game));
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

TEST(SavedGame, DamagedFilesAreRefusedAndTheGameStaysAsItWas) {
    Game source;
    source.toRack(false, 1, 5);
    source.toRack(true, 2, 99);
    source.toBoard(20, 8, 8);
    const std::vector<std::string> good = savedGameLines(source.b());
    ASSERT_FALSE(source.play().game.problem());
    auto with = [&](std::initializer_list<std::pair<int, std::string>> changes) {
        std::vector<std::string> lines = good;
        for (const auto& [line, text] : changes) lines[line - 1] = text;
        return joined(lines);
    };
    const std::string damaged = "The saved game is damaged and was not loaded.";
    const std::string cutShort = "The saved game WordlarkSaved.ini is cut short: it has ";
    std::mt19937 rng(3);
    std::string noise(20000, '\0');
    for (char& c : noise) c = static_cast<char>(rng());
    struct Case {
        const char* name;
        std::string content;
        std::string shown = "The saved game is damaged";  // the start of what the player is told
    } cases[] = {
        {"a tile in two rack slots", with({{328, "A,1@5"}}),  // lowerRack(2)
         "The saved game is damaged and was not loaded: tile 5 is in more than one place."},
        {"a rack slot holding @", with({{328, "@"}})},
        {"a rack slot holding a comma", with({{328, ","}})},
        {"tile 0", with({{328, "A,1@0"}})},
        {"tile 101", with({{328, "A,1@101"}})},
        {"a letter that is not the tile's", with({{327, "Z,10@5"}})},
        {"a tile in the bag and on a rack", with({{231, "A,1"}})},       // bag(5)
        {"a tile on the board still in the bag", with({{246, "E,1"}})},  // bag(20)
        {"a cut file", joined({good.begin(), good.begin() + 700}), cutShort + "700 of its 1151"},
        {"random bytes", noise, cutShort},
        {"100 MB of line ends", std::string(100 << 20, '\n')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        g.toRack(false, 3, 40);
        const std::vector<std::string> before = savedGameLines(g.b());
        writeRaw(g.dir / "WordlarkSaved.ini", c.content);
        onLoadGame(g.b());
        EXPECT_EQ(g.host.shown.back().substr(0, c.shown.size()), c.shown);
        EXPECT_EQ(savedGameLines(g.b()), before);
    }

    Game none;
    onLoadGame(none.b());
    EXPECT_EQ(none.host.shown.back(), "There is no saved game to load.");
    Game folder;
    std::filesystem::create_directory(folder.dir / "WordlarkSaved.ini");
    onLoadGame(folder.b());
    EXPECT_EQ(folder.host.shown.back(),
              "The saved game WordlarkSaved.ini cannot be read: it is not a file.");
    Game loop;
    std::filesystem::create_symlink(loop.dir / "WordlarkSaved.ini", loop.dir / "WordlarkSaved.ini");
    onLoadGame(loop.b());
    EXPECT_NE(loop.host.shown.back().find("cannot be read"), std::string::npos);
}

// Where a picture stands is no fact of the game: a sound game whose file places a picture
// elsewhere loads, drawn from its game.
TEST(SavedGame, PicturesAreDrawnFromTheLoadedGame) {
    Game source;
    source.toRack(false, 1, 5);
    source.toBoard(20, 8, 8);
    source.ui().tilePictures[4].left = 9999;    // tile 5, on the rack
    source.ui().tilePictures[19].left = 15720;  // tile 20, on the board
    onSaveGame(source.b());
    Game g;
    std::filesystem::copy_file(source.dir / "WordlarkSaved.ini", g.dir / "WordlarkSaved.ini");
    onLoadGame(g.b());
    EXPECT_EQ(g.host.shown.back(), "Game Loaded. Now connect if this was a networked game");
    EXPECT_EQ(g.ui().tilePictures[4].left, slotLeft(1));
    EXPECT_EQ(g.ui().tilePictures[19].left, squareLeft(8));
    expectEveryTileInOnePlace(g.b());
}

// States a copy of the classic program saves in its own way, and short files, load when
// the lines present make a sound game.
TEST(SavedGame, StatesAClassicCopySavesLoadAndShortFilesAreRefused) {
    const std::string loaded = "Game Loaded. Now connect if this was a networked game";
    const std::string damaged = "The saved game is damaged and was not loaded.";
    const std::string cutShort = "The saved game WordlarkSaved.ini is cut short: it has ";
    struct Case {
        const char* name;
        std::function<void(Game&)> state;  // the game saved
        size_t keepLines;                  // lines of the file kept
        std::string shown;
        std::function<void(Game&)> check;  // on the loading copy
        // Lines as a classic copy writes them where this game writes its own.
        std::function<void(std::vector<std::string>&)> classic = {};
    } cases[] = {
        {"a hint laid out with its tiles out of their slots",
         [](Game& g) {
             g.toRack(false, 1, 81), g.toRack(false, 2, 48);
             g.play().lowerRackSaved = g.play().game.rack(Side::PlayerOne);
             layTile(g.play(), 81, 4, 8);
             g.ui().tilePictures[80].left = squareLeft(4);
             g.ui().tilePictures[80].top = squareTop(8);
             g.play().hintShown = true;
         },
         1151, loaded,
         [](Game& g) {
             EXPECT_EQ(g.play().game.tileInSlot(Side::PlayerOne, 1), 81);
             onClear(g.b());
             EXPECT_TRUE((g.play().game.tileLaid(4, 8) == 0));
             EXPECT_EQ(g.ui().tilePictures[80].left, slotLeft(1));
         },
         // The first slot of Player One's rack, after the premiums and the bag, is empty.
         [](std::vector<std::string>& lines) { lines.at(225 + 101).clear(); }},
        {"a seed on the centre square, its picture still in the bin",
         [](Game& g) {
             g.play().game.tiles[81] = {Place::onBoard(8, 8), 0};
         },
         1151, loaded, [](Game& g) { EXPECT_EQ(g.ui().tilePictures[80].left, squareLeft(8)); }},
        {"a file that ends before the pictures",
         [](Game& g) {
             g.toRack(false, 1, 5);
             g.toBoard(20, 8, 8);
         },
         892,
         cutShort + "892 of its 1151 lines, so it was not loaded.",
         {}},
        {"a file that ends in the middle of the board",
         [](Game& g) { g.toBoard(20, 8, 8); },
         700,
         cutShort,
         {}},
        {"a tile out of play whose picture was not parked where such tiles go",
         [](Game& g) {
             g.play().game.tiles[30] = {Place::outOfPlay(), 0};
             g.ui().tilePictures[29].left = 15000;
         },
         1151, loaded,
         [](Game& g) {
             EXPECT_EQ(g.play().game.tiles[30].place.kind, Place::Kind::OutOfPlay);
             EXPECT_EQ(g.ui().tilePictures[29].left, kRejectParkLeft);
         }},
        {"the second blank played first, named on the board as the first",
         [](Game& g) {
             g.play().game.tiles[100] = {Place::onBoard(8, 8), 'S'};
         },
         1151, loaded,
         [](Game& g) {
             EXPECT_EQ(g.play().game.tileOnBoard(8, 8), 100);
             EXPECT_EQ(g.play().game.tiles[100].blankLetter, 'S');
             EXPECT_TRUE(g.play().game.inBag(99));
         },
         [](std::vector<std::string>& lines) {
             // The classic board names a blank by the box that shows its letter.
             std::replace(lines.begin(), lines.end(), std::string("S0@100"), std::string("S0@99"));
         }},
        {"a tile committed over a taken square",
         [](Game& g) {
             g.toBoard(20, 8, 8);
             g.play().game.tiles[21] = {Place::outOfPlay(), 0};
         },
         1151, loaded,
         [](Game& g) {
             EXPECT_EQ(g.play().game.tileOnBoard(8, 8), 21);
             EXPECT_EQ(g.play().game.tiles[20].place.kind, Place::Kind::OutOfPlay);
         },
         // The new tile's text took the square; the old tile is named nowhere.
         [](std::vector<std::string>& lines) {
             std::replace(lines.begin(), lines.end(), rackText(20), rackText(21));
         }},
        {"a tile left in the margin row when its move was committed",
         [](Game& g) {
             g.toRack(false, 1, 5);
             layTile(g.play(), 5, 8, 16);
         },
         1151, loaded,
         [](Game& g) { EXPECT_EQ(g.play().game.tiles[5].place.kind, Place::Kind::OutOfPlay); },
         // The commit emptied its slot and left its text in the margin.
         [](std::vector<std::string>& lines) { lines.at(225 + 101).clear(); }},
        {"the network lines apply, the role stays this machine's",
         [](Game& g) {
             g.networked(1);
             g.ui().addressField.text = "127.0.0.9";
             g.ui().portField.text = "4321";
         },
         1151, loaded,
         [](Game& g) {
             EXPECT_EQ(g.ui().networkedBox.value, 1);
             EXPECT_TRUE(g.play().twoPlayer);
             EXPECT_EQ(g.ui().addressField.text, "127.0.0.9");
             EXPECT_EQ(g.ui().portField.text, "4321");
             EXPECT_EQ(g.ui().roleButtons[0].value, 0);
             EXPECT_EQ(g.host.shown.back(),
                       std::string("Game Loaded. Now connect if this was a networked game") +
                           "\n\nOptions the game changed: Allow Hints (off), Two Player "
                           "(on), Networked (on).");
             EXPECT_EQ(g.ui().roleButtons[1].value, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game source;
        c.state(source);
        std::vector<std::string> lines = savedGameLines(source.b());
        if (c.classic) c.classic(lines);
        lines.resize(c.keepLines);
        Game g;
        g.b().options.role[0] = 0;  // this machine is Player 2
        g.b().options.role[1] = 1;
        const std::vector<std::string> before = savedGameLines(g.b());
        writeRaw(g.dir / "WordlarkSaved.ini", joined(lines));
        onLoadGame(g.b());
        EXPECT_EQ(g.host.shown.back().substr(0, c.shown.size()), c.shown);
        if (c.shown != loaded) {
            EXPECT_EQ(savedGameLines(g.b()), before);
        }
        if (c.check) c.check(g);
        EXPECT_EQ(g.play().game.problem(), std::nullopt);
        expectEveryTileInOnePlace(g.b());
    }
}

// A setting changed is written within a tick of the timer: a kill after it loses nothing.
TEST(Settings, AChangeIsKeptWithoutWaitingForTheClose) {
    Game g;
    onStartUp(g.b());
    onTimer(g.b());
    EXPECT_EQ(checkPath(g.b().file(kSettingsFile)).kind, PathKind::Missing) << "nothing changed";
    setValue(g.b(), Option::Networked, 1);
    setPlayer(g.b(), 1, true);
    g.ui().portField.text = "7301";
    onTimer(g.b());
    Game next;  // started after a kill, in the same folder
    std::filesystem::copy_file(g.dir / kSettingsFile, next.dir / kSettingsFile);
    onStartUp(next.b());
    EXPECT_TRUE(isPlayerTwoHere(next.b().options));
    EXPECT_TRUE(isNetworked(next.b().options));
    EXPECT_EQ(next.ui().portField.text, "7301");
}

// The window closed while the computer searches beside it: the game is kept with the
// computer to move, the search's end is dropped, and the next start offers the game and
// starts the computer's move again.
TEST(LeftGame, AGameClosedDuringTheComputersSearchIsKeptAndPlaysOn) {
    Game g;
    g.b().options.automation = 0;
    g.useWords({});
    g.play().game.firstWordPlayed = true;
    g.toBoard(1, 8, 8);
    for (int k = 1; k <= 7; ++k) g.toRack(true, k, 17 + k);
    for (int k = 1; k <= 7; ++k) g.toRack(false, k, 40 + k);
    g.host.holdBackground = true;
    enter(g.b(), Entry::Command, onPass);
    g.host.pump();
    ASSERT_TRUE(g.b().searches.background);
    const GameModel left = g.b().play.game;
    enter(g.b(), Entry::Always, closeDown);
    g.host.runBackground();
    g.host.pump();
    EXPECT_EQ(g.b().play.game, left);  // the search's end came after the close: dropped

    Game next;
    for (const char* f : {"WordlarkLeft.ini", "WordlarkLeft.conf"})
        std::filesystem::copy_file(g.dir / f, next.dir / f);
    next.play().game.gameOn = false;
    next.b().options.automation = 0;
    next.useWords({});
    next.host.answers = {true};
    offerLeftGame(next.b());
    ASSERT_FALSE(next.host.shown.empty());
    EXPECT_EQ(next.host.shown.front(), "Continue the game you left?");
    EXPECT_EQ(next.b().play.game.tiles, left.tiles);
    next.host.pump();  // the computer trades
    EXPECT_EQ(sideToMove(next.b().play), Side::PlayerOne);
    expectEveryTileInOnePlace(next.b());
}

// The window closed while start-up still reads the dictionary, before the game left last
// time was offered: the game is kept for the next start.
TEST(LeftGame, AClosePartWayThroughStartUpKeepsTheGameLeft) {
    Game g;
    g.play().game.gameOn = true;
    for (int k = 1; k <= 7; ++k) g.toRack(false, k, 40 + k);
    closeDown(g.b());
    const std::filesystem::path left = g.dir / kLeftGameFile;
    ASSERT_EQ(checkPath(left).kind, PathKind::File);

    Game next;
    for (const char* f : {"WordlarkLeft.ini", "WordlarkLeft.conf"})
        std::filesystem::copy_file(g.dir / f, next.dir / f);
    next.play().game.gameOn = false;
    next.storeWords({"cat"});
    next.host.holdBackground = true;
    enter(next.b(), Entry::Command, onStartUp);
    ASSERT_TRUE(next.b().playout.busy());
    next.b().run.closeWaiting = true;  // as the window's close does while a handler's work runs
    next.host.runBackground();
    next.host.pump();
    EXPECT_TRUE(next.b().run.closedDown);
    EXPECT_EQ(checkPath(next.dir / kLeftGameFile).kind, PathKind::File);
}

// A game left by Quit, Exit or the window's close is kept in a file of its own, with its
// rules beside it; the player's save is untouched, and the next start offers the game.
TEST(LeftGame, LeavingKeepsTheGameAndTheNextStartOffersIt) {
    const std::pair<const char*, void (*)(Table&)> ways[] = {
        {"Quit", onQuit}, {"Exit", onExit}, {"closing the window", closeDown}};
    for (const auto& [how, leave] : ways) {
        SCOPED_TRACE(how);
        Game g;
        g.b().prefs.standardRules = true;
        g.toRack(false, 1, 12), g.toRack(true, 1, 1);
        g.toBoard(20, 8, 8);
        g.play().game.scores[0].total = 14;
        writeRaw(g.dir / "WordlarkSaved.ini", "the player's own save\r\n");
        const GameModel played = g.b().play.game;
        leave(g.b());
        EXPECT_EQ(readRaw(g.dir / "WordlarkSaved.ini"), "the player's own save\r\n");
        const auto left = readGameFile(g.b().folder, kLeftGameFile);
        ASSERT_TRUE(left);
        EXPECT_EQ(left->size(), 1151u);
        EXPECT_NE(readRaw(g.dir / "WordlarkLeft.conf").find("Rules=standard"), std::string::npos);

        for (bool yes : {true, false}) {
            Game next;
            std::filesystem::copy_file(g.dir / "WordlarkLeft.ini", next.dir / "WordlarkLeft.ini");
            std::filesystem::copy_file(g.dir / "WordlarkLeft.conf", next.dir / "WordlarkLeft.conf");
            next.play().game.gameOn = false;
            next.host.answers = {yes};
            offerLeftGame(next.b());
            ASSERT_FALSE(next.host.shown.empty());
            EXPECT_EQ(next.host.shown.front(), "Continue the game you left?");
            EXPECT_EQ(next.play().game.gameOn, yes);
            if (yes) {
                EXPECT_EQ(next.b().play.game.tiles, played.tiles);
                EXPECT_EQ(next.b().play.game.scores, played.scores);
                EXPECT_TRUE(next.b().prefs.standardRules);
                EXPECT_EQ(next.host.shown.back(),
                          "This game was played under the standard rules: they are in force now.");
            } else {
                EXPECT_FALSE(readGameFile(next.b().folder, kLeftGameFile));  // not offered again
                next.host.shown.clear();
                offerLeftGame(next.b());
                EXPECT_TRUE(next.host.shown.empty());
            }
        }
    }
}

TEST(LeftGame, OnlyAGameInPlayIsKeptAndANetworkedOneWaitsForLoadGame) {
    // Ended, or never started: nothing is kept, and an older left game goes.
    for (bool started : {false, true}) {
        Game g;
        g.play().game.gameOn = started;
        g.play().game.gameOver = started;
        writeRaw(g.dir / "WordlarkLeft.ini", "an older game\r\n");
        closeDown(g.b());
        EXPECT_FALSE(std::filesystem::exists(g.dir / "WordlarkLeft.ini"));
    }
    // Networked: not offered at the start; Load Game asks which game to load.
    Game g;
    g.networked(1);
    g.toRack(false, 1, 12);
    closeDown(g.b());
    Game next;
    next.networked(1);
    std::filesystem::copy_file(g.dir / "WordlarkLeft.ini", next.dir / "WordlarkLeft.ini");
    offerLeftGame(next.b());
    EXPECT_TRUE(next.host.shown.empty());
    next.host.answers = {true};
    onLoadGame(next.b());
    EXPECT_EQ(next.host.shown.front(),
              "Load the networked game you left? No loads the saved game.");
    EXPECT_EQ(next.host.shown.back().rfind("Game Loaded.", 0), 0u);
    EXPECT_EQ(next.play().game.tileInSlot(Side::PlayerOne, 1), 12);
}

// Left during the computer's move: the position it got the move in is kept, and it moves
// once the game is continued.
TEST(LeftGame, LeftWhileTheComputerMovesItMovesOnContinuing) {
    Game g;
    g.b().options.automation = 0;
    g.useWords({});
    g.toRack(false, 1, 12);
    const int rack[] = {1, 18, 81, 82, 19, 60, 44};
    for (int k = 1; k <= 7; ++k) g.toRack(true, k, rack[k - 1]);
    handTurnTo(g.b(), Side::Upper);  // scheduled, not yet started
    const GameModel handedOver = g.b().play.game;
    layTile(g.play(), g.play().game.tileInSlot(Side::Upper, 1), 8,
            8);  // as if the search were trying a word
    closeDown(g.b());
    Game next;
    next.useWords({});
    next.b().options.automation = 0;
    std::filesystem::copy_file(g.dir / "WordlarkLeft.ini", next.dir / "WordlarkLeft.ini");
    offerLeftGame(next.b());
    EXPECT_EQ(next.b().play.game.tiles, handedOver.tiles);
    EXPECT_TRUE(upperToMove(next.play().game));
    next.host.pump();  // the computer's move, which hands the move back
    EXPECT_FALSE(upperToMove(next.play().game));

    // Left while a hint searches: the position before it.
    Game h;
    h.toRack(false, 1, 12), h.toRack(false, 2, 1);
    h.toRack(true, 1, 81);
    startJournal(h.b());
    const GameModel before = h.b().play.game;
    h.b().searches.hintRunning = true;
    layTile(h.play(), h.play().game.tileInSlot(Side::PlayerOne, 1), 8, 8);
    closeDown(h.b());
    Game again;
    std::filesystem::copy_file(h.dir / "WordlarkLeft.ini", again.dir / "WordlarkLeft.ini");
    offerLeftGame(again.b());
    EXPECT_EQ(again.b().play.game.tiles, before.tiles);
}

// Save Game while the computer searches keeps the position it was given the move in: the
// tiles it is trying are not saved as laid.
TEST(SavedGame, SavedWhileTheComputerSearchesItIsThePositionBeforeIt) {
    Game g;
    g.b().options.automation = 0;
    g.useWords({});
    const int rack[] = {1, 18, 81, 82, 19, 60, 44};
    for (int k = 1; k <= 7; ++k) g.toRack(true, k, rack[k - 1]);
    handTurnTo(g.b(), Side::Upper);
    const GameModel handedOver = g.b().play.game;
    layTile(g.play(), 1, 8, 8);  // as the search tries a word
    onSaveGame(g.b());
    Game next;
    next.useWords({});
    std::filesystem::copy_file(g.dir / kSavedGameFile, next.dir / kSavedGameFile);
    onLoadGame(next.b());
    EXPECT_EQ(next.b().play.game.tiles, handedOver.tiles);
}

// The rules and opponent go with the saved game in a file beside it; loading a game played
// under others switches to them and says so. WordlarkSaved.ini keeps its 1151 lines.
TEST(SavedGame, TheRulesAndOpponentGoWithTheGame) {
    Game g;
    g.b().prefs.standardRules = true;
    g.b().prefs.expertOpponent = true;
    g.toRack(false, 1, 12);
    onSaveGame(g.b());
    auto saved = readGameFile(g.b().folder, kSavedGameFile);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->size(), 1151u);
    EXPECT_EQ(readRaw(g.dir / "WordlarkSaved.conf"),
              "[Game]\r\nRules=standard\r\nOpponent=expert\r\nLines=" + linesFingerprint(*saved) +
                  "\r\n");
    struct Case {
        const char* name;
        bool sameFile;  // the companion belongs to these lines
        bool standardAfter, expertAfter;
        std::string said;
    } cases[] = {
        {"played under other rules", true, true, true,
         "\n\nThis game was played under the standard rules: they are in force now.\nOptions "
         "the game changed: Expert opponent (on)."},
        {"a game file replaced without its companion", false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game h;
        std::filesystem::copy_file(g.dir / "WordlarkSaved.conf", h.dir / "WordlarkSaved.conf");
        std::vector<std::string> lines = *saved;
        if (!c.sameFile) lines[357] = " 3 ";  // another game's file
        writeRaw(h.dir / "WordlarkSaved.ini", joined(lines));
        onLoadGame(h.b());
        EXPECT_EQ(h.host.shown.back(),
                  "Game Loaded. Now connect if this was a networked game" + c.said);
        EXPECT_EQ(h.b().prefs.standardRules, c.standardAfter);
        EXPECT_EQ(h.b().prefs.expertOpponent, c.expertAfter);
        EXPECT_EQ(h.ui().standardRulesBox.value, c.standardAfter ? 1 : 0);
        EXPECT_EQ(h.ui().windowTitle, c.standardAfter ? "Wordlark (standard rules)" : "Wordlark");
    }
}

TEST(SavedGame, NumbersOutOfRangeInASoundFileAreLeftAlone) {
    Game d;
    std::vector<std::string> lines = savedGameLines(d.b());
    lines[357] = "99999999999999";  // pickedTile
    lines[358] = "-3";              // pickedSlot
    lines[851] = " 77 ";            // lastPlaced(0)
    lines[892] = "99999999999";     // left of tile 1
    lines[893] = "abc";
    lines[1122] = "-99999999";
    writeRaw(d.dir / "WordlarkSaved.ini", joined(lines));
    onLoadGame(d.b());
    EXPECT_EQ(d.host.shown.back(), "Game Loaded. Now connect if this was a networked game");
    EXPECT_EQ(d.play().pickedTile, 0);
    EXPECT_EQ(d.play().pickedSlot, 0);
    EXPECT_EQ(d.ui().tilePictures[0].left, 17920);
    EXPECT_EQ(d.ui().tilePictures[0].top, 0);
}

// Temporary files have names of their writer's own: what stands under another name, even
// the old fixed one, is never removed, and a failed save leaves none of its own behind.
TEST(Files, AFailedWriteSaysSoAndLeavesOnlyWhatWasThere) {
    auto temps = [](const std::filesystem::path& dir) {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            n += e.path().extension() == ".tmp";
        return n;
    };
    Game g;
    std::filesystem::create_directory(g.dir / "WordlarkSaved.ini.tmp");
    writeRaw(g.dir / "WordlarkSaved.ini.tmp" / "x", "x");
    onSaveGame(g.b());
    EXPECT_EQ(g.host.shown.back(), "Game Saved");
    EXPECT_TRUE(std::filesystem::exists(g.dir / "WordlarkSaved.ini.tmp" / "x"));
    EXPECT_EQ(temps(g.dir), 1);  // that folder only

    Game h;  // a folder where the file should go: the save fails and says so
    std::filesystem::create_directories(h.dir / "WordlarkSaved.ini" / "x");
    onSaveGame(h.b());
    EXPECT_NE(h.host.shown.back().find("could not be saved"), std::string::npos);
    EXPECT_EQ(temps(h.dir), 0);
    EXPECT_FALSE(std::filesystem::exists(nextCompanionOf(h.dir / "WordlarkSaved.ini")));
}

// A game file and its companion are one pair: a kill after any step of their write leaves
// the old pair or the new one, each whole, never the new game with the old rules.
TEST(Files, AKillAtAnyStepOfAWriteLeavesTheOldPairOrTheNew) {
    for (const char* name : {kSavedGameFile, kLeftGameFile})
        for (int steps = 1; steps <= kGameFileWriteSteps; ++steps) {
            SCOPED_TRACE(std::string(name) + " after step " + std::to_string(steps));
            Game g;
            Preferences classic = g.b().prefs, standard = g.b().prefs;
            standard.standardRules = true;
            const std::vector<std::string> oldLines = savedGameLines(g.b());
            ASSERT_EQ(writeGameFile({"the old game's move"}, classic, g.dir, name, oldLines),
                      std::nullopt);
            g.toRack(false, 1, 5);
            const std::vector<std::string> newLines = savedGameLines(g.b());
            ASSERT_EQ(
                writeGameFile({"the new game's move"}, standard, g.dir, name, newLines, steps),
                std::nullopt);

            Game next;
            for (const auto& e : std::filesystem::directory_iterator(g.dir))
                std::filesystem::copy(e.path(), next.dir / e.path().filename());
            ASSERT_TRUE(loadGameFile(next.b(), name));
            const bool isNew = steps >= 4;  // the game file is replaced at the fourth step
            EXPECT_EQ(next.play().game.tileInSlot(Side::PlayerOne, 1) == 5, isNew);
            EXPECT_EQ(next.b().prefs.standardRules, isNew);
            EXPECT_EQ(
                journal(next.b()).moveList,
                std::vector<std::string>{isNew ? "the new game's move" : "the old game's move"});
        }
}

// A write cut short after its game file was replaced leaves the pair's companion under
// the next companion's name; a later write, cut short too, must not lose it.
TEST(Files, AWriteAfterOneCutShortKeepsTheEarlierPairWhole) {
    for (int steps = 1; steps <= kGameFileWriteSteps; ++steps) {
        SCOPED_TRACE("the second write stops after step " + std::to_string(steps));
        Game g;
        Preferences classic = g.b().prefs, standard = g.b().prefs;
        standard.standardRules = true;
        ASSERT_EQ(writeGameFile({"first"}, classic, g.dir, kSavedGameFile, savedGameLines(g.b())),
                  std::nullopt);
        g.toRack(false, 1, 5);
        ASSERT_EQ(writeGameFile({"second"}, standard, g.dir, kSavedGameFile, savedGameLines(g.b()),
                                4),  // the game file replaced, its companion still waiting
                  std::nullopt);
        g.toRack(false, 2, 6);
        ASSERT_EQ(
            writeGameFile({"third"}, classic, g.dir, kSavedGameFile, savedGameLines(g.b()), steps),
            std::nullopt);

        Game next;
        for (const auto& e : std::filesystem::directory_iterator(g.dir))
            std::filesystem::copy(e.path(), next.dir / e.path().filename());
        ASSERT_TRUE(loadGameFile(next.b(), kSavedGameFile));
        const bool third = steps >= 4;
        EXPECT_EQ(next.play().game.tileInSlot(Side::PlayerOne, 2) == 6, third);
        EXPECT_EQ(next.b().prefs.standardRules, !third);
        EXPECT_EQ(journal(next.b()).moveList, std::vector<std::string>{third ? "third" : "second"});
    }
}

// A game file the player made read-only is not written over, and the player is told why.
TEST(Files, AReadOnlyGameFileIsNotReplaced) {
    Game g;
    onSaveGame(g.b());
    const std::filesystem::path saved = g.dir / kSavedGameFile;
    const auto before = std::filesystem::last_write_time(saved);
    std::filesystem::permissions(saved, std::filesystem::perms::owner_read |
                                            std::filesystem::perms::group_read |
                                            std::filesystem::perms::others_read);
    g.toRack(false, 1, 5);
    onSaveGame(g.b());
    EXPECT_EQ(g.host.shown.back(), "The game could not be saved: WordlarkSaved.ini is read-only");
    EXPECT_EQ(std::filesystem::last_write_time(saved), before);
}

// A left game that cannot be continued is named at the start and kept aside, so that
// leaving the next game does not write over it unseen.
TEST(LeftGame, OneThatCannotBeContinuedIsNamedAndKeptAside) {
    Game source;
    const std::vector<std::string> good = savedGameLines(source.b());
    std::vector<std::string> damagedLines = good;
    damagedLines[327] = "A,1@5";  // a tile in two rack slots
    struct Case {
        const char* name;
        std::string content;
        std::string told;
    } cases[] = {
        {"cut short", joined({good.begin(), good.begin() + 871}),
         "The game you left cannot be continued: WordlarkLeft.ini is cut short: it has 871 of "
         "its 1151 lines. WordlarkLeft.ini is kept as WordlarkLeft.ini.damaged-1."},
        {"damaged", joined(damagedLines),
         "WordlarkLeft.ini is kept as WordlarkLeft.ini.damaged-1."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        writeRaw(g.dir / kLeftGameFile, c.content);
        g.host.answers = {true};  // continue it
        offerLeftGame(g.b());
        EXPECT_EQ(g.host.shown.back(), c.told);
        EXPECT_FALSE(std::filesystem::exists(g.dir / kLeftGameFile));
        std::ifstream aside(g.dir / "WordlarkLeft.ini.damaged-1", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), c.content);
    }
}

// Temporary files that a killed copy left are cleared at the start; a running writer's, and
// anything that is not this program's, stay.
TEST(Files, TemporaryFilesOfAGoneWriterAreClearedAtTheStart) {
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    Game g;
    const std::string goneTemp = "WordlarkSaved.ini." + std::to_string(gone) + "-1.tmp";
    const std::string liveTemp = "WordlarkSaved.ini." + std::to_string(::getppid()) + "-1.tmp";
    for (const std::string& name : {goneTemp, liveTemp, std::string("notes.1-1.tmp")})
        writeRaw(g.dir / name, "x");
    onStartUp(g.b());
    EXPECT_FALSE(std::filesystem::exists(g.dir / goneTemp));
    EXPECT_TRUE(std::filesystem::exists(g.dir / liveTemp));
    EXPECT_TRUE(std::filesystem::exists(g.dir / "notes.1-1.tmp"));
}

TEST(Files, ABadSettingsFileIsReportedAndTheGameStarts) {
    struct Case {
        const char* name;
        std::string content;
    } cases[] = {
        {"20 MB", std::string(20 << 20, '1')},
        {"a very long line", "1\n" + std::string(10000, '1') + "\n"},
    };
    for (const Case& c : cases) {
        Game g;
        writeRaw(g.dir / "Wordlark.ini", c.content);
        EXPECT_EQ(readSettings(g.b()), 0u) << c.name;
        EXPECT_NE(g.host.shown.back().find("cannot be used"), std::string::npos) << c.name;
        EXPECT_EQ(g.ui().floatingBannerBox.value, 1) << c.name;  // as designed
    }
}

// Runs `action` on the game in a child process and gives back the last message it showed,
// or nothing when it was still waiting after five seconds: a game that waits on a named
// pipe fails the test rather than hanging it.
std::optional<std::string> lastMessageUnlessItWaits(Game& g, void (*action)(Table&)) {
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        action(g.b());
        const std::string last = g.host.shown.empty() ? "(nothing)" : g.host.shown.back();
        const bool written = ::write(out[1], last.data(), last.size()) > 0;
        ::_exit(written ? 0 : 1);
    }
    ::close(out[1]);
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 500 && (ended = ::waitpid(child, &status, WNOHANG)) == 0; ++i)
        ::usleep(10000);
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    std::string last(4096, '\0');
    const ssize_t n = ::read(out[0], last.data(), last.size());
    ::close(out[0]);
    if (ended == 0 || n <= 0) return std::nullopt;
    last.resize(static_cast<size_t>(n));
    return last;
}

TEST(Files, ANamedPipeIsRefusedAndNeverWaitedOn) {
    struct Case {
        const char* file;
        void (*action)(Table&);
        const char* message;
    } cases[] = {
        {"WORDLIST.CSV", onDictionaryImport, "WORDLIST.CSV cannot be read: it is not a file."},
        {"Dict1.db", [](Table& b) { loadComputerWords(b); },
         "The dictionary Dict1.db cannot be read: it is not a file."},
        {"words", [](Table& b) { loadComputerWords(b); },
         "it is not a file."},  // the system word list
        {"Wordlark.ini", [](Table& b) { readSettings(b); },
         "The settings file Wordlark.ini cannot be used: it is not a file. The game starts with "
         "its own settings."},
        {"WordlarkSaved.ini", onLoadGame,
         "The saved game WordlarkSaved.ini cannot be read: it is not a file."},
        {"Wordlark.conf", readPreferences,
         "The preferences file Wordlark.conf cannot be read: it is not a file. The game runs on "
         "its own preferences this time and leaves the file as it is."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Game g;
        if (std::string(c.file) == "WORDLIST.CSV") g.storeWords({"dog"});
        g.b().lexicon.systemWordList = g.dir / "words";
        ASSERT_EQ(::mkfifo((g.dir / c.file).c_str(), 0600), 0);
        const std::optional<std::string> last = lastMessageUnlessItWaits(g, c.action);
        if (!last) {
            ADD_FAILURE() << "the game waited on the pipe";
            continue;
        }
        EXPECT_TRUE(last->ends_with(c.message)) << *last;
    }
}

const char* const kNoUnreadableFile =
    "running as root, with no write-only attribute under /sys/bus to stand for a file that "
    "cannot be read";

// Makes `path` a file that is there but cannot be read. Permission bits do not stop root,
// so root gets a link to a file the kernel lets no one read: a bus's write-only attribute.
// False where there is none.
bool makeUnreadable(const std::filesystem::path& path) {
    if (::geteuid() != 0) {
        writeRaw(path, "unread");
        std::filesystem::permissions(path, std::filesystem::perms::none);
        return true;
    }
    for (const char* attribute :
         {"/sys/bus/cpu/drivers_probe", "/sys/bus/platform/drivers_probe"}) {
        const int fd = ::open(attribute, O_RDONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
        if (fd < 0 && errno == EACCES) {
            std::filesystem::create_symlink(attribute, path);
            return true;
        }
    }
    return false;
}

// Leaving closes every window after the close-down; the Moves window open then opens again
// at the next start. Closed by the player, it stays closed.
TEST(Preferences, TheMovesWindowOpenAtTheEndIsOpenAtTheNextStart) {
    for (bool leaving : {true, false}) {
        SCOPED_TRACE(leaving ? "leaving" : "closed by the player");
        Game g;
        onMovesMenu(g.b());
        if (leaving) closeDown(g.b());
        closeMovesWindow(g.b());
        EXPECT_NE(readRaw(g.dir / "Wordlark.conf").find(leaving ? "Moves=open" : "Moves=closed"),
                  std::string::npos);
    }
}

TEST(Preferences, AFileThatCannotBeReadIsNamedOnceAndNeverWrittenOver) {
    const std::string standard = "[Game]\r\nRules=standard\r\n";
    std::string manyLines = standard, large = standard;
    for (int i = 0; i < 1000; ++i) manyLines += ";\r\n";
    for (int i = 0; i < 70; ++i) large += ";" + std::string(1000, 'x') + "\r\n";
    struct Case {
        const char* name;
        std::string content;  // none: a file that cannot be read
        const char* reason;
    } cases[] = {
        {"a line over 4,096 characters", standard + ";" + std::string(4096, 'x') + "\r\n",
         "a line is longer than it can be"},
        {"over 1,000 lines", manyLines, "it has more lines than it can"},
        {"over 64 KiB", large, "it is larger than such a file can be"},
        {"unreadable", "", "Permission denied"},  // last: it may be skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        const std::filesystem::path conf = g.dir / "Wordlark.conf";
        if (c.content.empty()) {
            if (!makeUnreadable(conf)) GTEST_SKIP() << kNoUnreadableFile;
        } else {
            writeRaw(conf, c.content);
        }
        const std::string before =
            c.content.empty() ? std::filesystem::read_symlink(conf).string() : readRaw(conf);
        onStartUp(g.b());
        const std::string told =
            std::string("The preferences file Wordlark.conf cannot be read: ") + c.reason +
            ". The game runs on its own preferences this time and leaves "
            "the file as it is.";
        EXPECT_EQ(std::count(g.host.shown.begin(), g.host.shown.end(), told), 1);
        EXPECT_FALSE(g.b().prefs.standardRules);
        g.ui().welcome.dontShowAgain = true;
        closeWelcome(g.b());
        const size_t toldBefore = g.host.shown.size();
        closeDown(g.b());
        EXPECT_EQ(g.host.shown.size(), toldBefore) << "no failure to save is reported";
        if (c.content.empty())
            EXPECT_TRUE(std::filesystem::is_symlink(conf) &&
                        std::filesystem::read_symlink(conf).string() == before)
                << "written over";
        else
            EXPECT_TRUE(readRaw(conf) == before) << "written over";
    }
}

TEST(SavedGame, AFileThatCannotBeReadIsSaidSoWithWhyNotCalledDamaged) {
    struct Case {
        const char* name;
        const char* reason;
    } cases[] = {
        {"failing as it is read", "Input/output error"},
        {"refused to the game", "Permission denied"},  // last: it may be skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        const std::filesystem::path saved = g.dir / "WordlarkSaved.ini";
        if (std::string(c.reason) == "Permission denied") {
            if (!makeUnreadable(saved)) GTEST_SKIP() << kNoUnreadableFile;
        } else {
            // Opens for anyone, but reading its start fails: no memory is mapped there.
            std::filesystem::create_symlink("/proc/self/mem", saved);
        }
        const std::vector<std::string> before = savedGameLines(g.b());
        onLoadGame(g.b());
        EXPECT_EQ(
            g.host.shown.back(),
            std::string("The saved game WordlarkSaved.ini cannot be read: ") + c.reason + ".");
        EXPECT_EQ(savedGameLines(g.b()), before);
    }
}

TEST(DataFolder, ChosenByTheCommandLine) {
    Game g;  // a scratch folder to play in
    const std::string base = g.dir.string();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string home, xdg;
        std::string folder;
        bool problem;
    } cases[] = {
        {"no option: the current folder", {}, base, "", ".", false},
        {"--data-dir", {"--data-dir", base + "/mine"}, base, "", base + "/mine", false},
        {"--data-dir=", {"--data-dir=" + base + "/other"}, base, "", base + "/other", false},
        {"--home with XDG_DATA_HOME",
         {"--home"},
         base,
         base + "/xdg",
         base + "/xdg/wordlark",
         false},
        {"--home without it", {"--home"}, base, "", base + "/.local/share/wordlark", false},
        {"a relative XDG_DATA_HOME is ignored",
         {"--home"},
         base,
         "rel",
         base + "/.local/share/wordlark",
         false},
        {"a folder that cannot be made", {"--data-dir", base + "/file/sub"}, base, "", ".", true},
    };
    writeRaw(g.dir / "file", "not a folder");
    for (const Case& c : cases) {
        const Launch l = chooseDataFolder(c.args, c.home, c.xdg);
        EXPECT_EQ(l.folder, c.folder) << c.name;
        EXPECT_EQ(!l.problem.empty(), c.problem) << c.name << ": " << l.problem;
        EXPECT_TRUE(l.printAndExit.empty()) << c.name;
        if (c.folder != ".") {
            EXPECT_TRUE(std::filesystem::is_directory(c.folder)) << c.name;
        }
    }
    EXPECT_NE(chooseDataFolder({"--help"}, base, "").printAndExit.find("--data-dir DIR"),
              std::string::npos);
    EXPECT_EQ(chooseDataFolder({"--version"}, base, "").printAndExit, "Wordlark 1.2\n");
    EXPECT_EQ(chooseDataFolder({"--bogus"}, base, "").exitCode, 2);
    // The kept games, from the folder the other options choose.
    const Launch list = chooseDataFolder({"--games", "--data-dir", base + "/g"}, base, "");
    EXPECT_TRUE(list.listGames);
    EXPECT_EQ(list.folder, std::filesystem::path(base + "/g"));
    EXPECT_EQ(chooseDataFolder({"--export-game", "12"}, base, "").exportGame, 12);
    EXPECT_EQ(chooseDataFolder({"--export-game=7"}, base, "").exportGame, 7);
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{"--export-game"},
                                               {"--export-game", "x"},
                                               {"--export-game=3a"},
                                               {"--export-game", "0"}})
        EXPECT_EQ(chooseDataFolder(bad, base, "").exitCode, 2) << bad.back();
}

TEST(Welcome, OnTheFirstStartOnlyUntilDeclined) {
    Game g;
    onStartUp(g.b());
    EXPECT_TRUE(g.ui().welcome.visible);  // no settings file yet
    g.ui().welcome.dontShowAgain = true;
    closeWelcome(g.b());
    EXPECT_FALSE(g.ui().welcome.visible);
    EXPECT_TRUE(g.b().prefs.welcomeSeen);

    Game h;  // the preferences say so even before a settings file exists
    std::filesystem::copy_file(g.dir / "Wordlark.conf", h.dir / "Wordlark.conf");
    onStartUp(h.b());
    EXPECT_FALSE(h.ui().welcome.visible);
    Game later;  // once the settings file exists the game is not new
    writeRaw(later.dir / "Wordlark.ini", "1\n1\n0\n0\n0\n1\n0\n 1 \n 0 \n0\n\n\n 0 \n");
    onStartUp(later.b());
    EXPECT_FALSE(later.ui().welcome.visible);
}

TEST(Welcome, TheRulesChosenThereAreKept) {
    for (const bool standard : {true, false}) {
        SCOPED_TRACE(standard ? "standard" : "classic");
        Game g;
        onStartUp(g.b());
        EXPECT_FALSE(g.b().prefs.standardRules) << "the classic default holds until then";
        if (!standard) g.b().prefs.standardRules = true;  // chosen on the panel meanwhile
        onWelcomeRulesChosen(g.b(), standard);
        EXPECT_EQ(g.b().prefs.standardRules, standard);
        EXPECT_FALSE(g.ui().welcome.visible);
        EXPECT_NE(
            readRaw(g.dir / "Wordlark.conf").find(standard ? "Rules=standard" : "Rules=classic"),
            std::string::npos);
    }
    // In a game under way the change is asked about first.
    Game g;
    onStartUp(g.b());
    g.play().game.gameOn = true;
    g.host.answers = {false};
    onWelcomeRulesChosen(g.b(), true);
    EXPECT_FALSE(g.b().prefs.standardRules);
    EXPECT_TRUE(g.ui().welcome.visible);
}

}  // namespace
}  // namespace wl::test
