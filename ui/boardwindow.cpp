/*
 * Mirrors the game's model of controls onto a Qt main window and turns clicks, drags, keys, menus
 * and shortcuts into game handlers. build creates one widget per Control in board_.ui and records
 * it in a Binding together with a copy of the control as last applied. Every action goes through
 * act, which passes the handler to enter and then calls sync, and sync applies to each widget only
 * what differs from that copy. The whole table is laid out in design pixels on one Surface inside
 * a graphics scene, and the view scales it uniformly to the window. Size and place are written to
 * the preferences once restoreGeometry turns tracking on, and opening the options panel widens the
 * window by the panel's scaled width.
 */
#include "ui/boardwindow.h"
#include "ui/gameswindow.h"
#include "ui/qttext.h"
#include "ui/reviewwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "core/text.h"
#include "core/tileset.h"
#include "play/commands.h"
#include "play/computerturn.h"
#include "play/gate.h"
#include "play/keyboard.h"
#include "play/leave.h"
#include "play/movelist.h"
#include "play/place.h"
#include "play/shuffle.h"
#include "play/swap.h"
#include "play/turns.h"
#include "session/connection.h"
#include "session/editor.h"
#include "session/gamesdb.h"
#include "session/keptgames.h"
#include "session/optionspanel.h"
#include "session/savegame.h"
#include "session/sidewindows.h"
#include "session/startup.h"
#include "ui/artwork.h"
#include "ui/placement.h"
#include "ui/qthost.h"
#include "ui/qtsidewindows.h"

namespace wl {

namespace {

// The table's designed height in pixels, converted from twips by integer division.
constexpr int kDesignHeight = 10335 / kTwipsPerPixel;

// The window's outer width includes its frame: the client area ends where the options
// panel begins until "Setup" widens the window, so no strip of the panel shows.
constexpr int kPanelLeftTwips = 12600;
// Outer widths of 13500 twips or more are kept as they are; anything less becomes the panel's left
// edge, so a width of 13000 twips also yields px(12600).
int clientWidth(int outerWidthTwips) {
    return px(outerWidthTwips >= 13500 ? outerWidthTwips : kPanelLeftTwips);
}

class Surface : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The panel strip starts at a fixed x, so it shows only once the surface is wider than
        // that.
        art::paintBackground(p, rect(), px(kPanelLeftTwips));
    }
};

class BoardPicture : public QWidget {
  public:
    BoardPicture(QWidget* parent, std::function<void(int, int)> click)
        : QWidget(parent), click_(std::move(click)) {
        setFocusPolicy(Qt::ClickFocus);  // a click on the board takes the keys from a field
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        art::paintBoard(p, rect());
    }
    void mousePressEvent(QMouseEvent* e) override {
        // Positions are in the picture's own unscaled pixels; multiplying by kTwipsPerPixel hands
        // the handler twips, the units of the hit test that paintBoard draws from.
        click_(static_cast<int>(e->position().x() * kTwipsPerPixel),
               static_cast<int>(e->position().y() * kTwipsPerPixel));
    }

  private:
    std::function<void(int, int)> click_;
};

// A tile picture. A click picks it; dragged, it follows the mouse and is dropped where
// the mouse is let go; a double-click sends a laid tile back to the rack.
class TileFace : public QWidget {
  public:
    struct Actions {
        std::function<void()> click;
        std::function<void(QPoint)> drop;  // where on the parent it was let go
        std::function<void()> doubleClick;
        std::function<void()> rightClick;
    };
    TileFace(QWidget* parent, QChar letter, int value, Actions actions = {})
        : QWidget(parent), letter_(letter), value_(value), actions_(std::move(actions)) {
        if (actions_.click) setFocusPolicy(Qt::ClickFocus);  // picking a tile is playing
    }

    // Each setter repaints only when its flag actually changes, so apply can call all four
    // whenever any one changes.
    void setOutlined(bool on) {
        if (on == outlined_) return;
        outlined_ = on;
        update();
    }

    void setPicked(bool on) {
        if (on == picked_) return;
        picked_ = on;
        update();
    }

    void setMarked(bool on) {
        if (on == marked_) return;
        marked_ = on;
        update();
    }

