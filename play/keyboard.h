// Keyboard play. A click on an empty square with no tile picked, or the arrow keys, put
// the typing cursor on the board; each letter typed lays the first rack tile with that
// letter (a blank when none has it, the typed letter being its letter) and moves on.
// Space, or a second click on the cursor, turns it between across and down; Backspace
// takes the last typed tile back.
#pragma once

#include "core/types.h"

namespace wl {

struct Table;
struct Controls;
struct Typing;

// The cursor as the typing state says: shown on its square, pointing its way, or not.
void showCursor(Controls& ui, const Typing& typing);
// The move is made: the cursor goes until the next player puts it down.
void putCursorAway(Controls& ui, Typing& typing);
// Puts the cursor on a square; on the square it is already on, turns its direction.
void placeCursor(Controls& ui, Typing& typing, Square square);
void onTypeLetter(Table& b, char letter);
void onTypeBackspace(Table& b);
void onTurnCursor(Table& b);
void onMoveCursor(Table& b, int columns, int rows);

}  // namespace wl
