// The options panel: check boxes, the player role, "View", "Setup" and the floating banner.
#pragma once

namespace wl {

struct Board;
struct Control;

enum class Option { Check1, Check2, Check3, Check4, Check5, Check6, Check7, Quickx, Netwrkd };

Control& optionControl(Board& b, Option option);

// The one way a check box changes, for a user's click and for code alike: a change of
// value runs the box's click handling.
void setValue(Board& b, Option option, int value);
// Selects or deselects a player option; selecting runs Player_Click.
void setPlayer(Board& b, int index, bool selected);

void Player_Click(Board& b, int index);
void Command1_Click(Board& b);  // "View"
void Setup_Click(Board& b);     // menu "Setup": show or hide the options panel
void Timer1_Timer(Board& b);
void MoveBox(Board& b);

// What start-up and Load Game do after restoring particular options.
void afterViewWordSearchRestored(Board& b);
void afterTwoPlayerRestored(Board& b);
void afterPlayerTwoRestored(Board& b);
void afterNetworkedRestored(Board& b);

// "Networked" on: two-player mode, both roles offered, the address fields shown.
void networkedOn(Board& b);

}  // namespace wl
