// Every game played, kept turn by turn in "Games.db" for review and statistics. Nothing
// classic reads it; its two tables are laid out in the README so other tools can.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dictionary/sqlite.h"

namespace wl {

inline constexpr const char* kGamesFile = "Games.db";
inline constexpr const char* kGamesSubject = "The record of games";

struct KeptGame {
    long long id = 0;
    std::string started;    // local time, "2026-12-14 09:30"
    std::string rules;      // "classic" or "standard"
    std::string wordList;   // as Wordlark.conf names it: "american", ...
    std::string opponent;   // "classic", "expert", "master", "two-player" or "networked"
    std::string seat;       // networked: "player1" or "player2"; "" otherwise
    std::string upperName;  // "Computer" or "Player Two"
    std::string began;      // "new", or "loaded" from a saved position
    std::string state;      // "playing", "finished", "left" or "abandoned"
    std::array<long long, 2> totals{};  // Player One's, the upper side's
    int turns = 0;
};

struct KeptTurn {
    int number = 0;        // 1, 2, ... within the game
    std::string side;      // "one" (Player One) or "two" (the upper side); "" for the tally
    std::string rack;      // the mover's letters before the turn, '?' for a blank
    std::string kind;      // "word", "rejected", "pass", "swap", "trade" or "tally"
    std::string placed;    // a word's first square and way, "H8 across"
    std::string tiles;     // laid: "C H8, A I8, t J8" (a blank as its small letter); a swap's
                           // letters given back; a rejected word's letters that left the game
    std::string words;     // "CAT, AT"
    long long points = 0;  // how the mover's total moved; the tally: Player One's
    std::array<long long, 2> totals{};
    friend bool operator==(const KeptTurn&, const KeptTurn&) = default;
};

// The master's judgement of a turn of this machine's player, kept once the review made it.
struct KeptJudgement {
    int number = 0;    // the turn's
    std::string best;  // the best by equity: "GLUTEN H4 down", "swap the whole rack", "pass"
    long long bestScore = 0;
    double bestEquity = 0;
    double gaveUp = 0;         // the equity the turn played gave up; 0: it was the best
    bool bestIsBingo = false;  // the best used all seven tiles
    bool matched() const { return gaveUp == 0; }
    friend bool operator==(const KeptJudgement&, const KeptJudgement&) = default;
};

// How the player at this machine fared against one kind of opponent, over the games that
// were played to the end.
struct OpponentRecord {
    std::string opponent;  // as KeptGame names it
    int games = 0, wins = 0, draws = 0, losses = 0;
    double averageScore = 0;
    long long bestScore = 0;
    long long bestMove = 0;     // the most points of one word turn
    std::string bestMoveWords;  // its words
    double bingosPerGame = 0;   // words that used all seven tiles
    double averageGaveUp = -1;  // the equity given up a turn, over the turns judged; -1: none
    friend bool operator==(const OpponentRecord&, const OpponentRecord&) = default;
};

class GamesDb {
  public:
    // Opens the file, making it when `create`; throws sql::Error when it cannot be used.
    GamesDb(const std::filesystem::path& file, bool create);

    long long addGame(const KeptGame& game);
    // A turn kept; one of the same number is written over (a turn taken back and played
    // again).
    void addTurn(long long game, const KeptTurn& turn);
    // Turns past `count` were taken back.
    void dropTurnsAfter(long long game, int count);
    // Where a networked game was played from.
    void setSeat(long long game, const std::string& seat);
    // A game with nothing worth keeping.
    void dropGame(long long game);
    void setState(long long game, const std::string& state, std::array<long long, 2> totals);
    // Newest last.
    std::vector<KeptGame> games();
    std::optional<KeptGame> game(long long id);
    std::vector<KeptTurn> turns(long long game);
    // Per kind of opponent, in the order of kOpponents; kinds never played to the end are
    // left out.
    std::vector<OpponentRecord> records();
    // The games played to the end, oldest first.
    std::vector<KeptGame> finishedGames();
    // Forgets every game kept but `keep` (the game in play, or 0).
    void forgetAllBut(long long keep);

    // The board a loaded game began from, its tiles as a turn's are kept ("C H8, A I8");
    // empty for a game begun new.
    void setOpening(long long game, const std::string& tiles);
    std::string opening(long long game);
    // One judgement written over another of the same turn, when the turn kept is still the
    // one `judged`: false when it was taken back or played again meanwhile.
    bool addJudgement(long long game, const KeptJudgement& j, const KeptTurn& judged);
    std::vector<KeptJudgement> judgements(long long game);

  private:
    // The games a condition picks (" WHERE ..."), oldest first.
    std::vector<KeptGame> gamesWhere(const char* condition);
    // Deletes, as one, the games that `which` ("= ?" or "!= ?") picks for `id`.
    void dropGames(const char* which, long long id);

    sql::Database db_;
    // A file kept before the review was made, opened to read, lacks the tables of openings
    // and judgements: it has none.
    bool hasReview_ = true;
};

// The kinds of opponent, and how the statistics name them.
inline constexpr std::array<std::pair<const char*, const char*>, 5> kOpponents = {{
    {"classic", "the classic computer"},
    {"expert", "the expert"},
    {"master", "the master"},
    {"two-player", "two at one machine"},
    {"networked", "networked"},
}};
std::string opponentLabel(const std::string& opponent);
// A turn of this machine's player: at one machine both sides', on a networked Player 2's
// copy the upper side's, else Player One's.
bool playedHere(const KeptGame& g, const KeptTurn& t);
// The totals as this machine's player sees them: its own first. On a networked Player 2's
// copy that is the upper side's.
std::array<long long, 2> totalsFromHere(const KeptGame& g);

// The local time now as the games are dated.
std::string timeNow();

// What the command line prints: the games kept, a line each, and one game, a line per turn.
std::string gamesListText(GamesDb& db);
// One game as the list names it: its id, when, the opponent and the result.
std::string gameLine(const KeptGame& g);
std::optional<std::string> gameText(GamesDb& db, long long id);

// Runs "--games" or "--export-game ID" against the folder's Games.db: the text to print and
// the exit code.
std::pair<std::string, int> runGamesCommand(const std::filesystem::path& folder,
                                            std::optional<long long> exportId);

}  // namespace wl
