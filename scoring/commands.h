// The "Score Word" and "Clear" buttons.
#pragma once

namespace wl {

struct Board;

void Command3_Click(Board& b);  // "Score Word"
void Command4_Click(Board& b);  // "Clear"

}  // namespace wl
