// The rules as the Rules window shows them.
#include "session/sidewindows.h"

namespace wl {

// Builds the classic text on the first call and keeps it in a function-local static, so every call
// returns a reference to the same string for the rest of the run. standardRulesText copies it, and
// rulesTextFor hands it out directly.
const std::string& rulesText() {
    // The worked examples follow the letter values listed here. DOG is D 2, doubled on the light
    // blue square to 4, plus O 1 and G 2, giving 7. AXE is 1 + 8 + 1 = 10, doubled to 20. CAT is 3
    // + 1 + 1 = 5, and counted double as a first move it adds 10. A change to a letter's value
    // must be carried into these sums and into the one in the standard text.
    static const std::string text =
        "PLAYERS AND OBJECT\r\n"
        "Wordlark is played by two: one person against the computer, two people taking turns "
        "at one machine, or two people on two machines joined over a network. Each player "
        "builds words on the board from the letter tiles on a rack, and the player with the "
        "higher score when play ends wins.\r\n"
        "\r\n"
        "THE BOARD\r\n"
        "The board is a grid of 15 columns, lettered A to O, and 15 rows, numbered 1 to 15. "
        "Words are laid either across, reading from left to right, or down, reading from top "
        "to bottom. The square in the middle of the board is marked with a star.\r\n"
        "\r\n"
        "THE TILES\r\n"
        "There are 100 tiles in the bag. 98 of them carry a letter and a point value; the "
        "other 2 are blank. A blank can stand for any letter. When you put a blank on the "
        "board you are asked which letter it stands for, and it keeps that letter for the "
        "rest of the game. A blank is worth no points.\r\n"
        "\r\n"
        "LETTER VALUES\r\n"
        "0 points: blank\r\n"
        "1 point: A, E, I, L, N, O, R, S, T, U\r\n"
        "2 points: D, G\r\n"
        "3 points: B, C, M, P\r\n"
        "4 points: F, H, V, W, Y\r\n"
        "5 points: K\r\n"
        "8 points: J, X\r\n"
        "10 points: Q, Z\r\n"
        "\r\n"
        "PREMIUM SQUARES\r\n"
        "Some squares are coloured. A light blue square (2x LS) doubles the value of the "
        "letter laid on it, and a dark blue square (3x LS) triples it. A pink square (2x WS) "
        "doubles the score of the move, and a red square (3x WS) triples it; a pink and a red "
        "square together multiply it by six. A premium square counts only in the turn in "
        "which a tile is first laid on it; after that it is an ordinary square.\r\n"
        "\r\n"
        "WHAT CLASSIC PLAY CHECKS AND HOW IT SCORES\r\n"
        "The game checks the words it finds against its dictionary, and nothing else. It does "
        "not check where the tiles of a turn lie: they need not be in one row or column, need "
        "not touch the tiles already on the board, and the first word need not cover the "
        "star. Play fair and the game scores fairly.\r\n"
        "It finds at most two words: one down, in the leftmost column where you laid a tile, "
        "and one across, in the topmost row where you laid a tile. Each counts only when it "
        "has two letters or more, and it may run through letters already on the board.\r\n"
        "The score of the move is the letters of the down word, plus every other tile you "
        "laid when there is a down word, plus the letters of the across word. Light and dark "
        "blue squares count only for the tiles of the first part; a pink or red square under "
        "any tile you laid then multiplies the whole. The first scored move of a game counts "
        "double in the total.\r\n"
        "For example: DOG laid down column H from H4, a light blue square, scores "
        "2 x 2 + 1 + 2 = 7. AXE laid down column E from E5, a pink square, scores "
        "(1 + 8 + 1) x 2 = 20. CAT laid across row 8 from G8 scores 3 + 1 + 1 = 5; as the "
        "first move of a game it adds 10 to the total.\r\n"
        "When a word is not in the dictionary you are asked whether to add it. If you add "
        "it, the move stands but earns nothing. If you do not, the move is rejected and the "
        "turn passes: the tiles of a rejected move leave the game, except in a networked game, "
        "where they go back to the rack. The premium squares of a rejected move count "
        "again.\r\n"
        "\r\n"
        "WHO GOES FIRST\r\n"
        "When a new game starts, a coin is tossed to decide who moves first. In the options "
        "panel you can instead choose that the player, or the computer, always starts.\r\n"
        "\r\n"
        "A TURN\r\n"
        "In your turn you do one of three things:\r\n"
        "1. Play a word. Click a tile of your rack, then the square where it goes, and "
        "repeat for every tile of the word. Then press Score Word. Clear takes the tiles of "
        "the turn back to your rack.\r\n"
        "2. Exchange tiles. Swap Tiles puts your whole rack back into the bag and gives you "
        "seven new tiles. This uses up your turn. Classic play lets you swap however few "
        "tiles are left in the bag: yours go back in first, so you may draw some of them "
        "again. The standard rules need at least seven tiles in the bag, and exchange only the "
        "tiles you mark by right-clicking them on your rack (with none marked, the whole "
        "rack); Swap Tiles asks before it uses up the turn.\r\n"
        "3. Pass. Pass gives the turn to your opponent without playing. Pressing Score Word "
        "without a tile on the board offers a pass too.\r\n"
        "The game is over when four turns in a row have put no tile on the board (passes, "
        "exchanges and rejected words all count), or when the bag is empty and the player "
        "who just moved has used all of his tiles.\r\n"
        "\r\n"
        "THE FIRST WORD\r\n"
        "The first word of the game should cover the star in the middle of the board; the "
        "computer's first word always does. The first word scores double.\r\n"
        "\r\n"
        "DRAWING TILES\r\n"
        "After each turn the rack is filled up again from the bag, so that the player has "
        "seven tiles while the bag lasts. Tiles are drawn at random. The Tiles menu shows how "
        "many tiles are left in the bag, and how many of each letter you have not seen yet: "
        "those in the bag and on the other player's rack together.\r\n"
        "\r\n"
        "LATER WORDS\r\n"
        "Every later word should use at least one letter already on the board, and all the "
        "tiles of one turn should go in a single row or a single column. The computer plays "
        "that way: its word runs through exactly one letter on the board and touches no "
        "other.\r\n"
        "\r\n"
        "BONUS\r\n"
        "A word of eight letters, which takes all seven tiles of a rack and one letter on the "
        "board, earns a bonus of 50 points on top of the score for the move.\r\n"
        "\r\n"
        "END OF THE GAME AND FINAL TALLY\r\n"
        "When the game ends, each player's score is reduced by the sum of the values of the "
        "tiles still on his rack, even below zero. If a player has used all of his "
        "tiles, the sum of the values of the tiles left on the opponent's rack is added to "
        "his score. The player with the higher final score wins. Once the game is over, "
        "press New Game to play again.\r\n"
        "\r\n"
        "ACCEPTABLE WORDS\r\n"
        "Any word found in the game's dictionary may be played, except words that always "
        "begin with a capital letter, abbreviations, and words that need an apostrophe or a "
        "hyphen. When a word is not in the dictionary you are asked whether to add it. The "
        "dictionary can be searched and edited from the Dictionary menu. The computer plays "
        "only words of two to eight letters.\r\n"
        "\r\n"
        "HINTS\r\n"
        "Against the computer, with Allow Hints checked under Setup, you may ask for a hint. "
        "The classic opponent gives one once the first word is on the board and while no "
        "blank is on your rack; the expert opponent gives one from the first move on, with a "
        "blank on your rack too. The suggested word is laid out on the board and its score "
        "shown; press Score Word to play it or Clear to take it back. A hint changes nothing "
        "until you play it.\r\n";
    return text;
}

namespace {

// Replaces the section under `title` (up to the next empty line) with `body`.
void replaceSection(std::string& text, const std::string& title, const std::string& body) {
    // The title must be followed directly by \r\n, so a heading is found as a whole title line.
    // Every section in rulesText ends in an empty line except the last, which runs to the end of
    // the text.
    const size_t at = text.find(title + "\r\n");
    // A title that is not in the text leaves the text unchanged without notice, so renaming a
    // heading in rulesText quietly keeps the classic paragraph in the standard text.
    if (at == std::string::npos) return;
    // The search starts at the title, so the first empty line after it closes the section. An
    // empty line added inside a section would end the replacement there and leave the rest of the
    // classic paragraph behind. Without a following empty line, the section runs to the end of the
    // text.
    const size_t end = text.find("\r\n\r\n", at);
    // The span replaced runs from the title to just before the empty line, which stays in place
    // and parts the new body from the next title. For BONUS, "BONUS\r\n…for the move." gives way
    // to "BONUS\r\n" plus the body, still followed by "\r\n\r\nEND OF THE GAME…". So a body needs
    // no closing line end. Only the first match of the title is replaced.
    text.replace(at, (end == std::string::npos ? text.size() : end) - at, title + "\r\n" + body);
}

// The standard text is the classic one with four sections rewritten. Every other section, such as
// the turn, the letter values and the final tally, is shared word for word. That is why the shared
// turn section already describes how the standard rules exchange tiles.
std::string standardRulesText() {
    std::string text = rulesText();
    // This example uses the same letter values: CAT is 3 + 1 + 1 = 5, doubled to 10 as the first
    // move.
    replaceSection(
        text, "WHAT CLASSIC PLAY CHECKS AND HOW IT SCORES",
        "Under the standard rules the game checks every move before it scores it. All the "
        "tiles of a move must lie in one row or one column, with no empty square between "
        "the first and the last of them. The first word must cover the star and have at "
        "least two letters; every later word must touch a tile already on the board. A "
        "move that breaks a rule is refused with a message that names the rule; your tiles "
        "stay where you laid them and it is still your turn.\r\n"
        "Every word the move makes is scored: the word along the line of the move, with the "
        "letters already on the board at both ends, and the word each new tile makes across "
        "it, when that has two letters or more. A word scores the sum of its letters; a blue "
        "square counts only under a tile laid in this move, and the pink and red squares "
        "under tiles laid in this move then multiply that word. The scores of all the words "
        "are added. The first move of a game counts double.\r\n"
        "For example: CAT laid across row 8 from G8 as the first move scores "
        "(3 + 1 + 1) x 2 = 10.\r\n"
        "A word that is not in the word list is refused with a message that names it: your "
        "tiles stay where you laid them and it is still your turn. Words can be added to the "
        "list from the Dictionary menu.");
    replaceSection(text, "THE FIRST WORD",
                   "The first word of the game must cover the star in the middle of the board "
                   "and have at least two letters. It scores double.");
    replaceSection(text, "LATER WORDS",
                   "Every later word must join the tiles already on the board, and all the tiles "
                   "of one turn lie in a single row or a single column.");
    // The condition for the bonus changes from an eight-letter word through one board letter to
    // any move that lays all seven tiles of a full rack.
    replaceSection(text, "BONUS",
                   "A player who lays all seven tiles of a full rack in one move earns a bonus of "
                   "50 points, shown in the Bonus box.");
    return text;
}

}  // namespace

// A function-local static is initialised when control first passes its declaration, so the
// standard text is built on the first call whatever the argument; that call also builds the
// classic text through rulesText. C++ initialises each static once even when calls race, and the
// references returned stay valid until the program ends.
const std::string& rulesTextFor(bool standard) {
    static const std::string standardText = standardRulesText();
    return standard ? standardText : rulesText();
}

}  // namespace wl
