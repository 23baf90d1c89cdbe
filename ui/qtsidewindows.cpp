/*
 * Builds the game's windows beside the board (chat, remaining tiles, rules, help, dictionary
 * editor, welcome, moves, analysis and the loading splash) and keeps them in step with the game's
 * controls model. The Impl constructor makes every window once, hidden, and wires its buttons and
 * edits to handlers that run through the board window's act(). sync() then reads board().ui and
 * pushes texts, visibility and stacking into the widgets, mostly touching a widget only when its
 * value differs. Typing flows the other way: edits are written straight into the model, so the
 * next sync finds nothing to change. SideWindows owns the Impl, and the Impl owns the top-level
 * windows.
 */
#include "ui/qtsidewindows.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWindow>
#include <functional>

#include "play/computerturn.h"
#include "play/movelist.h"
#include "session/editor.h"
#include "session/sidewindows.h"
#include "session/startup.h"
#include "table/table.h"
#include "ui/boardwindow.h"
#include "ui/placement.h"
#include "ui/qttext.h"

namespace wl {

namespace {

// A side window whose close box runs the game's own closing handler.
class SideWindow : public QWidget {
  public:
    // Sizes are in twips and px turns them into pixels. The window's size is fixed, so the child
    // geometries set below stay in place. onClose may be empty, as the splash's is.
    SideWindow(const QString& title, int widthTwips, int heightTwips, std::function<void()> onClose)
        : QWidget(nullptr, Qt::Dialog), onClose_(std::move(onClose)) {
        setWindowTitle(title);
        setFixedSize(px(widthTwips), px(heightTwips));
        // Every side window uses a 12-pixel font, which its child widgets inherit unless they set
        // their own.
        QFont f = font();
        f.setPixelSize(12);
        setFont(f);
    }
    // Shown centred on the main window; raised when the game asks for it again.
    void present(QWidget* over, std::uint64_t z) {
        // z is the game's stacking stamp for this window. A new stamp on a window already up means
        // the game asked for it again, so it is raised and focused; the same stamp leaves it where
        // the player put it.
        if (z != z_ && isVisible()) {
            raise();
            activateWindow();
        }
        z_ = z;
        // A window already on screen keeps its place; only a window being shown anew is moved over
        // the main window.
        if (isVisible()) return;
        move(placeOver(size(), over));
        // Kept above the main window by the window manager, as a dialog is, but not made
        // its child: keys typed into the main window stay there.
        if (over) {
            over->winId();  // the main window may not be shown yet at start-up
            // winId() makes this window native too, so windowHandle() below is not null.
            winId();
            windowHandle()->setTransientParent(over->windowHandle());
        }
        show();
        raise();
    }

  protected:
    // The game's handler runs only for a window that is on screen, and Qt then closes the window;
    // the splash has no handler, so for it only the close happens.
    void closeEvent(QCloseEvent* e) override {
        if (isVisible() && onClose_) onClose_();
        e->accept();
    }

  private:
    std::function<void()> onClose_;
    std::uint64_t z_ = 0;
};

// A filled red dot, drawn inset by one pixel so its antialiased edge is not clipped; the tiles
// window shows it when the model asks.
class Marker : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(230, 0, 0));
        p.setPen(Qt::NoPen);
        p.drawEllipse(rect().adjusted(1, 1, -1, -1));
    }
};

// Places a button by twips on parent and runs click on each press. The connection uses parent as
// its context, so it ends when parent is destroyed.
QPushButton* button(QWidget* parent, const char* text, int l, int t, int w, int h,
                    std::function<void()> click) {
    auto* b = new QPushButton(text, parent);
    b->setGeometry(px(l), px(t), px(w), px(h));
    QObject::connect(b, &QPushButton::clicked, parent, std::move(click));
    return b;
}

// What a text window shows of a text that grows at its end and may lose lines at its start.
struct ShownText {
    std::string text;
    size_t cut = 0;  // bytes the text had lost from its start when it was shown
};

