#include "computer/search.h"

#include <algorithm>
#include <array>

#include "core/text.h"
#include "core/tileset.h"
#include "dictionary/wordindex.h"
#include "game/model.h"

namespace wl {

int computerTries(int letterCount, bool quick) {
    switch (letterCount) {
        case 8:
        case 7:
            return 1;
        case 6:
            return quick ? 1 : 20;
        case 5:
            return quick ? 2 : 30;
        default:
            return quick ? 20 : 40;
    }
}

int hintTries(int letterCount) {
    switch (letterCount) {
        case 7:
            return 1;
        case 6:
            return 10;
        default:
            return 20;
    }
}

namespace {

constexpr int kPickBound = 5000;

// A word being tried: at most 7 letters picked from the rack and the anchor's.
struct Letters {
    std::array<char, 9> c{};
    int n = 0;
    std::string_view view() const { return {c.data(), static_cast<size_t>(n)}; }
};

// One search over a rack: the computer's over the upper rack, the hint's over Player One's.
// A blank counts as the B its face begins with, as the classic computer always read it.
class Search {
  public:
    Search(SearchContext& context, bool hint)
        : context_(context),
          game_(context.game),
          hint_(hint),
          side_(hint ? Side::PlayerOne : Side::Upper),
          saved_(game_.rack(side_)),
          rack_(saved_) {
        for (int k = 1; k <= kRackSlots; ++k) pool_[k] = lowerChar(letterOf(rack_[k]));
        for (int n = 1; n <= kTileCount; ++n)
            if (const Place& p = game_.tiles[n].place; p.kind == Place::Kind::OnBoard)
                board_[p.column][p.row] = n;
    }

    // True when a word was laid out from the rack.
    bool run() {
        const bool quick = context_.quick;
        // Standard rules open with a word from the rack across the centre; the classic
        // opening seeds the centre from the bag, which they do not allow.
        if (!hint_ && context_.standardRules && game_.tilesOnBoard() == 0)
            return openAcrossTheCentre(quick);
        const int firstSize = hint_ ? 7 : 8;
        for (int size = firstSize; size >= 1; --size) {
            const int tries = hint_ ? hintTries(size) : computerTries(size, quick);
            for (int t = 0; t < tries; ++t) {
                pickLetters(size);
                int rowFirst = 1, rowLast = kBoardSize;
                if (!hint_ && !game_.firstWordPlayed && !context_.centreSeeded) {
                    rowFirst = rowLast = kCentre;
                    seedCentre();
                }
                context_.centreSeeded = true;
                if (scan(rowFirst, rowLast)) return true;
                if (stopped_) return false;
            }
        }
        return false;
    }

    const std::string& found() const { return found_; }

  private:
    // The letter a tile shows to the search: a blank's is its B.
    static char letterOf(int n) { return n ? tileType(n).letter : '\0'; }

    // Lays rack slot q's tile on a square.
    void lay(int q, int c, int r) {
        game_.tiles[rack_[q]] = {Place::laid(side_, q, c, r), 0};
        rack_[q] = 0;
    }

    bool openAcrossTheCentre(bool quick) {
        for (int size = kRackSlots; size >= 2; --size)
            for (int t = 0; t < computerTries(size, quick); ++t) {
                pickLetters(size);
                if (picked_.n < 2) continue;
                Letters cand = picked_;
                for (int k = 0; k < cand.n; ++k) cand.c[k] = upperChar(cand.c[k]);
                context_.triedWord.assign("> ").append(cand.view());
                if (context_.words && context_.words->contains(cand.view()) &&
                    layOnCentreRow(cand)) {
                    context_.foundWord.assign("> ").append(cand.view());
                    found_ = std::string(cand.view());
                    return true;
                }
            }
        return false;
    }

    bool layOnCentreRow(const Letters& cand) {
        const int start = kCentre - (cand.n - 1) / 2;
        for (int k = 0; k < cand.n; ++k) {
            int q = 1;
            while (q <= kRackSlots && letterOf(rack_[q]) != cand.c[k]) ++q;
            if (q > kRackSlots) {
                restore();
                return false;
            }
            lay(q, start + k, kCentre);
        }
        return true;
    }

  public:
  private:
    int randomSlot() { return static_cast<int>(7 * context_.random() + 1); }

    void pickLetters(int size) {
        std::array<char, kRackSlots + 1> letters = pool_;
        picked_.n = 0;
        auto take = [&](int k) {
            if (k < 1 || k > kRackSlots || letters[k] == '\0') return false;
            picked_.c[picked_.n++] = letters[k];
            letters[k] = '\0';
            return true;
        };
        take(randomSlot());
        if (size <= 1) return;
        const int picks = std::min(size - 1, 6);
        for (int p = 0; p < picks; ++p) {
            bool got = false;
            for (int attempt = 0; attempt < kPickBound && !got; ++attempt) {
                got = take(randomSlot());
            }
            if (!got) return;  // a short rack: go on with what was picked
        }
    }

