// The wire protocol between two copies of the game.
//
//   message  = "&" name "//" fields "//END"
//   fields   = key "=" value { ["//"] key "=" value }    (no fields: "&PASS////END")
//
// The terminator is the only framing: no length, no escaping, no acknowledgement.
// Numbers are decimal digits; a few fields carry the one leading blank of the old
// number-to-text conversion (" 3"). A receiver finds a message by its search key,
// its end by the first "//END" after that, reads numeric fields as a fixed number of
// characters after their key (blanks skipped, leading digits taken) and text fields
// up to the terminator, then cuts the message out of its buffer.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace wl::msg {

// Builders, one per message of the catalogue. Those that carry a tile take its number,
// and its blank's letter, and write the tile's text; the forms that take a text as written
// are for what a peer may send.
std::string chat(std::string_view text);
std::string compTrue();
std::string compFalse();
std::string pass();
std::string tradedTiles();
std::string sendMsg();
std::string formSetup();
std::string myPieces(int slot, std::string_view tileText);
std::string compPieces(int slot, std::string_view tileText);
std::string myPieces(int slot, int tile);
std::string compPieces(int slot, int tile);
std::string clearPc(int tile);
std::string player1Tile(int left, int picture, std::string_view top);  // top as written
std::string compTile(int left, int picture);
std::string clrMyPiece(int slot);
std::string clrCompPiece(int slot);
std::string movePiece(int picture);
std::string setPiece(int tile, std::string_view entry);
std::string setPiece(int tile);  // back in the bag
std::string moveCompPieces(int picture);
std::string scoreBoard(int column, int row, std::string_view tileText);
// Tile 0: the square emptied. A blank laid with its letter goes as it reads on the board.
std::string scoreBoard(int column, int row, int tile, char blankLetter = 0);
std::string clearPiece(int picture, int left, int top);
std::string clrScoreBoard();
std::string applyScore();
std::string boardX(int column, int row);
std::string redoPieces(int column, int row);
std::string showPieces();
std::string blnk0(int left, int top, int column, int row, std::string_view text);
std::string blnk1(int left, int top, int column, int row, std::string_view text);
// Blank `tile`'s letter, in the message of that blank's own box.
std::string blankLetter(int left, int top, int column, int row, int tile, char letter);
std::string clearBlnk0();
std::string clearBlnk1();
std::string blankC(int column, int row);
std::string blank1(int column, int row);
std::string totalsC(std::string_view thisRound, std::string_view bonus, std::string_view total);
std::string totals1(std::string_view thisRound, std::string_view bonus, std::string_view total);

// The search keys, in the order the classic receiver looks for them in what it has read.
inline constexpr std::array<const char*, 32> kClassicKeyOrder = {
    "&CHAT//",          "&COMP=TRUE//",     "&MOVEPIECE//",   "&REDOPIECES//",
    "&SETPIECE//",      "&APPLYSCORE//",    "&TRADEDTILES//", "&PASS//",
    "&CLRSCOREBOARD//", "&SHOWPIECES//",    "&BOARDX//X=",    "&MOVECOMPPIECES//INDEX=",
    "&COMP=FALSE//",    "&FORMSETUP//",     "&CLEARPC//",     "&SENDMSG//",
    "&CLEARBLNK0//",    "&CLEARBLNK1//",    "&CLEARPIECE//",  "&BLNK0//",
    "&BLNK1//",         "&CLRCOMPPIECE",    "&CLRMYPIECE",    "&TOTALSC",
    "&TOTALS1",         "&MYPIECES//INDEX", "&SCOREBOARD",    "&COMPPIECES//INDEX",
    "&PLAYER1TILE//",   "&COMPTILE//",      "&BLANKC//",      "&BLANK1//",
};

// One complete message found in a buffer: [start, end) spans it, terminator included.
struct Found {
    size_t start = 0;       // position of the search key
    size_t terminator = 0;  // position of its "//END"
    size_t end() const { return terminator + 5; }
};

// The first message with this search key whose terminator has arrived.
std::optional<Found> find(std::string_view buffer, std::string_view key);

// A numeric field: `width` characters after `key` (searched from the message start),
// blanks skipped, leading digits. Nothing when the key is missing from the message.
std::optional<long> number(std::string_view buffer, const Found& m, std::string_view key,
                           int width);
// As `number`, but nothing unless the field holds a number: a sign, a letter or the end
// where its first digit should be is no number (the classic reading takes them as 0).
std::optional<long> wholeNumber(std::string_view buffer, const Found& m, std::string_view key,
                                int width);
// A numeric field with no key of its own, read right after the search key.
long numberAfterKey(std::string_view buffer, const Found& m, std::string_view searchKey, int width);
// A text field: from after `key` to the terminator. Nothing when the key is missing.
std::optional<std::string> text(std::string_view buffer, const Found& m, std::string_view key);

// Cuts the message out, keeping all the text around it.
void cut(std::string& buffer, const Found& m);

}  // namespace wl::msg
