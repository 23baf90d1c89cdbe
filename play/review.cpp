/*
 * Rebuilds a kept game for review and judges its turns. boardsOf replays the opening and each kept
 * turn onto a fresh game, taking tiles from the bag by letter, so there is one board more than
 * there are turns. reviewOf pairs those boards with the turns and with judgements already kept,
 * matched by turn number. judgeKeptTurn starts from the board before a turn, puts the mover's kept
 * rack back from the bag, replays the flags the earlier turns set, and hands the position to the
 * master; summaryOf and summaryText total turns and judgements per side.
 */
#include "play/review.h"

#include <cstdio>

#include "computer/master.h"
#include "core/text.h"
#include "core/tileset.h"

namespace wl {

namespace {

// Any side other than "two" counts as Player One, an empty one included.
Side sideOfTurn(const KeptTurn& t) {
    return t.side == "two" ? Side::Upper : Side::PlayerOne;
}

// A blank is kept as '?' or as the small letter it stands for; capitals are plain tiles.
bool blankOf(char c) {
    return c == '?' || (c >= 'a' && c <= 'z');
}

// A tile not yet on the board or a rack that shows `c` ('?' or a small letter: a blank), or 0.
int freeTile(const GameModel& g, char c) {
    const bool blank = blankOf(c);
    // Takes the lowest-numbered bag tile that fits, so the same kept string on the same board
    // always picks the same tiles; 0 when no bag tile of that kind remains.
    for (int n = 1; n <= kTileCount; ++n) {
        const TileType& type = tileType(n);
        if (g.tiles[n].place.kind == Place::Kind::InBag && type.blank == blank &&
            (blank || type.letter == c))
            return n;
    }
    return 0;
}

// Lays kept tiles ("C H8, a I8") on the board for good; false when one cannot be read or
// found.
bool layKeptTiles(GameModel& g, const std::string& tiles) {
    // Each item is a tile, a space, a column letter and row digits: "C H8" puts a C at column 8
    // ('H' - 'A' + 1), row 8, and "a I8" a blank shown as A at column 9; items before one that
    // fails stay laid.
    for (const std::string& item : split(tiles, ", ")) {
        if (item.size() < 4 || item[1] != ' ') return false;
        const int column = item[2] - 'A' + 1;
        int row = 0;
        for (size_t i = 3; i < item.size(); ++i) {
            if (item[i] < '0' || item[i] > '9') return false;
            row = row * 10 + (item[i] - '0');
        }
        if (column < 1 || column > kBoardSize || row < 1 || row > kBoardSize) return false;
        const int n = freeTile(g, item[0]);
        if (!n) return false;
        // The covered tile leaves play and the square's premium is spent, so neither counts again
        // on this board.
        if (const int covered = g.tileOnBoard(column, row))
            g.tiles[covered] = {Place::outOfPlay(), 0};
        g.tiles[n] = {Place::onBoard(column, row), blankOf(item[0]) ? upperChar(item[0]) : '\0'};
        g.premiums[column][row] = Premium::None;
    }
    return true;
}

int tilesLaid(const KeptTurn& t) {
    // Counts the items of a word turn, so one that lays kRackSlots tiles is a bingo; other kinds
    // lay none.
    return t.kind == "word" ? static_cast<int>(split(t.tiles, ", ").size()) : 0;
}

}  // namespace

std::vector<GameModel> boardsOf(const std::string& opening, const std::vector<KeptTurn>& turns) {
    GameModel g = freshGame();
    g.gameOn = true;
    // A lay that fails is not stopped on, and every turn still adds one board, so boards[i] is
    // always the board before turn i.
    layKeptTiles(g, opening);
    std::vector<GameModel> boards{g};
    for (const KeptTurn& t : turns) {
        if (t.kind == "word") layKeptTiles(g, t.tiles);
        // Each letter of a rejected turn takes its first matching bag tile out of play; a letter
        // with none left is passed over.
        if (t.kind == "rejected")
            for (const char c : t.tiles)
                if (const int n = freeTile(g, c)) g.tiles[n] = {Place::outOfPlay(), 0};
        boards.push_back(g);
    }
    return boards;
}

bool ownTurn(const KeptGame& game, const KeptTurn& turn) {
    return turn.kind != "tally" && !turn.rack.empty() && playedHere(game, turn);
}

std::optional<KeptJudgement> judgeKeptTurn(const ReviewedGame& r, size_t i,
                                           const std::shared_ptr<const WordGraph>& graph) {
    // boards[i] is the board before turn i, because boards[0] is the opening.
    if (i >= r.turns.size() || i >= r.boards.size() || !ownTurn(r.game, r.turns[i]))
        return std::nullopt;
    const KeptTurn& t = r.turns[i];
    const Side mover = sideOfTurn(t);
    GameModel g = r.boards[i];
    g.toMove = mover;
    int slot = 0;
    // The rack goes into slots 1, 2 and on from bag tiles; more letters than kRackSlots, or a
    // letter the bag no longer holds, leaves the turn unjudged.
    for (const char c : t.rack) {
        const int n = freeTile(g, c);
        if (!n || slot == kRackSlots) return std::nullopt;
        g.tiles[n].place = Place::onRack(mover, ++slot);
    }
    // The classic first score counts twice, until a word is played or refused; a game loaded
    // with tiles on the board had played one.
    g.firstScoreDoubles = r.boards[0].tilesOnBoard() == 0;
    // The earlier turns replay the flags: pass, swap, word give scorelessTurns 1, 2, 0, and a
    // tally leaves it as it was.
    for (size_t k = 0; k < i; ++k) {
        const std::string& kind = r.turns[k].kind;
        if (kind == "word") g.firstWordPlayed = true;
        if (kind == "word" || kind == "rejected") g.firstScoreDoubles = false;
        g.scorelessTurns = kind == "word"    ? 0
                           : kind == "tally" ? g.scorelessTurns
                                             : g.scorelessTurns + 1;
    }
    // Only the mover's rack was taken from the bag, so the other side's rack still counts among
    // the bag's tiles here.
    MasterInput in = masterInputOf(g, mover);
    // What it has not seen is the bag and a full rack while the bag lasts.
    in.bagTiles = std::max(0, in.bagTiles - kRackSlots);
    if (r.game.rules == "classic") in.scoreByRules = classicScorer(g, graph);

    // kept holds what the mover kept after the turn, indexed 0 to 25 for A to Z and 26 for a
    // blank: each laid tile comes off once, a swap or trade keeps none, and a pass or rejected
    // word keeps the whole rack.
    TileCounts kept{};
    for (int l = 0; l < 27; ++l) kept[l] = in.position.rack[l];
    if (t.kind == "word") {
        for (const std::string& item : split(t.tiles, ", ")) {
            const int l = blankOf(item[0]) ? 26 : item[0] - 'A';
            if (l >= 0 && l < 27 && kept[l] > 0) --kept[l];
        }
    } else if (t.kind == "swap" || t.kind == "trade") {
        kept = TileCounts{};
    }
    const std::optional<TurnJudgement> j =
        judgeTurn(in, *graph, t.kind == "word" ? t.points : 0, kept);
    if (!j) return std::nullopt;
    // The last field is set when the best move places kRackSlots tiles, a full rack.
    return KeptJudgement{
        t.number,
        j->bestText,
        j->best.score,
        j->best.equity,
        j->gaveUp,
        j->best.kind == MasterCandidate::Kind::Place && j->best.move.count == kRackSlots};
}

std::optional<ReviewedGame> reviewOf(GamesDb& db, long long id) {
    std::optional<KeptGame> game = db.game(id);
    if (!game) return std::nullopt;
    ReviewedGame r{std::move(*game), db.turns(id), {}, {}};
    r.boards = boardsOf(db.opening(id), r.turns);
    r.judgements.resize(r.turns.size());
    // A kept judgement lands on every turn with its number; turns without one stay empty.
    for (const KeptJudgement& j : db.judgements(id))
        for (size_t i = 0; i < r.turns.size(); ++i)
            if (r.turns[i].number == j.number) r.judgements[i] = j;
    return r;
}

std::array<SideSummary, 2> summaryOf(const ReviewedGame& r) {
    std::array<SideSummary, 2> s{};
    // Points come from the game's totals, not from adding up turns.
    s[0].points = r.game.totals[0], s[1].points = r.game.totals[1];
    for (size_t i = 0; i < r.turns.size(); ++i) {
        const KeptTurn& t = r.turns[i];
        // Tallies count toward no turns, bingos or judgements.
        if (t.kind == "tally") continue;
        SideSummary& side = s[static_cast<size_t>(index(sideOfTurn(t)))];
        ++side.turns;
        const bool bingo = tilesLaid(t) == kRackSlots;
        side.bingos += bingo;
        if (i >= r.judgements.size() || !r.judgements[i]) continue;
        const KeptJudgement& j = *r.judgements[i];
        ++side.judged;
        side.matched += j.matched();
        side.gaveUp += j.gaveUp;
        // A missed bingo counts only when the best move was one and the turn did not lay a full
        // rack.
        side.bingosMissed += j.bestIsBingo && !bingo;
    }
    for (SideSummary& side : s)
        if (side.judged) side.gaveUp /= side.judged;
    return s;
}

std::string summaryText(const ReviewedGame& r, Side side) {
    const SideSummary s = summaryOf(r)[static_cast<size_t>(index(side))];
    // The upper side goes by its kept name, or "Computer" without one.
    const std::string name = side == Side::PlayerOne
                                 ? "Player One"
                                 : (r.game.upperName.empty() ? "Computer" : r.game.upperName);
    char text[256];
    const int n = std::snprintf(text, sizeof text, "%s: %lld points in %d %s", name.c_str(),
                                s.points, s.turns, s.turns == 1 ? "turn" : "turns");
    std::string out(text, static_cast<size_t>(n));
    // A side with judged turns reads, for example, "Player One: 312 points in 12 turns; 9 of 12
    // judged the best; on average 4.2 equity given up a turn; 2 bingos played, 1 missed."; without
    // any, the judged part and the missed count are left out.
    if (s.judged) {
        std::snprintf(text, sizeof text,
                      "; %d of %d judged the best; on average %.1f equity given up a turn",
                      s.matched, s.judged, s.gaveUp);
        out += text;
    }
    out += "; " + std::to_string(s.bingos) + (s.bingos == 1 ? " bingo" : " bingos") + " played";
    if (s.judged) out += ", " + std::to_string(s.bingosMissed) + " missed";
    return out + ".";
}

}  // namespace wl
