// The main window: draws the core's controls at 15 twips a pixel and turns mouse clicks,
// buttons, check boxes and menu items into calls of the game's handlers.
#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "play/gate.h"
#include "table/table.h"

class QAction;
class QMenu;
class QGraphicsView;

namespace wl {

class StatisticsWindow;
class ReviewWindow;

class QtHost;
class QtSocket;
class SideWindows;

class BoardWindow : public QMainWindow {
    Q_OBJECT
  public:
    BoardWindow(Table& board, QtHost& host, QtSocket* socket = nullptr);
    ~BoardWindow() override;

    // Copies what changed in the controls into the widgets.
    void sync();
    // Runs a game handler through the gate, then shows what it changed.
    void act(const std::function<void(Table&)>& handler, Entry kind = Entry::Command);

    Table& board() { return board_; }
    // The widget drawing a control, for tests.
    QWidget* widgetFor(const Control& c) const;
    QAction* menuAction(const QString& text) const;
    QWidget* surface() const { return surface_; }
    QGraphicsView* view() const { return view_; }
    // How many window pixels a pixel of the designed table takes.
    double scale() const;
    // The size and place the player left the window at, from the preferences; from here on
    // every change of them is kept there, so the close-down keeps them however it comes.
    void restoreGeometry();
    // The program's start: the game's start-up, the window shown where the player left it,
    // and the game left last time offered once the dictionary is read.
    void startUp();
    // Where the window stood when it was first shown.
    QPoint firstShownAt() const { return firstShownAt_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  public:
    // A tile dragged and let go at a point of the table: on the board it is laid there,
    // elsewhere it goes back to the rack.
    void dropTile(int index, QPoint at);

  protected:
    // Keyboard play: letters, Backspace, Space, the arrows, Enter and Escape. Keys are the
    // board's unless a widget of the table that takes keys (a text field) has the focus.
    void keyPressEvent(QKeyEvent* event) override;
    bool boardHasFocus() const;

  private:
    struct Binding;
    enum class Kind;

    void build();
    void buildMenus();
    void showStatistics();
    // The review of a kept game; 0: the newest.
    void showReview(long long game);
    bool isBanner(const Control& c) const;
    // A tile, a blank's letter or the cursor standing on a board square is drawn over the
    // square's whole cell, grid lines included, wherever the classic twips put it.
    std::optional<QRect> squareCell(const Control& c) const;
    QWidget* bind(const Control& c, Kind kind, QWidget* w);
    void apply(Binding& b, bool force);

    Table& board_;
    QtHost& host_;
    QWidget* surface_ = nullptr;
    QGraphicsView* view_ = nullptr;
    void fitTable();
    // The window's size and place into the preferences: the width as without the panel.
    void noteGeometry();
    // The options panel's width in window pixels, on a table this wide with it.
    int panelWidth(int tableWidth) const;
    bool trackGeometry_ = false;
    QPoint firstShownAt_{-1, -1};
    // The width before "Setup" widened the window, and the width it widened it to: closed
    // again untouched, the window gets its old width back exactly.
    int widthBeforePanel_ = 0;
    int widthWithPanel_ = 0;
    std::vector<Binding> bindings_;
    std::vector<Controls::WordMark>
        shownMarks_;  // the live score's marks as the words box shows them
    std::unique_ptr<SideWindows> side_;
    QAction* con_ = nullptr;
    QMenu* edit_ = nullptr;
    QAction* undo_ = nullptr;
    QPointer<StatisticsWindow> statistics_;
    QPointer<ReviewWindow> review_;
    QTimer timer_;
    bool syncing_ = false;
};

}  // namespace wl
