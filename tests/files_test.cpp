// The options panel, the settings file and the saved game.
#include <fstream>

#include "game/options.h"
#include "game/savegame.h"
#include "game/settings.h"
#include "game/startup.h"
#include "game/textfile.h"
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
    setValue(g.b(), Option::Check3, 1);
    setValue(g.b(), Option::Check4, 1);
    EXPECT_EQ(ui.Check3.Value, 0);
    setValue(g.b(), Option::Check3, 1);
    EXPECT_EQ(ui.Check4.Value, 0);

    setValue(g.b(), Option::Check5, 1);
    EXPECT_TRUE(ui.Text3.Visible && ui.Label10.Visible);
    setValue(g.b(), Option::Check7, 1);
    EXPECT_TRUE(g.gs().TwoPlayer);
    EXPECT_EQ(ui.Check2.Value, 0);
    EXPECT_EQ(ui.Check5.Value, 0);
    EXPECT_FALSE(ui.Command9.Visible || ui.Command10.Visible || ui.Text3.Visible);
    EXPECT_TRUE(ui.Player[0].Visible && ui.Player[1].Visible);
    EXPECT_EQ(ui.Label2.Text, "Player Two");
    setValue(g.b(), Option::Check2, 1);  // refused while "Two Player" is on
    setValue(g.b(), Option::Check5, 1);
    EXPECT_EQ(ui.Check2.Value, 0);
    EXPECT_EQ(ui.Check5.Value, 0);
    setValue(g.b(), Option::Check7, 0);
    EXPECT_FALSE(g.gs().TwoPlayer);
    EXPECT_EQ(ui.Label2.Text, "Computer");
    setValue(g.b(), Option::Check2, 1);
    EXPECT_TRUE(ui.Command9.Visible);

    setValue(g.b(), Option::Netwrkd, 1);
    EXPECT_EQ(ui.Check7.Value, 1);
    EXPECT_TRUE(g.gs().TwoPlayer);
    EXPECT_TRUE(ui.IPAddress.Visible && ui.Port.Visible && ui.Label11.Visible);
    EXPECT_FALSE(ui.Command1.Visible);
    setPlayer(g.b(), 1, true);
    EXPECT_TRUE(ui.Connect.Visible);
    EXPECT_EQ(ui.Picture1[3].Top, 9200);
    EXPECT_EQ(ui.Player[0].Value, 0);
    setValue(g.b(), Option::Netwrkd, 0);
    EXPECT_FALSE(ui.IPAddress.Visible || ui.Connect.Visible);
    EXPECT_TRUE(ui.Command1.Visible);
    EXPECT_EQ(ui.Player[1].Value, 1);
}

TEST(Options, ViewAndSetup) {
    Game g;
    Command1_Click(g.b());
    EXPECT_FALSE(g.ui().Picture1[0].Visible);
    Command1_Click(g.b());
    EXPECT_TRUE(g.ui().Picture1[6].Visible);
    const int width = g.ui().WindowWidth;
    Setup_Click(g.b());
    EXPECT_EQ(g.ui().WindowWidth, 14565);
    Setup_Click(g.b());
    EXPECT_EQ(g.ui().WindowWidth, width);
}

TEST(Options, FloatingBanner) {
    Game g;
    g.gs().CompTurn = true;
    g.gs().FloatingLabelLeft = 3960;
    const int expected[] = {4360, 4760, 5160, 5560, 5960, 1000, 1400, 1800, 2200, 2600, 3000, 3400};
    for (int left : expected) {
        Timer1_Timer(g.b());
        EXPECT_EQ(g.ui().Text2.Left, left);
    }
    g.gs().CompTurn = false;
    Timer1_Timer(g.b());
    EXPECT_EQ(g.ui().Text2.Left, 3400);
    g.gs().FloatingLabelLeft = 0;
    MoveBox(g.b());
    EXPECT_EQ(g.ui().Text2.Left, 4360);
}

TEST(Settings, WrittenByteForByte) {
    Game g;
    g.ui().IPAddress.Text = "10.0.0.1";
    g.ui().Port.Text = "7301";
    g.ui().Quickx.Value = 1;
    ASSERT_FALSE(writeSettings(g.b()));
    EXPECT_EQ(readRaw(g.dir / "Wordlark.ini"),
              "1\r\n1\r\n0\r\n0\r\n0\r\n1\r\n0\r\n 1 \r\n 0 \r\n0\r\n10.0.0.1\r\n7301\r\n 1 \r\n");
}

