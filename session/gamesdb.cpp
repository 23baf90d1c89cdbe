/*
 * Keeps played games in an SQLite file: a row per game, a row per turn keyed by game and turn
 * number, a game's opening tiles, and judgements of single turns. GamesDb opens the file, creating
 * and completing the schema only when asked to write. addGame returns the id that every other call
 * takes. addTurn keeps the game row's totals in step with the turn written. The read methods
 * rebuild KeptGame and KeptTurn values, and the free functions turn them into the list and
 * per-game transcript that runGamesCommand prints for "--games" and "--export-game".
 */
#include "session/gamesdb.h"

#include "table/preferences.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace wl {

namespace {

// IF NOT EXISTS lets the schema run on every writing open: a file that already has the tables is
// left as it is, and one lacking some of them gains them.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS games (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  started TEXT NOT NULL,
  rules TEXT NOT NULL,
  word_list TEXT NOT NULL,
  opponent TEXT NOT NULL,
  seat TEXT NOT NULL,
  upper_name TEXT NOT NULL,
  began TEXT NOT NULL,
  state TEXT NOT NULL,
  total_one INTEGER NOT NULL DEFAULT 0,
  total_two INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS turns (
  game INTEGER NOT NULL REFERENCES games(id),
  number INTEGER NOT NULL,
  side TEXT NOT NULL,
  rack TEXT NOT NULL,
  kind TEXT NOT NULL,
  placed TEXT NOT NULL,
  tiles TEXT NOT NULL,
  words TEXT NOT NULL,
  points INTEGER NOT NULL,
  total_one INTEGER NOT NULL,
  total_two INTEGER NOT NULL,
  PRIMARY KEY (game, number)
);
CREATE TABLE IF NOT EXISTS openings (
  game INTEGER PRIMARY KEY REFERENCES games(id),
  tiles TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS judgements (
  game INTEGER NOT NULL REFERENCES games(id),
  number INTEGER NOT NULL,
  best TEXT NOT NULL,
  best_score INTEGER NOT NULL,
  best_equity REAL NOT NULL,
  gave_up REAL NOT NULL,
  best_bingo INTEGER NOT NULL,
  PRIMARY KEY (game, number)
);
)";

// The last column counts the game's turns in a subquery, so each KeptGame carries its turn count
// without the turns being read; callers append a WHERE clause or ORDER BY.
constexpr const char* kGameColumns =
    "SELECT id, started, rules, word_list, opponent, seat, upper_name, began, state, total_one, "
    "total_two, (SELECT COUNT(*) FROM turns WHERE game = games.id) FROM games";

// Reads the columns by position in the order kGameColumns selects them, so a change to one must be
// matched in the other.
KeptGame gameOfRow(const sql::Statement& s) {
    KeptGame g;
    g.id = s.integer(0);
    g.started = s.text(1), g.rules = s.text(2), g.wordList = s.text(3), g.opponent = s.text(4);
    g.seat = s.text(5), g.upperName = s.text(6), g.began = s.text(7), g.state = s.text(8);
    g.totals = {s.integer(9), s.integer(10)};
    g.turns = static_cast<int>(s.integer(11));
    return g;
}

}  // namespace

