/*
 * Reads and writes tile texts: a text names a tile by the decimal number after its first "@", and
 * is accepted only when it is exactly a text the game would write for that tile.
 */
#include "core/tiletext.h"

#include "core/tileset.h"
#include "core/types.h"

namespace wl {

int tileNumber(std::string_view text) {
    const size_t at = text.find('@');
    if (at == std::string_view::npos) return 0;
    int n = 0;
    size_t digits = 0;
    // At most four digits are read, so n cannot overflow: "@00022" has five and gives 0, while
    // reading stops at the first non-digit, so "E,1@22x" gives 22.
    for (size_t i = at + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (++digits > 4) return 0;
        n = n * 10 + (text[i] - '0');
    }
    return (n >= 1 && n <= kTileCount) ? n : 0;
}

int wellFormedTile(std::string_view text) {
    const int n = tileNumber(text);
    if (n == 0) return 0;
    const size_t at = text.find('@');
    // The part after "@" must be the number with no leading zeros and nothing after it, which
    // rules out "E,1@22x".
    if (text.substr(at + 1) != std::to_string(n)) return 0;
    const std::string_view head = text.substr(0, at);
    if (n >= kFirstBlank) {
        // A blank may carry "BLANK" or a letter and "0", as in "Q0@100".
        const bool lettered = head.size() == 2 && head[1] == '0' && head[0] != ',';
        return head == "BLANK" || lettered ? n : 0;
    }
    return head == initialTileText(n) ? n : 0;
}

int tileOfRackText(std::string_view text) {
    const int n = wellFormedTile(text);
    return n != 0 && text == rackText(n) ? n : 0;
}

std::string rackText(int n) {
    return initialTileText(n) + "@" + std::to_string(n);
}

std::string squareText(int n, char blankLetter) {
    if (blankLetter) return std::string(1, blankLetter) + "0@" + std::to_string(n);
    return rackText(n);
}

char blankLetterOf(int n, std::string_view text) {
    if (n < kFirstBlank || text.empty() || text.rfind("BLANK", 0) == 0) return 0;
    return text[0];
}

}  // namespace wl
