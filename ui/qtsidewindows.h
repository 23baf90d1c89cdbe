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

  private:
    struct Impl;
    Impl* d_;
};

}  // namespace wl
