// The wire format: every message built character for character, and read back.
#include "network/messages.h"

#include <gtest/gtest.h>

namespace wl::msg {
namespace {

// Each builder's output must match its text exactly, quirks included: the spaces in "PIECE= 3",
// "BONUSC= 50" and "TOP= 4746", and the TOP=120 of compTile and POS=15720 of movePiece, which take
// no argument. Any change here alters the bytes on the wire.
TEST(Messages, CatalogueTexts) {
    struct Case {
        std::string built, expected;
    } cases[] = {
        {chat("hi there"), "&CHAT//hi there//END"},
        {compTrue(), "&COMP=TRUE////END"},
        {compFalse(), "&COMP=FALSE////END"},
        {pass(), "&PASS////END"},
        {tradedTiles(), "&TRADEDTILES////END"},
        {sendMsg(), "&SENDMSG////END"},
        {formSetup(), "&FORMSETUP////END"},
        {myPieces(3, "A,1@5"), "&MYPIECES//INDEX=3VALUE=A,1@5//END"},
        {compPieces(7, "BLANK@100"), "&COMPPIECES//INDEX=7VALUE=BLANK@100//END"},
        {clearPc(100), "&CLEARPC//100//END"},
        {player1Tile(5165, 19, " 4746"), "&PLAYER1TILE//LEFT=5165PIECE=19TOP= 4746//END"},
        {player1Tile(1050, 0, "9200"), "&PLAYER1TILE//LEFT=1050PIECE=0TOP=9200//END"},
        {compTile(4470, 98), "&COMPTILE//LEFT=4470PIECE=98TOP=120//END"},
        {clrMyPiece(3), "&CLRMYPIECE//PIECE= 3//END"},
        {clrCompPiece(7), "&CLRCOMPPIECE//PIECE= 7//END"},
        {movePiece(42), "&MOVEPIECE//INDEX=42//POS=15720//END"},
        {setPiece(99, "BLANK"), "&SETPIECE//INDEX=99//VALUE=BLANK//END"},
        {moveCompPieces(12), "&MOVECOMPPIECES//INDEX=12//END"},
        {scoreBoard(7, 8, "E,1@20"), "&SCOREBOARD//X=7//Y=8&VALUE=E,1@20//END"},
        {clearPiece(19, 2190, 9200), "&CLEARPIECE//PIECE=19LEFT=2190//TOP=9200//END"},
        {clrScoreBoard(), "&CLRSCOREBOARD////END"},
        {applyScore(), "&APPLYSCORE////END"},
        {boardX(12, 15), "&BOARDX//X=12//Y=15//END"},
        {redoPieces(1, 1), "&REDOPIECES//X=1//Y=1//END"},
        {showPieces(), "&SHOWPIECES////END"},
        {blnk0(5730, 4746, 8, 8, "E0@99"),
         "&BLNK0//LEFT=5730//TOP=4746//SCX=8//SCY=8//TXT=E0@99//END"},
        {blnk1(5730, 4746, 8, 8, "E0@100"),
         "&BLNK1//LEFT=5730//TOP=4746//SCX=8//SCY=8//TXT=E0@100//END"},
        {clearBlnk0(), "&CLEARBLNK0////END"},
        {clearBlnk1(), "&CLEARBLNK1////END"},
        {blankC(8, 9), "&BLANKC//X=8//X=5730//Y=5233//XC=8//YC=9//END"},
        {blank1(8, 9), "&BLANK1//X=8//X=5730//Y=5233//XC=8//YC=9//END"},
        {totalsC("12", "50", "112"), "&TOTALSC//THISROUNDC=12//BONUSC= 50//TOTALSCOREC=112//END"},
        {totals1("", "", "7"), "&TOTALS1//THISROUND1=//BONUS1= //TOTALSCORE1=7//END"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}

// number reads at most width characters after the key, looking from the found message on, and
// stops at the first non-digit. For example, totalsC("1234567", ...) with width 4 gives 1234, and
// "xy" gives 0 rather than failing.
TEST(Messages, ReadFieldsByKeyAndWidth) {
    struct Case {
        std::string message, searchKey, key;
        int width;
        long value;
    } cases[] = {
        {myPieces(3, "A,1@5"), "&MYPIECES//INDEX", "INDEX=", 3, 3},
        {player1Tile(5165, 19, " 4746"), "&PLAYER1TILE//", "//LEFT=", 5, 5165},
        {player1Tile(5165, 19, " 4746"), "&PLAYER1TILE//", "PIECE=", 5, 19},
        {player1Tile(5165, 19, " 4746"), "&PLAYER1TILE//", "TOP=", 8, 4746},
        {clrMyPiece(3), "&CLRMYPIECE", "PIECE=", 3, 3},
        {clearPiece(19, 2190, 120), "&CLEARPIECE//", "//TOP=", 5, 120},
        {totalsC("1234567", "50", "9"), "&TOTALSC", "ROUNDC=", 4, 1234},  // cut to its width
        {totalsC("12", "150", "9"), "&TOTALSC", "BONUSC=", 4, 150},
        {"&SETPIECE//INDEX=xy//VALUE=A,1//END", "&SETPIECE//", "INDEX=", 5, 0},  // no digits
    };
    for (const Case& c : cases) {
        // find yields an empty optional until a complete message with its terminator is in the
        // buffer, so this assert fails on a malformed case.
        auto m = find(c.message, c.searchKey);
        ASSERT_TRUE(m) << c.message;
        EXPECT_EQ(number(c.message, *m, c.key, c.width), c.value) << c.message << " " << c.key;
    }
    // A field that must hold a number: the classic reading's 0 for a sign or a letter is
    // told apart from a real 0.
    struct Whole {
        std::string field;
        // nullopt marks a field that holds no number. "-5", "x1", "" and " " all give it, while a
        // leading space is skipped (" 4746" gives 4746) and trailing text is ignored ("12x" gives
        // 12).
        std::optional<long> value;
    } wholes[] = {{" 4746", 4746},      {"0", 0},           {"-5", std::nullopt},
                  {"x1", std::nullopt}, {"", std::nullopt}, {" ", std::nullopt},
                  {"12x", 12}};
    for (const Whole& w : wholes) {
        // Each field is placed between "TOP=" and "//END". A width of 8 reaches past the longest
        // field, so the terminator also falls inside the read.
        const std::string m = "&PLAYER1TILE//LEFT=1050PIECE=3TOP=" + w.field + "//END";
        EXPECT_EQ(wholeNumber(m, *find(m, "&PLAYER1TILE//"), "TOP=", 8), w.value) << w.field;
    }
    std::string b = boardX(12, 3);
    // numberAfterKey reads right after the search key itself, so boardX(12, 3) gives the 12 of
    // "X=12//".
    EXPECT_EQ(numberAfterKey(b, *find(b, "&BOARDX//X="), "&BOARDX//X=", 3), 12);
    std::string pc = clearPc(7);
    EXPECT_EQ(numberAfterKey(pc, *find(pc, "&CLEARPC//"), "&CLEARPC//", 3), 7);
    std::string s = scoreBoard(7, 8, "E,1@20");
    EXPECT_EQ(text(s, *find(s, "&SCOREBOARD"), "&VALUE="), "E,1@20");
    // A key that is absent gives an empty result, unlike a key with no digits after it, which
    // gives 0.
    EXPECT_FALSE(number(s, *find(s, "&SCOREBOARD"), "NOPE=", 3));
}

TEST(Messages, FindWaitsForTheTerminatorAndCutKeepsTheRest) {
    std::string buf = "&PASS//";
    // Without "//END" the message is incomplete. find reports nothing, and the buffer has to wait
    // for the next read.
    EXPECT_FALSE(find(buf, "&PASS//"));
    buf += "//END";
    auto m = find(buf, "&PASS//");
    ASSERT_TRUE(m);
    // cut removes the message up to and including its terminator, which here leaves nothing.
    cut(buf, *m);
    EXPECT_EQ(buf, "");

    // Two messages in one read, and more than 1024 characters behind a removed one.
    std::string tail(3000, 'x');
    // compTrue is cut first, so the chat then starts the buffer and the 3000 characters after it
    // must survive both cuts.
    buf = compTrue() + chat("a") + tail;
    m = find(buf, "&COMP=TRUE//");
    cut(buf, *m);
    EXPECT_EQ(buf, chat("a") + tail);
    m = find(buf, "&CHAT//");
    EXPECT_EQ(*text(buf, *m, "&CHAT//"), "a");
    cut(buf, *m);
    EXPECT_EQ(buf, tail);
}

TEST(Messages, ChatTextWithTerminatorIsCutThere) {
    std::string buf = chat("one//END two");
    auto m = find(buf, "&CHAT//");
    // The first "//END" inside the chat ends the message, so only "one" is read, and cut leaves "
    // two//END" behind as stray bytes.
    EXPECT_EQ(*text(buf, *m, "&CHAT//"), "one");
    cut(buf, *m);
    EXPECT_EQ(buf, " two//END");
}

}  // namespace
}  // namespace wl::msg
