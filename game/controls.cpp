/*
 * Sets the starting position, size, caption, visibility, default values, tooltips and colour roles
 * of every window control, then the window size, in one pass called from the Board constructor.
 * place writes all six layout fields of a control at once.
 */
#include "game/controls.h"

namespace wl {

namespace {
// Every field is overwritten: an empty text clears the caption, and controls are visible unless
// told otherwise.
void place(Control& c, int left, int top, int width, int height, std::string text = {},
           bool visible = true) {
    c.Left = left;
    c.Top = top;
    c.Width = width;
    c.Height = height;
    c.Text = std::move(text);
    c.Visible = visible;
}
}  // namespace

void designLayout(Controls& ui) {
    place(ui.Image1, 1080, 840, 9855, 8310);
    // Every tile starts parked off the board, at the same spot, until the game deals it.
    for (int i = 0; i < kTileCount; ++i)
        place(ui.Picture2[i], kSetupParkLeft, 600, kTileWidth, kTileHeight);
    for (int i = 0; i < kRackSlots; ++i) {
        // The rack slots run along the upper rack row, placed by slotLeft for slots 1 to
        // kRackSlots.
        place(ui.Picture1[i], slotLeft(i + 1), kUpperRackTop, kTileWidth, kTileHeight);
        place(ui.Image2[i], 0, 0, 615, 495);
    }
    // Ten controls, 100 apart, start hidden.
    for (int i = 0; i < 10; ++i) place(ui.Picture3[i], 14640 + 100 * i, 1200, 495, 495, {}, false);
    // The blank letter boxes show " A" until a letter is given, with the leading space that
    // ChangeBlank also writes.
    place(ui.BLNK[0], 14640, 480, 480, 480, " A");
    place(ui.BLNK[1], 15480, 480, 480, 480, " A");

    // The thinking banner starts hidden.
    place(ui.Text2, 3960, 720, 4215, 660, "Computer is thinking", false);
    place(ui.Text5, 4200, 8640, 4215, 585, "        Player One");

    // The left column shows the computer's scores, and the right column below shows Player One's.
    place(ui.Label2, 120, 480, 855, 255, "Computer");
    place(ui.Label3, 120, 1080, 855, 255, "This Round");
    place(ui.Label5, 120, 2040, 855, 255, "Bonus");
    place(ui.Label8, 120, 2880, 855, 255, "Total Score");
    place(ui.ThisRoundC, 120, 1440, 855, 285);
    place(ui.BonusC, 120, 2400, 855, 285);
    place(ui.TotalScoreC, 120, 3240, 855, 285);

    place(ui.Label1, 11280, 480, 855, 255, "Player One");
    place(ui.Label4, 11280, 1200, 855, 255, "This Round");
    place(ui.Label6, 11400, 2040, 855, 255, "Bonus");
    place(ui.Label7, 11280, 3000, 855, 255, "Total Score");
    place(ui.ThisRound1, 11280, 1560, 855, 285);
    place(ui.Bonus1, 11280, 2400, 855, 285);
    place(ui.TotalScore1, 11280, 3360, 855, 285);

    place(ui.Text1, 11280, 4800, 1095, 1815);
    // The Compilations and Test Words boxes start hidden.
    place(ui.Label9, 11400, 7440, 1095, 255, "Compilations", false);
    place(ui.Text4, 11160, 7800, 1335, 375, "Text3", false);
    place(ui.Label10, 11400, 8280, 1095, 255, "Test Words", false);
    place(ui.Text3, 11160, 8640, 1335, 375, "Text3", false);

    place(ui.Command1, 6360, 240, 1095, 375, "View");
    // Two controls read Swap Tiles: Command7 starts hidden and Command6 shown.
    place(ui.Command7, 7560, 240, 1095, 375, "Swap Tiles", false);
    place(ui.Command6, 6960, 9360, 1215, 255, "Swap Tiles");
    place(ui.Command8, 5880, 9840, 1215, 255, "Show Pieces", false);
    place(ui.Command3, 8280, 9360, 1215, 255, "Score Word");
    place(ui.Command9, 8280, 9720, 1215, 255, "Hint");
    place(ui.Command10, 8280, 9960, 1215, 255, "Stop Hint");
    place(ui.Command2, 9600, 9360, 1215, 255, "New Game");
    place(ui.Command4, 9600, 9720, 1215, 255, "Clear");
    place(ui.Command11, 11040, 9360, 1215, 255, "Pass");
    place(ui.Command5, 11040, 9720, 1215, 255, "Quit");

    // The options as a first-time player wants them: a game against the computer,
    // hints allowed, the banner floating while the computer thinks, tiles sliding in.
    place(ui.Quickx, 12720, 1080, 1695, 255, "Quitck Search");
    place(ui.Check1, 12720, 1560, 1695, 255, "Floating Label");
    place(ui.Check2, 12720, 2040, 1695, 255, "Allow Hints");
    place(ui.Check3, 12720, 2520, 1695, 255, "Player always starts");
    place(ui.Check4, 12720, 3000, 1695, 255, "Comp. always starts");
    place(ui.Check5, 12720, 3480, 1695, 255, "View Word Search");
    place(ui.Check6, 12720, 3960, 1695, 255, "Automation");
    place(ui.Check7, 12720, 4440, 1695, 255, "Two Player");
    ui.Check1.Value = 1;
    ui.Check2.Value = 1;
    ui.Check6.Value = 1;
    // The player choices start hidden, with Player 1 selected.
    place(ui.Player[0], 12960, 4920, 1095, 255, "Player 1", false);
    place(ui.Player[1], 12960, 5280, 1095, 255, "Player 2", false);
    ui.Player[0].Value = 1;
    place(ui.Netwrkd, 12720, 5760, 1095, 255, "Networked");
    // Shape1 starts hidden, and connected() requires it to be visible, so nothing is sent until
    // the connection light is shown.
    place(ui.Shape1, 13920, 5760, 255, 255, {}, false);
    // The address, port and Connect controls start hidden.
    place(ui.Label11, 13080, 6120, 855, 255, "IP Address", false);
    place(ui.IPAddress, 13080, 6480, 855, 285, {}, false);
    place(ui.Label12, 13200, 6960, 855, 255, "Port", false);
    place(ui.Port, 13080, 7320, 855, 285, {}, false);
    place(ui.Connect, 13080, 7800, 1095, 255, "Connect", false);
    ui.CON.Text = "Connect";

    ui.Check1.ToolTip = "Top Title will move back and forth to show that the computer is thinking";
    ui.Check2.ToolTip = "Only available in Computer opponent mode.";
    ui.Check3.ToolTip = "In new game, player one always starts";
    ui.Check4.ToolTip = "In new game, Computer always starts";
    ui.Check5.ToolTip = "Information only. Shows what the computer is thinking about.";
    ui.Check6.ToolTip = "Shows tile movement from storage bin";
    ui.Check7.ToolTip = "Should be selected for network play or two player mode.";
    ui.Quickx.ToolTip = "Computer will find words faster but they will be shorter.";
    ui.Netwrkd.ToolTip =
        "Select Network mode. Player 1 will be the server. Player 2 will click connect";
    ui.IPAddress.ToolTip =
        "Enter the IP address of player 1. Obtained from the IPCONFIG command in DOS on player "
        "1s computer";
    ui.Port.ToolTip = "Enter any port number I.E. 7301. Should be the same on both computers.";

    // Colour roles are set apart from layout, since place does not touch them.
    for (Control& m : ui.Picture3) m.Role = Colour::Red;
    for (Control& box : ui.BLNK) box.Role = Colour::TileFace;
    ui.Text2.Role = ui.Shape1.Role = Colour::Red;
    ui.Text5.Role = Colour::Green;
    for (Control* c :
         {&ui.Quickx, &ui.Check1, &ui.Check2, &ui.Check3, &ui.Check4, &ui.Check5, &ui.Check6,
          &ui.Check7, &ui.Player[0], &ui.Player[1], &ui.Netwrkd, &ui.Label11, &ui.Label12})
        c->Role = Colour::Panel;

    // The window starts at the top, sized to hold the board, the score columns and the buttons.
    ui.WindowTop = 0;
    ui.WindowWidth = 12885;
    ui.WindowHeight = 11100;
}

}  // namespace wl
