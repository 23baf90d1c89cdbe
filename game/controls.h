// Every window control the game logic touches, as plain data. A tile is where its picture
// stands, so Left/Top in twips are the truth; the Qt layer only draws what is here.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/types.h"

namespace wl {

// The colour a control is drawn in, as designed.
enum class Colour {
    Plain,     // the toolkit's own
    Panel,     // the options panel: dark blue (RGB 0,0,64), white text
    Red,       // the upper banner, markers, the connection light
    Green,     // the lower banner
    TileFace,  // the blank letter boxes: light orange, bold
};

struct Control {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Visible = true;
    std::string Text;     // caption or text
    int Value = 0;        // check box 0/1, option button selected 1
    std::uint64_t Z = 0;  // stacking order: higher is in front
    std::string ToolTip;  // set on first hover
    Colour Role = Colour::Plain;  // as designed
};

// Window-level facts of the side windows the core opens and closes.
struct ChatWindow {
    bool Loaded = false;
    bool Visible = false;
    std::string Text1;  // transcript
    std::string Text2;  // input line
};
struct TilesWindow {
    bool Loaded = false;
    bool Visible = false;
    std::string Text1;
    bool Shape1Visible = false;  // refresh marker
};
struct SplashWindow {
    bool Visible = false;
    std::string Label1 = "Loading Dictionary into memory. PLEASE WAIT";
    std::string Progress;
};
struct SimpleWindow {
    bool Loaded = false;
    bool Visible = false;
};
struct DictWindow {
    bool Loaded = false;
    bool Visible = false;
    std::string Text1;  // the word
};

struct Controls {
    Control Image1;
    std::array<Control, kTileCount> Picture2;
    std::array<Control, kRackSlots> Picture1;  // rack covers
    std::array<Control, kRackSlots> Image2;
    std::array<Control, 10> Picture3;  // markers
    std::array<Control, 2> BLNK;       // blank letter boxes
    Control Text2, Text5;              // turn banners
    Control Label2, Label3, Label5, Label8;
    Control ThisRoundC, BonusC, TotalScoreC;
    Control Label1, Label4, Label6, Label7;
    Control ThisRound1, Bonus1, TotalScore1;
    Control Text1;
    Control Label9, Text4, Label10, Text3;
    Control Command1, Command7, Command6, Command8, Command3, Command9, Command10;
    Control Command2, Command4, Command11, Command5;
    Control Quickx, Check1, Check2, Check3, Check4, Check5, Check6, Check7;
    std::array<Control, 2> Player;
    Control Netwrkd, Shape1;
    Control Label11, IPAddress, Label12, Port;
    Control Connect;
    Control CON;  // the menu entry "Connect"/"Disconnect"

    // The main window (twips): Top and outer Width and Height.
    int WindowTop = 0;
    int WindowWidth = 12885;
    int WindowHeight = 11100;
    std::string Caption = "Wordlark";

    ChatWindow ChatBox;
    TilesWindow Tilesx;
    SimpleWindow Rulesx;
    DictWindow DictF;
    SplashWindow LoadDF;

    std::uint64_t zCounter = 1;
    void toFront(Control& c) { c.Z = ++zCounter; }
};

// The window as designed: positions, captions, visibility and option states.
void designLayout(Controls& ui);

}  // namespace wl
