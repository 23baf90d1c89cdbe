// A move played on the game in one step: the model after it, the turn as the history keeps
// it and what happened, in order. The answers about words the list lacks come in, asked
// before; the tiles drawn come from the caller's draw. Nothing here asks, waits or sends.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/event.h"
#include "game/history.h"
#include "game/model.h"
#include "game/move.h"
#include "game/rules.h"

namespace wl {

// What became of a word the list was asked about.
enum class WordCheck : std::uint8_t {
    Known,      // the list holds it
    Added,      // the player added it
    AddFailed,  // the player said Yes, but it could not be added
    Refused,    // not a word, by the player or the list
};

// The words of the move laid out in the game that the list is asked about, in the order
// asked. The standard rules refuse a bad placement before any word is looked up.
struct WordsToJudge {
    Placement placement = Placement::Legal;
    std::vector<std::string> words;
};
WordsToJudge wordsToJudge(const GameModel& game, RuleSet rules);

// The words a move makes by a rule set, as the history names them.
WordsOfMove wordsOfMove(RuleSet rules);
// Under the classic rules, the move's one word runs across: no word down.
bool classicWordOnlyAcross(const GameModel& before, const std::vector<int>& laid,
                           const GameModel& after);

// The next tile out of the bag for a side's empty slot, 0 when the bag has none for it:
// the random choice stays with the caller.
using DrawTile = std::function<int(const GameModel&, Side)>;

// Who sits at the table, which the classic rules' quirks depend on.
struct Seating {
    RuleSet rules = RuleSet::Classic;
    bool twoPlayer = false;  // the upper side is a second person, here or on the peer
    bool networked = false;
    std::string upperName = "Computer";  // as the end's line names the upper side
};

struct Applied {
    enum class Outcome : std::uint8_t {
        Refused,   // not made: the model is as it was and the mover keeps the turn
        Played,    // made and handed over
        Rejected,  // a word was declined: the turn passes, the move counts nothing
    };
    Outcome outcome = Outcome::Refused;
    std::string refusal;        // Refused: what the player is told, "" for nothing
    bool wordRejected = false;  // a word of this move was declined (kept with the game)
    Turn turn;
    std::optional<Turn> tally;  // the game ended with this turn
    std::vector<Event> events;
    explicit operator bool() const { return outcome != Outcome::Refused; }
};

// Plays `move` for the side to move. The tiles of a move of tiles are judged as they lie
// once laid (those not yet laid are laid from the rack first); `judgement` holds one check
// for each word of wordsToJudge, in order, stopping at a refusal under the standard rules.
// `wordRejectedBefore` is the flag the last declined word left. Refused moves change nothing.
Applied apply(GameModel& game, const Move& move, const std::vector<WordCheck>& judgement,
              const DrawTile& draw, const Seating& seating, bool wordRejectedBefore = false);

// A square's premium as the game began, used up or not: a declined move gives it back.
void givePremiumBack(GameModel& game, int column, int row);

// The laid tiles on the board's squares go onto it for good, one laid over a tile on the
// board taking its place (the old one leaves the game); those in the margin go back to
// their slots. Gives those committed.
std::bitset<kTileCount + 1> commitLaidTiles(GameModel& game);

// A side's empty slots filled from the bag, in slot order.
void fillRack(GameModel& game, Side side, const DrawTile& draw, std::vector<Event>& events);

// The turn given to `to` once `to`'s opponent has moved, and the end of the game if that
// turn ended it: the tally, its totals and the line that says who won.
std::optional<Turn> handOver(GameModel& game, Side to, const std::string& upperName,
                             std::vector<Event>& events);
// The end of the game after `mover`'s turn, if it came: counts a turn that laid no tile
// and tallies when the mover went out or enough turns laid none.
std::optional<Turn> endIfOver(GameModel& game, Side mover, const std::string& upperName,
                              std::vector<Event>& events);

}  // namespace wl
