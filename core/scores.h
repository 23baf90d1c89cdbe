// Each side's score boxes as numbers: a box is empty until the game first writes it.
#pragma once

#include <optional>
#include <string>

namespace wl {

using ScoreBox = std::optional<long long>;

struct SideScores {
    ScoreBox round, bonus, total;
    friend bool operator==(const SideScores&, const SideScores&) = default;
};

inline long long valueOf(const ScoreBox& box) {
    return box.value_or(0);
}
// As the box shows it: the shortest decimal form, or nothing.
inline std::string boxText(const ScoreBox& box) {
    return box ? std::to_string(*box) : std::string();
}

}  // namespace wl