    void seedCentre() {
        // The T, C, L, H, A, E and I tiles the centre may be seeded with.
        static constexpr struct {
            std::array<int, 6> tiles;
            int count;
        } seeds[] = {{{81, 82, 83, 84, 85, 86}, 6},
                     {{12, 13}, 2},
                     {{48, 49, 50, 51}, 4},
                     {{35, 36}, 2},
                     {{1, 2, 3}, 3},
                     {{18, 19, 20}, 3},
                     {{37, 38, 39}, 3}};
        auto available = [&](int n) { return game_.inBag(n); };
        bool any = false;
        for (const auto& s : seeds)
            for (int i = 0; i < s.count; ++i) any = any || available(s.tiles[i]);
        if (!any) return;  // every seed tile is drawn already: drawing again would never end
        for (;;) {
            const auto& s = seeds[randomSlot() - 1];
            for (int i = 0; i < s.count; ++i) {
                int n = s.tiles[i];
                if (!available(n)) continue;
                game_.tiles[n] = {Place::onBoard(kCentre, kCentre), 0};
                board_[kCentre][kCentre] = n;
                return;
            }
        }
    }

    bool stopRequested() {
        if (context_.stop) stopped_ = true;
        return stopped_;
    }

    bool scan(int rowFirst, int rowLast) {
        for (int c = 1; c <= kBoardSize; ++c) {
            if (stopRequested()) return false;
            for (int r = rowFirst; r <= rowLast; ++r) {
                if (stopRequested()) return false;
                if (board_[c][r] && anchor(c, r)) return true;
                if (stopped_) return false;
            }
        }
        return false;
    }

    bool anchor(int c0, int r0) {
        const Letters saved = picked_;
        const int anchorTile = board_[c0][r0];
        const char blankLetter = game_.tiles[anchorTile].blankLetter;
        const char anchorLetter = blankLetter ? blankLetter : letterOf(anchorTile);
        bool skipDown = false;
        if (!game_.firstWordPlayed) skipDown = static_cast<int>(2 * context_.random() + 1) == 1;
        for (bool down : {true, false}) {
            if (down && skipDown) continue;
            const char* tag = down ? "V " : "> ";
            for (int i = 0; i <= saved.n; ++i) {
                Letters cand;
                for (int k = 0; k < i; ++k) cand.c[cand.n++] = saved.c[k];
                cand.c[cand.n++] = anchorLetter;
                for (int k = i; k < saved.n; ++k) cand.c[cand.n++] = saved.c[k];
                for (int k = 0; k < cand.n; ++k) cand.c[k] = upperChar(cand.c[k]);
                context_.triedWord.assign(tag).append(cand.view());
                if (!context_.words || !context_.words->contains(cand.view())) continue;
                context_.foundWord.assign(tag).append(cand.view());
                if (fit(cand, i + 1, c0, r0, down)) {
                    found_ = std::string(cand.view());
                    return true;
                }
                restore();
                if (stopped_) return false;
                break;
            }
        }
        return false;
    }

    bool freeSquare(int c, int r) const { return !onBoard(c, r) || board_[c][r] == 0; }

    // Lays the word with its anchor at position p; it must meet the board only there.
    bool fit(const Letters& cand, int p, int c0, int r0, bool down) {
        const int dc = down ? 0 : 1, dr = down ? 1 : 0;
        for (int k = 1; k <= cand.n; ++k) {
            if (k == p) continue;
            if (stopRequested()) return false;
            const int c = c0 + dc * (k - p), r = r0 + dr * (k - p);
            int q = 1;
            while (q <= kRackSlots && letterOf(rack_[q]) != cand.c[k - 1]) ++q;
            if (q > kRackSlots) return false;
            if (!onBoard(c, r) || !freeSquare(c, r)) return false;
            for (int d : {-2, -1, 1, 2}) {
                const int ic = c + dc * d, ir = r + dr * d;
                if (ic == c0 && ir == r0) continue;
                if (!freeSquare(ic, ir)) return false;
            }
            if (!freeSquare(c - dr, r - dc) || !freeSquare(c + dr, r + dc)) return false;
            lay(q, c, r);
        }
        return true;
    }

    // Takes a trial placement back: the board empty of the move, the rack as it was.
    void restore() {
        for (int k = 1; k <= kRackSlots; ++k)
            if (const int n = saved_[k]) game_.tiles[n] = {Place::onRack(side_, k), 0};
        rack_ = saved_;
    }

    SearchContext& context_;
    GameModel& game_;
    bool hint_;
    Side side_;
    // The rack as the search found it, and the tiles of it not laid in the trial.
    const std::array<int, kRackSlots + 1> saved_;
    std::array<int, kRackSlots + 1> rack_;
    std::array<std::array<int, kGridSize>, kGridSize> board_{};  // tiles on the board
    std::array<char, kRackSlots + 1> pool_{};
    Letters picked_;
    bool stopped_ = false;
    std::string found_;
};

}  // namespace

std::optional<std::string> searchRack(SearchContext& context, bool hint) {
    Search search(context, hint);
    if (!search.run()) return std::nullopt;
    return search.found();
}

}  // namespace wl
