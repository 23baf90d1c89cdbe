#include "computer/expert.h"

#include <cstring>

#include "core/text.h"
#include "dictionary/wordgraph.h"

namespace wl {

ExpertPosition expertPosition(const GameState& gs, const Rack& rack) {
    ExpertPosition p;
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r) {
            const std::string& t = gs.boardTiles[c][r];
            const std::string code = upper(gs.premiums[c][r]);
            p.letterTimes[c][r] = code == "2XLS" ? 2 : code == "3XLS" ? 3 : 1;
            p.wordTimes[c][r] = code == "2XWS" ? 2 : code == "3XWS" ? 3 : 1;
            if (t.empty()) continue;
            const char l = upperChar(tileLetter(t));
            if (l < 'A' || l > 'Z') continue;  // a letter no word of the list can hold
            p.letter[c][r] = l;
            p.value[c][r] = static_cast<uint8_t>(tileValue(t));
            p.boardEmpty = false;
        }
    for (int k = 1; k <= kRackSlots; ++k) {
        const std::string& t = rack[k];
        if (t.empty()) continue;
        ++p.rackTiles;
        if (t.rfind("BLANK", 0) == 0)
            ++p.rack[26];
        else if (tileLetter(t) >= 'A' && tileLetter(t) <= 'Z')
            ++p.rack[tileLetter(t) - 'A'];
    }
    return p;
}

namespace {

constexpr int kLetterValue[26] = {1, 3, 3, 2,  1, 4, 2, 4, 1, 8, 5, 1, 3,
                                  1, 1, 3, 10, 1, 1, 1, 1, 4, 4, 8, 4, 10};
constexpr uint32_t kAllLetters = (1u << 26) - 1;

// Generates the moves along rows of a position; the down moves are the across moves of
// the transposed position. From each anchor square the word graph is followed leftwards
// over squares that are not anchors themselves (so each move comes from its leftmost
// anchor only), then, after the turn mark, rightwards from the anchor.
class RowGenerator {
  public:
    RowGenerator(const ExpertPosition& p, const WordGraph& graph, bool transposed,
                 const std::function<void(const ExpertMove&)>& visit)
        : p_(p), graph_(graph), transposed_(transposed), visit_(visit) {
        std::memcpy(rack_, p.rack, sizeof rack_);
        for (int l = 0; l < 26; ++l) held_ |= (rack_[l] > 0 ? 1u : 0u) << l;
    }

