// The one record of module-wide game fields. Grids are indexed [column][row], 0..16.
#pragma once

#include <array>
#include <string>

#include "game/types.h"

namespace wl {

using Grid = std::array<std::array<std::string, kGridSize>, kGridSize>;
using Rack = std::array<std::string, kRackSlots + 1>;  // slots 1..7; 0 unused

struct GameState {
    Grid PremiumSquare;
    std::array<std::string, kTileCount + 1> TileInfo;  // the bag: "" once drawn
    Rack MyPieces;
    Rack MyPiecesSaved;
    Rack CompPieces;
    std::array<std::string, kRackSlots + 2> CompPiecesSaved;  // 0..8, 1..7 used
    bool CompTurn = false;
    int SelectedTile = 0;  // Picture2 index of the tile last picked
    int SelectedSlot = 0;
    std::array<bool, kRackSlots + 1> SlotPicked{};
    Grid BoardLetters;  // tiles of the move in progress
    bool WordRejected = false;
    Grid ScoredLetters;  // permanent letters
    bool RemoteRedo = false;
    bool FirstWordPlayed = false;
    bool FirstScorePending = false;
    int FirstNewColumn = 0;
    int FirstNewRow = 0;
    std::string DictionaryText;
    std::array<int, 3> LastPlacedSquare{};  // [1] column, [2] row
    std::array<bool, 3> BlankInUse{};
    bool StopHint = false;
    int FloatingLabelLeft = 0;
    bool CenterSeeded = false;
    bool HintScoring = false;
    bool HintShown = false;
    bool TileSelected = false;
    bool TwoPlayer = false;
    bool ConnectRequested = false;
    std::string NetBuffer;
    bool InDataArrival = false;
    bool RemoteShowPieces = false;
};

}  // namespace wl
