#include "computer/search.h"

#include <algorithm>
#include <array>

#include "computer/swap.h"
#include "dictionary/wordlist.h"
#include "game/board.h"
#include "game/draw.h"
#include "game/text.h"
#include "network/messages.h"
#include "scoring/clear.h"
#include "scoring/verdict.h"

namespace wl {

int computerTries(int drawSize, bool quick) {
    switch (drawSize) {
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

int hintTries(int drawSize) {
    switch (drawSize) {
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

// A word being tried: at most 7 drawn letters and the anchor's.
struct Letters {
    std::array<char, 9> c{};
    int n = 0;
    std::string_view view() const { return {c.data(), static_cast<size_t>(n)}; }
};

// One search over a rack: the computer's over CompPieces, the hint's over MyPieces.
class Search {
  public:
    Search(Board& b, bool hint)
        : b_(b), gs_(b.gs), hint_(hint), rack_(hint ? b.gs.MyPieces : b.gs.CompPieces) {
        for (int k = 1; k <= kRackSlots; ++k) pool_[k] = lowerChar(tileLetter(rack_[k]));
    }

    // True when a word was laid out in BoardLetters.
    bool run() {
        b_.host.randomize();
        const int firstSize = hint_ ? 7 : 8;
        const bool quick = b_.ui.Quickx.Value == 1;
        for (int size = firstSize; size >= 1; --size) {
            const int tries = hint_ ? hintTries(size) : computerTries(size, quick);
            for (int t = 0; t < tries; ++t) {
                draw(size);
                int rowFirst = 1, rowLast = kBoardSize;
                if (!hint_ && !gs_.FirstWordPlayed && !gs_.CenterSeeded) {
                    rowFirst = rowLast = kCentre;
                    seedCentre();
                }
                gs_.CenterSeeded = true;
                if (scan(rowFirst, rowLast)) return true;
                if (stopped_) return false;
                b_.host.yield();
            }
            b_.host.yield();
        }
        return false;
    }

    const std::string& found() const { return found_; }

  private:
    int randomSlot() { return static_cast<int>(7 * b_.host.random() + 1); }

    void draw(int size) {
        std::array<char, kRackSlots + 1> letters = pool_;
        draw_.n = 0;
        auto take = [&](int k) {
            if (k < 1 || k > kRackSlots || letters[k] == '\0') return false;
            draw_.c[draw_.n++] = letters[k];
            letters[k] = '\0';
            return true;
        };
        take(randomSlot());
        if (size <= 1) return;
        const int picks = std::min(size - 1, 6);
        for (int p = 0; p < picks; ++p) {
            bool got = false;
            for (int attempt = 0; attempt < kPickBound && !got; ++attempt) {
                b_.host.yield();
                got = take(randomSlot());
            }
            if (!got) return;  // a short rack: go on with what was drawn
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
        auto available = [&](int n) { return !gs_.TileInfo[n].empty(); };
        bool any = false;
        for (const auto& s : seeds)
            for (int i = 0; i < s.count; ++i) any = any || available(s.tiles[i]);
        if (!any) return;  // every seed tile is drawn already: drawing again would never end
        for (;;) {
            b_.host.yield();
            const auto& s = seeds[randomSlot() - 1];
            for (int i = 0; i < s.count; ++i) {
                int n = s.tiles[i];
                if (!available(n)) continue;
                gs_.TileInfo[n].clear();
                gs_.ScoredLetters[kCentre][kCentre] = s.text + std::to_string(n);
                // Shown at once: after a trade no redraw would bring it onto the board.
                b_.ui.Picture2[n - 1].Left = squareLeft(kCentre);
                b_.ui.Picture2[n - 1].Top = squareTop(kCentre);
                b_.ui.Picture2[n - 1].Visible = true;
                return;
            }
        }
    }

    bool stopRequested() {
        if (hint_ && gs_.StopHint) stopped_ = true;
        return stopped_;
    }

    bool scan(int rowFirst, int rowLast) {
        for (int c = 1; c <= kBoardSize; ++c) {
            if (stopRequested()) return false;
            for (int r = rowFirst; r <= rowLast; ++r) {
                if (stopRequested()) return false;
                if (!gs_.ScoredLetters[c][r].empty() && anchor(c, r)) return true;
                if (stopped_) return false;
                b_.host.yield();
            }
            b_.host.yield();
        }
        return false;
    }

    bool anchor(int c0, int r0) {
        const Letters saved = draw_;
        b_.host.yield();
        const char anchorLetter = tileLetter(gs_.ScoredLetters[c0][r0]);
        bool skipDown = false;
        if (!gs_.FirstWordPlayed) skipDown = static_cast<int>(2 * b_.host.random() + 1) == 1;
        for (bool down : {true, false}) {
            if (down && skipDown) continue;
            const char* tag = down ? "V " : "> ";
            for (int i = 0; i <= saved.n; ++i) {
                Letters cand;
                for (int k = 0; k < i; ++k) cand.c[cand.n++] = saved.c[k];
                cand.c[cand.n++] = anchorLetter;
                for (int k = i; k < saved.n; ++k) cand.c[cand.n++] = saved.c[k];
                for (int k = 0; k < cand.n; ++k) cand.c[k] = upperChar(cand.c[k]);
                b_.ui.Text4.Text.assign(tag).append(cand.view());
                if (!b_.words->contains(cand.view())) continue;
                b_.ui.Text3.Text.assign(tag).append(cand.view());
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

    bool freeSquare(int c, int r) const {
        return !onBoard(c, r) || gs_.ScoredLetters[c][r].empty();
    }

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
            gs_.BoardLetters[c][r] = rack_[q];
            rack_[q].clear();
        }
        return true;
    }

    void restore() {
        if (hint_)
            ClearMyBoard(b_);
        else
            ClearScoreBoard(b_);
    }

    Board& b_;
    GameState& gs_;
    bool hint_;
    Rack& rack_;
    std::array<char, kRackSlots + 1> pool_{};
    Letters draw_;
    bool stopped_ = false;
    std::string found_;
};

void closing(Board& b) {
    b.ui.Text2.Text = "Computer is thinking";
    b.gs.FirstWordPlayed = true;
    b.gs.CompTurn = false;
    b.ui.Text2.Visible = false;
    if (b.gs.TwoPlayer) b.ui.Text5.Visible = true;
}

void startBanner(Board& b) {
    b.gs.TileSelected = false;
    b.gs.FloatingLabelLeft = 3960;
    b.ui.Text2.Left = 3960;
    b.ui.Text2.Top = 720;
    b.gs.CenterSeeded = false;
}


}  // namespace

void ComputerIsThinking(Board& b) {
    GameState& gs = b.gs;
    Controls& ui = b.ui;
    if (gs.TwoPlayer) {
        ui.Text2.Text = "     PLAYER TWO";
        gs.CompTurn = true;
        ui.Text2.Visible = true;
        ui.Text5.Visible = false;
        send(b, msg::compTrue());
        return;
    }

    startBanner(b);
    ui.Text2.Visible = true;
    gs.CompTurn = true;
    ui.Text5.Visible = false;
    ui.Text1.Text.clear();
    gs.BlankInUse[0] = gs.BlankInUse[1] = false;
    bool vowel = false;
    for (int k = 1; k <= kRackSlots; ++k) {
        gs.CompPiecesSaved[k] = gs.CompPieces[k];
        char first = tileLetter(gs.CompPieces[k]);
        vowel = vowel ||
                (first != '\0' && std::string_view("AEIOUY").find(first) != std::string_view::npos);
    }

    if (!vowel) {
        ui.Text2.Text = "    Swaping tiles";
        send(b, msg::compTrue());
        ClearCompPieces(b);
        pause(b, 4);
        getCtiles(b);
        ui.Text2.Text = "Computer is thinking";
        ui.Text2.Visible = false;
        if (gs.TwoPlayer) ui.Text5.Visible = true;
        gs.CompTurn = false;
        return;
    }

    Search search(b, false);
    if (search.run()) {
        ShowPieces(b);
        Scoreit(b);
    } else {
        Command7_Click(b);
        ui.Text2.Text = "   Traded Tiles";
        ui.Text2.Visible = true;
        send(b, msg::compTrue());
        send(b, msg::tradedTiles());
        ClearCompPieces(b);
        getCtiles(b);
        pause(b, 2);
    }
    closing(b);
}

void Command9_Click(Board& b) {
    if (b.gs.CompTurn) {
        b.host.message("Computer is thinking");
        return;
    }
    if (b.hintRunning) return;  // one search at a time
    Hint(b);
}

void Command10_Click(Board& b) {
    // A hint already laid out stays recoverable: "Clear" still refills its rack slots.
    const bool laidOut = b.gs.HintShown && !b.hintRunning && moveInProgress(b.gs);
    if (!laidOut) b.gs.HintShown = false;
    if (!b.gs.CompTurn) b.gs.StopHint = true;
}

void Hint(Board& b) {
    GameState& gs = b.gs;
    Controls& ui = b.ui;
    if (!gs.FirstWordPlayed) {
        b.host.message("Can't give a hint on the first move");
        return;
    }
    for (int k = 1; k <= kRackSlots; ++k)
        if (gs.MyPieces[k].find("BLANK") != std::string::npos) {
            b.host.message("Can't give a hint when a tile is blank");
            return;
        }
    // A move in progress (an earlier hint or the player's own tiles) goes back to the
    // rack first, so the rack the search copies holds every tile.
    takeBackMove(b);

    b.hintRunning = true;
    gs.StopHint = false;
    gs.TileSelected = false;
    gs.HintScoring = true;
    gs.HintShown = true;
    startBanner(b);
    ui.Text2.Text = "            HINT";
    ui.Text2.Visible = true;
    ui.Text1.Text.clear();
    gs.BlankInUse[0] = gs.BlankInUse[1] = false;
    for (int k = 1; k <= kRackSlots; ++k) gs.MyPiecesSaved[k] = gs.MyPieces[k];

    Search search(b, true);
    const bool found = search.run();
    b.hintRunning = false;
    if (found) {
        ShowPieces(b);
        Scoreit(b);
        closing(b);
        b.host.message("'" + ui.Text3.Text.substr(std::min<size_t>(2, ui.Text3.Text.size()), 20) +
                       "' found. Now either touch the score button or touch the clear button");
    } else {
        gs.StopHint = true;
        b.host.message("Hint not found");
        closing(b);
    }
    gs.StopHint = false;
    gs.HintScoring = false;
}

}  // namespace wl
