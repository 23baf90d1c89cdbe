// Shared constants of the game table. Positions are in twips (1/1440 inch); the window
// draws 15 twips as one pixel. The network messages carry these same numbers, so they
// are binding for both copies of the program.
#pragma once

namespace wl {

constexpr int kBoardSize = 15;   // squares per side
constexpr int kGridSize = 17;    // grids run 0..16; 1..15 is the board, 16 the margin clicks
constexpr int kTileCount = 100;  // tiles 1..100; 99 and 100 are the blanks
constexpr int kFirstBlank = 99;
constexpr int kRackSlots = 7;
constexpr int kCentre = 8;

constexpr int kTwipsPerPixel = 15;

// Tile pictures.
constexpr int kTileWidth = 550;
constexpr int kTileHeight = 480;
constexpr int kMarkerSize = 495;  // the markers over the computer's last move

// Racks.
constexpr int kLowerRackTop = 9200;
constexpr int kUpperRackTop = 120;
constexpr int kFirstSlotLeft = 1050;
constexpr int kSlotPitch = 570;

// Table squares: left = 565*c + 1210, top = 850 + 487*r; the hit test uses a 482 row pitch.
constexpr int kSquarePitchX = 565;
constexpr int kSquareOriginX = 1210;
constexpr int kSquarePitchY = 487;
constexpr int kSquareOriginY = 850;
constexpr int kHitMarginX = 720;
constexpr int kHitMarginY = 495;
constexpr int kHitPitchY = 482;

// Everything beyond this left is out of play (the storage bin, parked blank boxes).
constexpr int kBinLeft = 12000;
constexpr int kSetupParkLeft = 17920;   // where a new game parks every tile
constexpr int kRejectParkLeft = 17720;  // tiles of a rejected move leave the game here
constexpr int kSwapParkLeft = 15720;    // tiles given back to the bag by a swap
constexpr int kFarParkLeft = 17000;     // blank boxes put away, tiles hidden by the peer
constexpr int kBlankRestLeft = 15000;   // blank boxes at rest in a new game

// Timed waits are skipped from this time of day on (seconds after midnight).
constexpr double kWaitCutoff = 65000;

constexpr int slotLeft(int slot) {
    return kFirstSlotLeft + kSlotPitch * (slot - 1);
}
constexpr int squareLeft(int column) {
    return kSquarePitchX * column + kSquareOriginX;
}
constexpr int squareTop(int row) {
    return kSquareOriginY + kSquarePitchY * row;
}

// The rack slot (1..7) whose left is exactly `left`, or 0.
constexpr int slotFromLeft(int left) {
    for (int k = 1; k <= kRackSlots; ++k)
        if (slotLeft(k) == left) return k;
    return 0;
}

struct Square {
    int column = 0;
    int row = 0;
    friend bool operator==(const Square&, const Square&) = default;
};

// The square under a point of the board picture (twips from its top-left corner).
// Clicks left of or above the grid give 1; clicks in the right or bottom margin give 16.
constexpr Square squareFromPoint(int x, int y) {
    Square s{16, 16};
    for (int c = 1; c <= kBoardSize; ++c)
        if (x - kHitMarginX < kSquarePitchX * c) {
            s.column = c;
            break;
        }
    for (int r = 1; r <= kBoardSize; ++r)
        if (y - kHitMarginY < kHitPitchY * r) {
            s.row = r;
            break;
        }
    return s;
}

// The point of the board picture a click in the middle of square (c, r) hits.
constexpr int squareMiddleX(int column) {
    return kHitMarginX + kSquarePitchX * (column - 1) + kSquarePitchX / 2;
}
constexpr int squareMiddleY(int row) {
    return kHitMarginY + kHitPitchY * (row - 1) + kHitPitchY / 2;
}

constexpr bool onBoard(int column, int row) {
    return column >= 1 && column <= kBoardSize && row >= 1 && row <= kBoardSize;
}
constexpr bool inGrid(int column, int row) {
    return column >= 0 && column < kGridSize && row >= 0 && row < kGridSize;
}

}  // namespace wl
