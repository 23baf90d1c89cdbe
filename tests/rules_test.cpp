// The rules read off the game model find what the scans of the classic record found.
#include <random>

#include <gtest/gtest.h>
#include "core/state.h"
#include "game/rules.h"
#include "scoring/standard.h"
#include "scoring/words.h"
#include "session/boardmodel.h"

namespace wl::test {
namespace {

GameModel randomPosition(std::mt19937& rng) {
    GameModel m = freshGame();
    m.gameOn = true;
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<int> bag;
    for (int n = 1; n <= kTileCount; ++n) bag.push_back(n);
    std::shuffle(bag.begin(), bag.end(), rng);
    auto take = [&] {
        const int n = bag.back();
        bag.pop_back();
        return n;
    };
    std::array<std::array<bool, kGridSize>, kGridSize> taken{};
    std::vector<Square> onBoardSquares;
    const int boardCount = pick(0, 3) == 0 ? 0 : pick(1, 45);
    for (int i = 0; i < boardCount; ++i) {
        Square s{pick(1, kBoardSize), pick(1, kBoardSize)};
        if (!onBoardSquares.empty() && pick(0, 9) < 8) {
            const Square near =
                onBoardSquares[pick(0, static_cast<int>(onBoardSquares.size()) - 1)];
            s = pick(0, 1) ? Square{near.column + pick(-1, 1) * 1, near.row}
                           : Square{near.column, near.row + pick(-1, 1)};
        }
        if (!onBoard(s.column, s.row) || taken[s.column][s.row]) continue;
        taken[s.column][s.row] = true;
        onBoardSquares.push_back(s);
        const int n = take();
        m.tiles[n].place = {Place::Kind::OnBoard, Side::PlayerOne, 0,
                            static_cast<std::uint8_t>(s.column), static_cast<std::uint8_t>(s.row)};
        if (n >= kFirstBlank)
            m.tiles[n].blankLetter = static_cast<char>((pick(0, 1) ? 'A' : 'a') + pick(0, 25));
    }
    // The move: mostly along one line, now and then astray, over a tile or in the margin.
    const bool across = pick(0, 1);
    Square at{pick(1, kBoardSize), pick(1, kBoardSize)};
    if (!onBoardSquares.empty() && pick(0, 3))
        at = onBoardSquares[pick(0, static_cast<int>(onBoardSquares.size()) - 1)];
    const int count = pick(1, 7);
    std::array<std::array<bool, kGridSize>, kGridSize> laidHere{};
    for (int slot = 1; slot <= count; ++slot) {
        Square s = at;
        const int roll = pick(0, 19);
        if (roll == 0)
            s = {pick(1, 16), pick(1, 16)};
        else if (roll == 1)
            s = {pick(-1, 1) + at.column, pick(-1, 1) + at.row};
        if (s.column < 1 || s.row < 1 || s.column > 16 || s.row > 16 || laidHere[s.column][s.row])
            continue;
        if (taken[s.column][s.row] && pick(0, 4)) {
            at = across ? Square{at.column + 1, at.row} : Square{at.column, at.row + 1};
            --slot;
            if (at.column > 16 || at.row > 16) break;
            continue;
        }
        laidHere[s.column][s.row] = true;
        const int n = take();
        m.tiles[n].place = {Place::Kind::Laid, Side::PlayerOne, static_cast<std::uint8_t>(slot),
                            static_cast<std::uint8_t>(s.column), static_cast<std::uint8_t>(s.row)};
        if (n >= kFirstBlank && pick(0, 3))
            m.tiles[n].blankLetter = static_cast<char>('A' + pick(0, 25));
        at = across ? Square{at.column + pick(1, 2) - (pick(0, 5) ? 0 : 1), at.row}
                    : Square{at.column, at.row + pick(1, 2) - (pick(0, 5) ? 0 : 1)};
        if (at.column > 16 || at.row > 16) break;
    }
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r)
            if (pick(0, 4) == 0) m.premiums[c][r] = Premium::None;
    return m;
}

TEST(Rules, ReadOffTheModelTheyFindWhatTheRecordScansFound) {
    std::mt19937 rng(7);
    int standardLegal = 0, classicWordsFound = 0;
    for (int i = 0; i < 20000; ++i) {
        const GameModel m = randomPosition(rng);
        ASSERT_EQ(m.problem(), std::nullopt) << i;
        GameState gs;
        writeRecord(m, gs);
        const RulesBoard board = rulesBoardOf(m);
        const wl::MoveWords before = findMoveWords(gs);
        const wl::MoveWords now = classicWords(board);
        ASSERT_EQ(now.downWord, before.downWord) << i;
        ASSERT_EQ(now.acrossWord, before.acrossWord) << i;
        ASSERT_EQ(now.moveScore, before.moveScore) << i;
        ASSERT_EQ(now.downScore, before.downScore) << i;
        ASSERT_EQ(now.coversCentreRow, before.coversCentreRow) << i;
        ASSERT_EQ(now.premiumCount, before.premiumCount) << i;
        ASSERT_EQ(now.premiumsUsed, before.premiumsUsed) << i;
        ASSERT_EQ(now.tripleWordSquare, before.tripleWordSquare) << i;
        ASSERT_EQ(now.doubleLetterSquare, before.doubleLetterSquare) << i;
        classicWordsFound += !now.downWord.empty() || !now.acrossWord.empty();
        for (int rackTiles : {6, 7}) {
            const auto old = findStandardMove(gs, rackTiles);
            const auto mine = standardMove(board, rackTiles);
            ASSERT_EQ(static_cast<int>(mine.placement), static_cast<int>(old.placement)) << i;
            ASSERT_EQ(mine.words.size(), old.words.size()) << i;
            for (size_t k = 0; k < old.words.size(); ++k) {
                ASSERT_EQ(mine.words[k].text, old.words[k].text) << i;
                ASSERT_EQ(mine.words[k].score, old.words[k].score) << i;
            }
            ASSERT_EQ(mine.score, old.score) << i;
            ASSERT_EQ(mine.tilesLaid, old.tilesLaid) << i;
            ASSERT_EQ(mine.premiumCount, old.premiumCount) << i;
            ASSERT_EQ(mine.premiumsUsed, old.premiumsUsed) << i;
            standardLegal += mine.placement == wl::Placement::Legal;
        }
    }
    EXPECT_GT(standardLegal, 2000);
    EXPECT_GT(classicWordsFound, 5000);
    std::printf("legal %d classic words %d\n", standardLegal, classicWordsFound);
}

}  // namespace
}  // namespace wl::test