    void setFaceDown(bool down) {
        if (down == faceDown_) return;
        faceDown_ = down;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The back of a tile is the plain face the covers show.
        art::paintTile(p, rect(), faceDown_ ? QChar() : letter_, faceDown_ ? 0 : value_);
        if (outlined_ || picked_) {  // a tile of the last move, or the one picked
            // When a tile is both outlined and picked, the blue of the pick wins.
            p.setPen(QPen(picked_ ? QColor(30, 90, 220) : QColor(200, 30, 30), 3));
            p.setBrush(Qt::NoBrush);
            p.drawRect(rect().adjusted(1, 1, -2, -2));
        }
        if (marked_) {  // chosen for a swap: a dashed frame inside any other
            p.setPen(QPen(QColor(230, 130, 0), 3, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(rect().adjusted(4, 4, -5, -5));
        }
    }
    void mousePressEvent(QMouseEvent* e) override {
        // The right button goes only to rightClick and starts no drag. Any other press records the
        // grab point in tile coordinates for a later drag and fires click at once, so a tile that
        // is then dragged has already been picked.
        if (e->button() == Qt::RightButton) {
            if (actions_.rightClick) actions_.rightClick();
            return;
        }
        pressedAt_ = e->position().toPoint();
        dragging_ = false;
        if (actions_.click) actions_.click();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // Only tiles with a drop action can be dragged, and only with the left button held; the
        // drag starts once the mouse has gone the platform's drag distance, measured as a
        // Manhattan length from the press.
        if (!actions_.drop || !(e->buttons() & Qt::LeftButton)) return;
        if (!dragging_ && (e->position().toPoint() - pressedAt_).manhattanLength() <
                              QApplication::startDragDistance())
            return;
        dragging_ = true;
        // Raised so the dragged tile draws over the board and the other tiles.
        raise();
        // Keeps the grabbed point under the mouse: the new top-left is the mouse in parent
        // coordinates less the press offset, so a tile grabbed at (5, 8) with the mouse at (200,
        // 150) goes to (195, 142).
        move(mapToParent(e->position().toPoint()) - pressedAt_);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A release without a drag drops nothing; dragging_ only turns true when a drop action
        // exists, so drop is never called empty.
        if (!dragging_) return;
        dragging_ = false;
        actions_.drop(mapToParent(e->position().toPoint()));
    }
    void mouseDoubleClickEvent(QMouseEvent*) override {
        if (actions_.doubleClick) actions_.doubleClick();
    }

  private:
    QChar letter_;
    int value_;
    bool faceDown_ = false;
    bool outlined_ = false;
    bool picked_ = false;
    bool marked_ = false;
    Actions actions_;
    QPoint pressedAt_;
    bool dragging_ = false;
};

// The typing cursor: a black and yellow outline round the square, with an arrow for the
// direction typed letters go, seen on every colour of the board.
class CursorMark : public QWidget {
  public:
    // Holds a reference to the cursor's control and reads its text at each paint; apply repaints
    // this widget when that text changes.
    CursorMark(QWidget* parent, const Control& c) : QWidget(parent), c_(c) {
        setAttribute(Qt::WA_TransparentForMouseEvents);  // clicks reach the board
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, 2));
        p.drawRect(r);
        p.setPen(QPen(QColor(255, 215, 0), 2));
        p.drawRect(r.adjusted(2, 2, -2, -2));
        // A text of "v" points the arrow down and any other text points it right; the arrowhead is
        // 22% of the smaller side, its tip 3 pixels in from that edge.
        const bool down = c_.text == "v";
        const QPointF tip =
            down ? QPointF(r.center().x(), r.bottom() - 3) : QPointF(r.right() - 3, r.center().y());
        const double a = std::min(r.width(), r.height()) * 0.22;
        QPolygonF arrow;
        if (down)
            arrow << tip << tip + QPointF(-a, -a) << tip + QPointF(a, -a);
        else
            arrow << tip << tip + QPointF(-a, -a) << tip + QPointF(-a, a);
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(QColor(255, 215, 0));
        p.drawPolygon(arrow);
    }

  private:
    const Control& c_;
};

// A turn banner: its caption without the classic leading blanks, centred, in the largest
// type that fits the banner whole.
void fitBanner(QLabel* banner, const QString& caption) {
    const QString text = caption.trimmed();
    if (banner->text() != text) banner->setText(text);
    QFont f = banner->font();
    // Sizes are tried from the smaller of 30 and three quarters of the banner's height down to 9,
    // stopping at the first that fits; a 24-pixel banner starts at 18. If none fits, the loop ends
    // at 8 and that size is used.
    int size = std::min(30, banner->height() * 3 / 4);
    for (; size > 8; --size) {
        f.setPixelSize(size);
        // A margin for the type drawn a little wider at other scales.
        if (QFontMetrics(f).horizontalAdvance(text) * 1.08 + 8 <= banner->width()) break;
    }
    f.setPixelSize(size);
    banner->setFont(f);
}

// The words box wraps between words only, "2-" with its word; a word wider than the box
// gets smaller type rather than being broken.
void showWords(QPlainTextEdit* memo, QString lines, const std::vector<Controls::WordMark>& marks) {
    lines.replace("\r\n", "\n");
    lines.replace("2-", QString("2") + QChar(0x2011));  // a hyphen that does not break
    QFont f = memo->font();
    f.setPixelSize(11);
    // The width a line can use: the viewport less the document margin on each side and 2 pixels
    // more.
    const int room = memo->viewport()->width() - 2 * int(memo->document()->documentMargin()) - 2;
    int widest = 0;
    for (const QString& word : lines.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
        widest = std::max(widest, QFontMetrics(f).horizontalAdvance(word));
    // The type shrinks in proportion so the widest word fits, never below 7 pixels: a room of 120
    // pixels and a widest word of 160 give 11 * 120 / 160 = 8 pixels.
    if (widest > room && room > 0) f.setPixelSize(std::max(7, 11 * room / widest));
    memo->setFont(f);
    memo->setPlainText(lines);
    // The live score's words in green when the list holds them, in red when it does not.
    QTextCursor cursor(memo->document());
    // Mark i colours line i of the box; the loop stops at the first mark with no line, and a None
    // mark leaves its line as it is.
    for (size_t i = 0; i < marks.size(); ++i) {
        const QTextBlock line = memo->document()->findBlockByNumber(static_cast<int>(i));
        if (!line.isValid()) break;
        if (marks[i] == Controls::WordMark::None) continue;
        QTextCharFormat colour;
        colour.setForeground(marks[i] == Controls::WordMark::InList ? QColor(0, 130, 40)
                                                                    : QColor(200, 20, 20));
        colour.setFontWeight(QFont::Bold);
        cursor.setPosition(line.position());
        // A block's length counts its separator, so ending one short selects just the line's text.
        cursor.setPosition(line.position() + line.length() - 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(colour);
    }
}

class Swatch : public QWidget {
  public:
    Swatch(QWidget* parent, QColor colour, bool round)
        : QWidget(parent), colour_(colour), round_(round) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colour_);
        // A round swatch is a filled circle, used for the connection light; a square one is only a
        // frame.
        if (round_) {
            p.drawEllipse(rect().adjusted(1, 1, -1, -1));
            return;
        }
        // A frame, so the tile it marks still shows its letter.
        p.setPen(QPen(colour_, 4));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(2, 2, -2, -2));
    }

  private:
    QColor colour_;
    bool round_;
};