TEST(Settings, RoundTripAndShortFiles) {
    Game g;
    setValue(g.b(), Option::Check3, 1);
    setValue(g.b(), Option::Check6, 0);
    setValue(g.b(), Option::Netwrkd, 1);
    setPlayer(g.b(), 1, true);
    g.ui().IPAddress.Text = "192.0.2.4";
    g.ui().Port.Text = "7301";
    ASSERT_FALSE(writeSettings(g.b()));

    Game h;
    std::filesystem::copy_file(g.dir / "Wordlark.ini", h.dir / "Wordlark.ini");
    EXPECT_TRUE(readSettings(h.b()));
    EXPECT_EQ(settingsLines(h.b()), settingsLines(g.b()));
    EXPECT_TRUE(h.gs().TwoPlayer);
    // "Player 2" is restored before "Networked", so its click does not yet move the covers.
    EXPECT_EQ(h.ui().Picture1[0].Top, 120);

    Game s;  // seven lines: only the check boxes
    writeRaw(s.dir / "Wordlark.ini", "0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n1\r\n");
    s.ui().Port.Text = "kept";
    EXPECT_FALSE(readSettings(s.b()));
    EXPECT_EQ(s.ui().Check4.Value, 1);
    EXPECT_EQ(s.ui().Check7.Value, 1);
    EXPECT_EQ(s.ui().Port.Text, "kept");
    EXPECT_EQ(s.ui().Player[0].Value, 1);

    Game p;  // line 8 = 0 and line 9 = 1 select "Player 2"; an empty line 11 empties the address
    p.ui().IPAddress.Text = "old";
    writeRaw(p.dir / "Wordlark.ini", "1\n1\n0\n0\n0\n1\n0\n 0 \n 1 \n0\n\n99\n 0 \nextra\n");
    EXPECT_TRUE(readSettings(p.b()));
    EXPECT_EQ(p.ui().Player[1].Value, 1);
    EXPECT_EQ(p.ui().Player[0].Value, 0);
    EXPECT_EQ(p.ui().IPAddress.Text, "");
    EXPECT_EQ(p.ui().Picture1[0].Top, 120);
}

TEST(Settings, StartUpListensOnlyAsNetworkedPlayerOne) {
    struct Case {
        const char* lines;
        bool listens;
        size_t messages;
    } cases[] = {
        {"0\n0\n0\n0\n0\n0\n1\n 1 \n 0 \n1\n\n7301\n 0 \n", true, 0},
        {"0\n0\n0\n0\n0\n0\n1\n 0 \n 1 \n1\n\n7301\n 0 \n", false, 0},
        {"0\n0\n0\n0\n0\n0\n1\n 1 \n 0 \n1\n\n7301\n", false, 0},      // no last line
        {"0\n0\n0\n0\n0\n0\n1\n 1 \n 0 \n1\n\nabc\n 0 \n", false, 1},  // a port that is no port
    };
    for (const Case& c : cases) {
        Game g;
        writeRaw(g.dir / "Wordlark.ini", c.lines);
        Form_Load(g.b());
        EXPECT_EQ(g.socket.st == Socket::Listening, c.listens) << c.lines;
        EXPECT_EQ(g.host.shown.size(), c.messages + 1) << c.lines;  // +1: no word list
    }
}

TEST(SavedGame, RoundTripRestoresEveryField) {
    Game g;
    g.ui().Check6.Value = 0;
    g.gs().TwoPlayer = true;
    g.ui().Check7.Value = 1;
    g.toRack(false, 1, 5);
    g.toRack(true, 2, 99);
    g.toBoard(20, 8, 8);
    g.gs().BoardLetters[3][16] = "E,1@21";
    g.gs().PremiumSquare[1][1].clear();
    g.gs().CompTurn = true;
    g.gs().SlotPicked[3] = true;
    g.gs().SelectedTile = 4;
    g.gs().LastPlacedSquare = {0, 4, 9};
    g.gs().FloatingLabelLeft = 4760;
    g.ui().TotalScoreC.Text = "31";
    g.ui().Text2.Visible = true;
    g.ui().Text5.Visible = false;
    g.ui().Picture3[2].Visible = true;
    g.ui().BLNK[1].Text = " Q";
    g.ui().BLNK[1].Left = 5000;
    SVG_Click(g.b());
    EXPECT_EQ(g.host.shown.back(), "Game Saved");
    const std::vector<std::string> saved = savedGameLines(g.b());
    ASSERT_EQ(saved.size(), 1151u);
    EXPECT_EQ(saved[356], "True");                      // CompTurn
    EXPECT_EQ(saved[357], " 4 ");                       // SelectedTile
    EXPECT_EQ(saved[368 - 1 + 2 * 16 + 15], "E,1@21");  // BoardLetters(3, 16)
    EXPECT_EQ(saved[1150], "Player Two");

    Game h;
    std::filesystem::copy_file(g.dir / "WordlarkSaved.ini", h.dir / "WordlarkSaved.ini");
    LDG_Click(h.b());
    EXPECT_EQ(h.host.shown.back(), "Game Loaded. Now connect if this was a networked game");
    EXPECT_EQ(savedGameLines(h.b()), saved);
    EXPECT_TRUE(h.gs().CompTurn);
    EXPECT_EQ(h.ui().Picture2[19].Left, squareLeft(8));
    EXPECT_EQ(h.gs().BoardLetters[3][16], "E,1@21");
}

