// The Qt layer, offscreen: the window shows the controls where they belong and routes
// clicks to the game; the socket on 127.0.0.1; and a whole game between two copies over it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTcpServer>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QUdpSocket>
#include <QWindow>
#include <deque>
#include <filesystem>
#include <fstream>

#include "core/text.h"
#include "core/tileset.h"
#include "dictionary/wordgraph.h"
#include "dictionary/wordindex.h"
#include "network/messages.h"
#include "play/clear.h"
#include "play/commands.h"
#include "play/computerturn.h"
#include "play/draw.h"
#include "play/movelist.h"
#include "play/place.h"
#include "play/receive.h"
#include "play/swap.h"
#include "play/turns.h"
#include "session/connection.h"
#include "session/editor.h"
#include "session/gamesdb.h"
#include "session/optionspanel.h"
#include "session/preferencesfile.h"
#include "session/sidewindows.h"
#include "session/startup.h"
#include "table/table.h"
#include "ui/boardwindow.h"
#include "ui/folderlock.h"
#include "ui/gameswindow.h"
#include "ui/lanfinder.h"
#include "ui/placement.h"
#include "ui/qthost.h"
#include "ui/qtsocket.h"
#include "ui/reviewwindow.h"

namespace wl {
namespace {

// The real host with scripted answers in place of modal dialogs.
class ScriptedHost : public QtHost {
  public:
    std::vector<std::string> shown;
    std::deque<bool> answers;
    std::deque<std::optional<std::string>> inputs;
    std::deque<double> randoms;
    std::optional<double> fixedClock;

    void showMessage(const std::string& t) override { shown.push_back(t); }
    bool ask(const std::string& t) override {
        shown.push_back(t);
        if (answers.empty()) return true;
        bool a = answers.front();
        answers.pop_front();
        return a;
    }
    bool askNoByDefault(const std::string& t) override { return ask(t); }
    bool askWithHelp(const std::string& t, const std::string&, const std::string&) override {
        return ask(t);
    }
    std::optional<std::string> input(const std::string& p) override {
        shown.push_back(p);
        if (inputs.empty()) return std::nullopt;
        auto a = inputs.front();
        inputs.pop_front();
        return a;
    }
    double secondsSinceMidnight() override {
        return fixedClock ? *fixedClock : QtHost::secondsSinceMidnight();
    }
    void after(double seconds, std::function<void()> f) override {
        if (fixedClock) *fixedClock += seconds;
        QtHost::after(seconds, std::move(f));
    }
    void quit() override { quitCalled = true; }
    bool quitCalled = false;
    double random() override {
        if (randoms.empty()) return QtHost::random();
        double r = randoms.front();
        randoms.pop_front();
        return r;
    }
};

std::filesystem::path freshFolder() {
    char tmpl[] = "/tmp/wordlark-ui-XXXXXX";
    return mkdtemp(tmpl);
}

void runEvents(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Square (c, r) of the board as the board picture draws it, in table pixels.
QRectF cellOf(const Table& board, int c, int r) {
    return QRectF((board.ui.boardPicture.left + 720 + 565 * (c - 1)) / 15.0,
                  (board.ui.boardPicture.top + 495 + 482 * (r - 1)) / 15.0, 565 / 15.0, 482 / 15.0);
}

// Lets the event loop run until what the last handler left running beside the window (the
// dictionary's jobs, a move being shown) is done.
void untilDone(Table& board) {
    QElapsedTimer waited;
    waited.start();
    // The work's own timers wake the loop: it waits for them rather than spinning.
    while (board.playout.busy() && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (board.playout.busy()) ADD_FAILURE() << "still busy after a minute";
}

// The program's window on a game in a folder of its own, started as the program starts it.
struct Shown {
    ScriptedHost host;
    QtSocket socket;
    Table board{host, socket, freshFolder()};
    BoardWindow window{board, host, &socket};
    Shown() {
        board.lexicon.systemWordList = board.folder / "none";
        board.lexicon.gameListFolder = board.folder / "no-word-lists";
        host.setRender([this] { window.sync(); });
        window.act(onStartUp);
        untilDone(board);  // the dictionary is read beside the window
        window.show();
    }
    ~Shown() { std::filesystem::remove_all(board.folder); }
};

// The window stands where the player left it before it is first shown: placed after, under
// a window manager that framed it first, it stood higher by the frame at every start.
TEST(Window, IsPlacedWhereItWasLeftBeforeItIsShown) {
    ScriptedHost host;
    QtSocket socket;
    Table board{host, socket, freshFolder()};
    board.lexicon.systemWordList = board.folder / "none";
    board.lexicon.gameListFolder = board.folder / "no-word-lists";
    std::ofstream(board.folder / kPreferencesFile) << "[Window]\nLeft=0\nTop=20\n";
    {
        BoardWindow window{board, host, &socket};
        host.setRender([&window] { window.sync(); });
        window.startUp();
        untilDone(board);
        EXPECT_EQ(window.firstShownAt(), QPoint(0, 20));
    }
    std::filesystem::remove_all(board.folder);
}

// One copy a data folder: a second finds it held, and can ask the first to come to the
// front; once the first has gone the folder is free again.
TEST(Window, OneCopyAFolderAndTheSecondCanBringTheFirstForward) {
    char tmpl[] = "/tmp/wordlark-lock-XXXXXX";
    const std::filesystem::path dir = mkdtemp(tmpl);
    {
        FolderLock first(dir);
        ASSERT_TRUE(first.held());
        bool shown = false;
        first.onShowRequested = [&shown] { shown = true; };
        FolderLock second(dir);
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.askHolderToShow());
        QElapsedTimer t;
        t.start();
        while (!shown && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_TRUE(shown);
    }
    EXPECT_TRUE(FolderLock(dir).held());
    std::filesystem::remove_all(dir);
    // A folder no lock file can be made in is no other copy's: the game starts there.
    FolderLock nowhere(dir / "gone");
    EXPECT_FALSE(nowhere.held());
    EXPECT_FALSE(nowhere.heldElsewhere());
}

TEST(Window, ControlsStandAtTheirDesignedPlacesAndClicksReachTheGame) {
    Shown shown;
    Table& board = shown.board;
    BoardWindow& window = shown.window;
    EXPECT_EQ(window.windowTitle(), "Wordlark");

    struct Place {
        const Control* c;
        QRect px;
    } places[] = {
        {&board.ui.scoreWordButton, QRect(552, 624, 81, 17)},
        {&board.ui.boardPicture, QRect(72, 56, 657, 554)},
        {&board.ui.playerOneTotal, QRect(752, 224, 57, 19)},
        {&board.ui.rackCovers[0], QRect(70, 8, 36, 32)},
    };
    for (const Place& p : places) {
        QWidget* w = window.widgetFor(*p.c);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->geometry(), p.px);
    }
    // The options panel is out of view until "Setup" widens the window.
    EXPECT_LE(window.surface()->width(), window.widgetFor(board.ui.quickSearchBox)->x());
    window.act(onSetup);
    EXPECT_GE(window.surface()->width(),
              window.widgetFor(board.ui.quickSearchBox)->geometry().right());
    window.act(onSetup);
    for (const char* item : {"Exit", "Save Game", "Load Game", "Tiles", "Dictionary", "Setup",
                             "Chat", "Help", "Connect", "About", "Rules"})
        EXPECT_TRUE(window.menuAction(item)) << item;

    // A rack tile, then a square: the tile's widget moves onto that square.
    board.play.game.tiles[20] = {wl::Place::onRack(Side::PlayerOne, 2), 0};
    board.ui.tilePictures[19].left = slotLeft(2);
    board.ui.tilePictures[19].top = kLowerRackTop;
    window.sync();
    QWidget* tile = window.widgetFor(board.ui.tilePictures[19]);
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(5, 5));
    QWidget* picture = window.widgetFor(board.ui.boardPicture);
    // Square (7, 8): 720 + 565*6 twips across, 495 + 482*7 down, in pixels inside the picture.
    QTest::mouseClick(picture, Qt::LeftButton, {},
                      QPoint((720 + 565 * 6) / 15 + 5, (495 + 482 * 7) / 15 + 5));
    EXPECT_EQ(board.play.game.tileLaid(7, 8), 20);
    EXPECT_TRUE(QRectF(tile->geometry()).contains(cellOf(board, 7, 8)));

    // Check boxes go through the game's click handling.
    auto* two = static_cast<QAbstractButton*>(window.widgetFor(board.ui.twoPlayerBox));
    two->click();
    EXPECT_TRUE(board.play.twoPlayer);
    EXPECT_FALSE(window.widgetFor(board.ui.hintButton)->isVisible());
    EXPECT_TRUE(window.widgetFor(board.ui.roleButtons[0])->isVisible());
    auto* hints = static_cast<QAbstractButton*>(window.widgetFor(board.ui.allowHintsBox));
    hints->click();  // refused in two-player mode: the box shows unchecked again
    EXPECT_FALSE(hints->isChecked());
    EXPECT_EQ(board.ui.allowHintsBox.value, 0);
}

TEST(Window, TwoPlayerTurnByClicks) {
    Shown shown;
    ScriptedHost& host = shown.host;
    Table& board = shown.board;
    BoardWindow& window = shown.window;
    static_cast<QAbstractButton*>(window.widgetFor(board.ui.twoPlayerBox))->click();
    static_cast<QAbstractButton*>(window.widgetFor(board.ui.automationBox))->click();  // no slides
    host.randoms = {0.1};  // the toss: Player One starts
    static_cast<QAbstractButton*>(window.widgetFor(board.ui.newGameButton))->click();
    ASSERT_FALSE(upperToMove(board.play.game));
    // Both racks are covered: a click where a tile stands reaches its cover, until its
    // player shows the rack.
    QGraphicsView* view = window.view();
    QApplication::processEvents();
    const QPointF firstSlot((slotLeft(1) + 200) / 15.0, (kLowerRackTop + 200) / 15.0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(firstSlot));
    EXPECT_FALSE(board.play.tilePicked);
    auto* show = static_cast<QAbstractButton*>(window.widgetFor(board.ui.viewButton));
    EXPECT_EQ(show->text(), "Show my tiles");
    show->click();
    EXPECT_EQ(show->text(), "Hide my tiles");
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(firstSlot));
    EXPECT_TRUE(board.play.tilePicked);
    board.play.tilePicked = false;
    QWidget* picture = window.widgetFor(board.ui.boardPicture);
    for (int k = 1; k <= 2; ++k) {
        int n = board.play.game.tileInSlot(Side::PlayerOne, k);
        QTest::mouseClick(window.widgetFor(board.ui.tilePictures[n - 1]), Qt::LeftButton);
        if (n >= 99) host.inputs.push_back("a");
        QTest::mouseClick(picture, Qt::LeftButton, {},
                          QPoint((720 + 565 * (6 + k)) / 15 + 5, (495 + 482 * 7) / 15 + 5));
    }
    host.answers = {true};  // add the word if it is unknown
    static_cast<QAbstractButton*>(window.widgetFor(board.ui.scoreWordButton))->click();
    EXPECT_FALSE(board.ui.playerOneRound.text.empty());
    EXPECT_TRUE(upperToMove(board.play.game));
    EXPECT_TRUE(window.widgetFor(board.ui.upperBanner)->isVisible());
    EXPECT_FALSE(window.widgetFor(board.ui.playerOneBanner)->isVisible());

