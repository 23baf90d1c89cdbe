#include "computer/expert.h"

#include <cstring>
#include <utility>

#include "core/text.h"
#include "core/tileset.h"
#include "dictionary/wordgraph.h"

namespace wl {

ExpertPosition expertPosition(const RulesBoard& board, const TileCounts& rack) {
    ExpertPosition p;
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r) {
            const Premium premium = board.premiums[c][r];
            p.letterTimes[c][r] = premium == Premium::DoubleLetter   ? 2
                                  : premium == Premium::TripleLetter ? 3
                                                                     : 1;
            p.wordTimes[c][r] = premium == Premium::DoubleWord   ? 2
                                : premium == Premium::TripleWord ? 3
                                                                 : 1;
            const Face f = board.board[c][r];
            if (f.letter < 'A' || f.letter > 'Z') continue;  // none, or no word can hold it
            p.letter[c][r] = f.letter;
            p.value[c][r] = f.value;
            p.boardEmpty = false;
        }
    for (int l = 0; l < 27; ++l) {
        p.rack[l] = rack[l];
        p.rackTiles += rack[l];
    }
    return p;
}

int countIndex(int tile) {
    const TileType& type = tileType(tile);
    if (type.blank) return 26;
    return type.letter >= 'A' && type.letter <= 'Z' ? type.letter - 'A' : -1;
}

TileCounts rackCounts(const GameModel& game, Side side) {
    TileCounts counts{};
    for (int n = 1; n <= kTileCount; ++n) {
        const Place& p = game.tiles[n].place;
        if ((p.kind == Place::Kind::OnRack || p.kind == Place::Kind::Laid) && p.side == side)
            if (const int l = countIndex(n); l >= 0) ++counts[l];
    }
    return counts;
}

namespace {

constexpr uint32_t kAllLetters = (1u << 26) - 1;

// Generates the moves along rows of a position; the down moves are the across moves of
// the transposed position. For each anchor square the word graph is followed leftwards
// over squares that are not anchors themselves (so each move comes from its leftmost
// anchor only), then, after the turn mark, rightwards. The walk starts at the last of the
// board's letters right of the anchor, when there are any: read first, they narrow the
// search before a tile is laid, where starting at the anchor would try every start of a
// word there only to find most of them cannot go on into those letters.
class RowGenerator {
  public:
    RowGenerator(const ExpertPosition& p, const WordGraph& graph, bool transposed,
                 const std::function<void(const ExpertMove&)>& visit)
        : p_(p), graph_(graph), transposed_(transposed), visit_(visit) {
        std::memcpy(rack_, p.rack, sizeof rack_);
        std::memcpy(own_, p.rack, sizeof own_);
        for (int l = 0; l < 26; ++l) {
            held_ |= (rack_[l] > 0 ? 1u : 0u) << l;
            letterValue_[l] = letterValue(static_cast<char>('A' + l));
        }
    }

    void run() {
        for (int r = 1; r <= kBoardSize; ++r) {
            row_ = r;
            for (int c = 1; c <= kBoardSize; ++c) line_[c] = p_.letter[c][r];
            for (int c = 1; c <= kBoardSize; ++c) anchor_[c] = isAnchor(c);
            for (int c = 1; c <= kBoardSize; ++c) crossChecks(c);
            for (int c = 1; c <= kBoardSize; ++c)
                if (anchor_[c]) {
                    anchorColumn_ = c;
                    int t = c;
                    while (t < kBoardSize && at(t + 1)) ++t;
                    turnColumn_ = t;  // the walk's first square
                    count_ = 0;
                    emptyAfter_[0] = 0;
                    for (int n = 1; n <= kBoardSize; ++n)
                        emptyAfter_[n] = emptyAfter_[n - 1] + (t + n <= kBoardSize && !at(t + n));
                    left(t, WordGraph::kRoot);
                }
        }
    }

  private:
    char at(int c) const { return line_[c]; }  // c 0..16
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

    // Fills column c on the way left from the walk's first square.
    void left(int c, uint32_t node) {
        if (const char l = at(c)) {
            const uint32_t next = graph_.child(node, l - 'A');
            if (next != WordGraph::kNone) leftOf(c, next);
            return;
        }
        forEachTile(c, node, [&](uint32_t next) { leftOf(c, next); });
    }

    // Column c is filled and the word runs from c to the walk's first square so far. None
    // of the words on from here may fit: the fewest letters they still need right of that
    // square must stay on the board, with a tile for each empty square among them. The
    // word may start at c, or turn, only once it covers the anchor.
    void leftOf(int c, uint32_t node) {
        const int after = graph_.lettersAfterTurn(node);
        const int turn = turnColumn_;
        if (after > kBoardSize - turn || emptyAfter_[after] > p_.rackTiles - count_) return;
        if (at(c - 1) || c > anchorColumn_) {
            left(c - 1, node);
            return;
        }
        if (graph_.ends(node)) record(c, turn);
        if (c > 1 && !anchor_[c - 1]) left(c - 1, node);
        if (turn < kBoardSize) {
            const uint32_t turned = graph_.child(node, WordGraph::kTurn);
            if (turned != WordGraph::kNone) right(turn + 1, turned, c);
        }
    }

    // Fills column c on the way right after the turn, for a word that starts at `start`.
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

