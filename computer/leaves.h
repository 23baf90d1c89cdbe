// What the tiles kept on a rack are worth to the next turns, in points: a value for
// holding each letter, a value for each further copy of it, and a value for the mix of
// vowels and consonants. The numbers are learned by self-play (bench/learn_leaves) and
// kept in data/leave_values.txt.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "computer/simgame.h"

namespace wl {

class LeaveValues {
  public:
    static constexpr int kMaxMix = 8;  // vowels and consonants counted 0..7

    double value(const TileCounts& kept) const;

    // The learned table; all zero (score alone) until set.
    std::array<double, 27> first{};  // holding at least one: A..Z, then the blank
    std::array<double, 27> extra{};  // each further copy
    std::array<std::array<double, kMaxMix>, kMaxMix> mix{};  // [vowels][consonants]

    // The text form: "A first extra" lines ('?' for the blank) and "mix v c value" lines;
    // '#' starts a comment. Unknown or malformed lines are refused with an exception.
    static LeaveValues parse(std::string_view text);
    std::string text() const;
};

// The table built into the program.
const LeaveValues& learnedLeaves();

}  // namespace wl