    // Edit, Undo (Ctrl+Z): Player One's move taken back, the tiles on the rack again.
    QAction* undo = window.menuAction("Undo");
    ASSERT_TRUE(undo);
    EXPECT_EQ(undo->shortcut(), QKeySequence(QKeySequence::Undo));
    undo->trigger();
    EXPECT_FALSE(upperToMove(board.play.game));
    EXPECT_TRUE(board.ui.playerOneRound.text.empty());
    const int first = board.play.game.tileInSlot(Side::PlayerOne, 1);
    EXPECT_EQ(window.widgetFor(board.ui.tilePictures[first - 1])->geometry().topLeft(),
              QPoint(slotLeft(1) / 15, kLowerRackTop / 15));
    // Not offered in a networked game.
    board.options.networked = 1;
    window.sync();
    EXPECT_FALSE(undo->isVisible() && window.menuAction("Edit")->isVisible());
}

// Ctrl+H where the Hint button is hidden: refused, and no tile leaves the rack.
TEST(Window, TheHintShortcutDoesNothingWhereTheButtonIsHidden) {
    const std::pair<const char*, Control Controls::*> hiddenBy[] = {
        {"two players", &Controls::twoPlayerBox},
        {"hints turned off", &Controls::allowHintsBox},
    };
    for (const auto& [name, box] : hiddenBy) {
        SCOPED_TRACE(name);
        Shown shown;
        Table& board = shown.board;
        BoardWindow& window = shown.window;
        board.play.game.gameOn = true;
        board.play.game.firstWordPlayed = true;
        board.lexicon.index = std::make_shared<WordIndex>(",AT,TA,");
        board.play.game.tiles[1] = {Place::onBoard(8, 8), 0};
        board.play.game.tiles[81] = {Place::onRack(Side::PlayerOne, 1), 0};
        static_cast<QAbstractButton*>(window.widgetFor(board.ui.*box))->click();
        ASSERT_FALSE(window.widgetFor(board.ui.hintButton)->isVisible());
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        shown.host.shown.clear();
        QTest::keyClick(&window, Qt::Key_H, Qt::ControlModifier);
        EXPECT_EQ(shown.host.shown.size(), 1u);  // the refusal
        EXPECT_FALSE(moveInProgress(board.play));
        EXPECT_FALSE(board.play.slotPicked[1]);
    }
}

TEST(Window, AComputerTileDrawnAfterAPlayersSwapStaysHidden) {
    Shown shown;
    Table& board = shown.board;
    BoardWindow& window = shown.window;
    board.options.automation = 0;
    board.play.game.gameOn = true;
    // Tile 5 came to the front on Player One's rack, then a swap put it back in the bag.
    board.ui.tilePictures[4].left = slotLeft(1);
    board.ui.tilePictures[4].top = kLowerRackTop;
    board.ui.toFront(board.ui.tilePictures[4]);
    window.sync();
    board.ui.tilePictures[4].left = kSwapParkLeft;
    shown.host.randoms = {(5 - 0.5) / 98};  // the computer draws it first
    window.act(drawUpperRack);
    ASSERT_EQ(board.play.game.tileInSlot(Side::Upper, 1), 5);

    // Stacking order is the order of the surface's children: later is in front.
    const QObjectList& stack = window.surface()->children();
    const auto at = [&](const Control& c) { return stack.indexOf(window.widgetFor(c)); };
    for (int k = 1; k <= 7; ++k) {
        const Control& tile = board.ui.tilePictures[board.play.game.tileInSlot(Side::Upper, k) - 1];
        for (const Control& cover : board.ui.rackCovers) EXPECT_GT(at(cover), at(tile)) << k;
    }
}

// A WORDLIST.CSV of words enough to take a while to store.
void writeLongImport(const std::filesystem::path& folder) {
    std::ofstream f(folder / "WORDLIST.CSV");
    for (int i = 0; i < 400000; ++i)
        f << "w" << char('a' + i % 26) << char('a' + i / 26 % 26) << char('a' + i / 676 % 26)
          << char('a' + i / 17576) << "\n";
}

// The window closed during an import: the import is cancelled, and the window closes once
// it has ended.
TEST(Window, ClosedDuringAnImportCancelsItAndClosesOnceItHasEnded) {
    Shown shown;
    writeLongImport(shown.board.folder);
    shown.host.answers = {true};
    shown.window.act(onDictionaryImport);
    ASSERT_TRUE(shown.board.job);
    shown.window.close();
    EXPECT_FALSE(shown.host.quitCalled) << "not before the import has ended";
    untilDone(shown.board);
    EXPECT_EQ(shown.host.shown.back(), "The import was cancelled: nothing was imported.");
    EXPECT_TRUE(shown.host.quitCalled);
}

// An import shows how far it has come as a bar in its splash window, whose Cancel ends it.
TEST(Window, AnImportIsCancelledFromItsSplashWindow) {
    Shown shown;
    writeLongImport(shown.board.folder);
    // Presses Cancel as soon as the splash window shows it.
    QTimer press;
    bool barShown = false;
    QObject::connect(&press, &QTimer::timeout, [&barShown] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == "Importing Words") {
                for (QProgressBar* bar : w->findChildren<QProgressBar*>())
                    barShown = barShown || (bar->isVisible() && bar->value() >= 0);
                for (QPushButton* b : w->findChildren<QPushButton*>())
                    if (b->text() == "Cancel" && b->isVisible()) b->click();
            }
    });
    press.start(5);
    shown.host.answers = {true};
    shown.window.act(onDictionaryImport);
    untilDone(shown.board);
    press.stop();
    EXPECT_EQ(shown.host.shown.back(), "The import was cancelled: nothing was imported.");
    EXPECT_FALSE(shown.board.ui.splash.visible);
    EXPECT_TRUE(barShown);
}