// With create false the file is opened read-only and no schema is written, so listing or exporting
// never changes the file.
GamesDb::GamesDb(const std::filesystem::path& file, bool create)
    : db_(file.string(), create ? sql::Database::ReadWriteCreate : sql::Database::ReadOnly) {
    // Another copy writing the file must not hold up a move for long.
    db_.exec("PRAGMA busy_timeout = 200");
    if (create) {
        // A turn's write need not wait for the disk: a power cut loses at most the last
        // turns, never the file.
        db_.exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
        db_.exec(kSchema);
    }
    // A file that is some other database is not taken for this one.
    sql::Statement check(db_, "SELECT COUNT(*) FROM games, turns WHERE 0");
    // The query names both tables and matches no row, so it fails when either table is missing.
    check.run();
    // A file without the judgements table is still used: hasReview_ false makes opening and
    // judgements answer empty and makes records skip the review average.
    sql::Statement review(db_, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'judgements'");
    review.step();
    hasReview_ = review.integer(0) > 0;
}

long long GamesDb::addGame(const KeptGame& g) {
    sql::Statement s(db_,
                     "INSERT INTO games (started, rules, word_list, opponent, seat, upper_name, "
                     "began, state, total_one, total_two) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    s.bind(1, g.started).bind(2, g.rules).bind(3, g.wordList).bind(4, g.opponent);
    s.bind(5, g.seat).bind(6, g.upperName).bind(7, g.began).bind(8, g.state);
    s.bind(9, g.totals[0]).bind(10, g.totals[1]);
    s.run();
    // last_insert_rowid belongs to this connection, so it gives the id this INSERT made even when
    // another copy writes the file too.
    sql::Statement id(db_, "SELECT last_insert_rowid()");
    id.step();
    return id.integer(0);
}

void GamesDb::addTurn(long long game, const KeptTurn& t) {
    // The turn, the removal of its old judgement and the game's totals are written in one
    // transaction, so the game row never shows totals of a turn that was not kept.
    sql::Transaction tx(db_, sql::Transaction::Immediate);
    sql::Statement s(
        db_,
        "INSERT OR REPLACE INTO turns (game, number, side, rack, kind, placed, tiles, "
        "words, points, total_one, total_two) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    s.bind(1, game).bind(2, t.number).bind(3, t.side).bind(4, t.rack).bind(5, t.kind);
    s.bind(6, t.placed).bind(7, t.tiles).bind(8, t.words).bind(9, t.points);
    s.bind(10, t.totals[0]).bind(11, t.totals[1]);
    s.run();
    // A turn played again is not the turn judged before.
    sql::Statement judged(db_, "DELETE FROM judgements WHERE game = ? AND number = ?");
    judged.bind(1, game).bind(2, t.number);
    judged.run();
    sql::Statement totals(db_, "UPDATE games SET total_one = ?, total_two = ? WHERE id = ?");
    totals.bind(1, t.totals[0]).bind(2, t.totals[1]).bind(3, game);
    totals.run();
    tx.commit();
}

// Turns numbered above count go with their judgements, in one transaction; the game row's totals
// are not changed here.
void GamesDb::dropTurnsAfter(long long game, int count) {
    sql::Transaction tx(db_, sql::Transaction::Immediate);
    for (const char* sql : {"DELETE FROM turns WHERE game = ? AND number > ?",
                            "DELETE FROM judgements WHERE game = ? AND number > ?"}) {
        sql::Statement s(db_, sql);
        s.bind(1, game).bind(2, count);
        s.run();
    }
    tx.commit();
}

void GamesDb::setSeat(long long game, const std::string& seat) {
    sql::Statement s(db_, "UPDATE games SET seat = ? WHERE id = ?");
    s.bind(1, seat).bind(2, game);
    s.run();
}

// which is the condition on the id, "= ?" or "!= ?", appended after each table's key column;
// turns, openings and judgements go before the games rows, so no row is left naming a game that
// was removed.
void GamesDb::dropGames(const char* which, long long id) {
    sql::Transaction tx(db_, sql::Transaction::Immediate);
    for (const char* table :
         {"turns WHERE game", "openings WHERE game", "judgements WHERE game", "games WHERE id"}) {
        sql::Statement s(db_, (std::string("DELETE FROM ") + table + " " + which).c_str());
        s.bind(1, id);
        s.run();
    }
    tx.commit();
}

void GamesDb::dropGame(long long game) {
    dropGames("= ?", game);
}

void GamesDb::setState(long long game, const std::string& state, std::array<long long, 2> totals) {
    sql::Statement s(db_, "UPDATE games SET state = ?, total_one = ?, total_two = ? WHERE id = ?");
    s.bind(1, state).bind(2, totals[0]).bind(3, totals[1]).bind(4, game);
    s.run();
}

// condition is SQL text appended to the query as it stands; an empty one lists every game in id
// order.
std::vector<KeptGame> GamesDb::gamesWhere(const char* condition) {
    sql::Statement s(db_, (std::string(kGameColumns) + condition + " ORDER BY id").c_str());
    std::vector<KeptGame> all;
    while (s.step()) all.push_back(gameOfRow(s));
    return all;
}

std::vector<KeptGame> GamesDb::games() {
    return gamesWhere("");
}

std::optional<KeptGame> GamesDb::game(long long id) {
    sql::Statement s(db_, (std::string(kGameColumns) + " WHERE id = ?").c_str());
    s.bind(1, id);
    if (!s.step()) return std::nullopt;
    return gameOfRow(s);
}

std::vector<KeptTurn> GamesDb::turns(long long game) {
    sql::Statement s(db_,
                     "SELECT number, side, rack, kind, placed, tiles, words, points, total_one, "
                     "total_two FROM turns WHERE game = ? ORDER BY number");
    s.bind(1, game);
    std::vector<KeptTurn> all;
    while (s.step()) {
        KeptTurn t;
        t.number = static_cast<int>(s.integer(0));
        t.side = s.text(1), t.rack = s.text(2), t.kind = s.text(3), t.placed = s.text(4);
        t.tiles = s.text(5), t.words = s.text(6);
        t.points = s.integer(7);
        t.totals = {s.integer(8), s.integer(9)};
        all.push_back(std::move(t));
    }
    return all;
}

// mine and theirs are this machine's player's total and the other side's. SQLite comparisons yield
// 0 or 1, so their SUMs count wins, draws and losses. A bingo is a word turn of this player whose
// tiles text holds exactly six commas, seven comma-separated entries.
std::vector<OpponentRecord> GamesDb::records() {
    // This machine's player is Player One, or Player Two on a networked Player 2's copy.
    sql::Statement s(db_, R"(
WITH g AS (
  SELECT id, opponent,
         CASE WHEN seat = 'player2' THEN total_two ELSE total_one END AS mine,
         CASE WHEN seat = 'player2' THEN total_one ELSE total_two END AS theirs,
         CASE WHEN seat = 'player2' THEN 'two' ELSE 'one' END AS me
  FROM games WHERE state = 'finished')
SELECT g.opponent, COUNT(*), SUM(g.mine > g.theirs), SUM(g.mine = g.theirs),
       SUM(g.mine < g.theirs), SUM(g.mine), MAX(g.mine),
       (SELECT COUNT(*) FROM turns t JOIN g h ON h.id = t.game
         WHERE h.opponent = g.opponent AND t.side = h.me AND t.kind = 'word'
           AND length(t.tiles) - length(replace(t.tiles, ',', '')) = 6)
FROM g GROUP BY g.opponent)");
    // The best move is the highest-scoring word turn of this machine's player over the opponent's
    // finished games; a tie goes to the earliest game, then the earliest turn.
    sql::Statement best(db_, R"(
SELECT t.points, t.words FROM turns t JOIN games g ON g.id = t.game
WHERE g.opponent = ? AND g.state = 'finished' AND t.kind = 'word'
  AND t.side = CASE WHEN g.seat = 'player2' THEN 'two' ELSE 'one' END
ORDER BY t.points DESC, g.id, t.number LIMIT 1)");
    std::vector<OpponentRecord> all;
    while (s.step()) {
        OpponentRecord r;
        r.opponent = s.text(0);
        r.games = static_cast<int>(s.integer(1));
        r.wins = static_cast<int>(s.integer(2));
        r.draws = static_cast<int>(s.integer(3));
        r.losses = static_cast<int>(s.integer(4));
        // Each group row has at least one game, so these divisions never divide by zero: totals of
        // 400 and 300 over 2 games average 350.
        r.averageScore = static_cast<double>(s.integer(5)) / r.games;
        r.bestScore = s.integer(6);
        r.bingosPerGame = static_cast<double>(s.integer(7)) / r.games;
        all.push_back(std::move(r));
    }
    for (OpponentRecord& r : all) {
        // The statement is prepared once and bound anew for each opponent; an opponent with no
        // word turn keeps its default best move.
        sql::Statement::Use use(best);
        best.bind(1, r.opponent);
        if (best.step()) r.bestMove = best.integer(0), r.bestMoveWords = best.text(1);
    }
    if (hasReview_) {
        // This machine's player's turns only, as the rest of the row counts.
        sql::Statement gaveUp(db_, R"(
SELECT AVG(j.gave_up), COUNT(*) FROM judgements j JOIN games g ON g.id = j.game
  JOIN turns t ON t.game = j.game AND t.number = j.number
WHERE g.opponent = ? AND g.state = 'finished'
  AND t.side = CASE WHEN g.seat = 'player2' THEN 'two' ELSE 'one' END)");
        for (OpponentRecord& r : all) {
            sql::Statement::Use use(gaveUp);
            gaveUp.bind(1, r.opponent);
            // averageGaveUp is set only when at least one judged turn of this player was counted;
            // otherwise it keeps its default.
            if (gaveUp.step() && gaveUp.integer(1) > 0) r.averageGaveUp = gaveUp.real(0);
        }
    }
    // Opponents in kOpponents sort in that list's order; any other key ranks after them all, and
    // the sort is not stable among those.
    auto rank = [](const OpponentRecord& r) {
        for (size_t i = 0; i < kOpponents.size(); ++i)
            if (r.opponent == kOpponents[i].first) return i;
        return kOpponents.size();
    };
    std::ranges::sort(all, {}, rank);
    return all;
}

std::vector<KeptGame> GamesDb::finishedGames() {
    return gamesWhere(" WHERE state = 'finished'");
}

// Removes every game but keep, with all their rows.
void GamesDb::forgetAllBut(long long keep) {
    dropGames("!= ?", keep);
}

void GamesDb::setOpening(long long game, const std::string& tiles) {
    sql::Statement s(db_, "INSERT OR REPLACE INTO openings (game, tiles) VALUES (?, ?)");
    s.bind(1, game).bind(2, tiles);
    s.run();
}

std::string GamesDb::opening(long long game) {
    // Without the review tables no opening is read, and the answer is empty.
    if (!hasReview_) return {};
    sql::Statement s(db_, "SELECT tiles FROM openings WHERE game = ?");
    s.bind(1, game);
    if (!s.step()) return {};
    return std::string(s.text(0));
}

// The INSERT happens only when a kept turn with the judged number still matches its side, rack,
// kind and tiles, so a judgement of a turn since replaced or removed is dropped.
bool GamesDb::addJudgement(long long game, const KeptJudgement& j, const KeptTurn& judged) {
    sql::Statement s(db_, R"(
INSERT OR REPLACE INTO judgements (game, number, best, best_score, best_equity, gave_up, best_bingo)
SELECT ?, ?, ?, ?, ?, ?, ? WHERE EXISTS (
  SELECT 1 FROM turns WHERE game = ? AND number = ? AND side = ? AND rack = ? AND kind = ?
    AND tiles = ?))");
    s.bind(1, game).bind(2, j.number).bind(3, j.best).bind(4, j.bestScore);
    s.bindReal(5, j.bestEquity).bindReal(6, j.gaveUp).bind(7, j.bestIsBingo ? 1LL : 0LL);
    s.bind(8, game).bind(9, judged.number).bind(10, judged.side).bind(11, judged.rack);
    s.bind(12, judged.kind).bind(13, judged.tiles);
    s.run();
    // changes() counts the rows of the last statement on this connection: 1 when the judgement was
    // stored, 0 when no turn matched.
    sql::Statement changed(db_, "SELECT changes()");
    changed.step();
    return changed.integer(0) > 0;
}

std::vector<KeptJudgement> GamesDb::judgements(long long game) {
    std::vector<KeptJudgement> all;
    if (!hasReview_) return all;
    sql::Statement s(db_,
                     "SELECT number, best, best_score, best_equity, gave_up, best_bingo FROM "
                     "judgements WHERE game = ? ORDER BY number");
    s.bind(1, game);
    while (s.step()) {
        KeptJudgement j;
        j.number = static_cast<int>(s.integer(0));
        j.best = s.text(1);
        j.bestScore = s.integer(2);
        j.bestEquity = s.real(3), j.gaveUp = s.real(4);
        j.bestIsBingo = s.integer(5) != 0;
        all.push_back(std::move(j));
    }
    return all;
}

// In a two-player game at one machine every turn is this machine's; otherwise only the side
// matching the seat, "two" for player2 and "one" for any other seat.
bool playedHere(const KeptGame& g, const KeptTurn& t) {
    return g.opponent == "two-player" || t.side == (g.seat == "player2" ? "two" : "one");
}

// Puts this machine's player first: for seat player2, totals {300, 250} become {250, 300}.
std::array<long long, 2> totalsFromHere(const KeptGame& g) {
    return g.seat == "player2" ? std::array<long long, 2>{g.totals[1], g.totals[0]} : g.totals;
}

// A key not in kOpponents is shown as it is stored.
std::string opponentLabel(const std::string& opponent) {
    for (const auto& [key, label] : kOpponents)
        if (opponent == key) return label;
    return opponent;
}

std::string timeNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // localtime_r fills the local struct rather than a shared buffer; the 16-character result fits
    // the 32 bytes.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

namespace {

// Any opponent key other than the four named here reads as the classic computer.
std::string opponentName(const KeptGame& g) {
    if (g.opponent == "networked")
        return g.seat == "player2" ? "networked, as Player 2" : "networked, as Player 1";
    if (g.opponent == "two-player") return "two at one machine";
    if (g.opponent == "expert") return "the expert";
    if (g.opponent == "master") return "the master";
    return "the classic computer";
}

// The game's outcome for the player at this machine.
std::string resultOf(const KeptGame& g) {
    const auto [mine, theirs] = totalsFromHere(g);
    const std::string score = std::to_string(mine) + " to " + std::to_string(theirs);
    // A finished game reads won, lost or drawn; "playing" reads unfinished; any other state is
    // printed as stored, as in "abandoned 120 to 200".
    if (g.state == "finished")
        return (mine > theirs ? "won " : mine < theirs ? "lost " : "drawn ") + score;
    if (g.state == "playing") return "unfinished " + score;
    return g.state + " " + score;
}

std::string padded(std::string s, size_t width) {
    // A longer string is kept whole, so a long field pushes the later columns right.
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

std::string turnLine(const KeptGame& g, KeptTurn t) {
    const std::string upper = g.upperName.empty() ? "Computer" : g.upperName;
    // In a game not over, the other side's racks and the letters it gave back are its own.
    const bool over = g.state == "finished" || g.state == "abandoned";
    if (!over && !playedHere(g, t)) {
        // Each rack letter becomes a dash, so the rack's length still shows.
        t.rack = std::string(t.rack.size(), '-');
        if (t.kind == "swap" || t.kind == "trade")
            t.tiles = std::to_string(t.tiles.size()) + " tiles";
    }
    char number[8];
    std::snprintf(number, sizeof number, "%3d", t.number);
    // A tally line gives both totals, Player One's first, and no rack or play.
    if (t.kind == "tally")
        return std::string(number) + "  Tally       Player One " + std::to_string(t.totals[0]) +
               ", " + upper + " " + std::to_string(t.totals[1]);
    const bool one = t.side == "one";
    std::string what;
    if (t.kind == "word")
        what = t.words;
    else if (t.kind == "rejected")
        what = t.words + " rejected";
    else if (t.kind == "pass")
        what = "passed";
    else
        what = (t.kind == "trade" ? "traded " : "changed ") + t.tiles;
    char figures[32];
    // The turn's points and the moving side's own total, each right-aligned in five places.
    std::snprintf(figures, sizeof figures, "%5lld %5lld", t.points, t.totals[one ? 0 : 1]);
    return std::string(number) + "  " + padded(one ? "Player One" : upper, 10) + "  " +
           padded(t.rack, 7) + "  " + padded(t.placed, 10) + "  " + padded(what, 24) + figures;
}

}  // namespace

std::string gamesListText(GamesDb& db) {
    const std::vector<KeptGame> games = db.games();
    if (games.empty()) return "No games are kept yet.\n";
    std::string text = "  id  started           opponent                  result, yours first\n";
    for (const KeptGame& g : games) text += gameLine(g) + "\n";
    return text;
}

std::string gameLine(const KeptGame& g) {
    char id[16];
    std::snprintf(id, sizeof id, "%4lld", g.id);
    return std::string(id) + "  " + g.started + "  " + padded(opponentName(g), 24) + "  " +
           resultOf(g);
}

// Returns nullopt when no game has the id; a word-list key that wordListOfKey does not know is
// shown as stored.
std::optional<std::string> gameText(GamesDb& db, long long id) {
    const std::optional<KeptGame> g = db.game(id);
    if (!g) return std::nullopt;
    const std::optional<WordListChoice> list = wordListOfKey(g->wordList);
    std::string text = "Game " + std::to_string(g->id) + ", " + g->started + ", " + g->rules +
                       " rules, " + (list ? wordListInfo(*list).name : g->wordList) + " words, " +
                       opponentName(*g) + (g->began == "loaded" ? ", from a loaded game" : "") +
                       ": " + resultOf(*g) + "\n";
    text += "  #  Side        Rack     Square      Play                    Points Total\n";
    for (const KeptTurn& t : db.turns(id)) text += turnLine(*g, t) + "\n";
    return text;
}

// Returns the text to print and the exit status. A missing games file is no error for the list but
// status 1 for an export; the file is opened read-only.
std::pair<std::string, int> runGamesCommand(const std::filesystem::path& folder,
                                            std::optional<long long> exportId) {
    const std::filesystem::path file = folder / kGamesFile;
    std::error_code ec;
    // An error while checking is taken as a missing file, since exists with an error code returns
    // false then.
    if (!std::filesystem::exists(file, ec)) {
        if (exportId) return {"wordlark: no games are kept in " + folder.string() + "\n", 1};
        return {"No games are kept yet.\n", 0};
    }
    try {
        GamesDb db(file, false);
        if (!exportId) return {gamesListText(db), 0};
        if (std::optional<std::string> text = gameText(db, *exportId)) return {*text, 0};
        return {"wordlark: there is no game " + std::to_string(*exportId) + "\n", 1};
    } catch (const sql::Error& e) {
        return {"wordlark: " + e.plain(file.string(), kGamesSubject) + "\n", 1};
    }
}

}  // namespace wl
