#include "session/keptgames.h"

#include <memory>
#include <optional>
#include <utility>

#include "core/text.h"
#include "game/history.h"
#include "session/gamesdb.h"
#include "session/journal.h"
#include "table/table.h"

namespace wl {

struct GameKeeping {
    std::unique_ptr<GamesDb> db;
    long long game = 0;  // the row of the game in play; 0 when it is not kept
    // The row's turns less the history's: turns kept before the history came back, or
    // less than none for a history kept in another row.
    int keptBefore = 0;
    bool off = false;  // the file could not be used: nothing more is kept this run
};

namespace {

GameKeeping& keeping(Table& b) {
    if (!b.keeping) b.keeping = std::make_shared<GameKeeping>();
    return *b.keeping;
}

// Runs `write` on the open file; a failure turns keeping off, told once.
template <typename Write>
void guarded(Table& b, Write write) {
    GameKeeping& k = keeping(b);
    if (k.off) return;
    try {
        if (!k.db) k.db = std::make_unique<GamesDb>(b.file(kGamesFile), true);
        write(k, *k.db);
    } catch (const sql::Error& e) {
        k.off = true;
        k.db.reset();
        k.game = 0;
        b.host.messageLater(e.plain(b.file(kGamesFile).string(), kGamesSubject) +
                            " The games played are not kept for review; the game goes on.");
    }
}

int turnsKept(Table& b) {
    return keeping(b).keptBefore + static_cast<int>(journal(b).turns.size());
}

// The game in play is left for another: it is kept as abandoned, unless nothing of it was.
void leaveGameInPlay(GameKeeping& k, GamesDb& db) {
    if (!k.game) return;
    if (const std::optional<KeptGame> g = db.game(k.game); g && g->state == "playing") {
        if (g->turns == 0)
            db.dropGame(k.game);
        else
            db.setState(k.game, "abandoned", g->totals);
    }
    k.game = 0;
}

std::array<long long, 2> totalsNow(const GameModel& game) {
    return {valueOf(game.scores[0].total), valueOf(game.scores[1].total)};
}

KeptGame gameInPlay(Table& b, const char* began) {
    KeptGame g;
    g.started = timeNow();
    g.rules = rulesKey(b.prefs);
    g.wordList = wordListKey(wordListOf(b.prefs));
    g.opponent = isNetworked(b.options) ? "networked"
                 : b.play.twoPlayer     ? "two-player"
                                        : opponentKey(b.prefs);
    if (isNetworked(b.options)) g.seat = isPlayerOneHere(b.options) ? "player1" : "player2";
    g.upperName = upperSideName(b.play);
    g.began = began;
    g.state = "playing";
    g.totals = totalsNow(b.play.game);
    return g;
}

// The game and turn count of a mark, or none.
std::optional<std::pair<long long, int>> markOf(const std::string& keptAs) {
    const size_t colon = keptAs.find(':');
    if (colon == std::string::npos) return std::nullopt;
    try {
        return std::pair{std::stoll(keptAs.substr(0, colon)), std::stoi(keptAs.substr(colon + 1))};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

const char* kindName(TurnKind kind) {
    switch (kind) {
        case TurnKind::Word:
            return "word";
        case TurnKind::Rejected:
            return "rejected";
        case TurnKind::Pass:
            return "pass";
        case TurnKind::Swap:
            return "swap";
        case TurnKind::Trade:
            return "trade";
        case TurnKind::Tally:
            return "tally";
    }
    return "";
}

}  // namespace

void keepNewGame(Table& b) {
    guarded(b, [&](GameKeeping& k, GamesDb& db) {
        // A game with no turn kept (the opening and the peer's first move may both announce
        // one) is dropped, and made again with what is in force now.
        leaveGameInPlay(k, db);
        k.game = db.addGame(gameInPlay(b, "new"));
        k.keptBefore = 0;
    });
}

void keepLoadedGame(Table& b, const std::string& keptAs, bool continued) {
    guarded(b, [&](GameKeeping& k, GamesDb& db) {
        const auto mark = markOf(keptAs);
        const long long id = mark ? mark->first : 0;
        const int turns = mark ? mark->second : -1;
        // The game goes on in its row when nothing was kept of it since the file was written.
        const std::optional<KeptGame> g = id ? db.game(id) : std::nullopt;
        const bool goesOn = g && g->state != "finished" &&
                            (g->turns == turns || (continued && g->turns > turns && turns >= 0));
        if (!goesOn || id != k.game) leaveGameInPlay(k, db);
        if (goesOn) {
            db.dropTurnsAfter(id, turns);
            db.setState(id, "playing", g->totals);
            k.game = id;
            k.keptBefore = turns - static_cast<int>(journal(b).turns.size());
            return;
        }
        k.game = db.addGame(gameInPlay(b, "loaded"));
        // The review starts from the board the game was loaded with.
        std::vector<int> onBoard;
        for (int n = 1; n <= kTileCount; ++n)
            if (b.play.game.tiles[n].place.kind == Place::Kind::OnBoard) onBoard.push_back(n);
        if (!onBoard.empty()) db.setOpening(k.game, tilesWithSquares(b.play.game, onBoard));
        // The history that came with the file was kept in another row, or not at all.
        k.keptBefore = -static_cast<int>(journal(b).turns.size());
    });
}

void keepLeftGameDeclined(Table& b, const std::string& keptAs) {
    const auto mark = markOf(keptAs);
    if (!mark) return;
    guarded(b, [&](GameKeeping&, GamesDb& db) {
        if (const std::optional<KeptGame> g = db.game(mark->first);
            g && (g->state == "left" || g->state == "playing"))
            db.setState(mark->first, "abandoned", g->totals);
    });
}

void keepTurn(Table& b, const Turn& turn) {
    if (!keeping(b).game) return;
    guarded(b, [&](GameKeeping& k, GamesDb& db) {
        KeptTurn t;
        t.number = turnsKept(b);
        t.kind = kindName(turn.kind);
        t.totals = turn.totals;
        if (turn.kind == TurnKind::Tally) {
            t.points = turn.gained[0];
        } else {
            t.side = turn.mover == Side::PlayerOne ? "one" : "two";
            t.rack = turn.rack;
            t.placed = turn.placed;
            t.tiles = turn.kind == TurnKind::Word ? tilesWithSquares(b.play.game, turn.tiles)
                                                  : turn.changed;
            t.words = joined(turn.words, ", ");
            t.points = turn.gained[index(turn.mover)];
        }
        db.addTurn(k.game, t);
        if (turn.kind == TurnKind::Tally) db.setState(k.game, "finished", turn.totals);
    });
}

void keepTurnsTakenBack(Table& b) {
    if (!keeping(b).game) return;
    guarded(b, [&](GameKeeping& k, GamesDb& db) {
        db.dropTurnsAfter(k.game, turnsKept(b));
        // Taken back past its end, the game is in play again.
        db.setState(k.game, "playing", totalsNow(b.play.game));
    });
}

void keepGameLeft(Table& b) {
    if (!keeping(b).game || !b.play.game.gameOn || b.play.game.gameOver) return;
    guarded(b, [&](GameKeeping& k, GamesDb& db) {
        db.setState(k.game, "left", totalsNow(b.play.game));
    });
}

long long keptGameId(Table& b) {
    return keeping(b).game;
}

void forgetKeptGames(Table& b) {
    guarded(b, [](GameKeeping& k, GamesDb& db) { db.forgetAllBut(k.game); });
}

std::string keptMark(Table& b) {
    const GameKeeping& k = keeping(b);
    if (!k.game) return {};
    return std::to_string(k.game) + ":" + std::to_string(turnsKept(b));
}

std::string keptMarkOf(const std::vector<std::string>& companion) {
    for (const std::string& line : companion)
        if (line.rfind("Kept=", 0) == 0) return line.substr(5);
    return {};
}

}  // namespace wl