// A side window stays above the main window when the main window is clicked: the window
// manager keeps a dialog over the window it belongs to.
TEST(Window, SideWindowsBelongToTheMainWindow) {
    Shown shown;
    onMovesMenu(shown.board);
    onAnalysisMenu(shown.board);
    shown.window.sync();
    int found = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowTitle() != "Moves" && w->windowTitle() != "Analysis") continue;
        SCOPED_TRACE(w->windowTitle().toStdString());
        ++found;
        EXPECT_EQ(w->windowType(), Qt::Dialog);
        ASSERT_TRUE(w->windowHandle());
        EXPECT_EQ(w->windowHandle()->transientParent(), shown.window.windowHandle());
    }
    EXPECT_EQ(found, 2);
}

// A close during a move being played out (its tiles sliding in) waits for the move to be
// whole: the game kept is never half a move, the turn not yet handed over.
TEST(Window, ClosedWhileAMoveIsPlayedOutClosesOnceItIsWhole) {
    Shown shown;
    bool closedMidway = true;
    shown.window.act([&](Table& b) {
        shown.window.close();  // the close box, clicked while the move is under way
        closedMidway = b.run.closedDown;
        b.play.game.toMove = Side::Upper;  // the rest of the move
    });
    EXPECT_FALSE(closedMidway);
    EXPECT_TRUE(shown.board.run.closedDown);
    EXPECT_TRUE(upperToMove(shown.board.play.game));
}

// The Remaining Tiles window shows nothing from which a hidden rack could be worked out:
// the same window whether the computer holds the two blanks and the bag two A, or the
// other way round.
TEST(Window, RemainingTilesGiveAwayNoRack) {
    std::vector<std::string> seen;
    for (bool blanksOnTheRack : {true, false}) {
        Shown shown;
        GameInPlay& gs = shown.board.play;
        const int held[] = {blanksOnTheRack ? 99 : 1, blanksOnTheRack ? 100 : 2};
        for (int k = 0; k < 2; ++k) {
            gs.game.tiles[held[k]] = {Place::onRack(Side::Upper, k + 1), 0};
        }
        onTilesMenu(shown.board);
        shown.window.sync();
        std::string texts;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->windowTitle() != "Remaining Tiles" || !w->isVisible()) continue;
            for (QLabel* label : w->findChildren<QLabel*>()) texts += label->text().toStdString();
            for (QPlainTextEdit* text : w->findChildren<QPlainTextEdit*>())
                texts += text->toPlainText().toStdString();
        }
        EXPECT_NE(texts.find("BLANK: 2"), std::string::npos) << texts;
        seen.push_back(texts);
    }
    EXPECT_EQ(seen[0], seen[1]);
}

// The move list and the chat transcript grow at their end: the text on screen is added to,
// never written afresh, and the lines cut from the transcript's start leave it too.
TEST(Window, SideWindowTextsAreAddedToNotWrittenAfresh) {
    Shown shown;
    Table& board = shown.board;
    BoardWindow& window = shown.window;
    auto textOf = [](const char* title) -> QPlainTextEdit* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowTitle() == title) return w->findChild<QPlainTextEdit*>();
        return nullptr;
    };
    auto plain = [](std::string text) {
        QString t = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
        t.replace("\r\n", "\n");
        if (t.endsWith('\n')) t.chop(1);
        return t;
    };
    onMovesMenu(board);
    board.ui.movesWindow.text = "Player One: CAT  5 x2 = 10   (Player One 10, Player Two 0)\r\n";
    window.sync();
    QPlainTextEdit* moves = textOf("Moves");
    ASSERT_TRUE(moves);
    moves->document()->firstBlock().setUserState(7);  // marks the line on screen
    board.ui.movesWindow.text += "Player Two: passed   (Player One 10, Player Two 0)\r\n";
    window.sync();
    EXPECT_EQ(moves->toPlainText(), plain(board.ui.movesWindow.text));
    EXPECT_EQ(moves->document()->firstBlock().userState(), 7);

    const std::string line(1000, 'c');
    for (int i = 0; i < 200; ++i) chatLineReceived(board.ui, line + std::to_string(i));
    window.sync();
    QPlainTextEdit* chat = textOf("Chat");
    ASSERT_TRUE(chat);
    chat->document()->lastBlock().setUserState(9);
    for (int i = 200; i < 400; ++i) chatLineReceived(board.ui, line + std::to_string(i));
    ASSERT_GT(board.ui.chatWindow.cut, 0u);  // the first lines are gone
    window.sync();
    EXPECT_EQ(chat->toPlainText(), plain(board.ui.chatWindow.transcript));
    QString marked;
    for (QTextBlock b = chat->document()->firstBlock(); b.isValid(); b = b.next())
        if (b.userState() == 9) marked = b.text();
    EXPECT_EQ(marked, QString::fromLatin1(line + "199"));
}