// The designed colours. Plain captions stand on the dark background, so they are white.
QString styleFor(const Control& c) {
    // Colour::Plain, and any value the switch does not return for, gets white text only.
    switch (c.colour) {
        case Colour::Panel:
            // Both states of a box must read on the dark panel: an outlined square when
            // off, a filled one with a dark tick when on.
            return "QWidget { color:white; background:#000040; font-size:10px; }"
                   "QCheckBox::indicator, QRadioButton::indicator {"
                   " width:10px; height:10px; border:1px solid #e0e0ff; background:#000040; }"
                   "QRadioButton::indicator { border-radius:6px; }"
                   "QCheckBox::indicator:checked, QRadioButton::indicator:checked {"
                   " background:#ffd75a; border-color:#ffd75a; }";
        case Colour::Red:
            return "color:white; background:#c81e1e;";
        case Colour::Green:
            return "color:white; background:#1e8c32;";
        case Colour::TileFace:
            return "color:black; background:#ffc882; border:1px solid #96643c;";
        case Colour::Cursor:
            return "color:#c81e1e; background:transparent; border:3px solid #c81e1e;"
                   "font-weight:bold; font-size:16px;";
        case Colour::Plain:
            break;
    }
    return "color:white;";
}

QColor swatchColour(const Control& c) {
    // Red controls get a red and every other colour grey; apply never changes a swatch's colour,
    // so it stays as chosen at build.
    return c.colour == Colour::Red ? QColor(220, 0, 0) : QColor(Qt::gray);
}

}  // namespace

// How apply treats a bound widget: which text setter it uses, whether it may grow to its size
// hint, and whether its checked state follows the control's value.
enum class BoardWindow::Kind { Picture, Label, Field, Memo, Button, Check, Option, Plain };

// control points into board_.ui and its address identifies the binding; last is a copy of the
// control as last applied, default-built at first, against which apply finds changes.
struct BoardWindow::Binding {
    const Control* control;
    Kind kind;
    QWidget* widget;
    Control last;
};

// buildMenus must run before the first sync, which reads con_ and edit_. The timer passes onTimer
// to the game every 500 milliseconds, and the first size is the client width for the stored outer
// width plus the menu bar's height.
BoardWindow::BoardWindow(Table& board, QtHost& host, QtSocket*) : board_(board), host_(host) {
    setWindowTitle(latin1(board.ui.windowTitle));
    build();
    buildMenus();
    side_ = std::make_unique<SideWindows>(*this);
    connect(&timer_, &QTimer::timeout, this, [this] { act(onTimer, Entry::Always); });
    timer_.start(500);
    resize(clientWidth(board.ui.windowWidth), kDesignHeight + menuBar()->sizeHint().height());
    sync();
}

void BoardWindow::fitTable() {
    // Scaled to the view exactly: fitInView keeps a margin, which made the window narrower
    // each time "Setup" widened and narrowed it by the scale it read back.
    const QRectF scene = view_->sceneRect();
    const QSize port = view_->viewport()->size();
    // Before layout an empty scene or viewport leaves the transform as it is.
    if (scene.isEmpty() || port.isEmpty()) return;
    // One scale for both axes, the smaller ratio, so the table keeps its proportions: an 800 by
    // 600 scene in a 1200 by 1000 viewport gets 1.5 and is centred, the spare height showing the
    // background brush.
    const double s = std::min(port.width() / scene.width(), port.height() / scene.height());
    view_->setTransform(QTransform::fromScale(s, s));
    view_->centerOn(scene.center());
}

int BoardWindow::panelWidth(int tableWidth) const {
    const double s = scale() > 0 ? scale() : 1.0;
    // The panel's on-screen width: the table's pixels beyond the panel's left edge times the
    // current scale, rounded, with 1 used before any scale is set; 160 extra pixels at a scale of
    // 1.5 make 240.
    return static_cast<int>((tableWidth - px(kPanelLeftTwips)) * s + 0.5);
}

void BoardWindow::noteGeometry() {
    Preferences& p = board_.prefs;
    const int table = surface_->width();
    const bool panelOpen = table > px(kPanelLeftTwips);
    // The stored width is the window without the panel: with the panel closed, the current width;
    // with it open, the width before opening if the window still has the width opening gave it,
    // else the current width less the panel's scaled width.
    p.windowWidth = !panelOpen ? width()
                    : widthWithPanel_ == width() && widthBeforePanel_ > 0
                        ? widthBeforePanel_
                        : width() - panelWidth(table);
    p.windowHeight = height();
    p.windowPlaced = true;
    // The frame's corner is stored, matching restoreGeometry, which places the frame.
    p.windowLeft = frameGeometry().x();
    p.windowTop = frameGeometry().y();
}

void BoardWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // Nothing is noted until restoreGeometry has set trackGeometry_, so the moves and resizes
    // before it cannot overwrite the stored place.
    if (trackGeometry_) noteGeometry();
}

