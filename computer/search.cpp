#include "computer/search.h"

#include <algorithm>
#include <array>

#include "core/host.h"
#include "core/record.h"
#include "core/text.h"
#include "dictionary/wordindex.h"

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

// One search over a rack: the computer's over upperRack, the hint's over lowerRack.
class Search {
  public:
    Search(SearchContext& context, bool hint)
        : context_(context),
          gs_(context.gs),
          hint_(hint),
          rack_(hint ? context.gs.lowerRack : context.gs.upperRack) {
        for (int k = 1; k <= kRackSlots; ++k) pool_[k] = lowerChar(tileLetter(rack_[k]));
    }

    // True when a word was laid out in moveTiles.
    bool run() {
        context_.host.randomize();
        const bool quick = context_.quick;
        // Standard rules open with a word from the rack across the centre; the classic
        // opening seeds the centre from the bag, which they do not allow.
        if (!hint_ && context_.standardRules && tilesOnBoard(gs_) == 0)
            return openAcrossTheCentre(quick);
        const int firstSize = hint_ ? 7 : 8;
        for (int size = firstSize; size >= 1; --size) {
            const int tries = hint_ ? hintTries(size) : computerTries(size, quick);
            for (int t = 0; t < tries; ++t) {
                pickLetters(size);
                int rowFirst = 1, rowLast = kBoardSize;
                if (!hint_ && !gs_.game.firstWordPlayed && !gs_.centreSeeded) {
                    rowFirst = rowLast = kCentre;
                    seedCentre();
                }
                gs_.centreSeeded = true;
                if (scan(rowFirst, rowLast)) return true;
                if (stopped_) return false;
                context_.host.yield();
            }
            context_.host.yield();
        }
        return false;
    }

    const std::string& found() const { return found_; }

  private:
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
                context_.host.yield();
            }
        return false;
    }

    bool layOnCentreRow(const Letters& cand) {
        const int start = kCentre - (cand.n - 1) / 2;
        for (int k = 0; k < cand.n; ++k) {
            int q = 1;
            while (q <= kRackSlots && tileLetter(rack_[q]) != cand.c[k]) ++q;
            if (q > kRackSlots) {
                restore();
                return false;
            }
            gs_.moveTiles[start + k][kCentre] = rack_[q];
            rack_[q].clear();
        }
        return true;
    }

  public:
  private:
    int randomSlot() { return static_cast<int>(7 * context_.host.random() + 1); }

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
                context_.host.yield();
                got = take(randomSlot());
            }
            if (!got) return;  // a short rack: go on with what was picked
        }
    }

    void seedCentre() {
        static constexpr struct {
            const char* text;
            std::array<int, 6> tiles;
            int count;
        } seeds[] = {{"T,1@", {81, 82, 83, 84, 85, 86}, 6},
                     {"C,3@", {12, 13}, 2},
                     {"L,1@", {48, 49, 50, 51}, 4},
                     {"H,4@", {35, 36}, 2},
                     {"A,1@", {1, 2, 3}, 3},
                     {"E,1@", {18, 19, 20}, 3},
                     {"I,1@", {37, 38, 39}, 3}};
        auto available = [&](int n) { return !gs_.bag[n].empty(); };
        bool any = false;
        for (const auto& s : seeds)
            for (int i = 0; i < s.count; ++i) any = any || available(s.tiles[i]);
        if (!any) return;  // every seed tile is drawn already: drawing again would never end
        for (;;) {
            context_.host.yield();
            const auto& s = seeds[randomSlot() - 1];
            for (int i = 0; i < s.count; ++i) {
                int n = s.tiles[i];
                if (!available(n)) continue;
                gs_.bag[n].clear();
                gs_.boardTiles[kCentre][kCentre] = s.text + std::to_string(n);
                if (context_.seeded) context_.seeded(n);
                return;
            }
        }
    }

    bool stopRequested() {
        if (hint_ && gs_.stopHintRequested) stopped_ = true;
        return stopped_;
    }

    bool scan(int rowFirst, int rowLast) {
        for (int c = 1; c <= kBoardSize; ++c) {
            if (stopRequested()) return false;
            for (int r = rowFirst; r <= rowLast; ++r) {
                if (stopRequested()) return false;
                if (!gs_.boardTiles[c][r].empty() && anchor(c, r)) return true;
                if (stopped_) return false;
                context_.host.yield();
            }
            context_.host.yield();
        }
        return false;
    }

    bool anchor(int c0, int r0) {
        const Letters saved = picked_;
        context_.host.yield();
        const char anchorLetter = tileLetter(gs_.boardTiles[c0][r0]);
        bool skipDown = false;
        if (!gs_.game.firstWordPlayed)
            skipDown = static_cast<int>(2 * context_.host.random() + 1) == 1;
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

    bool freeSquare(int c, int r) const { return !onBoard(c, r) || gs_.boardTiles[c][r].empty(); }

    // Lays the word with its anchor at position p; it must meet the board only there.
    bool fit(const Letters& cand, int p, int c0, int r0, bool down) {
        const int dc = down ? 0 : 1, dr = down ? 1 : 0;
        for (int k = 1; k <= cand.n; ++k) {
            if (k == p) continue;
            if (stopRequested()) return false;
            const int c = c0 + dc * (k - p), r = r0 + dr * (k - p);
            int q = 1;
            while (q <= kRackSlots && tileLetter(rack_[q]) != cand.c[k - 1]) ++q;
            if (q > kRackSlots) return false;
            if (!onBoard(c, r) || !freeSquare(c, r)) return false;
            for (int d : {-2, -1, 1, 2}) {
                const int ic = c + dc * d, ir = r + dr * d;
                if (ic == c0 && ir == r0) continue;
                if (!freeSquare(ic, ir)) return false;
            }
            if (!freeSquare(c - dr, r - dc) || !freeSquare(c + dr, r + dc)) return false;
            gs_.moveTiles[c][r] = rack_[q];
            rack_[q].clear();
        }
        return true;
    }

    // Takes a trial placement back: the board empty of the move, the rack as it was.
    void restore() {
        for (int c = 1; c <= kBoardSize; ++c)
            for (int r = 1; r <= kBoardSize; ++r) gs_.moveTiles[c][r].clear();
        for (int k = 1; k <= kRackSlots; ++k)
            rack_[k] = hint_ ? gs_.lowerRackSaved[k] : gs_.upperRackSaved[k];
    }

    SearchContext& context_;
    GameState& gs_;
    bool hint_;
    Rack& rack_;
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