TEST(Comforts, DragATileToASquareAndBack) {
    Shown shown;
    Table& board = shown.board;
    BoardWindow& window = shown.window;
    board.options.automation = 0;
    board.play.game.gameOn = true;
    board.play.game.tiles[20] = {Place::onRack(Side::PlayerOne, 2), 0};
    board.ui.tilePictures[19].left = slotLeft(2);
    board.ui.tilePictures[19].top = kLowerRackTop;
    window.sync();
    QWidget* tile = window.widgetFor(board.ui.tilePictures[19]);
    QWidget* picture = window.widgetFor(board.ui.boardPicture);
    auto dragTo = [&](QPoint onSurface) {
        QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(5, 5));
        QMouseEvent move(QEvent::MouseMove, QPointF(15, 15), tile->mapToGlobal(QPointF(15, 15)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(tile, &move);
        QTest::mouseRelease(tile, Qt::LeftButton, {}, tile->mapFrom(window.surface(), onSurface));
    };
    // Square (7, 8), in the middle.
    dragTo(picture->geometry().topLeft() +
           QPoint((720 + 565 * 6) / 15 + 18, (495 + 482 * 7) / 15 + 16));
    EXPECT_EQ(board.play.game.tileLaid(7, 8), 20);
    EXPECT_TRUE(QRectF(tile->geometry()).contains(cellOf(board, 7, 8)));
    dragTo(QPoint(20, 660));  // off the board: back to the rack
    EXPECT_TRUE((board.play.game.tileLaid(7, 8) == 0));
    EXPECT_EQ(tile->geometry().topLeft(), QPoint(slotLeft(2) / 15, kLowerRackTop / 15));
}

TEST(Comforts, TypedLettersLayTilesAlongARowAndBackspaceTakesOneBack) {
    Shown shown;
    Table& board = shown.board;
    BoardWindow& window = shown.window;
    board.options.automation = 0;
    board.play.game.gameOn = true;
    board.play.twoPlayer = true;
    const int tiles[] = {12, 1, 81};  // C A T
    for (int k = 1; k <= 3; ++k) {
        board.play.game.tiles[tiles[k - 1]] = {Place::onRack(Side::PlayerOne, k), 0};
        board.ui.tilePictures[tiles[k - 1] - 1].left = slotLeft(k);
        board.ui.tilePictures[tiles[k - 1] - 1].top = kLowerRackTop;
    }
    window.sync();
    QWidget* picture = window.widgetFor(board.ui.boardPicture);
    QTest::mouseClick(picture, Qt::LeftButton, {},
                      QPoint((720 + 565 * 6) / 15 + 5, (495 + 482 * 7) / 15 + 5));  // (7, 8)
    ASSERT_TRUE(window.widgetFor(board.ui.typingCursor)->isVisible());
    QTest::keyClicks(&window, "cat");
    EXPECT_EQ(board.play.game.tileLaid(7, 8), 12);
    EXPECT_EQ(board.play.game.tileLaid(8, 8), 1);
    EXPECT_EQ(board.play.game.tileLaid(9, 8), 81);
    EXPECT_NE(board.ui.wordsBox.text.find("CAT"), std::string::npos);  // the live score
    QTest::keyClick(&window, Qt::Key_Backspace);
    EXPECT_TRUE((board.play.game.tileLaid(9, 8) == 0));
    EXPECT_EQ(window.widgetFor(board.ui.tilePictures[80])->x(), slotLeft(3) / 15);
    QTest::keyClick(&window, Qt::Key_Escape);  // clears the move
    EXPECT_TRUE((board.play.game.tileLaid(7, 8) == 0));
}

// Keys typed into a field of the options panel are the field's: keyboard play takes only
// the keys typed while the board has the focus.
TEST(Comforts, KeysTypedIntoTheOptionsPanelStayInItsFields) {
    Shown shown;
    Table& board = shown.board;
    BoardWindow& window = shown.window;
    QGraphicsView* view = window.view();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.act(onSetup);
    static_cast<QAbstractButton*>(window.widgetFor(board.ui.networkedBox))->click();
    board.options.automation = 0;
    board.play.game.gameOn = true;
    const int tiles[] = {12, 1, 81};  // C A T
    for (int k = 1; k <= 3; ++k) {
        board.play.game.tiles[tiles[k - 1]] = {Place::onRack(Side::PlayerOne, k), 0};
        board.ui.tilePictures[tiles[k - 1] - 1].left = slotLeft(k);
        board.ui.tilePictures[tiles[k - 1] - 1].top = kLowerRackTop;
    }
    window.sync();
    QWidget* picture = window.widgetFor(board.ui.boardPicture);
    const QPoint square((720 + 565 * 6) / 15 + 5, (495 + 482 * 7) / 15 + 5);  // (7, 8)
    QTest::mouseClick(picture, Qt::LeftButton, {}, square);
    ASSERT_TRUE(board.ui.typingCursor.visible);
    shown.host.shown.clear();

    for (Control* field : {&board.ui.addressField, &board.ui.portField}) {
        auto* edit = static_cast<QLineEdit*>(window.widgetFor(*field));
        ASSERT_TRUE(edit->isVisible());
        edit->clear();
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(view, "7302cat");
        QTest::keyClick(view, Qt::Key_Backspace);
        QTest::keyClick(view, Qt::Key_Return);
        EXPECT_EQ(edit->text(), "7302ca");
        EXPECT_EQ(field->text, "7302ca");
        EXPECT_FALSE(moveInProgress(board.play));
        EXPECT_EQ(shown.host.shown, std::vector<std::string>{});  // Return offered no pass
    }
    auto* port = static_cast<QLineEdit*>(window.widgetFor(board.ui.portField));

    // Back on the board, the keys play again; against the computer, as a connection is not
    // made.
    static_cast<QAbstractButton*>(window.widgetFor(board.ui.networkedBox))->click();
    static_cast<QAbstractButton*>(window.widgetFor(board.ui.twoPlayerBox))->click();
    ASSERT_FALSE(board.play.twoPlayer);
    QTest::mouseClick(picture, Qt::LeftButton, {}, square);
    QTest::keyClicks(view, "cat");
    EXPECT_EQ(board.play.game.tileLaid(7, 8), 12);
    EXPECT_EQ(board.play.slotPicked, (std::array<bool, 8>{false, true, true, true}));
    EXPECT_EQ(port->text(), "7302ca");
}

TEST(Comforts, AClickAtTheCentreOfEverySquareFindsItAtThreeSizes) {
    Shown shown;
    Table& board = shown.board;
    BoardWindow& window = shown.window;
    QGraphicsView* view = window.view();
    QApplication::processEvents();
    EXPECT_NEAR(window.scale(), 1.0, 0.02);  // shown at its designed size, the table fills it
    for (QSize size : {QSize(420, 360), QSize(840, 712), QSize(1400, 1180)}) {
        window.resize(size);
        QApplication::processEvents();
        int wrong = 0;
        for (int c = 1; c <= kBoardSize; ++c)
            for (int r = 1; r <= kBoardSize; ++r) {
                const QPointF centre(
                    board.ui.boardPicture.left / 15.0 + (720 + 565 * (c - 1) + 282) / 15.0,
                    board.ui.boardPicture.top / 15.0 + (495 + 482 * (r - 1) + 241) / 15.0);
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(centre));
                wrong += board.typing.cursor != Square{c, r};
            }
        EXPECT_EQ(wrong, 0) << size.width() << "x" << size.height();
    }
}

