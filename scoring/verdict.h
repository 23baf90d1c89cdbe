// Ending a move: score it, check its words, commit or reject it, hand the turn over.
#pragma once

#include <string>

namespace wl {

struct Board;

void Scoreit(Board& b);

// Score boxes hold whole numbers as text; a box reads as the number its text begins with.
long long boxValue(const std::string& text);
std::string scoreText(double score);

}  // namespace wl
