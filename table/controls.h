// Every window control the game logic touches, as plain data. A tile is where its picture
// stands, so left/top in twips are the truth; the Qt layer only draws what is here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/types.h"

namespace wl {

// The colour a control is drawn in, as designed.
enum class Colour {
    Plain,     // the toolkit's own
    Panel,     // the options panel: dark blue (RGB 0,0,64), white text
    Red,       // the upper banner, markers, the connection light
    Green,     // the lower banner
    TileFace,  // the blank letter boxes: light orange, bold
    Cursor,    // the typing cursor: an outline over a square
};

struct Control {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = true;
    std::string text;               // caption or text
    int value = 0;                  // check box 0/1, option button selected 1
    std::uint64_t z = 0;            // stacking order: higher is in front
    std::string toolTip;            // set on first hover
    Colour colour = Colour::Plain;  // as designed
    bool faceDown = false;          // a tile picture shows its back
    bool outlined = false;          // a tile of the last move
    bool picked = false;            // the tile picked, waiting for its square
    bool marked = false;            // a rack tile marked to be swapped
};

// Window-level facts of the side windows the core opens and closes.
struct ChatWindow {
    bool loaded = false;
    bool visible = false;
    std::uint64_t z = 0;  // raised above the other windows when it grows
    std::string transcript;
    size_t cut = 0;     // bytes cut from the start of the transcript to keep it within its cap
    std::string input;  // the line being typed
};
struct TilesWindow {
    bool loaded = false;
    bool visible = false;
    std::uint64_t z = 0;       // raised above the other windows when it grows
    std::string list;          // "A: 9" lines of what is left in the bag
    std::string total;         // how many tiles are left in all
    bool markerShown = false;  // flashes after each rebuild of the list
};
struct SplashWindow {
    bool visible = false;
    std::string title = "Loading Dictionary";
    std::string caption = "Loading Dictionary into memory. PLEASE WAIT";
    std::string progress;
    int percent = -1;          // how far a long task has come, drawn as a bar; -1: no bar
    bool cancellable = false;  // shows a Cancel button
    bool cancelled = false;    // Cancel was pressed
};
struct WelcomeWindow {
    bool visible = false;
    bool dontShowAgain = false;
};
struct SimpleWindow {
    bool loaded = false;
    bool visible = false;
    std::uint64_t z = 0;  // raised above the other windows when it grows
};
struct MovesWindow {
    bool loaded = false;
    bool visible = false;
    std::uint64_t z = 0;
    std::string text;  // a line a turn
};
struct AnalysisWindow {
    bool loaded = false;
    bool visible = false;
    std::uint64_t z = 0;
    std::string text;
};
struct DictWindow {
    bool loaded = false;
    bool visible = false;
    std::uint64_t z = 0;  // raised above the other windows when it grows
    std::string word;     // the word typed in the editor
};

// Which racks the tile backs hide: the window's own state, which the cover controls are
// set from (showCovers) and never read back for.
struct Covers {
    bool shown = true;        // the backs that hide the other side's rack
    bool overLower = false;   // ... stand over the lower rack, not the upper one
    bool lowerShown = false;  // the second set, over Player One's rack at one machine
};

struct Controls {
    Covers covers;
    Control boardPicture;                          // clicks on it are mapped to squares
    std::array<Control, kTileCount> tilePictures;  // tile n is tilePictures[n - 1]
    std::array<Control, kRackSlots> rackCovers;    // tile backs hiding the upper rack
    // Two people at one machine: the backs hiding Player One's rack while Player Two plays.
    std::array<Control, kRackSlots> lowerCovers;
    std::array<Control, 10> moveMarkers;  // outline the computer's last move
    std::array<Control, 2> blankBoxes;    // the letters of blanks 99 and 100 on the board

    // Turn banners: exactly one shows while a game is on.
    Control upperBanner, playerOneBanner;

    // Score boxes: the upper side (computer or Player Two) on the left, Player One right.
    Control upperName, upperRoundCaption, upperBonusCaption, upperTotalCaption;
    Control upperRound, upperBonus, upperTotal;
    Control playerOneName, playerOneRoundCaption, playerOneBonusCaption, playerOneTotalCaption;
    Control playerOneRound, playerOneBonus, playerOneTotal;

    Control wordsBox;  // the words of the last scored move
    // While a move is laid: for each line of the words box, whether its word is in the
    // list (shown in green or red); empty, or None, where nothing is said.
    enum class WordMark : std::uint8_t { None, InList, NotInList };
    std::vector<WordMark> wordsBoxMarks;
    Control typingCursor;  // the square typed letters go to: ">" across, "v" down
    // What the computer's search is trying and what it found ("View Word Search").
    Control triedCaption, triedWord, foundCaption, foundWord;

    Control viewButton, tradeButton, swapButton, showPiecesButton, scoreWordButton;
    Control hintButton, stopHintButton, newGameButton, clearButton, passButton, quitButton;
    Control shuffleButton;

    // The options panel.
    Control quickSearchBox, floatingBannerBox, allowHintsBox, playerStartsBox;
    Control computerStartsBox, showWordSearchBox, automationBox, twoPlayerBox;
    std::array<Control, 2> roleButtons;  // "Player 1" (listens), "Player 2" (connects)
    Control networkedBox, connectionLight;
    Control addressCaption, addressField, portCaption, portField;
    Control connectButton;
    Control connectMenu;  // the menu entry "Connect"/"Disconnect"
    // Beyond the classic game.
    Control standardRulesBox, expertOpponentBox, masterOpponentBox, coachBox;
    Control britishWordsBox, largeWordListBox, checkWordsBox;

    // The main window's outer width (twips): "Setup" widens it to show the options panel.
    int windowWidth = 12885;
    std::string windowTitle = "Wordlark";

    ChatWindow chatWindow;
    TilesWindow tilesWindow;
    SimpleWindow rulesWindow;
    SimpleWindow helpWindow;
    DictWindow dictionaryWindow;
    SplashWindow splash;
    MovesWindow movesWindow;
    AnalysisWindow analysisWindow;
    WelcomeWindow welcome;

    std::uint64_t zCounter = 1;
    void toFront(Control& c) { c.z = ++zCounter; }
    // A side window asked for again comes to the front.
    template <typename Window>
    void raise(Window& w) {
        w.z = ++zCounter;
    }
};

constexpr const char* kPlayerOneBanner = "        Player One";
constexpr int kUpperBannerTop = 610;

// The window as designed: positions, captions, visibility and option states.
void designLayout(Controls& ui);

}  // namespace wl