TEST(Comforts, TheWindowSizeIsRemembered) {
    Shown shown;
    shown.window.resize(1000, 850);
    shown.window.close();  // the close-down keeps it in the preferences
    std::ifstream in(shown.board.folder / "Wordlark.conf");
    std::string conf((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(conf.find("Width=1000\r\nHeight=850\r\n"), std::string::npos) << conf;
}

TEST(Placement, ARectangleIsMovedWhollyIntoTheArea) {
    const QRect area(0, 0, 1280, 1024);
    const std::pair<QRect, QPoint> rows[] = {
        {{-117, 300, 600, 200}, {0, 300}},    // off the left edge
        {{1000, 900, 400, 300}, {880, 724}},  // off the right and bottom edges
        {{100, -40, 300, 200}, {100, 0}},     // above the top
        {{200, 200, 300, 200}, {200, 200}},   // inside already
        {{-50, -50, 1400, 1100}, {0, 0}},     // larger than the area
    };
    for (const auto& [wanted, at] : rows) {
        const QRect placed = keepWithin(wanted, area);
        EXPECT_EQ(placed.topLeft(), at);
        EXPECT_EQ(placed.size(), wanted.size());
    }
}

// A message as wide as a message box gets.
const char* const kLongMessage =
    "To play against the computer make sure 'Two Player' and 'Networked' are turned off. To "
    "play against another person on the network. Click setup and Enter the IP address of the "
    "person designated as Player 1. Player 1 is the server. Enter a PORT of your choosing but "
    "should be the same on both computers.";

// A message over the dictionary window belongs to it: closed, it gives the dictionary
// window back instead of raising the main window over it.
TEST(Placement, AMessageBelongsToTheWindowItWasAskedFrom) {
    Shown shown;
    QtHost host;
    host.setParent(&shown.window);
    shown.window.act(onDictionaryMenu);
    QWidget* dictionary = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Dictionary Edit") dictionary = w;
    ASSERT_TRUE(dictionary);
    dictionary->activateWindow();
    for (int i = 0; i < 50 && QApplication::activeWindow() != dictionary; ++i) runEvents(10);
    ASSERT_EQ(QApplication::activeWindow(), dictionary);
    QWidget* owner = nullptr;
    QTimer::singleShot(0, [&owner] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            owner = modal->parentWidget();
            modal->close();
        }
    });
    host.message("cat found");
    EXPECT_EQ(owner, dictionary);
}

// A question whose Yes gives the turn away answers No to Enter; others answer Yes.
TEST(Placement, EnterAnswersAQuestionWithItsDefaultButton) {
    Shown shown;
    QtHost host;
    host.setParent(&shown.window);
    auto pressEnter = [] {
        QTimer::singleShot(0, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                QTest::keyClick(modal, Qt::Key_Return);
        });
    };
    pressEnter();
    EXPECT_FALSE(host.askNoByDefault("You have not placed a piece. Do you want to pass?"));
    pressEnter();
    EXPECT_TRUE(host.ask("Start a new game?"));
}

// With the main window at the screen's left edge, a message box and a side window centred
// on it would reach past the edge: both are moved onto the screen.
TEST(Placement, DialogsAndSideWindowsLieOnTheMainWindowsScreen) {
    Shown shown;
    const QRect screen = shown.window.screen()->availableGeometry();
    shown.window.move(screen.left() - shown.window.width() / 2 - 100, screen.top() + 20);
    runEvents(50);
    QtHost host;
    host.setParent(&shown.window);
    QRect box;
    QTimer::singleShot(0, [&box] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            box = modal->frameGeometry();
            modal->close();
        }
    });
    host.message(kLongMessage);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_TRUE(screen.contains(box)) << box.x() << "," << box.y() << " " << box.width();
    // Away from the edges it stands centred on the window, at the size it is shown at.
    shown.window.move(screen.center() - shown.window.rect().center());
    runEvents(50);
    QTimer::singleShot(50, [&box] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            box = modal->frameGeometry();
            modal->close();
        }
    });
    host.message(kLongMessage);
    EXPECT_LE((box.center() - shown.window.frameGeometry().center()).manhattanLength(), 4)
        << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();

    shown.window.act(onRulesMenu, Entry::Look);
    runEvents(50);
    QWidget* rules = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Rules") rules = w;
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(screen.contains(rules->frameGeometry())) << rules->frameGeometry().x();
}

// However the program ends, the next start finds the window as it was left; the options
// panel, open or not, is not counted in the width kept.
TEST(Comforts, TheWindowsSizeAndPlaceAreKeptHoweverTheProgramEnds) {
    const std::pair<const char*, void (*)(Table&)> ways[] = {
        {"Quit", onQuit}, {"Exit", onExit}, {"the window's close box", nullptr}};
    for (const auto& [how, leave] : ways) {
        SCOPED_TRACE(how);
        {
            Shown shown;
            const std::filesystem::path folder = shown.board.folder;
            shown.window.restoreGeometry();
            shown.window.resize(900, 760);
            shown.window.move(40, 30);
            runEvents(20);
            shown.window.act(onSetup, Entry::Look);  // left with the panel open
            runEvents(20);
            if (leave)
                shown.window.act(leave);
            else
                shown.window.close();
            std::ifstream in(folder / "Wordlark.conf");
            std::string conf((std::istreambuf_iterator<char>(in)), {});
            EXPECT_NE(conf.find("Width=900\r\nHeight=760\r\nLeft=40\r\nTop=30\r\n"),
                      std::string::npos)
                << conf;
        }
    }
}

TEST(Comforts, OpeningAndClosingSetupKeepsTheWindowsWidth) {
    Shown shown;
    for (QSize size : {QSize(840, 712), QSize(1000, 700), QSize(700, 800)}) {
        shown.window.resize(size);
        runEvents(20);
        const double scale = shown.window.scale();
        for (int i = 0; i < 6; ++i) {
            shown.window.act(onSetup, Entry::Look);
            runEvents(10);
            // Widened by the whole panel: the table keeps its scale.
            EXPECT_NEAR(shown.window.scale(), scale, 0.01);
        }
        EXPECT_EQ(shown.window.size(), size);
        EXPECT_NEAR(shown.window.scale(), scale, 1e-9);
    }
}

// Tiles and blank letters cover their squares to the edge, and the banners keep clear of
// the column letters.
TEST(Texts, TilesCoverTheirSquaresAndBannersKeepClearOfTheLetters) {
    Shown shown;
    Table& board = shown.board;
    int uncovered = 0;
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r) {
            board.ui.tilePictures[4].left = board.ui.blankBoxes[0].left = squareLeft(c);
            board.ui.tilePictures[4].top = board.ui.blankBoxes[0].top = squareTop(r);
            shown.window.sync();
            for (const Control* pic : {&board.ui.tilePictures[4], &board.ui.blankBoxes[0]})
                uncovered +=
                    !QRectF(shown.window.widgetFor(*pic)->geometry()).contains(cellOf(board, c, r));
        }
    EXPECT_EQ(uncovered, 0);
    // The letters stand in the middle of the strips above and below the grid.
    const Control& pic = board.ui.boardPicture;
    const QRectF above(pic.left / 15.0, (pic.top + 495 * 0.25) / 15.0, pic.width / 15.0,
                       495 * 0.5 / 15.0);
    const QRectF below(pic.left / 15.0, (pic.top + 495 + 482 * 15 + 585 * 0.25) / 15.0,
                       pic.width / 15.0, 585 * 0.5 / 15.0);
    for (int left : {1000, 3960, 6000}) {  // wherever the floating banner stands
        board.ui.upperBanner.left = left;
        board.ui.upperBanner.visible = true;
        shown.window.sync();
        const QRectF upper(shown.window.widgetFor(board.ui.upperBanner)->geometry());
        EXPECT_FALSE(upper.intersects(above)) << left;
    }
    const QRectF lower(shown.window.widgetFor(board.ui.playerOneBanner)->geometry());
    EXPECT_FALSE(lower.intersects(below));
    EXPECT_FALSE(lower.intersects(above));
}