double BoardWindow::scale() const {
    // The horizontal factor of the view's transform; fitTable scales both axes alike, so it stands
    // for both.
    return view_->transform().m11();
}

void BoardWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    fitTable();
    if (trackGeometry_) noteGeometry();
}

void BoardWindow::showEvent(QShowEvent* event) {
    // Recorded only at the first show, while firstShownAt_ still holds (-1, -1).
    if (firstShownAt_ == QPoint(-1, -1)) firstShownAt_ = pos();
    QMainWindow::showEvent(event);
    fitTable();
}

bool BoardWindow::eventFilter(QObject* watched, QEvent* event) {
    // The view has its new size only now: fit the table to it.
    if (watched == view_ && event->type() == QEvent::Resize) {
        // Fitted now and again once the event loop has run, by when the view's final size is
        // known; returning false lets the view handle the resize too.
        QMetaObject::invokeMethod(
            this, [this] { fitTable(); }, Qt::QueuedConnection);
        fitTable();
        return false;
    }
    // Keys reach keyboard play before the view would scroll with them, unless a field of
    // the table has them.
    if (watched == view_ && event->type() == QEvent::KeyPress && boardHasFocus()) {
        // Handled as the window's own key and consumed, so the view does not scroll with the arrow
        // keys.
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void BoardWindow::restoreGeometry() {
    const Preferences& p = board_.prefs;
    // A stored size is restored only when both sides are positive.
    if (p.windowWidth > 0 && p.windowHeight > 0) resize(p.windowWidth, p.windowHeight);
    if (p.windowPlaced) {
        // Wholly on a screen, should the screens have changed since.
        QRect frame = frameGeometry();
        frame.moveTopLeft(QPoint(p.windowLeft, p.windowTop));
        // The screen under the frame's centre, else the primary screen, bounds the frame through
        // keepWithin.
        QScreen* screen = QGuiApplication::screenAt(frame.center());
        if (!screen) screen = QGuiApplication::primaryScreen();
        if (screen) frame = keepWithin(frame, screen->availableGeometry());
        move(frame.topLeft());
    }
    // Tracking starts only now, and the restored geometry is noted at once.
    trackGeometry_ = true;
    noteGeometry();
}

void BoardWindow::startUp() {
    // The start-up handler runs before restoreGeometry reads board_.prefs.
    act(onStartUp);
    // Placed before it is shown, so that the window manager frames it where it stood; moved
    // once framed, it would stand higher by the frame's height at every start.
    restoreGeometry();
    show();
    // Once the dictionary is read: the game left may be the computer's to move.
    enterWhenFree(board_, offerLeftGame);
    // Applies whatever the handler entered above changed.
    sync();
}

BoardWindow::~BoardWindow() = default;

bool BoardWindow::isBanner(const Control& c) const {
    // Banners are known by address, not by content.
    return &c == &board_.ui.upperBanner || &c == &board_.ui.playerOneBanner;
}

std::optional<QRect> BoardWindow::squareCell(const Control& c) const {
    // Only controls of tile or marker size can snap to a square, and only when their left and top
    // both equal some square's; a later matching square wins the loop.
    const bool tile = c.width == kTileWidth && c.height == kTileHeight;
    const bool marker = c.width == kMarkerSize && c.height == kMarkerSize;
    if (!tile && !marker) return std::nullopt;
    int column = 0, row = 0;
    for (int i = 1; i <= kBoardSize; ++i) {
        if (squareLeft(i) == c.left) column = i;
        if (squareTop(i) == c.top) row = i;
    }
    if (column == 0 || row == 0) return std::nullopt;
    const Control& board = board_.ui.boardPicture;
    // The cell is placed from the hit-test constants plus the board picture's offset, then rounded
    // outward, floor for the start and ceil for the end, so it covers the square fully: x0 = 10.4
    // with a pitch of 35.2 pixels gives left 10 and width 46 - 10 = 36.
    const double x0 = (board.left + kHitMarginX + kSquarePitchX * (column - 1)) / 15.0;
    const double y0 = (board.top + kHitMarginY + kHitPitchY * (row - 1)) / 15.0;
    const int left = static_cast<int>(std::floor(x0)), top = static_cast<int>(std::floor(y0));
    return QRect(left, top, static_cast<int>(std::ceil(x0 + kSquarePitchX / 15.0)) - left,
                 static_cast<int>(std::ceil(y0 + kHitPitchY / 15.0)) - top);
}

QWidget* BoardWindow::bind(const Control& c, Kind kind, QWidget* w) {
    // Starts from a default Control as last and applies with force, so the new widget receives
    // every property once.
    bindings_.push_back(Binding{&c, kind, w, Control{}});
    apply(bindings_.back(), true);
    return w;
}

void BoardWindow::build() {
    Controls& ui = board_.ui;
    // The table is drawn at its designed size in a scene, and the view scales it to the
    // window: everything keeps its proportions and every click lands where it is drawn.
    auto* scene = new QGraphicsScene(this);
    view_ = new QGraphicsView(scene, this);
    view_->setFrameShape(QFrame::NoFrame);
    // Scroll bars stay off because fitTable makes the whole scene fit the viewport.
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                          QPainter::SmoothPixmapTransform);
    view_->setBackgroundBrush(QColor(16, 48, 38));
    // The filter refits the table when the view resizes and routes keys to keyboard play.
    view_->installEventFilter(this);
    // The surface has no parent widget; the scene holds it through its proxy, and its size sets
    // the scene's rectangle.
    surface_ = new Surface(nullptr);
    surface_->resize(clientWidth(board_.ui.windowWidth), kDesignHeight);
    scene->addWidget(surface_);
    view_->setSceneRect(0, 0, surface_->width(), kDesignHeight);
    setCentralWidget(view_);
    setMinimumSize(320, 280);
    QFont base = font();
    base.setPixelSize(11);
    // Bound widgets inherit this 11-pixel font from the surface.
    surface_->setFont(base);

    // Board clicks reach the game in twips, entered as play.
    bind(ui.boardPicture, Kind::Picture, new BoardPicture(surface_, [this](int x, int y) {
             act([x, y](Table& b) { onBoardClicked(b, x, y); }, Entry::Play);
         }));
    for (int i = 0; i < kTileCount; ++i) {
        // Tile types are numbered from 1 and widget indices from 0; a blank's face shows no
        // letter.
        const TileType& type = tileType(i + 1);
        const QChar letter = type.blank ? QChar() : QChar(type.letter);
        const int value = type.value;
        TileFace::Actions actions;
        actions.click = [this, i] { act([i](Table& b) { onTileClicked(b, i); }, Entry::Play); };
        actions.drop = [this, i](QPoint at) { dropTile(i, at); };
        actions.doubleClick = [this, i] {
            act([i](Table& b) { onTileBackToRack(b, i); }, Entry::Play);
        };
        actions.rightClick = [this, i] {
            act([i](Table& b) { onTileMarkedForSwap(b, i); }, Entry::Play);
        };
        bind(ui.tilePictures[i], Kind::Picture, new TileFace(surface_, letter, value, actions));
    }
    // Covers are plain tiles with no actions: they take no focus and cannot be dragged.
    for (auto* covers : {&ui.rackCovers, &ui.lowerCovers})
        for (Control& cover : *covers)
            bind(cover, Kind::Picture, new TileFace(surface_, QChar(), 0));
    for (Control& marker : ui.moveMarkers)
        bind(marker, Kind::Picture, new Swatch(surface_, swatchColour(marker), false));

    auto label = [this](Control& c, const QString& extra = {}) {
        auto* l = new QLabel(surface_);
        // Plain text, so the game's captions are never read as markup.
        l->setTextFormat(Qt::PlainText);
        l->setStyleSheet(styleFor(c) + extra);
        return bind(c, Kind::Label, l);
    };
    for (Control& box : ui.blankBoxes) {
        auto* l = static_cast<QLabel*>(label(box));
        QFont f = l->font();
        f.setBold(true);
        f.setPixelSize(24);
        l->setFont(f);
        l->setAlignment(Qt::AlignCenter);
    }
    for (Control* banner : {&ui.upperBanner, &ui.playerOneBanner})
        static_cast<QLabel*>(label(*banner))->setAlignment(Qt::AlignCenter);
    for (Control* c : {&ui.playerOneName, &ui.upperName, &ui.upperRoundCaption,
                       &ui.playerOneRoundCaption, &ui.upperBonusCaption, &ui.playerOneBonusCaption,
                       &ui.playerOneTotalCaption, &ui.upperTotalCaption, &ui.triedCaption,
                       &ui.foundCaption, &ui.addressCaption, &ui.portCaption})
        label(*c);

    auto field = [this](Control& c, bool editable) {
        auto* e = new QLineEdit(surface_);
        e->setReadOnly(!editable);
        // Read-only fields take no focus, leaving keys to keyboard play.
        if (!editable) e->setFocusPolicy(Qt::NoFocus);
        e->setFrame(true);
        return static_cast<QLineEdit*>(bind(c, Kind::Field, e));
    };
    for (Control* c : {&ui.upperRound, &ui.upperBonus, &ui.upperTotal, &ui.playerOneRound,
                       &ui.playerOneBonus, &ui.playerOneTotal, &ui.foundWord, &ui.triedWord})
        field(*c, false);
    for (Control* c : {&ui.addressField, &ui.portField}) {
        QLineEdit* e = field(*c, true);
        // textEdited fires only for the user's typing, not for setText in apply, so the game's own
        // text is not written back.
        connect(e, &QLineEdit::textEdited, this, [c](const QString& t) { c->text = fromQt(t); });
    }
    // Player 1 listens on the port as it is typed: nothing needs to be pressed after it.
    connect(static_cast<QLineEdit*>(widgetFor(ui.portField)), &QLineEdit::textEdited, this, [this] {
        if (isNetworked(board_.options) && isPlayerOneHere(board_.options))
            act(listenAsChosen, Entry::Look);
    });
    // Bound as Plain, so apply repaints the mark when the cursor's text, its direction, changes.
    bind(ui.typingCursor, Kind::Plain, new CursorMark(surface_, ui.typingCursor));
    auto* memo = new QPlainTextEdit(surface_);
    memo->setReadOnly(true);
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setWordWrapMode(QTextOption::WordWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bind(ui.wordsBox, Kind::Memo, memo);

    auto button = [this](Control& c, std::function<void(Table&)> handler,
                         Entry kind = Entry::Command) {
        auto* b = new QPushButton(surface_);
        b->setFocusPolicy(Qt::NoFocus);  // keys belong to keyboard play
        // Each button enters its handler through act, as a command unless another kind is given.
        connect(b, &QPushButton::clicked, this, [this, handler, kind] { act(handler, kind); });
        bind(c, Kind::Button, b);
    };
    button(ui.viewButton, onView, Entry::Look);
    button(ui.tradeButton, computerTrades);
    button(ui.swapButton, onSwap);
    button(ui.showPiecesButton, [](Table&) {});
    button(ui.scoreWordButton, onScoreWord);
    button(ui.hintButton, onHint);
    button(ui.stopHintButton, onStopHint, Entry::Always);
    button(ui.newGameButton, onNewGame, Entry::Restart);
    button(ui.clearButton, onClear);
    button(ui.passButton, onPass);
    button(ui.quitButton, onQuit);
    button(ui.connectButton, onConnectButton);
    button(ui.shuffleButton, onShuffle);
    const std::tuple<const char*, std::function<void(Table&)>, Entry> shortcuts[] = {
        {"Ctrl+N", onNewGame, Entry::Restart},
        {"Ctrl+P", onPass, Entry::Command},
        {"Ctrl+W", onSwap, Entry::Command},
        {"Ctrl+H", onHint, Entry::Command},
        {"Ctrl+R", onShuffle, Entry::Command}};
    // Window-wide shortcuts take the same path as the buttons, each with its own entry kind.
    for (const auto& [keys, handler, kind] : shortcuts) {
        auto* shortcut = new QShortcut(QKeySequence(keys), this);
        connect(shortcut, &QShortcut::activated, this,
                [this, h = handler, k = kind] { act(h, k); });
    }

    auto check = [&](Option o) {
        auto* box = new QCheckBox(surface_);
        box->setFocusPolicy(Qt::NoFocus);
        box->setStyleSheet(styleFor(optionControl(board_.ui, o)));
        // Options of the display may change while the computer thinks; those of the game wait.
        const bool ofTheGame = o == Option::TwoPlayer || o == Option::Networked ||
                               o == Option::StandardRules || o == Option::ExpertOpponent ||
                               o == Option::MasterOpponent || o == Option::BritishWords ||
                               o == Option::LargeWordList;
        const Entry kind = ofTheGame ? Entry::Command : Entry::Look;
        // clicked comes only from the user; apply then sets the box from the option's value, so a
        // change the game refused springs back.
        connect(box, &QCheckBox::clicked, this, [this, o, kind](bool on) {
            act(
                [o, on](Table& b) {
                    setValue(b, o, on ? 1 : 0);
                    if (o == Option::Networked) listenAsChosen(b);
                },
                kind);
        });
        bind(optionControl(board_.ui, o), Kind::Check, box);
    };
    for (Option o :
         {Option::QuickSearch, Option::FloatingBanner, Option::AllowHints, Option::PlayerStarts,
          Option::ComputerStarts, Option::ShowWordSearch, Option::Automation, Option::TwoPlayer,
          Option::Networked, Option::StandardRules, Option::ExpertOpponent, Option::MasterOpponent,
          Option::Coach, Option::BritishWords, Option::LargeWordList, Option::CheckWords})
        check(o);
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(surface_);
        r->setFocusPolicy(Qt::NoFocus);
        // Not auto-exclusive: the two buttons do not clear each other, and apply sets each from
        // its own control's value.
        r->setAutoExclusive(false);
        r->setStyleSheet(styleFor(ui.roleButtons[i]));
        connect(r, &QRadioButton::clicked, this, [this, i](bool) {
            act([i](Table& b) {
                setPlayer(b, i, true);
                listenAsChosen(b);
            });
        });
        bind(ui.roleButtons[i], Kind::Option, r);
    }
    bind(ui.connectionLight, Kind::Plain,
         new Swatch(surface_, swatchColour(ui.connectionLight), true));
}

void BoardWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu("File");
    auto item = [this](QMenu* menu, const char* text, std::function<void(Table&)> handler,
                       Entry kind = Entry::Command) {
        // A null menu puts the action straight on the menu bar.
        QAction* a = menu ? menu->addAction(text) : menuBar()->addAction(text);
        connect(a, &QAction::triggered, this, [this, handler, kind] { act(handler, kind); });
        return a;
    };
    item(file, "Exit", onExit);
    item(file, "Save Game", onSaveGame, Entry::Look);
    item(file, "Load Game", onLoadGame);
    edit_ = menuBar()->addMenu("Edit");
    // Kept so sync can hide the Edit menu in a networked game; con_ is kept so sync can retitle it
    // from the connect menu's control.
    undo_ = item(edit_, "Undo", onUndo);
    undo_->setShortcut(QKeySequence::Undo);
    item(nullptr, "Tiles", onTilesMenu, Entry::Look);
    item(nullptr, "Dictionary", onDictionaryMenu, Entry::Look);
    item(nullptr, "Setup", onSetup, Entry::Look);
    item(nullptr, "Chat", onChatMenu, Entry::Look);
    item(nullptr, "Help", onHelp, Entry::Look);
    con_ = item(nullptr, "Connect", onConnectMenu);
    item(nullptr, "About", onAbout, Entry::Look);
    item(nullptr, "Rules", onRulesMenu, Entry::Look);
    item(nullptr, "Moves", onMovesMenu, Entry::Look);
    item(nullptr, "Analysis", onAnalysisMenu, Entry::Look);
    QMenu* games = menuBar()->addMenu("Games");
    connect(games->addAction("Review"), &QAction::triggered, this, [this] { showReview(0); });
    connect(games->addAction("Statistics"), &QAction::triggered, this,
            &BoardWindow::showStatistics);
    // The host can open the review window on a game too.
    host_.setReview([this](long long game) { showReview(game); });
}

