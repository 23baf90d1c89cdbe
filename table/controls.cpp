/*
 * Sets every control of the main window to its designed place, size, caption, visibility, tool tip
 * and colour, in twips, through one helper that overwrites all six layout fields of a control at
 * once. Calling it again resets the cover state and these fields, but leaves each control's value,
 * stacking order and flags such as faceDown as they were, and the side windows are not touched at
 * all.
 */
#include "table/controls.h"

namespace wl {

namespace {
// Overwrites all six fields, so a control placed here loses any text or visibility it had; text
// defaults to empty and visible to true, which is why hidden controls pass {} for the text.
void place(Control& c, int left, int top, int width, int height, std::string text = {},
           bool visible = true) {
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.text = std::move(text);
    c.visible = visible;
}
}  // namespace

void designLayout(Controls& ui) {
    // Back to the defaults: the upper rack's backs shown, the lower set not.
    ui.covers = {};
    place(ui.boardPicture, 1080, 840, 9855, 8310);
    // All kTileCount pictures start stacked on one spot, visible; tile n is tilePictures[n - 1],
    // so index i here is tile i + 1.
    for (int i = 0; i < kTileCount; ++i)
        place(ui.tilePictures[i], kSetupParkLeft, 600, kTileWidth, kTileHeight);
    // Slots are numbered from 1 for slotLeft, hence i + 1; each lower back sits in the same column
    // as the upper one, hidden until two people share the machine.
    for (int i = 0; i < kRackSlots; ++i) {
        place(ui.rackCovers[i], slotLeft(i + 1), kUpperRackTop, kTileWidth, kTileHeight);
        place(ui.lowerCovers[i], slotLeft(i + 1), kLowerRackTop, kTileWidth, kTileHeight, {},
              false);
    }
    // Ten hidden markers 100 twips apart, the first at 14640 and the last at 15540.
    for (int i = 0; i < 10; ++i)
        place(ui.moveMarkers[i], 14640 + 100 * i, 1200, kMarkerSize, kMarkerSize, {}, false);
    // As large as a tile, so no strip of the square shows beside the letter.
    place(ui.blankBoxes[0], 14640, 480, kTileWidth, kTileHeight, " A");
    place(ui.blankBoxes[1], 15480, 480, kTileWidth, kTileHeight, " A");

    // The banners keep clear of the board's column letters: the upper one between its rack
    // and the letters, the lower one under Player One's rack.
    place(ui.upperBanner, 3960, kUpperBannerTop, 4215, 335, "Computer is thinking", false);
    // Only Player One's banner shows at first; the upper one is placed hidden with its caption
    // already set.
    place(ui.playerOneBanner, 1050, 9720, 4215, 480, kPlayerOneBanner);

    place(ui.upperName, 120, 480, 855, 255, "Computer");
    place(ui.upperRoundCaption, 120, 1080, 855, 255, "This Round");
    place(ui.upperBonusCaption, 120, 2040, 855, 255, "Bonus");
    place(ui.upperTotalCaption, 120, 2880, 855, 255, "Total Score");
    // The value boxes get no text; they are taller (285) than their captions (255).
    place(ui.upperRound, 120, 1440, 855, 285);
    place(ui.upperBonus, 120, 2400, 855, 285);
    place(ui.upperTotal, 120, 3240, 855, 285);

    place(ui.playerOneName, 11280, 480, 855, 255, "Player One");
    place(ui.playerOneRoundCaption, 11280, 1200, 855, 255, "This Round");
    place(ui.playerOneBonusCaption, 11400, 2040, 855, 255, "Bonus");
    place(ui.playerOneTotalCaption, 11280, 3000, 855, 255, "Total Score");
    place(ui.playerOneRound, 11280, 1560, 855, 285);
    place(ui.playerOneBonus, 11280, 2400, 855, 285);
    place(ui.playerOneTotal, 11280, 3360, 855, 285);

    place(ui.wordsBox, 11280, 4800, 1095, 1815);
    // Both search boxes and their captions start hidden.
    place(ui.triedCaption, 11400, 7440, 1095, 255, "Compilations", false);
    place(ui.triedWord, 11160, 7800, 1335, 375, "Text3", false);
    place(ui.foundCaption, 11400, 8280, 1095, 255, "Test Words", false);
    place(ui.foundWord, 11160, 8640, 1335, 375, "Text3", false);

    place(ui.viewButton, 6360, 240, 1095, 375, "View");
    place(ui.tradeButton, 7560, 240, 1095, 375, "Swap Tiles", false);
    place(ui.swapButton, 6960, 9360, 1215, 255, "Swap Tiles");
    place(ui.showPiecesButton, 5880, 9840, 1215, 255, "Show Pieces", false);
    place(ui.scoreWordButton, 8280, 9360, 1215, 255, "Score Word");
    place(ui.hintButton, 8280, 9720, 1215, 255, "Hint");
    place(ui.stopHintButton, 8280, 9960, 1215, 255, "Stop Hint");
    place(ui.newGameButton, 9600, 9360, 1215, 255, "New Game");
    place(ui.clearButton, 9600, 9720, 1215, 255, "Clear");
    place(ui.passButton, 11040, 9360, 1215, 255, "Pass");
    place(ui.shuffleButton, 9600, 9960, 1215, 255, "Shuffle");
    // The cursor starts on the centre square, hidden, pointing across; it is a tile's size, so it
    // covers exactly one square.
    place(ui.typingCursor, squareLeft(kCentre), squareTop(kCentre), kTileWidth, kTileHeight, ">",
          false);
    ui.typingCursor.colour = Colour::Cursor;
    ui.shuffleButton.toolTip = "Puts the tiles of your rack in a new order (Ctrl+R)";
    ui.newGameButton.toolTip = "Starts a new game (Ctrl+N)";
    ui.passButton.toolTip = "Gives the turn to the other side (Ctrl+P)";
    ui.swapButton.toolTip = "Swaps your whole rack for new tiles (Ctrl+W)";
    ui.hintButton.toolTip = "Lays out a word you could play (Ctrl+H)";
    place(ui.quitButton, 11040, 9720, 1215, 255, "Quit");

    // The options panel; its boxes are drawn from the game's options.
    place(ui.quickSearchBox, 12720, 1080, 1695, 255, "Quitck Search");
    place(ui.floatingBannerBox, 12720, 1560, 1695, 255, "Floating Label");
    place(ui.allowHintsBox, 12720, 2040, 1695, 255, "Allow Hints");
    place(ui.playerStartsBox, 12720, 2520, 1695, 255, "Player always starts");
    place(ui.computerStartsBox, 12720, 3000, 1695, 255, "Comp. always starts");
    place(ui.showWordSearchBox, 12720, 3480, 1695, 255, "View Word Search");
    place(ui.automationBox, 12720, 3960, 1695, 255, "Automation");
    place(ui.twoPlayerBox, 12720, 4440, 1695, 255, "Two Player");
    // The role buttons and the network fields start hidden, while the Networked box itself shows.
    place(ui.roleButtons[0], 12960, 4920, 1095, 255, "Player 1", false);
    place(ui.roleButtons[1], 12960, 5280, 1095, 255, "Player 2", false);
    place(ui.networkedBox, 12720, 5760, 1095, 255, "Networked");
    place(ui.connectionLight, 13920, 5760, 255, 255, {}, false);
    place(ui.addressCaption, 13080, 6120, 855, 255, "IP Address", false);
    place(ui.addressField, 13080, 6480, 855, 285, {}, false);
    place(ui.portCaption, 13200, 6960, 855, 255, "Port", false);
    place(ui.portField, 13080, 7320, 855, 285, {}, false);
    place(ui.connectButton, 13080, 7800, 1095, 255, "Connect", false);
    // Only the caption is set for the menu entry; its place and size are left as they are.
    ui.connectMenu.text = "Connect";
    // Spaced to end above the panel's bottom edge.
    place(ui.standardRulesBox, 12720, 8160, 1695, 255, "Standard rules");
    place(ui.expertOpponentBox, 12720, 8430, 1695, 255, "Expert opponent");
    place(ui.masterOpponentBox, 12720, 8700, 1695, 255, "Master opponent");
    place(ui.coachBox, 12720, 8970, 1695, 255, "Coach in Moves");
    place(ui.britishWordsBox, 12720, 9240, 1695, 255, "British words");
    place(ui.largeWordListBox, 12720, 9510, 1695, 255, "Large word list");
    // Each box is 270 twips below the last, so the seventh, Check words, ends at 9780 + 255 =
    // 10035.
    place(ui.checkWordsBox, 12720, 9780, 1695, 255, "Check words");
    ui.checkWordsBox.toolTip =
        "While you lay a move, each word in the words box shows green when the word list "
        "holds it and red when it does not.";
    ui.britishWordsBox.toolTip =
        "The game's words in British spelling (colour, realise) instead of American.";
    ui.largeWordListBox.toolTip =
        "A larger word list, with rarer words; the computer plays from it too.";
    ui.coachBox.toolTip =
        "After each of your moves against the computer, the Moves window shows the best move "
        "you had and what yours gave up.";
    ui.standardRulesBox.toolTip =
        "Moves must lie in one line and join the board, the first on the centre; every word "
        "a move makes is checked and scored, and all seven tiles earn 50.";
    ui.expertOpponentBox.toolTip = "The computer plays the highest-scoring move it can find.";
    ui.masterOpponentBox.toolTip =
        "The computer weighs the tiles it keeps, looks ahead over the tiles it has not seen, "
        "and plays the end of the game out exactly.";

    ui.floatingBannerBox.toolTip =
        "Top Title will move back and forth to show that the computer is thinking";
    ui.allowHintsBox.toolTip = "Only available in Computer opponent mode.";
    ui.playerStartsBox.toolTip = "In new game, player one always starts";
    ui.computerStartsBox.toolTip = "In new game, Computer always starts";
    ui.showWordSearchBox.toolTip = "Information only. Shows what the computer is thinking about.";
    ui.automationBox.toolTip = "Shows tile movement from storage bin";
    ui.twoPlayerBox.toolTip = "Should be selected for network play or two player mode.";
    ui.quickSearchBox.toolTip = "Computer will find words faster but they will be shorter.";
    ui.networkedBox.toolTip =
        "Select Network mode. Player 1 will be the server. Player 2 will click connect";
    ui.addressField.toolTip =
        "Enter the IP address of player 1. Obtained from the IPCONFIG command in DOS on player "
        "1s computer";
    ui.portField.toolTip = "Enter any port number I.E. 7301. Should be the same on both computers.";

    // Only these controls get a colour; the ones not named keep whatever colour they had, Plain on
    // a fresh Controls.
    for (Control& m : ui.moveMarkers) m.colour = Colour::Red;
    for (Control& box : ui.blankBoxes) box.colour = Colour::TileFace;
    ui.upperBanner.colour = ui.connectionLight.colour = Colour::Red;
    ui.playerOneBanner.colour = Colour::Green;
    // Check words, the address and port fields and the Connect button are not in this list, so
    // they are not drawn in the panel's colour here.
    for (Control* c :
         {&ui.quickSearchBox, &ui.floatingBannerBox, &ui.allowHintsBox, &ui.playerStartsBox,
          &ui.computerStartsBox, &ui.showWordSearchBox, &ui.automationBox, &ui.twoPlayerBox,
          &ui.roleButtons[0], &ui.roleButtons[1], &ui.networkedBox, &ui.addressCaption,
          &ui.portCaption, &ui.standardRulesBox, &ui.expertOpponentBox, &ui.masterOpponentBox,
          &ui.coachBox, &ui.britishWordsBox, &ui.largeWordListBox})
        c->colour = Colour::Panel;

    // The width the window opens at: the options panel starts at 12720 and reaches 14415, and the
    // markers and blank boxes start at 14640, so they lie mostly or wholly beyond it.
    ui.windowWidth = 12885;
}

}  // namespace wl
