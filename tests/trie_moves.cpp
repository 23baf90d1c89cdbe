// The move generator the expert used before its word graph: the left part of every anchor
// tried from a plain trie, then extended right. Slow on blanks but plainly right, it is
// kept to check that the graph finds exactly the same moves on real positions.
#include "tests/trie_moves.h"

#include <cstring>

#include "core/tileset.h"
#include "dictionary/wordtrie.h"

namespace wl::test {

namespace {

constexpr uint32_t kAllLetters = (1u << 26) - 1;

// Generates the moves along rows of a position; the down moves are the across moves of
// the transposed position.
class RowGenerator {
  public:
    RowGenerator(const ExpertPosition& p, const WordTrie& trie, bool transposed,
                 const std::function<void(const ExpertMove&)>& visit)
        : p_(p), trie_(trie), transposed_(transposed), visit_(visit) {
        std::memcpy(rack_, p.rack, sizeof rack_);
    }

    void run() {
        for (int r = 1; r <= kBoardSize; ++r) {
            row_ = r;
            for (int c = 1; c <= kBoardSize; ++c) crossChecks(c);
            for (int c = 1; c <= kBoardSize; ++c)
                if (isAnchor(c)) fromAnchor(c);
        }
    }

  private:
    char at(int c) const { return c >= 1 && c <= kBoardSize ? p_.letter[c][row_] : 0; }
    bool filled(int c, int r) const {
        return c >= 1 && c <= kBoardSize && r >= 1 && r <= kBoardSize && p_.letter[c][r];
    }

    bool isAnchor(int c) const {
        if (at(c)) return false;
        if (p_.boardEmpty) return c == kCentre && row_ == kCentre;
        return filled(c - 1, row_) || filled(c + 1, row_) || filled(c, row_ - 1) ||
               filled(c, row_ + 1);
    }

    // The letters that may go on (c, row) for the word it makes across the row, and the
    // value of the letters of that word already on the board (-1 when there is none).
    void crossChecks(int c) {
        check_[c] = kAllLetters;
        crossScore_[c] = -1;
        if (at(c) || (!filled(c, row_ - 1) && !filled(c, row_ + 1))) return;
        int top = row_;
        while (filled(c, top - 1)) --top;
        int node = WordTrie::kRoot, score = 0;
        for (int r = top; r < row_ && node != WordTrie::kNone; ++r) {
            node = trie_.child(node, p_.letter[c][r] - 'A');
            score += p_.value[c][r];
        }
        int belowScore = 0;
        for (int r = row_ + 1; filled(c, r); ++r) belowScore += p_.value[c][r];
        crossScore_[c] = score + belowScore;
        uint32_t allowed = 0;
        if (node != WordTrie::kNone)
            for (int l = 0; l < 26; ++l) {
                int n = trie_.child(node, l);
                for (int r = row_ + 1; n != WordTrie::kNone && filled(c, r); ++r)
                    n = trie_.child(n, p_.letter[c][r] - 'A');
                if (n != WordTrie::kNone && trie_.isWord(n)) allowed |= 1u << l;
            }
        check_[c] = allowed;
    }

    void fromAnchor(int anchor) {
        anchor_ = anchor;
        count_ = 0;
        prefixLength_ = 0;
        if (at(anchor - 1)) {
            // The left part is the board's own: walk it, then extend from the anchor.
            int start = anchor - 1;
            while (at(start - 1)) --start;
            int node = WordTrie::kRoot;
            for (int c = start; c < anchor && node != WordTrie::kNone; ++c)
                node = trie_.child(node, at(c) - 'A');
            if (node != WordTrie::kNone) extendRight(node, anchor);
            return;
        }
        int limit = 0;
        for (int c = anchor - 1; c >= 1 && !at(c) && !isAnchor(c); --c) ++limit;
        leftPart(WordTrie::kRoot, limit);
    }

    // Lays the tiles left of the anchor as a prefix: tried with each length up to `limit`.
    void leftPart(int node, int limit) {
        extendRight(node, anchor_, true);
        if (limit == 0) return;
        for (int l = 0; l < 26; ++l) {
            const int next = trie_.child(node, l);
            if (next == WordTrie::kNone) continue;
            for (bool blank : {false, true}) {
                int& have = rack_[blank ? 26 : l];
                if (have == 0) continue;
                --have;
                prefix_[prefixLength_++] = {l, blank};
                leftPart(next, limit - 1);
                --prefixLength_;
                ++have;
            }
        }
    }