// Shows a text that mostly grows at its end (the chat transcript, the move list): only the
// lines cut from its start are taken away and only the new text is added, so a long one
// costs nothing to keep on screen. `cut` counts the bytes the text has lost from its start.
void showTranscript(QPlainTextEdit* e, ShownText& shown, const std::string& text, size_t cut) {
    // A changed cut means text was dropped from the start. If cut grew and less than the whole
    // shown text went, just those characters are removed from the document; otherwise (cut went
    // back, or everything went) the edit starts over empty.
    if (cut != shown.cut) {
        // When cut is smaller than shown.cut this subtraction wraps, and the cut > shown.cut test
        // below keeps that value from being used.
        const size_t gone = cut - shown.cut;
        if (cut > shown.cut && gone < shown.text.size()) {
            // Whole lines went: in the document each line end is one character.
            size_t lineEnds = 0;
            // The document holds one character per Latin-1 byte, except that each "\r\n" became a
            // single block break. With shown text "ab\r\ncd\r\n" and gone = 4, one pair starts
            // before 4, so 3 characters ("ab" and the break) are removed.
            for (size_t at = shown.text.find("\r\n"); at < gone;
                 at = shown.text.find("\r\n", at + 2))
                ++lineEnds;
            // A cursor at position 0 is extended to that position, selecting exactly the lines
            // that went.
            QTextCursor start(e->document());
            start.setPosition(static_cast<int>(gone - lineEnds), QTextCursor::KeepAnchor);
            start.removeSelectedText();
            shown.text.erase(0, gone);
        } else {
            e->clear();
            shown.text.clear();
        }
        shown.cut = cut;
    }
    // An unchanged text costs only this comparison.
    if (text == shown.text) return;
    // Pure growth: the new text starts with everything already shown, so only the tail is
    // converted and appended.
    if (text.size() > shown.text.size() && text.compare(0, shown.text.size(), shown.text) == 0) {
        QString added = latin1(text.substr(shown.text.size()));
        added.replace("\r\n", "\n");
        // The final line end is dropped so the document keeps no empty last line.
        if (added.endsWith('\n')) added.chop(1);
        QTextCursor end(e->document());
        end.movePosition(QTextCursor::End);
        // An empty document gets no leading break; otherwise the new text begins on its own block,
        // standing for the line end chopped from what was already shown.
        if (!shown.text.empty()) end.insertBlock();
        end.insertText(added);
    } else {
        // Any other change, such as an edit in the middle or a shorter text, replaces the whole
        // document.
        QString all = latin1(text);
        all.replace("\r\n", "\n");
        if (all.endsWith('\n')) all.chop(1);
        e->setPlainText(all);
    }
    shown.text = text;
    // Keeps the view at the latest line.
    e->moveCursor(QTextCursor::End);
}

// Replaces the text only when it differs, so a sync with nothing new keeps the scroll position and
// selection.
void setPlain(QPlainTextEdit* e, const std::string& text) {
    QString t = latin1(text);
    t.replace("\r\n", "\n");
    if (e->toPlainText() != t) e->setPlainText(t);
}

}  // namespace

// Holds every window and the widgets sync() writes to. The widgets belong to their Qt parents; the
// windows themselves belong to this struct.
struct SideWindows::Impl {
    BoardWindow& main;
    SideWindow* chat;
    QPlainTextEdit* chatText;
    QLineEdit* chatInput;
    ShownText chatShown;
    SideWindow* tiles;
    QPlainTextEdit* tilesText;
    QLabel* tilesTotal;
    Marker* tilesMarker;
    SideWindow* rules;
    SideWindow* help;
    QPlainTextEdit* helpShown;
    QPlainTextEdit* rulesShown;
    // Address of the rules text last put on screen; null until the first sync.
    const std::string* rulesInView = nullptr;
    SideWindow* dict;
    QLineEdit* dictWord;
    SideWindow* splash;
    SideWindow* welcome;
    SideWindow* moves;
    QPlainTextEdit* movesText;
    SideWindow* analysis;
    QPlainTextEdit* analysisText;
    ShownText movesShown;
    QLabel* splashCaption;
    QLabel* splashProgress;
    QProgressBar* splashBar;
    QPushButton* splashCancel;

