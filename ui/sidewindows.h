// The windows beside the board: chat, remaining tiles, rules, dictionary editor, splash.
#pragma once

#include <QWidget>

namespace wl {

class BoardWindow;

class SideWindows {
  public:
    explicit SideWindows(BoardWindow& main);
    ~SideWindows();
    void sync();

    QWidget* chat() const;
    QWidget* tiles() const;
    QWidget* rules() const;
    QWidget* dictionary() const;
    QWidget* splash() const;

  private:
    struct Impl;
    Impl* d_;
};

}  // namespace wl