TEST(SavedGame, WrittenByteForByte) {
    Game g;
    g.ui().TotalScore1.Text = "17";
    g.ui().Picture2[0].Left = 1050;
    g.ui().Picture2[0].Top = 9200;
    SVG_Click(g.b());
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
        {1, "3XWS"},       {4, "2XLS"},
        {2, ""},           {226, ""},
        {227, "A,1"},      {326, "BLANK"},
        {357, "False"},    {358, " 0 "},
        {360, "False"},    {850, "False"},
        {852, " 0 "},      {863, ""},
        {870, " 0 "},      {874, "17"},
        {877, "1"},        {879, "0"},
        {883, "0"},        {884, " 1 "},
        {885, " 0 "},      {886, "0"},
        {889, " 0 "},      {890, "Computer is thinking"},
        {891, "False"},    {892, "True"},
        {893, " 1050 "},   {894, " 9200 "},
        {1093, " 14640 "}, {1095, "False"},
        {1125, "True"},    {1144, " A"},
        {1145, " 15000 "}, {1151, "Computer"},
    };
    for (const auto& [line, text] : expected) EXPECT_EQ(lines[line - 1], text) << "line " << line;
}

TEST(SavedGame, ReadingRules) {
    Game g;
    std::vector<std::string> lines = savedGameLines(g.b());
    lines[356] = "tRuE";
    lines[359] = "1";  // SlotPicked(0) as a number
    lines[360] = "fAlSe";
    lines[890] = "-1";  // Text2 visible, as a number
    Game h;
    applySavedGame(h.b(), lines);
    EXPECT_TRUE(h.gs().CompTurn);
    EXPECT_TRUE(h.gs().SlotPicked[0]);
    EXPECT_TRUE(h.ui().Text2.Visible);

    lines[356] = "yes";
    applySavedGame(h.b(), lines);
    EXPECT_FALSE(h.gs().CompTurn);
}

TEST(SavedGame, ShortAndDamagedFilesLoadSafely) {
    Game g;
    writeRaw(g.dir / "WordlarkSaved.ini", "3XWS\r\n\r\n");
    LDG_Click(g.b());
    EXPECT_EQ(g.host.shown.back(), "Game Loaded. Now connect if this was a networked game");
    EXPECT_EQ(g.gs().PremiumSquare[1][2], "");

    Game d;
    std::vector<std::string> lines = savedGameLines(d.b());
    lines[326] = "A,1@0";  // MyPieces(1) naming tile 0
    lines[327] = "A,1@500";
    lines[357] = "99999999999999";          // SelectedTile
    lines[358] = "-3";                      // SelectedSlot
    lines[851] = " 77 ";                    // LastPlacedSquare(0)
    lines[892] = std::string(100000, '7');  // Left of tile 1
    lines[893] = "abc";
    lines[1122] = "-99999999";
    lines[1143] = std::string(100000, 'x');
    writeRaw(d.dir / "WordlarkSaved.ini", [&] {
        std::string s;
        for (auto& l : lines) s += l + "\r\n";
        return s;
    }());
    Game e;
    std::filesystem::copy_file(d.dir / "WordlarkSaved.ini", e.dir / "WordlarkSaved.ini");
    LDG_Click(e.b());
    EXPECT_EQ(e.gs().SelectedTile, 0);
    EXPECT_EQ(e.gs().SelectedSlot, 0);
    EXPECT_EQ(e.ui().Picture2[0].Left, 17920);
    EXPECT_EQ(e.ui().Picture2[0].Top, 0);
    EXPECT_EQ(e.ui().BLNK[0].Text.size(), 100000u);

    Game none;
    LDG_Click(none.b());
    EXPECT_TRUE(none.host.shown.empty());
}

TEST(Files, AFailedWriteSaysSoAndKeepsTheOldFile) {
    Game g;
    SVG_Click(g.b());
    const std::string before = readRaw(g.dir / "WordlarkSaved.ini");
    std::filesystem::create_directory(g.dir / "WordlarkSaved.ini.tmp");  // the write cannot happen
    g.ui().TotalScore1.Text = "999";
    SVG_Click(g.b());
    EXPECT_NE(g.host.shown.back(), "Game Saved");
    EXPECT_NE(g.host.shown.back().find("could not be saved"), std::string::npos);
    EXPECT_EQ(readRaw(g.dir / "WordlarkSaved.ini"), before);
}

}  // namespace
}  // namespace wl::test