// Every caption a banner shows is drawn whole, so at any window size, where the table is
// only scaled, it is whole too.
TEST(Texts, EveryBannerCaptionIsShownWhole) {
    Shown shown;
    Table& board = shown.board;
    for (const char* caption :
         {"Computer is thinking", "     PLAYER TWO", "      PLAYER TWO", "    Swaping tiles",
          "   Traded Tiles", "            HINT", kPlayerOneBanner, "Game over"})
        for (Control* c : {&board.ui.upperBanner, &board.ui.playerOneBanner}) {
            c->text = caption;
            c->visible = true;
            shown.window.sync();
            auto* label = static_cast<QLabel*>(shown.window.widgetFor(*c));
            EXPECT_EQ(label->text(), QString(caption).trimmed());
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()),
                      label->contentsRect().width())
                << caption;
            EXPECT_GE(label->font().pixelSize(), 14) << caption;
        }
}

// The typing cursor's outline stands out from every colour of square.
TEST(Texts, TheTypingCursorIsSeenOnEveryColour) {
    Shown shown;
    Table& board = shown.board;
    QGraphicsView* view = shown.window.view();
    const std::pair<int, int> squares[] = {{1, 1}, {2, 2}, {6, 2}, {4, 1}, {2, 1}};
    for (auto [c, r] : squares) {
        SCOPED_TRACE(initialPremium(c, r));
        board.ui.typingCursor.left = squareLeft(c);
        board.ui.typingCursor.top = squareTop(r);
        board.ui.typingCursor.visible = true;
        shown.window.sync();
        QApplication::processEvents();
        const QImage image = view->viewport()->grab().toImage();
        const QRect cell = view->mapFromScene(cellOf(board, c, r)).boundingRect();
        // The square's own colour, away from its text, and the cursor's ring inside its edge.
        const QColor fill = image.pixelColor(cell.left() + cell.width() / 2, cell.top() + 5);
        int ring = 0, seen = 0;
        for (int x = cell.left() + 3; x < cell.right() - 3; ++x)
            for (int y : {cell.top() + 2, cell.bottom() - 2}) {
                const QColor p = image.pixelColor(x, y);
                ++ring;
                seen += std::abs(p.red() - fill.red()) + std::abs(p.green() - fill.green()) +
                            std::abs(p.blue() - fill.blue()) >
                        150;
            }
        EXPECT_GT(seen, ring / 2) << seen << " of " << ring;
    }
}

// The words box breaks lines between words only, and never inside one.
TEST(Texts, TheWordsBoxWrapsBetweenWords) {
    Shown shown;
    shown.board.ui.wordsBox.text = "QUIXOTIC\r\n2-ENTRANCES\r\n= 120";
    shown.window.sync();
    auto* memo = static_cast<QPlainTextEdit*>(shown.window.widgetFor(shown.board.ui.wordsBox));
    QApplication::processEvents();
    for (QTextBlock block = memo->document()->firstBlock(); block.isValid(); block = block.next())
        EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
}

int freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

TEST(Socket, ListenAcceptConnectSendAndClose) {
    QtSocket server, client;
    std::string serverGot, clientGot;
    int serverEvents = 0;
    bool peerClosed = false;
    server.onConnectionRequest = [&](long id) {
        server.close();
        server.accept(id);
    };
    server.onDataArrival = [&] { ++serverEvents, serverGot += server.getData(1 << 20); };
    server.onClose = [&] { peerClosed = true; };
    client.onDataArrival = [&] { clientGot += client.getData(1 << 20); };
    const int port = freePort();
    server.setLocalPort(port);
    ASSERT_TRUE(server.listen());
    EXPECT_EQ(server.state(), Socket::Listening);
    QtSocket busy;
    busy.setLocalPort(port);
    EXPECT_FALSE(busy.listen());

    client.setRemoteHost("127.0.0.1");
    client.setRemotePort(port);
    client.connect();
    EXPECT_TRUE(client.state() == Socket::Connecting || client.state() == Socket::Connected);
    QElapsedTimer t;
    t.start();
    while ((client.state() != Socket::Connected || server.state() != Socket::Connected) &&
           t.elapsed() < 5000)
        runEvents(10);
    ASSERT_EQ(server.state(), Socket::Connected);

    client.sendData("&PASS//");  // one message in two sends
    runEvents(50);
    client.sendData("//END&COMP=TRUE////END");  // and two in one
    runEvents(100);
    EXPECT_EQ(serverGot, "&PASS////END&COMP=TRUE////END");
    EXPECT_GE(serverEvents, 1);
    server.sendData(std::string("\xe9t\xe9", 3));  // 8-bit text arrives as sent
    runEvents(100);
    EXPECT_EQ(clientGot, std::string("\xe9t\xe9", 3));

    client.close();
    EXPECT_EQ(client.state(), Socket::Closed);
    t.restart();
    while (!peerClosed && t.elapsed() < 5000) runEvents(10);
    EXPECT_TRUE(peerClosed);
}

// One copy of the game, wired to its own socket as the program wires it.
struct Copy {
    ScriptedHost host;
    QtSocket socket;
    std::unique_ptr<Table> board;
    explicit Copy(int player, int port) {
        board = std::make_unique<Table>(host, socket, freshFolder());
        board->lexicon.systemWordList = board->folder / "none";
        board->lexicon.gameListFolder = board->folder / "no-word-lists";
        Table& b = *board;
        socket.onConnectionRequest = [&b](long id) { acceptConnection(b, id); };
        socket.onDataArrival = [&b] { receiveMessages(b); };
        socket.onClose = [&b] { peerClosed(b); };
        onStartUp(b);
        untilDone(b);
        b.options.automation = 0;
        b.options.networked = 1;
        b.options.twoPlayer = 1;
        b.play.twoPlayer = true;
        b.options.role[0] = player == 1;
        b.options.role[1] = player == 2;
        b.ui.addressField.text = "127.0.0.1";
        b.ui.portField.text = std::to_string(port);
    }
    ~Copy() { std::filesystem::remove_all(board->folder); }
    Table& b() { return *board; }
};

// Player 1 chosen in the panel listens at once on the panel's port, not only from the next
// start; networking turned off stops listening.
TEST(Socket, PlayerOneChosenInThePanelListensAtOnce) {
    const int port = [] {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return static_cast<int>(probe.serverPort());
    }();
    Shown shown;
    auto* playerOne =
        static_cast<QAbstractButton*>(shown.window.widgetFor(shown.board.ui.roleButtons[0]));
    auto* networked =
        static_cast<QAbstractButton*>(shown.window.widgetFor(shown.board.ui.networkedBox));
    const size_t messages = shown.host.shown.size();
    playerOne->click();
    networked->click();
    ASSERT_TRUE(shown.board.options.networked);
    // No port yet: it is waited for, without a word about it.
    EXPECT_EQ(shown.socket.state(), Socket::Closed);
    EXPECT_EQ(shown.host.shown.size(), messages) << shown.host.shown.back();
    QTest::keyClicks(static_cast<QLineEdit*>(shown.window.widgetFor(shown.board.ui.portField)),
                     QString::number(port));
    EXPECT_EQ(shown.socket.state(), Socket::Listening);
    networked->click();
    EXPECT_EQ(shown.socket.state(), Socket::Closed);
}

