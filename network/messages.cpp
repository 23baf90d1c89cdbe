/*
 * Builds each message of the protocol as a string and reads messages back out of a receive buffer.
 * Builders join a fixed name, key=value fields and the //END terminator, with numbers from
 * std::to_string. The reading side works in a fixed order. find locates a complete message by its
 * search key, and number, wholeNumber, numberAfterKey and text pull fields from inside the span it
 * returns. cut then removes that span so the next find cannot see it again.
 */
#include "network/messages.h"

#include "core/text.h"
#include "core/tileset.h"
#include "core/tiletext.h"
#include "core/types.h"

namespace wl::msg {

namespace {
// Plain decimal, a minus sign for negatives and no leading blank.
std::string n(long v) {
    return std::to_string(v);
}
const std::string kEnd = "//END";
}  // namespace

// The text goes in unchanged: chat("hi") gives "&CHAT//hi//END".
std::string chat(std::string_view text) {
    return "&CHAT//" + std::string(text) + kEnd;
}
// A message without fields has an empty field list between "//" and "//END", hence the four
// slashes.
std::string compTrue() {
    return "&COMP=TRUE////END";
}
std::string compFalse() {
    return "&COMP=FALSE////END";
}
std::string pass() {
    return "&PASS////END";
}
std::string tradedTiles() {
    return "&TRADEDTILES////END";
}
std::string sendMsg() {
    return "&SENDMSG////END";
}
std::string formSetup() {
    return "&FORMSETUP////END";
}

// No separator comes between the index and the next key: myPieces(3, "A") gives
// "&MYPIECES//INDEX=3VALUE=A//END", and a digit reader stops at the V.
std::string myPieces(int slot, std::string_view tileText) {
    return "&MYPIECES//INDEX=" + n(slot) + "VALUE=" + std::string(tileText) + kEnd;
}
std::string compPieces(int slot, std::string_view tileText) {
    return "&COMPPIECES//INDEX=" + n(slot) + "VALUE=" + std::string(tileText) + kEnd;
}
std::string myPieces(int slot, int tile) {
    return myPieces(slot, rackText(tile));
}
std::string compPieces(int slot, int tile) {
    return compPieces(slot, rackText(tile));
}
std::string clearPc(int tile) {
    return "&CLEARPC//" + n(tile) + kEnd;
}
std::string player1Tile(int left, int picture, std::string_view top) {
    return "&PLAYER1TILE//LEFT=" + n(left) + "PIECE=" + n(picture) + "TOP=" + std::string(top) +
           kEnd;
}
std::string compTile(int left, int picture) {
    // TOP is fixed at 120 for every computer tile.
    return "&COMPTILE//LEFT=" + n(left) + "PIECE=" + n(picture) + "TOP=120" + kEnd;
}
std::string clrMyPiece(int slot) {
    return "&CLRMYPIECE//PIECE=" + signedText(slot) + kEnd;
}
std::string clrCompPiece(int slot) {
    return "&CLRCOMPPIECE//PIECE=" + signedText(slot) + kEnd;
}
std::string movePiece(int picture) {
    // POS is fixed at 15720 for every picture.
    return "&MOVEPIECE//INDEX=" + n(picture) + "//POS=15720" + kEnd;
}
std::string setPiece(int tile, std::string_view entry) {
    return "&SETPIECE//INDEX=" + n(tile) + "//VALUE=" + std::string(entry) + kEnd;
}
std::string setPiece(int tile) {
    return setPiece(tile, initialTileText(tile));
}
std::string moveCompPieces(int picture) {
    return "&MOVECOMPPIECES//INDEX=" + n(picture) + kEnd;
}
std::string scoreBoard(int column, int row, std::string_view tileText) {
    return "&SCOREBOARD//X=" + n(column) + "//Y=" + n(row) + "&VALUE=" + std::string(tileText) +
           kEnd;
}
std::string scoreBoard(int column, int row, int tile, char blankLetter) {
    // Tile 0 sends an empty text, which stands for the square being emptied.
    return scoreBoard(column, row, tile ? squareText(tile, blankLetter) : std::string());
}
std::string clearPiece(int picture, int left, int top) {
    return "&CLEARPIECE//PIECE=" + n(picture) + "LEFT=" + n(left) + "//TOP=" + n(top) + kEnd;
}
std::string clrScoreBoard() {
    return "&CLRSCOREBOARD////END";
}
std::string applyScore() {
    return "&APPLYSCORE////END";
}
std::string boardX(int column, int row) {
    return "&BOARDX//X=" + n(column) + "//Y=" + n(row) + kEnd;
}
std::string redoPieces(int column, int row) {
    return "&REDOPIECES//X=" + n(column) + "//Y=" + n(row) + kEnd;
}
std::string showPieces() {
    return "&SHOWPIECES////END";
}

namespace {
// blnk("BLNK0", 100, 200, 3, 4, "E") gives "&BLNK0//LEFT=100//TOP=200//SCX=3//SCY=4//TXT=E//END".
std::string blnk(const char* name, int left, int top, int column, int row, std::string_view text) {
    return std::string("&") + name + "//LEFT=" + n(left) + "//TOP=" + n(top) +
           "//SCX=" + n(column) + "//SCY=" + n(row) + "//TXT=" + std::string(text) + kEnd;
}
std::string blank(const char* name, int column, int row) {
    // The key X appears twice, first with the column and then with 565*column+1210, while Y is
    // 487*row+850. Column 3, row 2 give "//X=3//X=2905//Y=1824//XC=3//YC=2".
    return std::string("&") + name + "//X=" + n(column) + "//X=" + n(565L * column + 1210) +
           "//Y=" + n(487L * row + 850) + "//XC=" + n(column) + "//YC=" + n(row) + kEnd;
}
std::string totals(const char* side, std::string_view thisRound, std::string_view bonus,
                   std::string_view total) {
    // Only the bonus value follows a blank after "=": totalsC("12", "0", "150") gives
    // "&TOTALSC//THISROUNDC=12//BONUSC= 0//TOTALSCOREC=150//END".
    return std::string("&TOTALS") + side + "//THISROUND" + side + "=" + std::string(thisRound) +
           "//BONUS" + side + "= " + std::string(bonus) + "//TOTALSCORE" + side + "=" +
           std::string(total) + kEnd;
}
}  // namespace

std::string blnk0(int left, int top, int column, int row, std::string_view text) {
    return blnk("BLNK0", left, top, column, row, text);
}
std::string blnk1(int left, int top, int column, int row, std::string_view text) {
    return blnk("BLNK1", left, top, column, row, text);
}
std::string blankLetter(int left, int top, int column, int row, int tile, char letter) {
    const std::string text = squareText(tile, letter);
    // kFirstBlank goes in BLNK0's message, and any other tile in BLNK1's.
    return tile == kFirstBlank ? blnk0(left, top, column, row, text)
                               : blnk1(left, top, column, row, text);
}
std::string clearBlnk0() {
    return "&CLEARBLNK0////END";
}
std::string clearBlnk1() {
    return "&CLEARBLNK1////END";
}
std::string blankC(int column, int row) {
    return blank("BLANKC", column, row);
}
std::string blank1(int column, int row) {
    return blank("BLANK1", column, row);
}
std::string totalsC(std::string_view a, std::string_view b, std::string_view t) {
    return totals("C", a, b, t);
}
std::string totals1(std::string_view a, std::string_view b, std::string_view t) {
    return totals("1", a, b, t);
}

std::optional<Found> find(std::string_view buffer, std::string_view key) {
    // Only the first occurrence of the key counts; if no "//END" follows it yet, nothing is found
    // and the message stays in the buffer for a later read.
    size_t p = buffer.find(key);
    if (p == std::string_view::npos) return std::nullopt;
    // The first terminator after the key ends the message, so a text field holding "//END" ends
    // there.
    size_t e = buffer.find(kEnd, p);
    if (e == std::string_view::npos) return std::nullopt;
    return Found{p, e};
}

namespace {
// The leading digits of `width` characters after blanks; `digits` counts them.
long digitsAt(std::string_view buffer, size_t from, const Found& m, int width, int* digits) {
    // The window is width characters long and is cut at the terminator. With " 12X" and width 4,
    // the blank is skipped and 12 is read, 2 digits; with width 2, only " 1" is seen and 1 is
    // read.
    size_t stop = std::min(from + static_cast<size_t>(width), m.terminator);
    size_t i = from;
    while (i < stop && buffer[i] == ' ') ++i;
    long v = 0;
    const size_t first = i;
    for (; i < stop && buffer[i] >= '0' && buffer[i] <= '9'; ++i) v = v * 10 + (buffer[i] - '0');
    if (digits) *digits = static_cast<int>(i - first);
    return v;
}
long digitsAt(std::string_view buffer, size_t from, const Found& m, int width) {
    return digitsAt(buffer, from, m, width, nullptr);
}
}  // namespace

std::optional<long> number(std::string_view buffer, const Found& m, std::string_view key,
                           int width) {
    // The key is searched from the message start; a match at or past the terminator belongs to a
    // later message and counts as missing.
    size_t k = buffer.find(key, m.start);
    if (k == std::string_view::npos || k >= m.terminator) return std::nullopt;
    // A key followed by no digits reads as 0.
    return digitsAt(buffer, k + key.size(), m, width);
}

std::optional<long> wholeNumber(std::string_view buffer, const Found& m, std::string_view key,
                                int width) {
    size_t k = buffer.find(key, m.start);
    if (k == std::string_view::npos || k >= m.terminator) return std::nullopt;
    int digits = 0;
    const long v = digitsAt(buffer, k + key.size(), m, width, &digits);
    // Zero digits, as with "-3" or a letter, gives nothing rather than 0.
    if (digits == 0) return std::nullopt;
    return v;
}

long numberAfterKey(std::string_view buffer, const Found& m, std::string_view searchKey,
                    int width) {
    // No search here: digits are read right after the search key, such as the tile number in
    // "&CLEARPC//12//END".
    return digitsAt(buffer, m.start + searchKey.size(), m, width);
}

std::optional<std::string> text(std::string_view buffer, const Found& m, std::string_view key) {
    size_t k = buffer.find(key, m.start);
    // A key ending exactly at the terminator gives an empty text.
    if (k == std::string_view::npos || k + key.size() > m.terminator) return std::nullopt;
    return std::string(buffer.substr(k + key.size(), m.terminator - k - key.size()));
}

void cut(std::string& buffer, const Found& m) {
    // Erases from the search key through "//END"; anything before the key, such as partial or
    // other messages, stays in the buffer.
    buffer.erase(m.start, m.end() - m.start);
}

}  // namespace wl::msg