    explicit Impl(BoardWindow& m) : main(m) {
        // act runs a handler through the board window with its default entry. Handlers are passed
        // by name and are called with the game's Table.
        auto act = [this](std::function<void(Table&)> h) { main.act(h); };
        // Closing a window always runs, even while the computer thinks.
        auto close = [this](std::function<void(Table&)> h) { main.act(h, Entry::Always); };

        // Each window's close box and its Close button run the same handler.
        chat = new SideWindow("Chat", 9990, 6795, [=, this] { close(closeChatWindow); });
        chatText = new QPlainTextEdit(chat);
        chatText->setReadOnly(true);
        chatText->document()->setUndoRedoEnabled(false);  // it only grows: nothing to undo
        chatText->setLineWrapMode(QPlainTextEdit::NoWrap);
        chatText->setGeometry(px(240), px(240), px(9135), px(4695));
        chatInput = new QLineEdit(chat);
        chatInput->setGeometry(px(240), px(5160), px(9135), px(375));
        // The edit refuses more than kMaxChatLine characters, which become as many Latin-1 bytes
        // when converted.
        chatInput->setMaxLength(static_cast<int>(kMaxChatLine));
        // Enter hands the typed line to the game through the model's input field and onChatEnter.
        // The next sync copies whatever the model then holds back into the edit.
        QObject::connect(chatInput, &QLineEdit::returnPressed, chat, [=, this] {
            const std::string line = fromQt(chatInput->text());
            main.act(
                [line](Table& b) {
                    b.ui.chatWindow.input = line;
                    onChatEnter(b);
                },
                Entry::Look);
            // Focus returns to the edit so the player can type the next line at once.
            chatInput->setFocus();
        });
        // textEdited fires only on the player's typing, not on setText, so mirroring it into the
        // model cannot loop with sync().
        QObject::connect(chatInput, &QLineEdit::textEdited, chat, [this](const QString& t) {
            main.board().ui.chatWindow.input = fromQt(t);
        });
        button(chat, "Close", 7920, 5760, 855, 375, [=, this] { close(closeChatWindow); });

        // The tiles the player has not seen, tall enough for all 27 lines without a scroll
        // bar; the count below is the bag's.
        tiles =
            new SideWindow("Remaining Tiles", 3120, 8280, [=, this] { close(closeTilesWindow); });
        auto* bagTitle = new QLabel("Not yet seen", tiles);
        bagTitle->setGeometry(px(240), px(120), px(2640), px(420));
        bagTitle->setAlignment(Qt::AlignCenter);
        tilesText = new QPlainTextEdit(tiles);
        tilesText->setReadOnly(true);
        tilesText->setLineWrapMode(QPlainTextEdit::NoWrap);
        QFont list = tilesText->font();
        list.setPixelSize(11);
        tilesText->setFont(list);
        tilesText->setGeometry(px(240), px(600), px(2640), px(6180));
        tilesTotal = new QLabel(tiles);
        // Plain text, so the total is never read as rich text.
        tilesTotal->setTextFormat(Qt::PlainText);
        tilesTotal->setGeometry(px(240), px(6840), px(2640), px(540));
        tilesTotal->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        button(tiles, "Close", 1920, 7560, 855, 375, [=, this] { close(closeTilesWindow); });
        // The dot sits to the left of the Close button, on the same line.
        tilesMarker = new Marker(tiles);
        tilesMarker->setGeometry(px(1320), px(7560), px(375), px(375));

        rules = new SideWindow("Rules", 8700, 5805, [=, this] { close(closeRulesWindow); });
        auto* rulesText = new QPlainTextEdit(rules);
        rulesText->setReadOnly(true);
        rulesText->setGeometry(px(120), px(120), px(8295), px(5175));
        // Filled by sync(), because the rules in force can change after the window is made.
        rulesShown = rulesText;
        button(rules, "Close", 7200, 5400, 855, 375, [=, this] { close(closeRulesWindow); });

        help = new SideWindow("Help", 8700, 7200, [=, this] { close(closeHelpWindow); });
        helpShown = new QPlainTextEdit(help);
        helpShown->setReadOnly(true);
        helpShown->setGeometry(px(120), px(120), px(8295), px(6570));
        // Help is set once here; its text depends only on the game's folder.
        helpShown->setPlainText(latin1(helpText(main.board().folder)).replace("\r\n", "\n"));
        button(help, "Close", 7200, 6795, 855, 375, [=, this] { close(closeHelpWindow); });

        dict =
            new SideWindow("Dictionary Edit", 5400, 2880, [=, this] { close(onDictionaryClose); });
        auto* enter = new QLabel("Enter Word", dict);
        enter->setGeometry(px(2280), px(600), px(975), px(255));
        dictWord = new QLineEdit(dict);
        dictWord->setGeometry(px(1560), px(1080), px(2055), px(495));
        QFont bold = dictWord->font();
        bold.setBold(true);
        bold.setPixelSize(16);
        dictWord->setFont(bold);
        // Mirrors the player's typing into the model, as the chat input does.
        QObject::connect(dictWord, &QLineEdit::textEdited, dict, [this](const QString& t) {
            main.board().ui.dictionaryWindow.word = fromQt(t);
        });
        // Unlike Close, these buttons go through act without Entry::Always.
        button(dict, "Delete", 240, 1800, 975, 375, [=, this] { act(onDictionaryDelete); });
        button(dict, "Add", 1320, 1800, 735, 375, [=, this] { act(onDictionaryAdd); });
        button(dict, "Search", 2280, 1800, 855, 375, [=, this] { act(onDictionarySearch); });
        button(dict, "Import", 3240, 1800, 975, 375, [=, this] { act(onDictionaryImport); });
        button(dict, "Close", 4440, 1800, 855, 375, [=, this] { close(onDictionaryClose); });
        button(dict, "Word Lists...", 240, 2340, 1815, 375,
               [=, this] { act(onDictionaryWordLists); });

        welcome =
            new SideWindow("Welcome to Wordlark", 6600, 3360, [=, this] { close(closeWelcome); });
        auto* hello = new QLabel(latin1(welcomeText()), welcome);
        hello->setWordWrap(true);
        hello->setGeometry(px(240), px(180), px(6120), px(840));
        auto* choose = new QLabel("Choose the rules to play by:", welcome);
        choose->setGeometry(px(240), px(1020), px(6120), px(300));
        // The standard button passes true and the classic one passes false.
        button(welcome, kStandardChoice, 240, 1380, 6120, 375,
               [=, this] { act([](Table& b) { onWelcomeRulesChosen(b, true); }); });
        button(welcome, kClassicChoice, 240, 1860, 6120, 375,
               [=, this] { act([](Table& b) { onWelcomeRulesChosen(b, false); }); });
        auto* again = new QCheckBox("Don't show again", welcome);
        again->setGeometry(px(240), px(2460), px(3600), px(375));
        // The checkbox writes straight into the model; sync never sets it back.
        QObject::connect(again, &QCheckBox::toggled, welcome,
                         [this](bool on) { main.board().ui.welcome.dontShowAgain = on; });
        button(welcome, "Close", 5400, 2460, 855, 375, [=, this] { close(closeWelcome); });

        moves = new SideWindow("Moves", 7200, 6000, [=, this] { close(closeMovesWindow); });
        movesText = new QPlainTextEdit(moves);
        movesText->setReadOnly(true);
        // Undo is off here as for the chat: the text only grows or is replaced.
        movesText->document()->setUndoRedoEnabled(false);
        // Long lines (the coach's, the tally's) wrap rather than hide behind a scroll bar.
        movesText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        movesText->setGeometry(px(120), px(120), px(6960), px(5160));
        button(moves, "Close", 6120, 5460, 855, 375, [=, this] { close(closeMovesWindow); });

        analysis =
            new SideWindow("Analysis", 9000, 4200, [=, this] { close(closeAnalysisWindow); });
        analysisText = new QPlainTextEdit(analysis);
        analysisText->setReadOnly(true);
        analysisText->setLineWrapMode(QPlainTextEdit::NoWrap);
        // A fixed-pitch font keeps the analysis text's columns aligned.
        analysisText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        analysisText->setGeometry(px(120), px(120), px(8760), px(3360));
        button(analysis, "Close", 7920, 3660, 855, 375, [=, this] { close(closeAnalysisWindow); });

        // No close handler and no close box: the splash goes away only when the model's
        // splash.visible turns false.
        splash = new SideWindow("Loading Dictionary", 8400, 1800, nullptr);
        splash->setWindowFlag(Qt::WindowCloseButtonHint, false);
        auto* label = new QLabel(splash);
        label->setWordWrap(true);
        label->setGeometry(px(240), px(240), px(7920), px(720));
        QFont big = label->font();
        big.setPixelSize(18);
        label->setFont(big);
        label->setAlignment(Qt::AlignCenter);
        label->setText(latin1(main.board().ui.splash.caption));
        splashCaption = label;
        splashProgress = new QLabel(splash);
        splashProgress->setGeometry(px(240), px(1080), px(7920), px(400));
        splashProgress->setAlignment(Qt::AlignCenter);
        // A long task's progress as a bar, its words inside it.
        splashBar = new QProgressBar(splash);
        splashBar->setRange(0, 100);
        splashBar->setAlignment(Qt::AlignCenter);
        // The bar and the label share one place, and sync shows exactly one of them.
        splashBar->setGeometry(px(240), px(1080), px(7920), px(400));
        splashBar->hide();
        splashCancel =
            button(splash, "Cancel", 7320, 1080, 855, 375, [=, this] { close(cancelJob); });
        splashCancel->hide();
    }