// A peer that speaks raw bytes to Player 1: a flood of valid messages is applied in full,
// and a message without end ends the connection with the memory bounded.
TEST(Socket, AFloodIsAppliedAndAnEndlessStreamIsCutOff) {
    const int port = [] {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return static_cast<int>(probe.serverPort());
    }();
    Copy one(1, port);
    startListening(one.b().ui, one.b().host, one.b().link);
    ASSERT_EQ(one.socket.state(), Socket::Listening);

    QTcpSocket peer;
    peer.connectToHost("127.0.0.1", static_cast<quint16>(port));
    ASSERT_TRUE(peer.waitForConnected(5000));
    std::string flood;
    for (int i = 0; i < 20000; ++i) {  // the whole bag drawn into one rack, over and over
        const int n = 1 + i % 100;
        flood += msg::myPieces(1 + i % 7, initialTileText(n) + "@" + std::to_string(n)) +
                 msg::clearPc(n) + msg::compTrue();
    }
    peer.write(flood.data(), static_cast<qint64>(flood.size()));
    QElapsedTimer t;
    t.start();
    while (one.b().play.game.inBag(100) && t.elapsed() < 10000) runEvents(10);
    for (int n = 1; n <= 100; ++n) EXPECT_TRUE(!one.b().play.game.inBag(n)) << n;
    EXPECT_TRUE(upperToMove(one.b().play.game));

    // An endless message: 32 MB are offered, the game takes no more than it needs to see
    // that it is no message, and closes.
    peer.write("&CHAT//");
    const std::string block(1 << 20, 'y');
    int written = 0;
    t.restart();
    while (peer.state() == QAbstractSocket::ConnectedState && written < 32 && t.elapsed() < 20000) {
        if (peer.bytesToWrite() < (4 << 20)) {
            peer.write(block.data(), static_cast<qint64>(block.size()));
            ++written;
        }
        runEvents(5);
        // At most a chat line's worth is held while it may still end.
        EXPECT_LE(one.b().link.received.size(), kMaxChatMessageBytes);
    }
    t.restart();
    while (one.b().link.up && t.elapsed() < 5000) runEvents(10);
    EXPECT_FALSE(one.b().link.up);
    EXPECT_FALSE(one.host.shown.empty());
    EXPECT_NE(one.host.shown.back().find("more than any message can hold"), std::string::npos);
    EXPECT_EQ(one.socket.state(), Socket::Listening);  // and ready for the real partner
}

void settle(Copy& a, Copy& b) {
    int quiet = 0;
    QElapsedTimer t;
    t.start();
    while (quiet < 5 && t.elapsed() < 10000) {
        runEvents(20);
        const bool idle = a.b().link.received.empty() && b.b().link.received.empty() &&
                          !a.b().link.receiving && !b.b().link.receiving && !a.b().playout.busy() &&
                          !b.b().playout.busy();
        quiet = idle ? quiet + 1 : 0;
    }
}

// Names every square, slot and tile where the two copies differ.
template <typename Grid>
void expectSameTable(const Grid& a, const Grid& b, const char* what, const char* when) {
    for (size_t i = 0; i < a.size(); ++i) {
        if constexpr (std::is_scalar_v<typename Grid::value_type>) {
            EXPECT_EQ(a[i], b[i]) << when << ": " << what << "(" << i << ")";
        } else {
            for (size_t j = 0; j < a[i].size(); ++j)
                EXPECT_EQ(a[i][j], b[i][j]) << when << ": " << what << "(" << i << ", " << j << ")";
        }
    }
}

void expectSameGame(Copy& one, Copy& two, const char* when) {
    const GameInPlay& a = one.b().play;
    const GameInPlay& b = two.b().play;
    expectSameTable(a.game.premiums, b.game.premiums, "PremiumSquare", when);
    for (int n = 1; n <= kTileCount; ++n)
        EXPECT_TRUE(a.game.tiles[n] == b.game.tiles[n]) << when << ": tile " << n;
    expectSameTable(a.game.rack(Side::PlayerOne), b.game.rack(Side::PlayerOne), "MyPieces", when);
    expectSameTable(a.game.rack(Side::Upper), b.game.rack(Side::Upper), "CompPieces", when);
    EXPECT_EQ(upperToMove(a.game), upperToMove(b.game)) << when;
    const Controls& x = one.b().ui;
    const Controls& y = two.b().ui;
    auto box = [](const Control& c) { return leadingNumber(c.text); };
    EXPECT_EQ(box(x.playerOneRound), box(y.playerOneRound)) << when;
    EXPECT_EQ(box(x.playerOneTotal), box(y.playerOneTotal)) << when;
    EXPECT_EQ(box(x.upperRound), box(y.upperRound)) << when;
    EXPECT_EQ(box(x.upperTotal), box(y.upperTotal)) << when;
    for (int i = 0; i < kTileCount; ++i) {
        if (x.tilePictures[i].left >= kBinLeft && y.tilePictures[i].left >= kBinLeft) continue;
        EXPECT_EQ(x.tilePictures[i].left, y.tilePictures[i].left) << when << " tile " << i + 1;
        EXPECT_EQ(x.tilePictures[i].top, y.tilePictures[i].top) << when << " tile " << i + 1;
    }
}

// Lays the tiles of the given rack slots of the mover on the given squares, by clicks.
void lay(Copy& c, std::initializer_list<std::pair<int, Square>> moves) {
    Table& b = c.b();
    for (auto [slot, sq] : moves) {
        const RackTiles rack = b.play.game.rack(b.play.game.toMove);
        const int n = rack[slot];
        ASSERT_GT(n, 0) << "slot " << slot;
        onTileClicked(b, n - 1);
        if (n >= kFirstBlank) c.host.inputs.push_back("a");
        onBoardClicked(b, 720 + 565 * (sq.column - 1) + 5, 495 + 482 * (sq.row - 1) + 5);
        while (b.playout.busy()) runEvents(5);  // a blank's letter goes out a while after it
    }
}

void playOverTheWire(bool bursts) {
    const int port = freePort();
    Copy one(1, port), two(2, port);
    if (bursts) one.host.fixedClock = two.host.fixedClock = 66000;  // timed waits pass at once
    startListening(one.b().ui, one.b().host, one.b().link);
    ASSERT_EQ(one.socket.state(), Socket::Listening);
    onConnectMenu(two.b());
    settle(one, two);
    ASSERT_EQ(two.socket.state(), Socket::Connected);
    ASSERT_EQ(one.socket.state(), Socket::Connected);
    ASSERT_TRUE(one.b().link.up && two.b().link.up);

    one.host.randoms = {0.1, 0.985};  // Player One starts and draws blank 99 first
    onNewGame(one.b());
    settle(one, two);
    expectSameGame(one, two, "new game");
    ASSERT_FALSE(upperToMove(one.b().play.game));
    ASSERT_EQ(one.b().play.game.tileInSlot(Side::PlayerOne, 1), 99);

    lay(one, {{1, {8, 8}}, {2, {9, 8}}});
    one.host.answers = {false};  // the word is unknown and not added
    onScoreWord(one.b());
    settle(one, two);
    expectSameGame(one, two, "rejected word");
    EXPECT_EQ(one.b().play.game.tileInSlot(Side::PlayerOne, 1), 99);  // the tiles came back
    EXPECT_TRUE(upperToMove(one.b().play.game));
    EXPECT_NE(
        std::find(two.host.shown.begin(), two.host.shown.end(), "Word not found in the dictionary"),
        two.host.shown.end());

    onPass(two.b());
    settle(one, two);
    expectSameGame(one, two, "pass");
    EXPECT_FALSE(upperToMove(one.b().play.game));

    lay(one, {{1, {8, 8}}, {2, {9, 8}}});
    one.host.answers = {true, true};  // add what is unknown
    onScoreWord(one.b());
    settle(one, two);
    expectSameGame(one, two, "accepted word with a blank");
    EXPECT_FALSE((one.b().play.game.tileOnBoard(8, 8) == 0));
    EXPECT_TRUE(upperToMove(two.b().play.game));

    onSwap(two.b());
    settle(one, two);
    expectSameGame(one, two, "swap");
    EXPECT_FALSE(upperToMove(one.b().play.game));

    lay(one, {{3, {2, 2}}});
    onScoreWord(one.b());
    settle(one, two);
    expectSameGame(one, two, "single tile by Player One");

    lay(two, {{4, {14, 14}}});
    onScoreWord(two.b());
    settle(one, two);
    expectSameGame(one, two, "single tile by Player Two");

    onChatMenu(one.b());
    one.b().ui.chatWindow.input = "hello <b>two</b>";
    onChatEnter(one.b());
    settle(one, two);
    EXPECT_TRUE(two.b().ui.chatWindow.visible);  // a line arriving opens the window
    two.b().ui.chatWindow.input = "hi one";
    onChatEnter(two.b());
    settle(one, two);
    // The two copies said hello: each line shows who wrote it.
    const std::string transcript = "Player 1: hello <b>two</b>\r\nPlayer 2: hi one\r\n";
    EXPECT_EQ(two.b().ui.chatWindow.transcript, transcript);
    EXPECT_EQ(one.b().ui.chatWindow.transcript, transcript);
}

