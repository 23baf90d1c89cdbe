/*
 * Turns kept tiles into points and moves the table between its text form and its arrays. value
 * sums a term for each letter held and adds one term for the vowel and consonant mix; parse reads
 * line by line and refuses the whole text at the first line it cannot read; text writes every
 * entry back in the same two line forms; learnedLeaves parses the built-in text once and hands out
 * that single table.
 */
#include "computer/leaves.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace wl {

// Generated from data/leave_values.txt at build time.
extern const char* const kLearnedLeaveText;

namespace {

bool isVowel(int l) {
    return l == 0 || l == 4 || l == 8 || l == 14 || l == 20;
}

}  // namespace

double LeaveValues::value(const TileCounts& kept) const {
    double v = 0;
    int vowels = 0, consonants = 0;
    for (int l = 0; l < 27; ++l) {
        if (kept[l] <= 0) continue;
        // Example: two copies of a letter with first 1.5 and extra -2 give 1.5 + 1 × -2 = -0.5.
        v += first[l] + (kept[l] - 1) * extra[l];
        // The blank adds to neither count.
        if (l < 26) (isVowel(l) ? vowels : consonants) += kept[l];
    }
    // Counts past kMaxMix - 1 share the last row or column of the mix table.
    return v + mix[std::min(vowels, kMaxMix - 1)][std::min(consonants, kMaxMix - 1)];
}

LeaveValues LeaveValues::parse(std::string_view text) {
    LeaveValues t;
    std::istringstream in{std::string(text)};
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name;
        fields >> name;
        bool ok = false;
        if (name == "mix") {
            int v = -1, c = -1;
            double value = 0;
            ok = static_cast<bool>(fields >> v >> c >> value) && v >= 0 && v < kMaxMix && c >= 0 &&
                 c < kMaxMix;
            if (ok) t.mix[v][c] = value;
        } else if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || name[0] == '?')) {
            const int l = name[0] == '?' ? 26 : name[0] - 'A';
            ok = static_cast<bool>(fields >> t.first[l] >> t.extra[l]);
        }
        std::string rest;
        // A line with fields left over also throws, and so does a line of spaces alone, which has
        // no name.
        if (!ok || fields >> rest)
            throw std::runtime_error("leave values, line " + std::to_string(lineNumber) +
                                     ": not understood");
    }
    return t;
}

std::string LeaveValues::text() const {
    std::string out;
    char line[64];
    for (int l = 0; l < 27; ++l) {
        // Two decimals only, so parsing this text back can round the values.
        std::snprintf(line, sizeof line, "%c %.2f %.2f\n", l == 26 ? '?' : 'A' + l, first[l],
                      extra[l]);
        out += line;
    }
    for (int v = 0; v < kMaxMix; ++v)
        for (int c = 0; c < kMaxMix; ++c) {
            std::snprintf(line, sizeof line, "mix %d %d %.2f\n", v, c, mix[v][c]);
            out += line;
        }
    return out;
}

const LeaveValues& learnedLeaves() {
    static const LeaveValues table = LeaveValues::parse(kLearnedLeaveText);
    return table;
}

}  // namespace wl