    // The windows have no Qt parent, so each is deleted here; the widgets inside them go with
    // them.
    ~Impl() {
        for (QWidget* w : {static_cast<QWidget*>(chat), static_cast<QWidget*>(tiles),
                           static_cast<QWidget*>(rules), static_cast<QWidget*>(help),
                           static_cast<QWidget*>(dict), static_cast<QWidget*>(splash),
                           static_cast<QWidget*>(welcome), static_cast<QWidget*>(moves),
                           static_cast<QWidget*>(analysis)})
            delete w;
    }

    // Hides only a window that is on screen, so a hidden window that stays hidden costs nothing.
    void showIf(SideWindow* w, bool visible, std::uint64_t z) {
        if (visible)
            w->present(&main, z);
        else if (w->isVisible())
            w->hide();
    }

    // Reads the model afresh on each call and brings every window in line with it. Writes are
    // guarded by comparisons wherever a reset would lose the player's cursor or scroll position.
    void sync() {
        Controls& ui = main.board().ui;
        showTranscript(chatText, chatShown, ui.chatWindow.transcript, ui.chatWindow.cut);
        // Comparing first keeps the edit's cursor while the player types, since the model already
        // holds what was typed.
        if (chatInput->text() != latin1(ui.chatWindow.input))
            chatInput->setText(latin1(ui.chatWindow.input));
        // Focus goes to the input only when the window has just appeared, not on every sync.
        const bool chatWasHidden = !chat->isVisible();
        showIf(chat, ui.chatWindow.visible, ui.chatWindow.z);
        if (chatWasHidden && chat->isVisible()) chatInput->setFocus();

        setPlain(tilesText, ui.tilesWindow.list);
        tilesTotal->setText(latin1(ui.tilesWindow.total));
        tilesMarker->setVisible(ui.tilesWindow.markerShown);
        showIf(tiles, ui.tilesWindow.visible, ui.tilesWindow.z);

        // The rules in force, which the options panel can change.
        const std::string& rulesNow = rulesTextFor(main.board().prefs.standardRules);
        // Pointer identity tells which rules text is shown: the text is reloaded only when
        // rulesTextFor hands back a different string.
        if (rulesInView != &rulesNow) {
            rulesShown->setPlainText(latin1(rulesNow));
            rulesInView = &rulesNow;
        }
        showIf(rules, ui.rulesWindow.visible, ui.rulesWindow.z);
        showIf(help, ui.helpWindow.visible, ui.helpWindow.z);
        showIf(welcome, ui.welcome.visible, 0);
        // The moves text never loses lines from its start (cut stays 0), so any change that is not
        // pure growth rewrites it.
        showTranscript(movesText, movesShown, ui.movesWindow.text, 0);
        showIf(moves, ui.movesWindow.visible, ui.movesWindow.z);
        setPlain(analysisText, ui.analysisWindow.text);
        showIf(analysis, ui.analysisWindow.visible, ui.analysisWindow.z);

        if (dictWord->text() != latin1(ui.dictionaryWindow.word))
            dictWord->setText(latin1(ui.dictionaryWindow.word));
        const bool dictWasHidden = !dict->isVisible();
        showIf(dict, ui.dictionaryWindow.visible, ui.dictionaryWindow.z);
        if (dictWasHidden && dict->isVisible()) dictWord->setFocus();

        if (splash->windowTitle() != latin1(ui.splash.title))
            splash->setWindowTitle(latin1(ui.splash.title));
        if (splashCaption->text() != latin1(ui.splash.caption))
            splashCaption->setText(latin1(ui.splash.caption));
        splashProgress->setText(latin1(ui.splash.progress));
        // A negative percent means there is no measured progress, so the words show as a label
        // instead of inside a bar.
        const bool bar = ui.splash.percent >= 0;
        if (bar) {
            splashBar->setValue(ui.splash.percent);
            splashBar->setFormat(latin1(ui.splash.progress));
        }
        splashBar->setVisible(bar);
        splashProgress->setVisible(!bar);
        // isVisibleTo asks about the button within the splash, so this check works even while the
        // splash itself is hidden.
        if (splashCancel->isVisibleTo(splash) != ui.splash.cancellable) {
            splashCancel->setVisible(ui.splash.cancellable);
            // The progress leaves room for the button beside it.
            const int width = ui.splash.cancellable ? 6960 : 7920;
            splashProgress->setGeometry(px(240), px(1080), px(width), px(400));
            splashBar->setGeometry(px(240), px(1080), px(width), px(400));
        }
        // The splash is placed over the main window each time it appears, but without present's
        // transient parent or stacking stamp.
        if (ui.splash.visible && !splash->isVisible()) {
            splash->move(placeOver(splash->size(), &main));
            splash->show();
        } else if (!ui.splash.visible && splash->isVisible()) {
            splash->hide();
        }
    }
};

// The Impl builds every window at once. main must outlive this object, because the Impl keeps a
// reference to it.
SideWindows::SideWindows(BoardWindow& main) : d_(new Impl(main)) {}
SideWindows::~SideWindows() {
    delete d_;
}
void SideWindows::sync() {
    d_->sync();
}

}  // namespace wl