// Games, Statistics: a row for each kind of opponent played to the end, and the chart of
// the results; the end of a game charts both totals turn by turn.
TEST(Window, TheGamesMenuShowsTheStatisticsOfTheGamesKept) {
    Shown s;
    {
        GamesDb db(s.board.file(kGamesFile), true);
        for (std::array<long long, 2> totals :
             {std::array<long long, 2>{300, 250}, std::array<long long, 2>{180, 240}}) {
            KeptGame g;
            g.opponent = "master", g.state = "finished", g.totals = totals;
            db.addGame(g);
        }
    }
    s.window.menuAction("Statistics")->trigger();
    auto* stats = s.window.findChild<StatisticsWindow*>();
    ASSERT_NE(stats, nullptr);
    EXPECT_TRUE(stats->isVisible());
    auto* table = stats->findChild<QTableWidget*>();
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, 0)->text(), "the master");
    EXPECT_EQ(table->item(0, 2)->text(), "1");  // won
    EXPECT_EQ(table->item(0, 4)->text(), "1");  // lost
    auto* chart = stats->findChild<QChartView*>();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->chart()->series().size(), 2);
    stats->close();

    std::unique_ptr<QWidget> game(scoreChart({{0, 0}, {10, 0}, {10, 24}}, "Computer", nullptr));
    auto* view = qobject_cast<QChartView*>(game.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(static_cast<QLineSeries*>(view->chart()->series()[1])->count(), 3);
}

// Games, Review, here opened from the end of a game: the turns of a kept game, the board
// after the turn the keys choose, and the master's judgement of the player's turns, made
// beside the window once and kept.
TEST(Window, TheReviewStepsThroughAKeptGameAndJudgesItOnce) {
    Shown s;
    long long id = 0;
    {
        GamesDb db(s.board.file(kGamesFile), true);
        KeptGame g;
        g.rules = "standard", g.opponent = "expert", g.upperName = "Computer";
        g.state = "finished", g.totals = {9, 0};
        id = db.addGame(g);
        auto turn = [&](int number, const char* side, const char* rack, const char* kind,
                        const char* tiles, const char* words, long long points, long long total) {
            KeptTurn t;
            t.number = number, t.side = side, t.rack = rack, t.kind = kind, t.tiles = tiles;
            t.words = words, t.points = points, t.totals = {total, 0};
            db.addTurn(id, t);
        };
        turn(1, "one", "ACTEINR", "word", "A H8, T I8", "AT", 4, 4);
        turn(2, "two", "EEEOOUU", "swap", "EEOOUU", "", 0, 4);
        turn(3, "one", "CEINRSS", "word", "C G8", "CAT", 5, 9);
    }
    s.board.lexicon.graph =
        std::make_shared<WordGraph>(std::vector<std::string>{"AT", "TA", "CAT"});
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            for (auto* button : modal->findChildren<QPushButton*>())
                if (button->text() == "Review this game") button->click();
    });
    s.host.gameOver("Game over", {{0, 0}, {4, 0}, {4, 0}, {9, 0}}, "Computer", id);
    ReviewWindow* review = nullptr;
    for (int i = 0; i < 100 && !review; ++i, runEvents(10))
        review = s.window.findChild<ReviewWindow*>();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->gameShown(), id);
    EXPECT_EQ(review->turnShown(), 3) << "it opens on the last turn";
    for (auto [key, turn] : {std::pair{Qt::Key_Home, 0},
                             {Qt::Key_Right, 1},
                             {Qt::Key_End, 3},
                             {Qt::Key_Left, 2},
                             {Qt::Key_Right, 3},
                             {Qt::Key_Right, 3}}) {
        QTest::keyClick(review, key);
        EXPECT_EQ(review->turnShown(), turn) << key;
    }
    auto* table = review->findChild<QTableWidget*>();
    ASSERT_EQ(table->rowCount(), 4);
    EXPECT_EQ(table->item(1, 2)->text(), "ACTEINR");
    EXPECT_EQ(table->item(2, 2)->text(), "") << "the computer's rack is not shown";
    EXPECT_EQ(table->item(2, 3)->text(), "changed 6 tiles") << "nor the letters it gave back";
    for (int i = 0; i < 500 && review->analysing(); ++i) runEvents(10);
    ASSERT_FALSE(review->analysing());
    EXPECT_EQ(GamesDb(s.board.file(kGamesFile), false).judgements(id).size(), 2u);
    EXPECT_EQ(table->item(3, 7)->text(), "the best");
    EXPECT_NE(table->item(1, 6)->text().indexOf("CAT "), -1)
        << table->item(1, 6)->text().toStdString();
    review->close();
    runEvents(20);

    s.window.menuAction("Review")->trigger();
    review = s.window.findChild<ReviewWindow*>();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->gameShown(), id) << "the newest game";
    EXPECT_FALSE(review->analysing()) << "the judgements were kept";
    review->close();
}

// Player 1's announcement is heard by a copy looking for games, with the address it came
// from; one that stopped announcing is forgotten, and nothing is heard unless looking.
TEST(Socket, AGameAnnouncedOnTheLocalNetworkIsFound) {
    const quint16 port = [] {
        QUdpSocket probe;
        probe.bind(QHostAddress::LocalHost, 0);
        return probe.localPort();
    }();
    LanFinder playerOne(port, QHostAddress::LocalHost), playerTwo(port, QHostAddress::LocalHost);
    playerTwo.look(true);
    playerOne.announce(7301);
    for (int i = 0; i < 300 && playerTwo.found().empty(); ++i) runEvents(10);
    ASSERT_EQ(playerTwo.found().size(), 1u);
    EXPECT_EQ(playerTwo.found()[0].address, "127.0.0.1");
    EXPECT_EQ(playerTwo.found()[0].port, 7301);
    EXPECT_FALSE(playerTwo.found()[0].name.empty());
    playerTwo.look(false);
    EXPECT_TRUE(playerTwo.found().empty());
    playerOne.announce(0);
}

TEST(WholeGame, OverTheWire) {
    playOverTheWire(false);
}
TEST(WholeGame, OverTheWireInBursts) {
    playOverTheWire(true);
}

}  // namespace
}  // namespace wl

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
