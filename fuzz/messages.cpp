// The message parser: any buffer, any key, any field. Whatever it finds lies inside the
// buffer and is what it says it is; a message built by the game reads back as it was built.
#include <cstdint>
#include <string>

#include "core/tileset.h"
#include "fuzz/harness.h"
#include "network/messages.h"

namespace wl::fuzz {
namespace {

// The fields the receive handler reads.
const char* const kFields[] = {
    "INDEX=", "VALUE=", "//X=",   "//Y=",  "LEFT=", "//LEFT=", "TOP=",    "//TOP=", "PIECE=",
    "//SCX=", "//SCY=", "//TXT=", "//XC=", "//YC=", "&VALUE=", "ROUND1=", "SCOREC="};

// Tries every key in the classic order on the same buffer. For each key it finds, it checks the
// Found against the bytes: the key sits at start, "//END" sits at terminator and is the first one
// after start, every number fits in width digits, every text is the tail just before the
// terminator, and cut removes exactly start to end().
void parseAnything(const std::string& buffer, int width) {
    for (const char* key : msg::kClassicKeyOrder) {
        const std::string_view k = key;
        const std::optional<msg::Found> m = msg::find(buffer, k);
        if (!m) continue;
        require(m->start + k.size() <= buffer.size() && buffer.compare(m->start, k.size(), k) == 0,
                "find: no key where it says");
        // terminator may equal start; end() must stay inside the buffer, and the five bytes at
        // terminator must spell "//END".
        require(m->terminator >= m->start && m->end() <= buffer.size() &&
                    buffer.compare(m->terminator, 5, "//END") == 0,
                "find: no terminator where it says");
        // Searching from start, the first "//END" must be the one reported, so a found message
        // never runs past another message's terminator.
        require(buffer.find("//END", m->start) == m->terminator, "find: not the first terminator");
        // limit is 10 to the power width. Width runs from 1 to 8, so limit is at most 100000000
        // and fits in long. For example, width 3 gives 1000, so any number read must lie in
        // 0..999.
        long limit = 1;
        for (int i = 0; i < width; ++i) limit *= 10;
        for (const char* field : kFields) {
            if (std::optional<long> v = msg::number(buffer, *m, field, width))
                require(*v >= 0 && *v < limit, "number: beyond its width");
            if (std::optional<std::string> t = msg::text(buffer, *m, field))
                require(t->size() <= m->terminator - m->start &&
                            buffer.compare(m->terminator - t->size(), t->size(), *t) == 0,
                        "text: not the end of its message");
        }
        // numberAfterKey returns a plain long rather than an optional, so its result is
        // range-checked on every found message.
        const long after = msg::numberAfterKey(buffer, *m, k, width);
        require(after >= 0 && after < limit, "numberAfterKey: beyond its width");
        // cut works on a copy, and the expected result is built from the original. For example,
        // with start 4 and end() 10 in a 12-byte buffer, bytes 0..3 and 10..11 remain.
        std::string rest = buffer;
        msg::cut(rest, *m);
        require(rest == buffer.substr(0, m->start) + buffer.substr(m->end()),
                "cut: not the message");
    }
}

// Builds a tile's text as the game sends it: tile number n in 1..kTileCount after an "@". For a
// blank, half the time the text is a letter from A to Z followed by "0", so letter index 2 gives
// "C0@n".
std::string tileTextOf(Input& in) {
    const int n = 1 + in.below(kTileCount);
    // The flag byte is consumed only when n is a blank, so later draws shift with the tile chosen.
    if (n >= kFirstBlank && in.flag())
        return std::string(1, 'A' + in.below(26)) + "0@" + std::to_string(n);
    return initialTileText(n) + "@" + std::to_string(n);
}

// A message of the catalogue built from values the game sends, found in a stream between
// other bytes and read back field by field as the receive handler reads it.
void roundTrip(Input& in) {
    // below(64) gives 0..63, and bytes takes at most that many, fewer if the input runs out.
    const std::string before = in.bytes(in.below(64));
    // Each value is 1-based, inside the range the game itself sends.
    const int slot = 1 + in.below(kRackSlots);
    const int tile = 1 + in.below(kTileCount);
    const int column = 1 + in.below(kBoardSize), row = 1 + in.below(kBoardSize);
    const std::string text = tileTextOf(in);
    struct Built {
        std::string message, key;
    };
    // Each message is paired with the key the receive handler looks it up by.
    const Built built[] = {
        {msg::myPieces(slot, text), "&MYPIECES//INDEX"},
        {msg::compPieces(slot, text), "&COMPPIECES//INDEX"},
        {msg::scoreBoard(column, row, text), "&SCOREBOARD"},
        {msg::blnk0(squareLeft(column), squareTop(row), column, row, text), "&BLNK0//"},
        {msg::clearPc(tile), "&CLEARPC//"},
        {msg::clearPiece(tile - 1, slotLeft(slot), kLowerRackTop), "&CLEARPIECE//"},
    };
    // std::size(built) is 6, so any byte picks one of the six entries.
    const Built& b = built[in.below(std::size(built))];
    // The stream before it holds no terminator, as a stream of whole messages does not
    // between two of them.
    std::string junk;
    // Dropping every '&' and '/' means the prefix can hold neither a key nor "//END". That leaves
    // the built message as the only possible match.
    for (char c : before)
        if (c != '&' && c != '/') junk += c;
    const std::string stream = junk + b.message;
    const std::optional<msg::Found> m = msg::find(stream, b.key);
    // The message must start right after the junk and end at the stream's end.
    require(m && m->start == junk.size() && m->end() == stream.size(),
            "a built message is not found");
    // The widths passed below match the message kind: 3 for a rack index or tile number, 2 for
    // board coordinates, and 5 for blank-letter fields and tile positions.
    auto num = [&](const char* key, int width) { return msg::number(stream, *m, key, width); };
    auto txt = [&](const char* key) { return msg::text(stream, *m, key); };
    if (b.key == "&MYPIECES//INDEX" || b.key == "&COMPPIECES//INDEX") {
        require(num("INDEX=", 3) == slot && txt("VALUE=") == text, "rack entry read back wrong");
    } else if (b.key == "&SCOREBOARD") {
        require(num("//X=", 2) == column && num("//Y=", 2) == row && txt("&VALUE=") == text,
                "square entry read back wrong");
    } else if (b.key == "&BLNK0//") {
        require(num("LEFT=", 5) == squareLeft(column) && num("//TOP=", 5) == squareTop(row) &&
                    num("//SCX=", 5) == column && num("//SCY=", 5) == row && txt("//TXT=") == text,
                "blank letter read back wrong");
    } else if (b.key == "&CLEARPC//") {
        require(msg::numberAfterKey(stream, *m, b.key, 3) == tile, "tile read back wrong");
    } else {
        // clearPiece was built with tile - 1, so PIECE reads back the zero-based number.
        require(num("PIECE=", 5) == tile - 1 && num("LEFT=", 5) == slotLeft(slot) &&
                    num("//TOP=", 5) == kLowerRackTop,
                "position read back wrong");
    }
}

}  // namespace
}  // namespace wl::fuzz

// The first byte gives width 1..8, which only parseAnything uses. The low bit of the next byte
// picks the round trip. Otherwise the remaining bytes are one buffer to parse.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    using namespace wl::fuzz;
    Input in(data, size);
    const int width = 1 + in.below(8);
    const bool built = in.flag();
    if (built) {
        roundTrip(in);
        return 0;
    }
    parseAnything(in.rest(), width);
    return 0;
}