    void run() {
        for (int r = 1; r <= kBoardSize; ++r) {
            row_ = r;
            for (int c = 1; c <= kBoardSize; ++c) anchor_[c] = isAnchor(c);
            for (int c = 1; c <= kBoardSize; ++c) crossChecks(c);
            for (int c = 1; c <= kBoardSize; ++c)
                if (anchor_[c]) {
                    anchorColumn_ = c;
                    count_ = 0;
                    left(c, WordGraph::kRoot);
                }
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

    // The letters that may go on (c, row) for the word it makes down its column, and the
    // value of the letters of that word already on the board (-1 when there is none).
    void crossChecks(int c) {
        check_[c] = kAllLetters;
        crossScore_[c] = -1;
        if (at(c) || (!filled(c, row_ - 1) && !filled(c, row_ + 1))) return;
        int top = row_;
        while (filled(c, top - 1)) --top;
        int score = 0;
        for (int r = top; r < row_; ++r) score += p_.value[c][r];
        for (int r = row_ + 1; filled(c, r); ++r) score += p_.value[c][r];
        crossScore_[c] = score;
        uint32_t allowed = 0;
        for (int l = 0; l < 26; ++l) {
            // The word's entry at this square: the letter, the letters above it upwards,
            // then the turn and the letters below.
            uint32_t n = graph_.child(WordGraph::kRoot, l);
            for (int r = row_ - 1; n != WordGraph::kNone && r >= top; --r)
                n = graph_.child(n, p_.letter[c][r] - 'A');
            if (n != WordGraph::kNone && filled(c, row_ + 1)) {
                n = graph_.child(n, WordGraph::kTurn);
                for (int r = row_ + 1; n != WordGraph::kNone && filled(c, r); ++r)
                    n = graph_.child(n, p_.letter[c][r] - 'A');
            }
            if (n != WordGraph::kNone && graph_.ends(n)) allowed |= 1u << l;
        }
        check_[c] = allowed;
    }

    // Fills column c on the way left from the anchor (c <= the anchor).
    void left(int c, uint32_t node) {
        if (const char l = at(c)) {
            const uint32_t next = graph_.child(node, l - 'A');
            if (next != WordGraph::kNone) leftOf(c, next);
            return;
        }
        forEachTile(c, node, [&](uint32_t next) { leftOf(c, next); });
    }

    // Column c is filled and the word runs from c to the anchor so far.
    void leftOf(int c, uint32_t node) {
        if (at(c - 1)) {
            left(c - 1, node);
            return;
        }
        const int anchor = anchorColumn_;
        if (graph_.ends(node) && !at(anchor + 1)) record(c, anchor);
        if (c > 1 && !anchor_[c - 1]) left(c - 1, node);
        if (anchor < kBoardSize) {
            const uint32_t turned = graph_.child(node, WordGraph::kTurn);
            if (turned != WordGraph::kNone) right(anchor + 1, turned, c);
        }
    }

    // Fills column c on the way right of the anchor, for a word that starts at `start`.
    void right(int c, uint32_t node, int start) {
        if (const char l = at(c)) {
            const uint32_t next = graph_.child(node, l - 'A');
            if (next != WordGraph::kNone) rightOf(c, next, start);
            return;
        }
        forEachTile(c, node, [&](uint32_t next) { rightOf(c, next, start); });
    }

    void rightOf(int c, uint32_t node, int start) {
        if (graph_.ends(node) && !at(c + 1)) record(start, c);
        if (c < kBoardSize) right(c + 1, node, start);
    }

    // Lays each rack tile the square and the graph allow on empty column c, then goes on.
    template <typename Next>
    void forEachTile(int c, uint32_t node, const Next& next) {
        if (count_ == p_.rackTiles) return;
        const uint32_t all = graph_.letters(node);
        const uint32_t* arc = graph_.arcs(node);
        uint32_t letters = all & check_[c] & (rack_[26] ? kAllLetters : held_);
        while (letters) {
            const int l = __builtin_ctz(letters);
            letters &= letters - 1;
            // The arcs are packed in letter order: count the letters before this one.
            const uint32_t child = arc[bitCount(all & ((1u << l) - 1))];
            for (bool blank : {false, true}) {
                const int slot = blank ? 26 : l;
                if (rack_[slot] == 0) continue;
                if (--rack_[slot] == 0 && !blank) held_ &= ~(1u << l);
                placed_[count_++] = {c, l, blank};
                next(child);
                --count_;
                if (rack_[slot]++ == 0 && !blank) held_ |= 1u << l;
            }
        }
    }

    // A word runs from column `start` to `end`: score it and hand it on.
    void record(int start, int end) {
        if (count_ == 0) return;
        // One tile with neighbours both ways makes its words across too: found there already.
        if (transposed_ && count_ == 1 && crossScore_[placed_[0].column] >= 0) return;
        int mainScore = 0, mainTimes = 1, crossTotal = 0;
        for (int c = start; c <= end; ++c) {
            const int i = placedAt(c);
            if (i < 0) {
                mainScore += p_.value[c][row_];
                continue;
            }
            const int v = placed_[i].blank ? 0 : kLetterValue[placed_[i].letter];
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

    const ExpertPosition& p_;
    const WordGraph& graph_;
    bool transposed_;
    const std::function<void(const ExpertMove&)>& visit_;
    int rack_[27];
    uint32_t held_ = 0;  // the letters with a tile of their own on the rack
    int row_ = 0, anchorColumn_ = 0;
    bool anchor_[kGridSize] = {};
    uint32_t check_[kGridSize] = {};
    int crossScore_[kGridSize] = {};
    Tile placed_[kRackSlots] = {};
    int count_ = 0;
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

void generateMoves(const ExpertPosition& p, const WordGraph& graph,
                   const std::function<void(const ExpertMove&)>& visit) {
    RowGenerator(p, graph, false, visit).run();
    const ExpertPosition t = transposed(p);
    RowGenerator(t, graph, true, visit).run();
}

int leaveValue(const ExpertPosition& p, const ExpertMove& m) {
    int left[27];
    std::memcpy(left, p.rack, sizeof left);
    for (int i = 0; i < m.count; ++i) --left[m.tiles[i].blank ? 26 : m.tiles[i].letter - 'A'];
    int vowels = 0, consonants = 0, duplicates = 0;
    for (int l = 0; l < 26; ++l) {
        if (left[l] <= 0) continue;
        duplicates += left[l] - 1;
        (std::strchr("AEIOU", 'A' + l) ? vowels : consonants) += left[l];
    }
    const int balance = vowels > consonants ? vowels - consonants : consonants - vowels;
    return 3 * left[26] - 2 * duplicates - balance;
}

std::optional<ExpertMove> bestMove(const ExpertPosition& p, const WordGraph& graph,
                                   const std::function<int(const ExpertMove&)>& score) {
    std::optional<ExpertMove> best;
    int bestScore = 0, bestLeave = 0;
    generateMoves(p, graph, [&](const ExpertMove& m) {
        const int s = score ? score(m) : m.score;
        const int leave = leaveValue(p, m);
        if (!best || s > bestScore || (s == bestScore && leave > bestLeave)) {
            best = m;
            bestScore = s;
            bestLeave = leave;
        }
    });
    if (best) best->score = bestScore;
    return best;
}

}  // namespace wl
