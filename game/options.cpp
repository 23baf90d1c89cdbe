/*
 * Keeps the options panel's check boxes and the controls they show or hide in step. Every change
 * made by code goes through setValue, which writes the value and then runs the same handling a
 * user's click would, so changes cascade: turning Networked on sets Check7, whose handler runs
 * twoPlayerOn, which clears Check5 and Check2 and hides their controls. The after…Restored
 * functions reapply the visible effects of options restored at start-up or Load Game, where no
 * handler ran. Player roles, the View covers, the Setup width toggle and the moving banner are
 * handled alongside.
 */
#include "game/options.h"

#include "game/board.h"
#include "network/connection.h"

namespace wl {

Control& optionControl(Board& b, Option option) {
    Controls& ui = b.ui;
    switch (option) {
        case Option::Check1:
            return ui.Check1;
        case Option::Check2:
            return ui.Check2;
        case Option::Check3:
            return ui.Check3;
        case Option::Check4:
            return ui.Check4;
        case Option::Check5:
            return ui.Check5;
        case Option::Check6:
            return ui.Check6;
        case Option::Check7:
            return ui.Check7;
        case Option::Quickx:
            return ui.Quickx;
        case Option::Netwrkd:
            return ui.Netwrkd;
    }
    // Reached only for a value outside the enum; it falls back to the first box.
    return ui.Check1;
}

namespace {

void showSearchDisplay(Controls& ui, bool visible) {
    // The four controls of the search display are always shown or hidden together.
    for (Control* c : {&ui.Text3, &ui.Text4, &ui.Label9, &ui.Label10}) c->Visible = visible;
}

void Check2_Click(Board& b) {
    Controls& ui = b.ui;
    // The two hint buttons show only when Check2 is on and two-player mode (Check7) is off;
    // otherwise Check2 is forced back to 0, and setValue's early return on an unchanged value ends
    // the re-entry there.
    if (ui.Check7.Value == 0 && ui.Check2.Value != 0) {
        ui.Command9.Visible = true;
        ui.Command10.Visible = true;
    } else {
        ui.Command9.Visible = false;
        ui.Command10.Visible = false;
        setValue(b, Option::Check2, 0);
    }
}

void Check5_Click(Board& b) {
    Controls& ui = b.ui;
    // Check5 cannot stay on in two-player mode: it is cleared and its display hidden.
    if (ui.Check7.Value != 0 || ui.Check5.Value == 0) {
        setValue(b, Option::Check5, 0);
        showSearchDisplay(ui, false);
    } else {
        showSearchDisplay(ui, true);
    }
}

// "Two Player" on: the upper rack belongs to Player Two, and hints and the search
// display go away.
void twoPlayerOn(Board& b) {
    Controls& ui = b.ui;
    b.gs.TwoPlayer = true;
    // Clearing through setValue runs each box's handler, which hides that box's own controls when
    // it was on.
    setValue(b, Option::Check5, 0);
    setValue(b, Option::Check2, 0);
    ui.Command9.Visible = false;
    ui.Command10.Visible = false;
    showSearchDisplay(ui, false);
    ui.Player[0].Visible = true;
    ui.Player[1].Visible = true;
    ui.Label2.Text = "Player Two";
}

void Check7_Click(Board& b) {
    Controls& ui = b.ui;
    if (ui.Check7.Value != 0) {
        twoPlayerOn(b);
    } else {
        ui.Player[0].Visible = false;
        ui.Player[1].Visible = false;
        b.gs.TwoPlayer = false;
        ui.Label2.Text = "Computer";
    }
}

void runClick(Board& b, Option option) {
    switch (option) {
        case Option::Check2:
            Check2_Click(b);
            break;
        case Option::Check3:
            // Check3 and Check4 exclude each other; clearing the other box re-enters runClick with
            // value 0, which does nothing more.
            if (b.ui.Check3.Value != 0) setValue(b, Option::Check4, 0);
            break;
        case Option::Check4:
            if (b.ui.Check4.Value != 0) setValue(b, Option::Check3, 0);
            break;
        case Option::Check5:
            Check5_Click(b);
            break;
        case Option::Check7:
            Check7_Click(b);
            break;
        case Option::Netwrkd:
            Netwrkd_Click(b);
            break;
        case Option::Check1:
        case Option::Check6:
        case Option::Quickx:
            break;  // read where they are used
    }
}

// Moves every cover to the given top and brings it in front of the tiles.
void putCovers(Board& b, int top) {
    for (Control& cover : b.ui.Picture1) {
        cover.Top = top;
        b.ui.toFront(cover);
    }
}

}  // namespace

void setValue(Board& b, Option option, int value) {
    Control& box = optionControl(b, option);
    // Without this early return, handlers that clear each other would run again on each cascade.
    if (box.Value == value) return;
    box.Value = value;
    runClick(b, option);
}

void setPlayer(Board& b, int index, bool selected) {
    // Only the two roles 0 and 1 exist; other indexes are ignored.
    if (index < 0 || index > 1) return;
    if (!selected) {
        b.ui.Player[index].Value = 0;
        return;
    }
    b.ui.Player[index].Value = 1;
    // The roles behave like radio buttons: the other one is cleared directly, without running its
    // handling.
    b.ui.Player[1 - index].Value = 0;
    Player_Click(b, index);
}

void Player_Click(Board& b, int /*index*/) {
    // Choosing the second role while networked offers Connect and covers the lower rack; the index
    // argument is not read.
    if (b.ui.Player[1].Value != 0 && b.ui.Netwrkd.Value != 0) {
        b.ui.Connect.Visible = true;
        putCovers(b, kLowerRackTop);
    }
}

void Command1_Click(Board& b) {
    // The second cover's visibility stands for the whole set, so View toggles all covers together.
    if (b.ui.Picture1[1].Visible) {
        for (Control& cover : b.ui.Picture1) cover.Visible = false;
    } else {
        for (Control& cover : b.ui.Picture1) {
            b.ui.toFront(cover);
            cover.Visible = true;
        }
    }
}

void Setup_Click(Board& b) {
    // Toggles between two widths: 14565 (13500 or more) becomes 12885, and 12885 becomes 14565.
    b.ui.WindowWidth = b.ui.WindowWidth >= 13500 ? 12885 : 14565;
}

void Timer1_Timer(Board& b) {
    // The banner moves only while Check1 is on and it is the computer's turn.
    if (b.ui.Check1.Value != 0 && b.gs.CompTurn) MoveBox(b);
    if (b.ui.Tilesx.Visible) b.ui.Tilesx.Shape1Visible = false;
}

void MoveBox(Board& b) {
    // Starts at 3960 when never moved and steps 400 right, wrapping to 1000 once past 5600: 3960,
    // 4360, …, 5960, then 1000.
    int old = b.gs.FloatingLabelLeft == 0 ? 3960 : b.gs.FloatingLabelLeft;
    int next = old > 5600 ? 1000 : old + 400;
    b.gs.FloatingLabelLeft = next;
    b.ui.Text2.Left = next;
}

void afterViewWordSearchRestored(Board& b) {
    if (b.ui.Check5.Value != 0) showSearchDisplay(b.ui, true);
}

void afterTwoPlayerRestored(Board& b) {
    if (b.ui.Check7.Value != 0) twoPlayerOn(b);
}

void afterPlayerTwoRestored(Board& b) {
    // With one player, the covers go back over the upper rack.
    if (!b.gs.TwoPlayer)
        for (Control& cover : b.ui.Picture1) cover.Top = kUpperRackTop;
}

void afterNetworkedRestored(Board& b) {
    if (b.ui.Netwrkd.Value != 0) networkedOn(b);
}

void networkedOn(Board& b) {
    Controls& ui = b.ui;
    // Networked implies two-player mode; setting Check7 runs twoPlayerOn when the box was off. The
    // View button is hidden.
    setValue(b, Option::Check7, 1);
    ui.Player[0].Visible = true;
    ui.Player[1].Visible = true;
    setValue(b, Option::Check2, 0);
    for (Control* c : {&ui.Label11, &ui.Label12, &ui.IPAddress, &ui.Port}) c->Visible = true;
    ui.Command1.Visible = false;
}

}  // namespace wl