void BoardWindow::showReview(long long game) {
    // The words are built afresh at each call, so the current word-list preference is used.
    ReviewWords words{board_.lexicon.graph, board_.lexicon.expertWords,
                      wordListKey(wordListOf(board_.prefs))};
    if (!review_) {
        // The window is made once and deleted on close; while it exists, it takes the new words
        // and game instead.
        review_ = new ReviewWindow(board_.file(kGamesFile), game, std::move(words), this);
        review_->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        review_->setWords(std::move(words));
        review_->review(game);
    }
    review_->show();
    review_->raise();
    review_->activateWindow();
}

void BoardWindow::showStatistics() {
    if (!statistics_) {
        statistics_ = new StatisticsWindow(
            board_.file(kGamesFile), [this] { act(forgetKeptGames, Entry::Always); }, this);
        statistics_->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        statistics_->refresh();
    }
    statistics_->show();
    statistics_->raise();
    statistics_->activateWindow();
}

QAction* BoardWindow::menuAction(const QString& text) const {
    // Searches the bar's actions and one level of submenus by text, returning null when none
    // match.
    for (QAction* a : menuBar()->actions()) {
        if (a->text() == text) return a;
        if (a->menu())
            for (QAction* sub : a->menu()->actions())
                if (sub->text() == text) return sub;
    }
    return nullptr;
}

