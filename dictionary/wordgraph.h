// The computer's words as a graph made for generating moves from an anchor square: each
// word is stored once for every square it may be entered at, as the letters from there
// back to its start, a turn mark, and the rest of the word. A search can so grow a word
// both ways from a square next to the board's tiles instead of trying every left part.
// The graph is minimised (equal endings shared), which keeps even a large list small, and
// each node's arcs are packed behind a letter mask, in one array laid out in the order a
// search walks it, so that a node and its first child usually share a cache line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

// Set bits of a word, without the library call the compiler makes for a CPU it cannot
// assume has a counting instruction.
constexpr int bitCount(uint32_t x) {
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0Fu;
    return static_cast<int>((x * 0x01010101u) >> 24);
}

class WordGraph {
  public:
    static constexpr int kTurn = 26;  // the mark between the reversed start and the rest
    static constexpr uint32_t kRoot = 0;
    static constexpr uint32_t kNone = UINT32_MAX;
    static constexpr uint32_t kSymbols = (1u << 27) - 1;  // the letters and the turn

    // Words of letters A..Z, two letters or more; others are left out.
    explicit WordGraph(const std::vector<std::string>& words);
    WordGraph() : WordGraph(std::vector<std::string>{}) {}

    uint32_t child(uint32_t node, int letter) const {  // letter 0..25 or kTurn
        const uint32_t mask = data_[node];
        if (!(mask >> letter & 1)) return kNone;
        return data_[node + 1 + bitCount(mask & ((1u << letter) - 1))];
    }
    // The letters (bits 0..25) and the turn (bit 26) that lead on from a node.
    uint32_t letters(uint32_t node) const { return data_[node] & kSymbols; }
    // The targets of a node's arcs, in the order of letters().
    const uint32_t* arcs(uint32_t node) const { return data_.data() + node + 1; }
    // Before the turn: the fewest letters any of the node's words still has after the
    // square the search started from (15 or more read as 15), so that a search can leave a
    // start whose every word runs past the board's edge or needs more tiles than are left.
    int lettersAfterTurn(uint32_t node) const { return data_[node] >> 27 & 15; }
    // Whether the path to this node spells a whole word.
    bool ends(uint32_t node) const { return data_[node] >> 31; }

    bool contains(std::string_view word) const;
    size_t nodeCount() const { return nodeCount_; }
    size_t arcCount() const { return data_.size() - nodeCount_; }
    size_t bytes() const { return data_.capacity() * sizeof(uint32_t); }

  private:
    // Each node is its mask (bits 0..26 its arcs, 27..30 lettersAfterTurn, 31 a word ends
    // here) followed by its arcs' targets; a node's number is where its mask is.
    std::vector<uint32_t> data_;
    size_t nodeCount_ = 0;
};

}  // namespace wl