    // Extends right from column c with the prefix laid left of the anchor.
    void extendRight(int node, int c, bool withPrefix = false) {
        if (withPrefix) {
            // The prefix stands just left of the anchor: place it, then go on.
            count_ = 0;
            for (int i = 0; i < prefixLength_; ++i)
                placed_[count_++] = {anchor_ - prefixLength_ + i, prefix_[i].letter,
                                     prefix_[i].blank};
        }
        if (c > kBoardSize || !at(c)) {
            if (c > anchor_ && trie_.isWord(node) && count_ > 0) record(c);
            if (c > kBoardSize) return;
        }
        if (const char l = at(c)) {
            const int next = trie_.child(node, l - 'A');
            if (next != WordTrie::kNone) extendRight(next, c + 1);
            return;
        }
        for (int l = 0; l < 26; ++l) {
            if (!(check_[c] >> l & 1)) continue;
            const int next = trie_.child(node, l);
            if (next == WordTrie::kNone) continue;
            for (bool blank : {false, true}) {
                int& have = rack_[blank ? 26 : l];
                if (have == 0) continue;
                --have;
                placed_[count_++] = {c, l, blank};
                extendRight(next, c + 1);
                --count_;
                ++have;
            }
        }
    }

    // A word ends just before column `end`: score it and hand it on.
    void record(int end) {
        // One tile with neighbours both ways makes its words across too: found there already.
        if (transposed_ && count_ == 1 && crossScore_[placed_[0].column] >= 0) return;
        int start = end - 1;
        while (start > 1 && (at(start - 1) || placedAt(start - 1) >= 0)) --start;
        int mainScore = 0, mainTimes = 1, crossTotal = 0;
        for (int c = start; c < end; ++c) {
            const int i = placedAt(c);
            if (i < 0) {
                mainScore += p_.value[c][row_];
                continue;
            }
            const int v =
                placed_[i].blank ? 0 : letterValue(static_cast<char>('A' + placed_[i].letter));
            const int letterTimes = p_.letterTimes[c][row_], wordTimes = p_.wordTimes[c][row_];
            mainScore += v * letterTimes;
            mainTimes *= wordTimes;
            if (crossScore_[c] >= 0) crossTotal += (crossScore_[c] + v * letterTimes) * wordTimes;
        }
        ExpertMove m;
        m.across = !transposed_;
        m.count = count_;
        for (int i = 0; i < count_; ++i) {
            PlacedTile& t = m.tiles[i];
            t.column = transposed_ ? row_ : placed_[i].column;
            t.row = transposed_ ? placed_[i].column : row_;
            t.letter = static_cast<char>('A' + placed_[i].letter);
            t.blank = placed_[i].blank;
        }
        m.score = mainScore * mainTimes + crossTotal;
        if (p_.boardEmpty) m.score *= 2;
        if (count_ == kRackSlots && p_.rackTiles == kRackSlots) m.score += 50;
        visit_(m);
    }

    int placedAt(int c) const {
        for (int i = 0; i < count_; ++i)
            if (placed_[i].column == c) return i;
        return -1;
    }

    struct Tile {
        int column;
        int letter;
        bool blank;
    };
    struct PrefixTile {
        int letter;
        bool blank;
    };

    const ExpertPosition& p_;
    const WordTrie& trie_;
    bool transposed_;
    const std::function<void(const ExpertMove&)>& visit_;
    int rack_[27];
    int row_ = 0, anchor_ = 0;
    uint32_t check_[kGridSize] = {};
    int crossScore_[kGridSize] = {};
    Tile placed_[kRackSlots] = {};
    int count_ = 0;
    PrefixTile prefix_[kRackSlots] = {};
    int prefixLength_ = 0;
};

ExpertPosition transposed(const ExpertPosition& p) {
    ExpertPosition t = p;
    for (int c = 0; c < kGridSize; ++c)
        for (int r = 0; r < kGridSize; ++r) {
            t.letter[c][r] = p.letter[r][c];
            t.value[c][r] = p.value[r][c];
            t.letterTimes[c][r] = p.letterTimes[r][c];
            t.wordTimes[c][r] = p.wordTimes[r][c];
        }
    return t;
}

}  // namespace

void trieMoves(const ExpertPosition& p, const WordTrie& trie,
               const std::function<void(const ExpertMove&)>& visit) {
    RowGenerator(p, trie, false, visit).run();
    const ExpertPosition t = transposed(p);
    RowGenerator(t, trie, true, visit).run();
}

}  // namespace wl::test