QWidget* BoardWindow::widgetFor(const Control& c) const {
    // A linear search by the control's address; an unbound control gives null.
    for (const Binding& b : bindings_)
        if (b.control == &c) return b.widget;
    return nullptr;
}

void BoardWindow::apply(Binding& b, bool force) {
    const Control& c = *b.control;
    Control& last = b.last;
    QWidget* w = b.widget;
    const bool textChanged = force || c.text != last.text;
    // The words box is redrawn also when only its marks differ from those last shown.
    const bool marksChanged = &c == &board_.ui.wordsBox && board_.ui.wordsBoxMarks != shownMarks_;
    if (textChanged || marksChanged) {
        const QString t = latin1(c.text);
        switch (b.kind) {
            case Kind::Label:
                if (isBanner(c))
                    fitBanner(static_cast<QLabel*>(w), t);
                else
                    static_cast<QLabel*>(w)->setText(t);
                break;
            case Kind::Field: {
                auto* e = static_cast<QLineEdit*>(w);
                // Set only when different, so a field holding the same text keeps its cursor and
                // selection.
                if (e->text() != t) e->setText(t);
                break;
            }
            case Kind::Memo:
                showWords(static_cast<QPlainTextEdit*>(w), t, board_.ui.wordsBoxMarks);
                shownMarks_ = board_.ui.wordsBoxMarks;
                break;
            case Kind::Button:
            case Kind::Check:
            case Kind::Option:
                static_cast<QAbstractButton*>(w)->setText(t);
                break;
            default:
                w->update();  // a picture that draws from its control's text
                break;
        }
    }
    // Geometry is reworked on any move or resize, and on a text change for kinds other than fields
    // and the memo, whose width may follow their text's size hint.
    if (force || c.left != last.left || c.top != last.top || c.width != last.width ||
        c.height != last.height || (textChanged && b.kind != Kind::Field && b.kind != Kind::Memo)) {
        int width = std::max(1, px(c.width));
        // Captions are never cut short: a small label or option may draw wider than its box.
        if ((b.kind == Kind::Label && c.width < 2000 && !isBanner(c)) || b.kind == Kind::Check ||
            b.kind == Kind::Option)
            width = std::max(width, w->sizeHint().width());
        const std::optional<QRect> cell = squareCell(c);
        w->setGeometry(cell ? *cell
                            : QRect(px(c.left), px(c.top), width, std::max(1, px(c.height))));
        // Refitted after the new size is set, since the type depends on the banner's size.
        if (isBanner(c)) fitBanner(static_cast<QLabel*>(w), latin1(c.text));
    }
    // Against the widget itself: a click the game refused must be undone on screen.
    if (b.kind == Kind::Check || b.kind == Kind::Option) {
        auto* button = static_cast<QAbstractButton*>(w);
        if (button->isChecked() != (c.value != 0)) button->setChecked(c.value != 0);
    }
    if (force || c.faceDown != last.faceDown || c.outlined != last.outlined ||
        c.picked != last.picked || c.marked != last.marked) {
        // Tiles take the flags directly; a blank's letter box shows an outline through its style
        // sheet.
        if (auto* tile = dynamic_cast<TileFace*>(w)) {
            tile->setFaceDown(c.faceDown);
            tile->setOutlined(c.outlined);
            tile->setPicked(c.picked);
            tile->setMarked(c.marked);
        } else if (c.colour == Colour::TileFace) {  // a blank's letter box
            w->setStyleSheet(styleFor(c) + (c.outlined ? "border:3px solid #c81e1e;" : ""));
        }
    }
    if (force || c.toolTip != last.toolTip) w->setToolTip(latin1(c.toolTip));
    if (force || c.visible != last.visible) w->setVisible(c.visible);
    // The copy becomes the base for the next change check.
    last = c;
}

