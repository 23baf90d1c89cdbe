// The main window's start-up and close-down.
#pragma once

namespace wl {

struct Board;

void Form_Load(Board& b);
void Form_Unload(Board& b);

}  // namespace wl
