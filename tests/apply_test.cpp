// One apply for every kind of move: (model, move) gives the model after it, the turn and
// what happened, under both rule sets, and a refused move changes nothing.
#include "game/apply.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "core/tileset.h"
#include "game/end.h"

namespace wl {
namespace {

// The first tile in the bag showing a letter ('?' for a blank).
int tileOf(const GameModel& m, char letter) {
    // Tiles are numbered from 1 to kTileCount, so the scan starts at 1. A blank matches only '?',
    // and a lettered tile matches only when it is not a blank, so asking for 'A' never returns a
    // blank.
    for (int n = 1; n <= kTileCount; ++n)
        if (m.inBag(n) && (letter == '?' ? tileType(n).blank
                                         : !tileType(n).blank && tileType(n).letter == letter))
            return n;
    // Returns 0 when no tile left in the bag shows the letter.
    return 0;
}

// A game under way: Player One holds CATSERD and the upper side LOWNIPE.
GameModel position() {
    // firstScoreDoubles makes the first scoring word count double, which
    // WhatAWordScoresAndWhereItsTilesGo checks as gained == 2 * wordsScore.
    GameModel m = freshGame();
    m.gameOn = true;
    m.firstScoreDoubles = true;
    m.tilesAtHandOver = 0;
    const std::string lower = "CATSERD", upper = "LOWNIPE";
    // Slot k of each rack gets the k-th letter of its string. Player One's slots 1 to 5 hold C, A,
    // T, S and E, which catse() lays; slot 6 holds R and slot 7 holds D.
    for (int k = 1; k <= kRackSlots; ++k) {
        m.tiles[tileOf(m, lower[k - 1])] = {Place::onRack(Side::PlayerOne, k), 0};
        m.tiles[tileOf(m, upper[k - 1])] = {Place::onRack(Side::Upper, k), 0};
    }
    return m;
}

// The lowest tile left in the bag: a draw that is the same every run.
int lowestInBag(const GameModel& m, Side) {
    // A DrawTile that ignores the side and always takes the lowest-numbered tile in the bag, so
    // the racks and event traces after a draw come out the same on every run. It returns 0 once
    // the bag is empty.
    for (int n = 1; n <= kTileCount; ++n)
        if (m.inBag(n)) return n;
    return 0;
}

// CATSE laid down to the centre, its C on a double letter square.
Move catse(const GameModel& m, int column = kCentre) {
    // Rack slots 1 to 5 go down the given column over rows kCentre - 4 to kCentre, so the E covers
    // the centre square only when column is kCentre. The row using catse(start, 2) misses the
    // centre, and the standard rules refuse it.
    Move move{.kind = Move::Kind::Place, .side = Side::PlayerOne};
    for (int i = 0; i < 5; ++i)
        move.tiles.push_back({m.tileInSlot(Side::PlayerOne, i + 1), column, kCentre - 4 + i});
    return move;
}

// The events as letters, to read a move's order at a glance.
std::string trace(const std::vector<Event>& events) {
    using K = Event::Kind;
    // letter.at throws for any kind missing from this map, so a new Event kind makes the test fail
    // instead of dropping out of the trace.
    const std::map<K, char> letter = {
        {K::PremiumUsed, 'u'},    {K::PremiumRestored, 'p'}, {K::WordRefused, 'w'},
        {K::MoveCommitted, 'c'},  {K::SlotEmptied, 'e'},     {K::TileLeftGame, 'l'},
        {K::TileOnRack, 'r'},     {K::MoveTakenBack, 'b'},   {K::TileDrawn, 'd'},
        {K::TileInSlot, 'i'},     {K::PiecesShown, 's'},     {K::ScoresSet, 't'},
        {K::TileToBag, 'g'},      {K::Passed, 'P'},          {K::TilesChanged, 'X'},
        {K::TurnHandedOver, 'H'}, {K::GameOver, 'O'}};
    std::string s;
    for (const Event& e : events) s += letter.at(e.kind);
    return s;
}

TEST(Apply, EveryKindOfMoveUnderBothRuleSets) {
    using O = Applied::Outcome;
    // The two seatings differ only in the rule set; every other Seating field keeps its default.
    const Seating classic{.rules = RuleSet::Classic};
    const Seating standard{.rules = RuleSet::Standard};
    const GameModel start = position();
    GameModel upperToMove = start;
    upperToMove.toMove = Side::Upper;
    // This leaves one scoreless turn before the game ends, so one more pass ends it. The row for
    // it expects the trace to close with "tO": scores set, then game over.
    GameModel lastScoreless = start;
    lastScoreless.scorelessTurns = kScorelessTurnsToEnd - 1;

    // One row per case. judgement is the list of verdicts handed to apply. It is left empty where
    // no one judged the word, and a place move without a verdict is refused under both rule sets.
    // For example, the "classic word" trace "uceeeeerrbdddddiiiiiiistH" reads: premium used, move
    // committed, five slots emptied, two tiles on the rack, taken back, five draws, seven tiles in
    // slots, pieces shown, scores set, turn handed over.
    struct Row {
        const char* name;
        GameModel before;
        Move move;
        std::vector<WordCheck> judgement;
        Seating seating;
        O outcome;
        const char* events;  // "" when refused
        TurnKind turn;
    } rows[] = {
        {"classic word",
         start,
         catse(start),
         {WordCheck::Known},
         classic,
         O::Played,
         "uceeeeerrbdddddiiiiiiistH",
         TurnKind::Word},
        {"classic word declined",
         start,
         catse(start),
         {WordCheck::Refused},
         classic,
         O::Rejected,
         "uwlllllrrbdddddiiiiiiiptH",
         TurnKind::Rejected},
        {"classic word added",
         start,
         catse(start),
         {WordCheck::Added},
         classic,
         O::Played,
         "uceeeeerrbdddddiiiiiiistH",
         TurnKind::Word},
        {"standard word",
         start,
         catse(start),
         {WordCheck::Known},
         standard,
         O::Played,
         "uceeeeerrbdddddiiiiiiistH",
         TurnKind::Word},
        {"classic word no one judged",
         start,
         catse(start),
         {},
         classic,
         O::Refused,
         "",
         TurnKind::Pass},
        {"standard word no one judged",
         start,
         catse(start),
         {},
         standard,
         O::Refused,
         "",
         TurnKind::Pass},
        {"standard word off the centre",
         start,
         catse(start, 2),
         {},
         standard,
         O::Refused,
         "",
         TurnKind::Pass},
        {"standard word not in the list",
         start,
         catse(start),
         {WordCheck::Refused},
         standard,
         O::Refused,
         "",
         TurnKind::Pass},
        {"pass",
         start,
         {.kind = Move::Kind::Pass, .side = Side::PlayerOne},
         {},
         classic,
         O::Played,
         "PH",
         TurnKind::Pass},
        {"swap",
         start,
         {.kind = Move::Kind::Swap, .side = Side::PlayerOne},
         {},
         standard,
         O::Played,
         "gegegegegegegedddddddiiiiiiiHX",
         TurnKind::Swap},
        {"a swap of chosen tiles",
         start,
         {.kind = Move::Kind::Swap,
          .side = Side::PlayerOne,
          .exchanged = {start.tileInSlot(Side::PlayerOne, 2),
                        start.tileInSlot(Side::PlayerOne, 5)}},
         {},
         standard,
         O::Played,
         "gegeddiiiiiiiHX",
         TurnKind::Swap},
        {"a swap of a tile not on the rack",
         start,
         {.kind = Move::Kind::Swap,
          .side = Side::PlayerOne,
          .exchanged = {start.tileInSlot(Side::Upper, 2)}},
         {},
         standard,
         O::Refused,
         "",
         TurnKind::Pass},
        {"the computer's swap",
         upperToMove,
         {.kind = Move::Kind::Swap, .side = Side::Upper},
         {},
         classic,
         O::Played,
         "gggggggdddddddiiiiiiiH",
         TurnKind::Swap},
        {"the computer's trade",
         upperToMove,
         {.kind = Move::Kind::Trade, .side = Side::Upper},
         {},
         classic,
         O::Played,
         "gggggggdddddddiiiiiiiXgggggggdddddddiiiiiiiH",
         TurnKind::Trade},
        {"a trade by a player",
         start,
         {.kind = Move::Kind::Trade, .side = Side::PlayerOne},
         {},
         classic,
         O::Refused,
         "",
         TurnKind::Pass},
        {"out of turn",
         start,
         {.kind = Move::Kind::Pass, .side = Side::Upper},
         {},
         classic,
         O::Refused,
         "",
         TurnKind::Pass},
        {"the last scoreless turn",
         lastScoreless,
         {.kind = Move::Kind::Pass, .side = Side::PlayerOne},
         {},
         classic,
         O::Played,
         "PHtO",
         TurnKind::Pass},
    };
    // Each row works on its own copy of the model, so no row's apply can leak into the next.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameModel game = row.before;
        // apply changes game in place and returns the outcome, events and turn record. lowestInBag
        // fixes which tiles are drawn, so the expected traces hold on every run.
        const Applied a = apply(game, row.move, row.judgement, lowestInBag, row.seating);
        EXPECT_EQ(a.outcome, row.outcome);
        // The model's own consistency check must pass after every row, whether refused or not.
        EXPECT_EQ(game.problem(), std::nullopt);
        if (a.outcome == O::Refused) {
            // For a refused row only this equality is checked and events are never compared, which
            // is why those rows carry "".
            EXPECT_EQ(game, row.before) << "a refused move changes nothing";
            continue;
        }
        EXPECT_EQ(trace(a.events), row.events);
        // Every accepted move, a rejected word included, hands the turn to the other side.
        EXPECT_EQ(game.toMove, other(row.move.side));
        EXPECT_EQ(a.turn.kind, row.turn);
        EXPECT_EQ(a.turn.mover, row.move.side);
        // turn.totals keeps each side's total from before any end-of-game tally. When the game
        // ends, the tally's gain is taken off the model's total: a total of 120 with 8 gained from
        // the tally must show 112.
        for (int side : {0, 1})
            EXPECT_EQ(a.turn.totals[side],
                      valueOf(game.scores[side].total) - (a.tally ? a.tally->gained[side] : 0));
        // A tally is present exactly when the move ended the game, which in this table is only the
        // last scoreless pass.
        EXPECT_EQ(a.tally.has_value(), game.gameOver);
        // Tiles are conserved. Every tile is in the bag, on the board, on a rack or out of play,
        // so declined words that send tiles out of play still add up to kTileCount.
        EXPECT_EQ(game.tilesInBag() + game.tilesOnBoard() + game.countIn(Place::Kind::OnRack) +
                      game.countIn(Place::Kind::OutOfPlay),
                  kTileCount);
    }
}

TEST(Apply, WhatAWordScoresAndWhereItsTilesGo) {
    const GameModel start = position();
    const Move move = catse(start);

    GameModel played = start;
    // A default Seating and a Known verdict: the plain case, a first word played and scored.
    const Applied word = apply(played, move, {WordCheck::Known}, lowestInBag, {});
    EXPECT_EQ(wordsBoxOf(word.turn, RuleSet::Classic), "CATSE");
    EXPECT_EQ(word.turn.words, std::vector<std::string>{"CATSE"});
    // position() set firstScoreDoubles, so this first word is doubled. The check at the end of
    // this block shows the flag is spent once the word is played.
    EXPECT_TRUE(word.turn.doubled);
    EXPECT_GT(word.turn.gained[0], 0);
    EXPECT_EQ(word.turn.gained[0], 2 * word.turn.wordsScore);
    for (const MoveTile& t : move.tiles)
        EXPECT_EQ(played.tiles[t.tile].place, Place::onBoard(t.column, t.row));
    // Five tiles left the rack and lowestInBag drew five more, so the rack is full again.
    EXPECT_EQ(played.tilesOnRack(Side::PlayerOne), kRackSlots);
    EXPECT_FALSE(played.firstScoreDoubles);

    // A word the list lacks, added by the player, is played but earns nothing.
    GameModel added = start;
    const Applied addedWord = apply(added, move, {WordCheck::Added}, lowestInBag, {});
    EXPECT_EQ(addedWord.turn.gained[0], 0);
    EXPECT_EQ(added.tilesOnBoard(), 5);

    // Declined, the classic move's tiles leave the game and its premiums come back; the
    // computer's declined word keeps its tiles.
    GameModel declined = start;
    // Under the default seating a Refused verdict rejects the word; it is not refused outright. So
    // the move goes ahead, its words are recorded, and the tiles go out of play with scores and
    // premiums untouched.
    const Applied no = apply(declined, move, {WordCheck::Refused}, lowestInBag, {});
    EXPECT_TRUE(no.wordRejected);
    for (const MoveTile& t : move.tiles)
        EXPECT_EQ(declined.tiles[t.tile].place.kind, Place::Kind::OutOfPlay);
    EXPECT_EQ(declined.premiums, start.premiums);
    EXPECT_EQ(declined.scores[0].total, start.scores[0].total);
    EXPECT_EQ(declined.scores[0].bonus, start.scores[0].bonus);
    EXPECT_EQ(no.turn.words, std::vector<std::string>{"CATSE"});

    // The same verdict on the upper side's move: three tiles from slots 1 to 3 go down column
    // kCentre over rows 7 to 9, and after the refusal each one is back on the rack, not out of
    // play.
    GameModel computers = start;
    computers.toMove = Side::Upper;
    Move theirs{.kind = Move::Kind::Place, .side = Side::Upper};
    for (int i = 0; i < 3; ++i)
        theirs.tiles.push_back({computers.tileInSlot(Side::Upper, i + 1), kCentre, 7 + i});
    apply(computers, theirs, {WordCheck::Refused}, lowestInBag, {});
    for (const MoveTile& t : theirs.tiles)
        EXPECT_EQ(computers.tiles[t.tile].place.kind, Place::Kind::OnRack);

    // Networked, the player who declined a word keeps the tiles, as the classic peer does.
    GameModel kept = start;
    // Same move and verdict as the declined case, but in a two-player networked seating, where the
    // tiles end on the rack.
    apply(kept, move, {WordCheck::Refused}, lowestInBag, {.twoPlayer = true, .networked = true},
          false);
    for (const MoveTile& t : move.tiles)
        EXPECT_EQ(kept.tiles[t.tile].place.kind, Place::Kind::OnRack);
}

TEST(Apply, ATileLiftedWithADeclinedMoveLeavesTheGameWithIt) {
    const GameModel start = position();
    Move move = catse(start);
    // Slot 6 holds the R, which is not in CATSE. Marking it as lifted ties its fate to the move's.
    const int lifted = start.tileInSlot(Side::PlayerOne, 6);
    move.lifted = {lifted};
    GameModel game = start;
    apply(game, move, {WordCheck::Refused}, lowestInBag, {});
    EXPECT_EQ(game.tiles[lifted].place.kind, Place::Kind::OutOfPlay);
    EXPECT_EQ(game.problem(), std::nullopt);

    // Played, a lifted tile simply stays on the rack.
    GameModel played = start;
    apply(played, move, {WordCheck::Known}, lowestInBag, {});
    // A played move leaves the lifted tile in its own slot, 6.
    EXPECT_EQ(played.tiles[lifted].place, Place::onRack(Side::PlayerOne, 6));
}

TEST(Apply, ASwapThatDrawsItsOwnTilesBackIsStillASwap) {
    GameModel game = position();
    const RackTiles rack = game.rack(Side::PlayerOne);
    int slot = 0;
    // Each draw returns the next tile of the old rack, rack[1], rack[2] and so on, because slot is
    // incremented before indexing. So the swap draws back each tile in slot order and the rack
    // ends up identical.
    const DrawTile sameAgain = [&](const GameModel&, Side) { return rack[++slot]; };
    const Applied a =
        apply(game, {.kind = Move::Kind::Swap, .side = Side::PlayerOne}, {}, sameAgain, {});
    EXPECT_EQ(game.rack(Side::PlayerOne), rack);
    // The turn is still reported as a swap even though the rack did not change.
    EXPECT_EQ(a.turn.kind, TurnKind::Swap);
}

TEST(Apply, ATileLaidOverOneOnTheBoardTakesItsSquare) {
    // As a classic peer's move may lie: the board shows the letter the move scored.
    GameModel game = position();
    const int a = tileOf(game, 'A');
    // The A is put straight onto the centre square, then Player One's slot 7 tile, the D, is
    // placed as laid on that same square.
    game.tiles[a] = {Place::onBoard(kCentre, kCentre), 0};
    const int d = game.tileInSlot(Side::PlayerOne, 7);
    game.tiles[d] = {Place::laid(Side::PlayerOne, 7, kCentre, kCentre), 0};
    // The bitset is indexed by tile number, hence kTileCount + 1 bits, since tile numbers start at
    // 1.
    const std::bitset<kTileCount + 1> committed = commitLaidTiles(game);
    EXPECT_TRUE(committed[d]);
    EXPECT_EQ(game.tileOnBoard(kCentre, kCentre), d);
    // The covered A is moved out of play, so the tile count still balances and problem() finds
    // nothing wrong.
    EXPECT_EQ(game.tiles[a].place.kind, Place::Kind::OutOfPlay);
    EXPECT_EQ(game.tileInSlot(Side::PlayerOne, 7), 0);
    EXPECT_EQ(game.problem(), std::nullopt);
}

}  // namespace
}  // namespace wl