void BoardWindow::sync() {
    // Guards against reentry: apply and resizing can raise events whose handlers call act, and so
    // sync, again.
    if (syncing_) return;
    syncing_ = true;
    // Runs before the bindings are read, so whatever it sets in the controls is applied in this
    // pass.
    showGame(board_);
    std::vector<Binding*> raised;
    for (Binding& b : bindings_) {
        const bool zChanged = b.control->z != b.last.z;
        apply(b, false);
        if (zChanged) raised.push_back(&b);
    }
    // Only bindings whose z changed are raised, in rising z, so the highest ends on top.
    std::sort(raised.begin(), raised.end(),
              [](const Binding* a, const Binding* b) { return a->control->z < b->control->z; });
    for (Binding* b : raised) b->widget->raise();

    const Controls& ui = board_.ui;
    // "Setup" shows or hides the options panel: the table's width changes, the scale not.
    const int tableWidth = clientWidth(ui.windowWidth);
    if (surface_->width() != tableWidth) {
        // Opening remembers the width before and adds the panel at the current scale, so the board
        // keeps its size: 900 pixels with a 240-pixel panel becomes 1140. Closing at 1140 goes
        // back to 900; if the user resized meanwhile, the old panel's scaled width is taken off
        // instead.
        const bool opening = tableWidth > surface_->width();
        int newWidth = width();
        if (opening) {
            widthBeforePanel_ = newWidth;
            newWidth += panelWidth(tableWidth);
            widthWithPanel_ = newWidth;
        } else {
            newWidth = newWidth == widthWithPanel_ && widthBeforePanel_ > 0
                           ? widthBeforePanel_
                           : newWidth - panelWidth(surface_->width());
            widthBeforePanel_ = widthWithPanel_ = 0;
        }
        surface_->resize(tableWidth, kDesignHeight);
        view_->setSceneRect(0, 0, tableWidth, kDesignHeight);
        resize(newWidth, height());
        fitTable();
    }
    // Menu text and window title are set only when they differ.
    if (con_->text() != latin1(ui.connectMenu.text)) con_->setText(latin1(ui.connectMenu.text));
    // Undo belongs to a game at one machine only.
    if (edit_->menuAction()->isVisible() == isNetworked(board_.options))
        edit_->menuAction()->setVisible(!isNetworked(board_.options));
    if (windowTitle() != latin1(ui.windowTitle)) setWindowTitle(latin1(ui.windowTitle));
    if (side_) side_->sync();
    syncing_ = false;
}

