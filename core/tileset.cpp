/*
 * Builds two constant tables on first use and answers lookups into them: the premium code of each
 * grid square, and the bag's 100 tiles with their texts, letters and values. Each table is a
 * function-local static, so it is made once, on the first lookup that needs it, and then shared.
 * Every lookup checks its index and falls back to an empty string or to the empty entry 0 rather
 * than read outside the arrays.
 */
#include "core/tileset.h"

#include <array>

#include "core/text.h"
#include "table/table.h"

namespace wl {

namespace {

struct PremiumTable {
    // Indexed [column][row] over the whole 17 by 17 grid, margins included; any square that no put
    // call names keeps an empty code.
    std::array<std::array<std::string, kGridSize>, kGridSize> code;
    PremiumTable() {
        // One quadrant-symmetric layout, written out square by square.
        auto put = [this](const char* c, std::initializer_list<std::pair<int, int>> squares) {
            for (auto [col, row] : squares) code[col][row] = c;
        };
        put("3XWS", {{1, 1}, {1, 8}, {1, 15}, {8, 1}, {8, 15}, {15, 1}, {15, 8}, {15, 15}});
        put("2XWS", {{2, 2},
                     {3, 3},
                     {4, 4},
                     {5, 5},
                     {11, 11},
                     {12, 12},
                     {13, 13},
                     {14, 14},
                     {2, 14},
                     {3, 13},
                     {4, 12},
                     {5, 11},
                     {11, 5},
                     {12, 4},
                     {13, 3},
                     {14, 2}});
        put("3XLS", {{2, 6},
                     {2, 10},
                     {6, 2},
                     {6, 6},
                     {6, 10},
                     {6, 14},
                     {10, 2},
                     {10, 6},
                     {10, 10},
                     {10, 14},
                     {14, 6},
                     {14, 10}});
        put("2XLS", {{1, 4},  {1, 12}, {4, 1},  {4, 8},   {4, 15}, {3, 7},  {3, 9},  {7, 3},
                     {7, 7},  {7, 9},  {7, 13}, {8, 4},   {8, 12}, {9, 3},  {9, 7},  {9, 9},
                     {9, 13}, {12, 1}, {12, 8}, {12, 15}, {13, 7}, {13, 9}, {15, 4}, {15, 12}});
    }
};

struct TileTable {
    std::array<std::string, kTileCount + 1> text;
    std::array<TileType, kTileCount + 1> type{};
    std::array<int, 256> letterValue{};
    TileTable() {
        struct Run {
            const char* text;
            int count;
        };
        // The counts add up to 100, one entry per tile in order: A takes tiles 1 to 9, B takes 10
        // and 11, and so on, so the two blanks fall on 99 and 100.
        static constexpr Run runs[] = {
            {"A,1", 9}, {"B,3", 2}, {"C,3", 2},  {"D,2", 4}, {"E,1", 12}, {"F,4", 2},  {"G,2", 3},
            {"H,4", 2}, {"I,1", 9}, {"J,8", 1},  {"K,5", 1}, {"L,1", 4},  {"M,3", 2},  {"N,1", 6},
            {"O,1", 8}, {"P,3", 2}, {"Q,10", 1}, {"R,1", 6}, {"S,1", 4},  {"T,1", 6},  {"U,1", 4},
            {"V,4", 2}, {"W,4", 2}, {"X,8", 1},  {"Y,4", 2}, {"Z,10", 1}, {"BLANK", 2}};
        // Index 0 is never filled; it keeps an empty text and a type with letter 0, value 0 and no
        // blank, which out-of-range lookups return.
        int n = 1;
        for (const Run& run : runs)
            for (int i = 0; i < run.count; ++i, ++n) {
                text[n] = run.text;
                const bool blank = text[n].rfind("BLANK", 0) == 0;
                // The value is read from what follows the letter and comma: for "Q,10" that is
                // "10", giving 10.
                const int value = blank ? 0 : static_cast<int>(leadingNumber(text[n].substr(2)));
                type[n] = {text[n][0], value, blank};
                // A blank's letter is 'B', so blanks are kept out of this table; letterValue('B')
                // stays 3, from the B runs.
                if (!blank) letterValue[static_cast<unsigned char>(text[n][0])] = value;
            }
    }
};

const PremiumTable& premiums() {
    static const PremiumTable table;
    return table;
}
const TileTable& tiles() {
    static const TileTable table;
    return table;
}

}  // namespace

const std::string& initialPremium(int column, int row) {
    static const std::string none;
    // Out-of-grid squares get the function's own empty string, so the returned reference stays
    // valid for the program's life.
    if (!inGrid(column, row)) return none;
    return premiums().code[column][row];
}

const std::string& initialTileText(int n) {
    static const std::string none;
    if (n < 1 || n > kTileCount) return none;
    return tiles().text[n];
}

// Any char indexes the 256-entry table; only the 26 capitals hold a nonzero value, so 'a' gives 0.
int letterValue(char letter) {
    return tiles().letterValue[static_cast<unsigned char>(letter)];
}

const TileType& tileType(int n) {
    // Anything outside 1..100, including 0 and negatives, maps to the empty entry 0.
    return tiles().type[n >= 1 && n <= kTileCount ? n : 0];
}

}  // namespace wl