    // Lays each letter the square, the graph and the rack allow on empty column c, then
    // goes on. A letter takes a tile of its own while there is one, a blank otherwise: which
    // of the letters laid could be blanks instead is worked out once a word is found, so a
    // rack with blanks does not search the same letters once for each way of spending them.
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
            const int slot = rack_[l] ? l : 26;
            if (--rack_[slot] == 0 && slot == l) held_ &= ~(1u << l);
            placedAt_[c] = static_cast<int8_t>(count_);
            placed_[count_++] = {c, l};
            next(child);
            --count_;
            placedAt_[c] = -1;
            if (rack_[slot]++ == 0 && slot == l) held_ |= 1u << l;
        }
    }

    // A word runs from column `start` to `end`: score it and hand it on, once for each way
    // the rack's tiles and blanks can lay its letters.
    void record(int start, int end) {
        if (count_ == 0) return;
        // One tile with neighbours both ways makes its words across too: found there already.
        if (transposed_ && count_ == 1 && crossScore_[placed_[0].column] >= 0) return;
        mainScore_ = 0, mainTimes_ = 1, crossTotal_ = 0;
        for (int c = start; c <= end; ++c) {
            const int i = placedAt_[c];
            if (i < 0) {
                mainScore_ += p_.value[c][row_];
                continue;
            }
            const int v = letterValue_[placed_[i].letter];
            const int letterTimes = p_.letterTimes[c][row_], wordTimes = p_.wordTimes[c][row_];
            mainScore_ += v * letterTimes;
            mainTimes_ *= wordTimes;
            mainPart_[i] = v * letterTimes;
            crossPart_[i] = 0;
            if (crossScore_[c] >= 0) {
                crossTotal_ += (crossScore_[c] + v * letterTimes) * wordTimes;
                crossPart_[i] = v * letterTimes * wordTimes;
            }
        }
        move_.across = !transposed_;
        move_.count = count_;
        for (int i = 0; i < count_; ++i) {
            PlacedTile& t = move_.tiles[i];
            t.column = transposed_ ? row_ : placed_[i].column;
            t.row = transposed_ ? placed_[i].column : row_;
            t.letter = static_cast<char>('A' + placed_[i].letter);
        }
        spend(0, 0, 0);
    }

    // Decides whether the i-th tile laid is the letter's own tile or a blank, own first; a
    // blank takes its letter's points out of the words it is in.
    void spend(int i, int mainLoss, int crossLoss) {
        if (i == count_) {
            move_.score = (mainScore_ - mainLoss) * mainTimes_ + crossTotal_ - crossLoss;
            if (p_.boardEmpty) move_.score *= 2;
            if (count_ == kRackSlots && p_.rackTiles == kRackSlots) move_.score += 50;
            visit_(move_);
            return;
        }
        const int l = placed_[i].letter;
        if (own_[l] > 0) {
            --own_[l];
            move_.tiles[i].blank = false;
            spend(i + 1, mainLoss, crossLoss);
            ++own_[l];
        }
        if (own_[26] > 0) {
            --own_[26];
            move_.tiles[i].blank = true;
            spend(i + 1, mainLoss + mainPart_[i], crossLoss + crossPart_[i]);
            ++own_[26];
        }
    }

    struct Tile {
        int column;
        int letter;
    };

    const ExpertPosition& p_;
    const WordGraph& graph_;
    bool transposed_;
    const std::function<void(const ExpertMove&)>& visit_;
    int letterValue_[26];  // the tile set's, looked up once for the hot loop
    int rack_[27];         // the search's: each letter laid takes its own tile while there is one
    int own_[27];          // the tiles and blanks left for deciding how a word's letters are laid
    uint32_t held_ = 0;    // the letters with a tile of their own on the rack
    int row_ = 0, anchorColumn_ = 0, turnColumn_ = 0;
    char line_[kGridSize + 1] = {};  // the row's letters, with an empty margin each side
    int8_t placedAt_[kGridSize + 1] = {-1, -1, -1, -1, -1, -1, -1, -1, -1,
                                       -1, -1, -1, -1, -1, -1, -1, -1, -1};
    bool anchor_[kGridSize] = {};
    int emptyAfter_[kBoardSize + 1] =
        {};  // empty squares among the n right of the walk's first square
    uint32_t check_[kGridSize] = {};
    int crossScore_[kGridSize] = {};
    Tile placed_[kRackSlots] = {};
    int count_ = 0;
    // The word being recorded: its points with every letter its own tile's, and what each
    // tile laid adds to the main word and to its cross word.
    ExpertMove move_;
    int mainScore_ = 0, mainTimes_ = 1, crossTotal_ = 0;
    int mainPart_[kRackSlots] = {}, crossPart_[kRackSlots] = {};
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

bool sameSquares(const ExpertPosition& a, const ExpertPosition& b) {
    return std::memcmp(a.letter, b.letter, sizeof a.letter) == 0 &&
           std::memcmp(a.value, b.value, sizeof a.value) == 0 &&
           std::memcmp(a.letterTimes, b.letterTimes, sizeof a.letterTimes) == 0 &&
           std::memcmp(a.wordTimes, b.wordTimes, sizeof a.wordTimes) == 0;
}

}  // namespace

void generateMoves(const ExpertPosition& p, const WordGraph& graph,
                   const std::function<void(const ExpertMove&)>& visit) {
    const ExpertPosition t = transposed(p);
    // On an empty board with premiums that mirror across the diagonal, as the standard
    // layout's do, the moves down are the moves across mirrored, with the same scores: the
    // opening, the busiest position there is for a rack with blanks, is searched once.
    if (p.boardEmpty && sameSquares(p, t)) {
        const std::function<void(const ExpertMove&)> bothWays = [&](const ExpertMove& m) {
            visit(m);
            ExpertMove down = m;
            down.across = false;
            for (int i = 0; i < m.count; ++i) std::swap(down.tiles[i].column, down.tiles[i].row);
            visit(down);
        };
        RowGenerator(p, graph, false, bothWays).run();
        return;
    }
    RowGenerator(p, graph, false, visit).run();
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