void BoardWindow::act(const std::function<void(Table&)>& handler, Entry kind) {
    // Every entry of the window goes through enter with its kind and is followed by a full sync.
    enter(board_, kind, handler);
    sync();
}

void BoardWindow::dropTile(int index, QPoint at) {
    const QRect board = widgetFor(board_.ui.boardPicture)->geometry();
    // The point is in surface pixels: a drop on the board becomes a board click at the point in
    // the picture's twips, and anywhere else sends the tile back to the rack.
    if (board.contains(at)) {
        const QPoint in = at - board.topLeft();
        act([in](Table& b) {
            onBoardClicked(b, in.x() * kTwipsPerPixel, in.y() * kTwipsPerPixel);
        });
    } else {
        act([index](Table& b) { onTileBackToRack(b, index); });
    }
    // Wherever the game put the tile, the picture stands there again.
    for (Binding& binding : bindings_)
        if (binding.control == &board_.ui.tilePictures[index]) apply(binding, true);
}

bool BoardWindow::boardHasFocus() const {
    // The table's widget that has the focus, or had it last.
    QWidget* focused = surface_->focusWidget();
    // No widget of the table holding the focus now counts as the board having the keys.
    if (!focused || !focused->hasFocus()) return true;
    // The board and the tiles take the focus only to take it from a field.
    return focused->focusPolicy() == Qt::NoFocus || dynamic_cast<BoardPicture*>(focused) ||
           dynamic_cast<TileFace*>(focused);
}

void BoardWindow::keyPressEvent(QKeyEvent* event) {
    // A key a field let pass (Return in the port field) is no move.
    if (!boardHasFocus()) return QMainWindow::keyPressEvent(event);
    const QString text = event->text();
    // Return scores, Escape clears, Backspace goes to onTypeBackspace, Space turns the cursor, and
    // each arrow moves it one square along its axis.
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return act(onScoreWord);
        case Qt::Key_Escape:
            return act(onClear);
        case Qt::Key_Backspace:
            return act(onTypeBackspace);
        case Qt::Key_Space:
            return act(onTurnCursor);
        case Qt::Key_Left:
            return act([](Table& b) { onMoveCursor(b, -1, 0); });
        case Qt::Key_Right:
            return act([](Table& b) { onMoveCursor(b, 1, 0); });
        case Qt::Key_Up:
            return act([](Table& b) { onMoveCursor(b, 0, -1); });
        case Qt::Key_Down:
            return act([](Table& b) { onMoveCursor(b, 0, 1); });
        default:
            break;
    }
    // A single letter without Ctrl is typed onto the board as its Latin-1 character; other keys go
    // to the main window.
    if (text.size() == 1 && text[0].isLetter() && !(event->modifiers() & Qt::ControlModifier)) {
        const char letter = text[0].toLatin1();
        return act([letter](Table& b) { onTypeLetter(b, letter); });
    }
    QMainWindow::keyPressEvent(event);
}

void BoardWindow::closeEvent(QCloseEvent* event) {
    noteGeometry();  // kept with the preferences by the close-down
    // While a handler or the playout is busy, the close is put off and the running job cancelled;
    // once closedDown is set, the close goes ahead at once.
    if ((board_.host.handlersRunning > 0 || board_.playout.busy()) && !board_.run.closedDown) {
        board_.run.closeWaiting = true;  // the game closes once the handler is done
        cancelJob(board_);               // an import, say, is not waited for to its end
        event->ignore();
        return;
    }
    // Close-down is entered with Always before the close is accepted and the host told to quit.
    act(closeDown, Entry::Always);
    event->accept();
    host_.quit();
}

}  // namespace wl
