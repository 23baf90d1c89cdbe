/*
 * Plays one move on the game model and reports its outcome, the turn as the history keeps it, and
 * an ordered list of events. apply checks the move, keeps a copy of the model, lays any tiles not
 * yet laid, and passes a move of tiles to applyClassic or applyStandard; these score it, commit or
 * discard its tiles, refill the rack and hand the turn over through endTurn, and a refusal puts
 * the copy back. Passes, swaps and trades start from the model with laid tiles returned, empty and
 * refill the rack, and also finish through endTurn. endIfOver counts turns that laid no tile, and
 * tally settles what is left on the racks into the totals when the game ends.
 */
#include "game/apply.h"

#include <algorithm>
#include <bitset>
#include <cmath>

#include "core/tileset.h"
#include "game/end.h"

namespace wl {

namespace {

using Kind = Event::Kind;

// Reads the box through valueOf, adds the amount and stores the sum back, so a box holding 30
// given 50 holds 80.
void addTo(ScoreBox& box, long long amount) {
    box = valueOf(box) + amount;
}

// The upper side is the computer only when the seating is not two-player; with two players it is a
// second person.
bool isComputer(const Seating& seating, Side side) {
    return side == Side::Upper && !seating.twoPlayer;
}

// Gives the numbers of tiles laid but not yet committed on board squares, in tile order; tiles
// laid in the margin are left out.
std::vector<int> laidOnBoard(const GameModel& game) {
    std::vector<int> laid;
    for (int n = 1; n <= kTileCount; ++n)
        if (const Place& p = game.tiles[n].place;
            p.kind == Place::Kind::Laid && onBoard(p.column, p.row))
            laid.push_back(n);
    return laid;
}

// Lays the tiles of the move that do not lie on their squares yet. False, laying nothing,
// when one cannot be laid there.
bool layRest(GameModel& game, const Move& move) {
    // Works on a copy so that the move itself, and its full tile list, stay as they came.
    Move rest = move;
    // A tile already lying on its target square is dropped, so only new tiles are checked and
    // laid; an out-of-range tile number stays in the list for moveProblem to judge.
    std::erase_if(rest.tiles, [&game](const MoveTile& t) {
        return t.tile >= 1 && t.tile <= kTileCount && game.tileLaid(t.column, t.row) == t.tile;
    });
    // Every tile already lies where the move puts it, so there is nothing to check.
    if (rest.tiles.empty()) return true;
    if (moveProblem(game, rest)) return false;
    for (const MoveTile& t : rest.tiles) {
        // A slot of 0 means the tile is not on the mover's rack; a tile already laid elsewhere
        // cannot be laid again either.
        const int slot = game.slotOf(move.side, t.tile);
        if (slot == 0 || game.tiles[t.tile].place.kind == Place::Kind::Laid) return false;
        // The tile keeps its rack slot while laid, which later lets its slot be found for emptying
        // or discarding, and takes the blank letter the move gave it.
        game.tiles[t.tile] = {Place::laid(move.side, slot, t.column, t.row), t.blankLetter};
    }
    return true;
}

// Reads only the first `count` squares of the array; each square loses its premium and gets a
// PremiumUsed event, in array order.
void usePremiums(GameModel& game, const Square* squares, int count, std::vector<Event>& events) {
    for (int i = 0; i < count; ++i) {
        const Square sq = squares[i];
        game.premiums[sq.column][sq.row] = Premium::None;
        events.push_back({.kind = Kind::PremiumUsed, .column = sq.column, .row = sq.row});
    }
}

}  // namespace

// Off the board, or where initialPremium gives an empty code, the square is left as it is.
void givePremiumBack(GameModel& game, int column, int row) {
    if (!onBoard(column, row)) return;
    const std::string& code = initialPremium(column, row);
    if (!code.empty()) game.premiums[column][row] = premiumOfCode(code);
}

// The bitset is indexed by tile number, so bit 0 is never set.
std::bitset<kTileCount + 1> commitLaidTiles(GameModel& game) {
    std::bitset<kTileCount + 1> committed;
    for (int n = 1; n <= kTileCount; ++n) {
        const Place& p = game.tiles[n].place;
        if (p.kind != Place::Kind::Laid || !onBoard(p.column, p.row)) continue;
        // A tile laid over one on the board takes its square, as the classic game has it:
        // the old one leaves the game, and the board shows the letter the move scored.
        if (const int old = game.tileOnBoard(p.column, p.row))
            game.tiles[old] = {Place::outOfPlay(), 0};
        game.tiles[n].place = Place::onBoard(p.column, p.row);
        committed[n] = true;
    }
    // Any tile still laid at this point lay in the margin, and this returns it to its slot.
    game = withLaidTilesBack(game);
    return committed;
}

namespace {

// The mover's tiles stand in their slots, nothing laid, and the rack is filled.
void backToRackAndRefill(GameModel& game, const DrawTile& draw, std::vector<Event>& events) {
    // The side is read from toMove, so this must run before endTurn hands the move to the other
    // side.
    const Side side = game.toMove;
    // Laid tiles return to their slots first, so the TileOnRack events show the rack as the mover
    // left it, before any new tiles are drawn.
    game = withLaidTilesBack(game);
    const RackTiles rack = game.rack(side);
    for (int i = 1; i <= kRackSlots; ++i)
        if (rack[i])
            events.push_back({.kind = Kind::TileOnRack,
                              .upper = side == Side::Upper,
                              .slot = i,
                              .tile = rack[i]});
    events.push_back({.kind = Kind::MoveTakenBack});
    fillRack(game, side, draw, events);
}

// The turn ends: the other side has the move, the history's turn is taken and the game
// ends if the turn ended it.
void endTurn(Applied& a, GameModel& game, const GameModel& before, Side mover, const TurnNote& note,
             const Seating& seating) {
    // TurnHandedOver is pushed before endIfOver can add the scores and game-over events, so
    // listeners see the hand-over first.
    game.toMove = other(mover);
    a.events.push_back({.kind = Kind::TurnHandedOver, .upper = game.toMove == Side::Upper});
    a.turn = turnBetween(before, game, mover, note, wordsOfMove(seating.rules));
    a.tally = endIfOver(game, mover, seating.upperName, a.events);
}

// The laid tiles go onto the board, the rack is filled and the turn handed over.
void accept(Applied& a, GameModel& game, const GameModel& before, Side mover, const DrawTile& draw,
            const Seating& seating) {
    a.outcome = Applied::Outcome::Played;
    a.events.push_back({.kind = Kind::MoveCommitted});
    // The rack is read before commitLaidTiles, while laid tiles still count by their slots; for
    // example, tiles 17 and 40 laid from slots 2 and 5 give SlotEmptied for slots 2 and 5.
    const RackTiles rack = game.rack(mover);
    const std::bitset<kTileCount + 1> committed = commitLaidTiles(game);
    for (int i = 1; i <= kRackSlots; ++i)
        if (rack[i] && committed[rack[i]])
            a.events.push_back(
                {.kind = Kind::SlotEmptied, .upper = mover == Side::Upper, .slot = i});
    backToRackAndRefill(game, draw, a.events);
    a.events.push_back({.kind = Kind::PiecesShown});
    a.wordRejected = false;
    a.events.push_back({.kind = Kind::ScoresSet, .scores = game.scores});
    endTurn(a, game, before, mover, {}, seating);
}

// The outcome stays Refused; an empty reason means the player is told nothing.
Applied refused(std::string why = {}) {
    Applied a;
    a.refusal = std::move(why);
    return a;
}

// Classic rules: at most one down and one across word, both asked about; a declined word
// passes the turn, and the move's tiles leave the game.
Applied applyClassic(GameModel& game, const GameModel& before, Side mover,
                     const std::vector<WordCheck>& judgement, const DrawTile& draw,
                     const Seating& seating, bool wordRejected, const std::vector<int>& lifted) {
    // The words are read from the board with the move's tiles as they lie.
    const MoveWords w = classicWords(rulesBoardOf(game));
    // Every word is judged before the move is played: one no one judged refuses it.
    if (judgement.size() < static_cast<size_t>(!w.downWord.empty() + !w.acrossWord.empty()))
        return refused();
    Applied a;
    // Covering the centre row marks the first word as played.
    if (w.coversCentreRow) game.firstWordPlayed = true;
    usePremiums(game, w.premiumsUsed.data(), w.premiumCount, a.events);

    SideScores& scores = game.scores[index(mover)];
    const SideScores was = scores;
    // llround rounds halves away from zero, so 12.5 scores 13.
    const long long round = std::llround(w.moveScore);
    scores.round = round;
    // The first score of the game counts double once: a round of 12 adds 24, and the flag is then
    // cleared.
    addTo(scores.total, game.firstScoreDoubles ? 2 * round : round);
    game.firstScoreDoubles = false;
    // Each word of exactly eight characters adds 50 to both bonus and total, so two such words add
    // 100.
    for (const std::string* word : {&w.downWord, &w.acrossWord})
        if (word->size() == 8) {
            addTo(scores.bonus, 50);
            addTo(scores.total, 50);
        }
    bool allKnown = true, rejected = false;
    // Every check is read: any Refused sets wordRejected and adds an event; Refused or AddFailed
    // rejects the move; anything but Known cancels the score.
    for (const WordCheck check : judgement) {
        if (check == WordCheck::Refused) {
            wordRejected = true;
            a.events.push_back({.kind = Kind::WordRefused});
        }
        allKnown = allKnown && check == WordCheck::Known;
        rejected = rejected || check == WordCheck::Refused || check == WordCheck::AddFailed;
    }
    // A word the list did not hold earns nothing, even once the player added it.
    if (!allKnown) {
        // Only total and bonus go back, so the score already added to them is undone.
        scores.total = was.total;
        scores.bonus = was.bonus;
    }

    const bool upper = mover == Side::Upper;
    if (rejected) {
        TurnNote note;
        a.outcome = Applied::Outcome::Rejected;
        note.rejected = true;
        // The history's words come from the board as it was before, with the laid tiles placed on
        // it again.
        note.words = wordsOfMove(seating.rules)(withLaidTilesBack(game), laidOnBoard(game), game);
        // The computer's word declined by the player: it keeps its tiles. Networked, a
        // player who declined the word keeps them too.
        const bool kept = seating.twoPlayer && seating.networked && wordRejected;
        // Tiles leave the game only for a person's move whose tiles are not kept.
        if (!isComputer(seating, mover) && !kept) {
            std::array<bool, kRackSlots + 1> picked{};
            // A slot is picked if the mover's tile from it is laid, or if the tile is one the move
            // lifted and it still has a slot.
            for (const TileState& t : game.tiles)
                if (t.place.kind == Place::Kind::Laid && t.place.side == mover)
                    picked[t.place.slot] = true;
            for (const int n : lifted)
                if (const int slot = game.slotOf(mover, n)) picked[slot] = true;
            const RackTiles rack = game.rack(mover);
            // Each picked slot's tile leaves the game, and its slot is then filled from the bag by
            // the refill below.
            for (int i = 1; i <= kRackSlots; ++i) {
                if (!picked[i]) continue;
                game.tiles[rack[i]] = {Place::outOfPlay(), 0};
                a.events.push_back({.kind = Kind::TileLeftGame,
                                    .upper = upper,
                                    .slot = i,
                                    .tile = rack[i],
                                    .twoPlayer = seating.twoPlayer});
            }
        }
        backToRackAndRefill(game, draw, a.events);
        // Only a person's declined move gets its premiums back; a column of 0 marks a premium
        // square the move did not use.
        if (!isComputer(seating, mover))
            for (const Square& sq : {w.tripleWordSquare, w.doubleWordSquare, w.tripleLetterSquare,
                                     w.doubleLetterSquare})
                if (sq.column != 0) {
                    givePremiumBack(game, sq.column, sq.row);
                    a.events.push_back(
                        {.kind = Kind::PremiumRestored, .column = sq.column, .row = sq.row});
                }
        a.wordRejected = wordRejected;
        a.events.push_back({.kind = Kind::ScoresSet, .scores = game.scores, .rejected = true});
        endTurn(a, game, before, mover, note, seating);
    } else
        accept(a, game, before, mover, draw, seating);
    // Set after endTurn, because endTurn writes a.turn afresh.
    a.turn.acrossOnly = w.downWord.empty() && !w.acrossWord.empty();
    return a;
}

// Standard rules: a placement the rules refuse, or a word the list lacks, refuses the move
// and the mover keeps it; every word counts, with 50 for all seven tiles.
Applied applyStandard(GameModel& game, const GameModel& before, Side mover,
                      const std::vector<WordCheck>& judgement, const DrawTile& draw,
                      const Seating& seating) {
    // The move is judged with the count of tiles still on the mover's rack.
    const StandardMove m = standardMove(rulesBoardOf(game), game.tilesOnRack(mover));
    if (m.placement != Placement::Legal) return refused(placementMessage(m.placement));
    // Checks are read in word order; a word with no check refuses the move silently, and one
    // neither Known nor Added refuses it, naming the word unless the computer moved.
    for (size_t i = 0; i < m.words.size(); ++i) {
        if (i >= judgement.size()) return refused();  // a word no one judged
        if (judgement[i] != WordCheck::Known && judgement[i] != WordCheck::Added)
            return refused(
                isComputer(seating, mover) ? "" : m.words[i].text + " is not in the word list.");
    }
    Applied a;
    SideScores& scores = game.scores[index(mover)];
    // round holds the words' score, bonus gets m.bonus, and total gets m.score as standardMove
    // gave it.
    scores.round = m.wordsScore;
    if (m.bonus) addTo(scores.bonus, m.bonus);
    addTo(scores.total, m.score);
    // Under these rules the first score is never doubled; the flag is only cleared.
    game.firstScoreDoubles = false;
    usePremiums(game, m.premiumsUsed.data(), m.premiumCount, a.events);
    game.firstWordPlayed = true;
    accept(a, game, before, mover, draw, seating);
    return a;
}

// The side's rack, or the chosen tiles of it, go back into the bag; the peer hears of
// each slot emptied, unless the side is the computer.
void emptyRack(GameModel& game, Side side, bool computer, std::vector<Event>& events,
               const std::vector<int>& chosen = {}) {
    // With `chosen` empty every slot is handled, so a person's rack sends SlotEmptied even for
    // slots that were already empty.
    for (int slot = 1; slot <= kRackSlots; ++slot) {
        const int n = game.tileInSlot(side, slot);
        // With tiles chosen, only slots holding one of them are emptied.
        if (!chosen.empty() && std::find(chosen.begin(), chosen.end(), n) == chosen.end()) continue;
        if (n) {
            game.tiles[n] = {Place::inBag(), 0};
            events.push_back({.kind = Kind::TileToBag, .tile = n, .computer = computer});
        }
        if (!computer)
            events.push_back(
                {.kind = Kind::SlotEmptied, .upper = side == Side::Upper, .slot = slot});
    }
}

// Tally: each side loses what is left on its rack; a side that went out gains the other's.
Turn tally(GameModel& game, const Side* wentOut, const std::string& upperName,
           std::vector<Event>& events) {
    // The model as it stood before the tally is kept, so the rack values and the turn's change are
    // measured from it.
    const GameModel start = game;
    const std::array<int, 2> left{start.rackValue(Side::PlayerOne), start.rackValue(Side::Upper)};
    const std::array<int, 2> change =
        tallyChanges(left, wentOut ? std::optional(*wentOut) : std::nullopt);
    // change[side] goes to scores[side] for sides 0 and 1, so the order of `left` must match that
    // of the score array.
    for (int side : {0, 1}) {
        SideScores& scores = game.scores[side];
        const long long was = valueOf(scores.total);
        const long long now = totalAfterTally(was, change[side]);
        // round records the difference, whatever totalAfterTally did to the sum.
        scores.round = now - was;
        scores.total = now;
    }
    // gameOver is set before tallyBetween compares the two models, so the turn shows the game
    // ending.
    game.gameOver = true;
    const Turn turn = tallyBetween(start, game, left, wentOut);
    events.push_back({.kind = Kind::ScoresSet, .scores = game.scores});
    events.push_back({.kind = Kind::GameOver, .text = gameOverLine(turn, upperName)});
    return turn;
}

}  // namespace

void fillRack(GameModel& game, Side side, const DrawTile& draw, std::vector<Event>& events) {
    const bool upper = side == Side::Upper;
    std::array<bool, kRackSlots + 1> drawn{};  // slides in from the bag
    // Only empty slots draw, in slot order; draw sees the tiles already drawn in this pass, since
    // each is placed on the model as it comes.
    for (int k = 1; k <= kRackSlots; ++k) {
        if (game.tileInSlot(side, k)) continue;
        const int n = draw(game, side);
        // A number not in the bag, such as 0 for an empty bag, leaves the slot empty.
        if (!game.inBag(n)) continue;
        game.tiles[n] = {Place::onRack(side, k), 0};
        drawn[k] = true;
        events.push_back({.kind = Kind::TileDrawn, .upper = upper, .slot = k, .tile = n});
    }
    const RackTiles rack = game.rack(side);
    // Every occupied slot is then reported, and slid marks those just drawn from the bag.
    for (int k = 1; k <= kRackSlots; ++k)
        if (rack[k])
            events.push_back({.kind = Kind::TileInSlot,
                              .upper = upper,
                              .slot = k,
                              .tile = rack[k],
                              .slid = drawn[k]});
}

std::optional<Turn> endIfOver(GameModel& game, Side mover, const std::string& upperName,
                              std::vector<Event>& events) {
    // Nothing happens before a game starts or after it ends.
    if (game.gameOver || !game.gameOn) return std::nullopt;
    const int tiles = game.tilesOnBoard();
    // A negative count marks the first hand-over of a game, which only records how many tiles lie
    // on the board.
    if (game.tilesAtHandOver < 0) {  // the hand-over that opens a game
        game.tilesAtHandOver = tiles;
        return std::nullopt;
    }
    // A turn lays no tile when the board count has not changed: 40 tiles at the last hand-over and
    // 40 now counts a scoreless turn.
    game.scorelessTurns = scorelessAfter(game.scorelessTurns, tiles != game.tilesAtHandOver);
    game.tilesAtHandOver = tiles;
    // The mover went out when its rack is empty; endingAfter also weighs the bag and the scoreless
    // count.
    switch (endingAfter(game.scorelessTurns, game.tilesInBag(), game.tilesOnRack(mover) == 0)) {
        case Ending::WentOut:
            return tally(game, &mover, upperName, events);
        case Ending::Scoreless:
            return tally(game, nullptr, upperName, events);
        case Ending::None:
            break;
    }
    return std::nullopt;
}

std::optional<Turn> handOver(GameModel& game, Side to, const std::string& upperName,
                             std::vector<Event>& events) {
    game.toMove = to;
    events.push_back({.kind = Kind::TurnHandedOver, .upper = to == Side::Upper});
    // The side that just moved is the opponent of `to`.
    return endIfOver(game, other(to), upperName, events);
}

Applied apply(GameModel& game, const Move& move, const std::vector<WordCheck>& judgement,
              const DrawTile& draw, const Seating& seating, bool wordRejectedBefore) {
    // Refused when no game is running, the game is over, or the move is not the mover's to make.
    if (!game.gameOn || game.gameOver || move.side != game.toMove) return refused();
    const Side mover = move.side;
    // `original` is the model to restore if the move is refused; `before` has its laid tiles
    // returned and is the model the turn is measured from.
    const GameModel original = game;
    const GameModel before = withLaidTilesBack(game);
    if (move.kind == Move::Kind::Place) {
        if (!layRest(game, move)) return refused();
        Applied a = seating.rules == RuleSet::Standard
                        ? applyStandard(game, before, mover, judgement, draw, seating)
                        : applyClassic(game, before, mover, judgement, draw, seating,
                                       wordRejectedBefore, move.lifted);
        // A refused move of tiles leaves the model exactly as it came in.
        if (!a) game = original;
        return a;
    }
    // Checks that do not concern tiles laid use the model as it stands.
    if (moveProblem(game, move)) return refused();
    // A trade is taken only from the computer.
    if (move.kind == Move::Kind::Trade && !isComputer(seating, mover)) return refused();
    // Tiles left lying on the board by a pass, swap or trade go back to the rack first.
    game = before;
    Applied a;
    a.outcome = Applied::Outcome::Played;
    a.wordRejected = wordRejectedBefore;
    TurnNote note;
    switch (move.kind) {
        case Move::Kind::Pass:
            a.events.push_back({.kind = Kind::Passed,
                                .upper = mover == Side::Upper,
                                .computer = isComputer(seating, mover)});
            break;
        case Move::Kind::Swap:
            // Every tile given back, those drawn again too.
            note.returned = move.exchanged;
            // With no tiles named, the swap gives back the whole rack.
            if (note.returned.empty())
                for (int n : game.rack(mover))
                    if (n) note.returned.push_back(n);
            emptyRack(game, mover, isComputer(seating, mover), a.events, move.exchanged);
            fillRack(game, mover, draw, a.events);
            break;
        case Move::Kind::Trade:
            // The classic computer's trade empties and fills its rack twice.
            emptyRack(game, mover, true, a.events);
            fillRack(game, mover, draw, a.events);
            a.events.push_back({.kind = Kind::TilesChanged});
            emptyRack(game, mover, true, a.events);
            fillRack(game, mover, draw, a.events);
            note.traded = true;
            break;
        case Move::Kind::Place:
            break;
    }
    endTurn(a, game, before, mover, note, seating);
    // A swap that drew its own tiles back is a swap all the same.
    if (move.kind == Move::Kind::Swap) a.turn.kind = TurnKind::Swap;
    // A player's swap is told after the hand-over; Player Two's is not told at all.
    if (move.kind == Move::Kind::Swap && mover == Side::PlayerOne)
        a.events.push_back({.kind = Kind::TilesChanged});
    return a;
}

// Standard rules give words only for a legal placement; classic rules give the down word before
// the across word, skipping empty ones, which is the order the judgement is read in.
WordsToJudge wordsToJudge(const GameModel& game, RuleSet rules) {
    WordsToJudge j;
    if (rules == RuleSet::Standard) {
        const StandardMove m = standardMove(rulesBoardOf(game), game.tilesOnRack(game.toMove));
        j.placement = m.placement;
        if (m.placement == Placement::Legal)
            for (const FoundWord& w : m.words) j.words.push_back(w.text);
        return j;
    }
    const MoveWords w = classicWords(rulesBoardOf(game));
    for (const std::string* word : {&w.downWord, &w.acrossWord})
        if (!word->empty()) j.words.push_back(*word);
    return j;
}

namespace {

// Starts from the board before the move and places each laid tile's face where it lies afterwards;
// tiles off the board are skipped.
RulesBoard boardOfMove(const GameModel& before, const std::vector<int>& laid,
                       const GameModel& after) {
    RulesBoard board = rulesBoardOf(before);
    for (int n : laid)
        if (const Place& p = after.tiles[n].place; onBoard(p.column, p.row))
            board.laid[p.column][p.row] = faceOf(after, n);
    return board;
}

}  // namespace

bool classicWordOnlyAcross(const GameModel& before, const std::vector<int>& laid,
                           const GameModel& after) {
    const MoveWords w = classicWords(boardOfMove(before, laid, after));
    return w.downWord.empty() && !w.acrossWord.empty();
}

WordsOfMove wordsOfMove(RuleSet rules) {
    // The closure captures only the rule set; under standard rules the rack count is passed as 0,
    // since only the words are read.
    return [rules](const GameModel& before, const std::vector<int>& laid, const GameModel& after) {
        const RulesBoard board = boardOfMove(before, laid, after);
        std::vector<std::string> words;
        if (rules == RuleSet::Standard) {
            for (const FoundWord& w : standardMove(board, 0).words) words.push_back(w.text);
        } else {
            const MoveWords w = classicWords(board);
            for (const std::string* word : {&w.downWord, &w.acrossWord})
                if (!word->empty()) words.push_back(*word);
        }
        return words;
    };
}

}  // namespace wl
