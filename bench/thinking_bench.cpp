// The window while the master thinks: the program's own window (offscreen) plays moves
// against the master, Player One passing each time, and the longest time the window could
// not answer (the largest gap between two ticks of a 1 ms timer) is printed for each of
// the master's moves, thinking and playing its move included.
//
//   build/bench/thinking_bench [moves] [seconds a move] [word list]
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "dictionary/wordstore.h"
#include "play/commands.h"
#include "play/gate.h"
#include "play/turns.h"
#include "session/words.h"
#include "table/table.h"
#include "ui/boardwindow.h"
#include "ui/qthost.h"

namespace {

// The program's host with every question answered Yes and the clock past 18:03, so no
// timed pause counts.
class BenchHost : public wl::QtHost {
  public:
    void showMessage(const std::string&) override {}
    bool ask(const std::string&) override { return true; }
    bool askWithHelp(const std::string&, const std::string&, const std::string&) override {
        return true;
    }
    std::optional<std::string> input(const std::string&) override { return std::nullopt; }
    double secondsSinceMidnight() override { return 66000; }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const int moves = argc > 1 ? std::atoi(argv[1]) : 5;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 2;
    const std::filesystem::path list = argc > 3 ? argv[3] : "/usr/share/dict/american-english";
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    char tmpl[] = "/tmp/wordlark-thinking-XXXXXX";
    const std::filesystem::path dir = mkdtemp(tmpl);
    wl::fillStoreFromWordList(dir / wl::kStoreFile, list);

    BenchHost host;
    wl::NullSocket socket;
    wl::Table board(host, socket, dir);
    wl::loadComputerWords(board);
    while (board.playout.busy()) QApplication::processEvents(QEventLoop::AllEvents, 5);
    wl::BoardWindow window(board, host);
    host.setRender([&window] { window.sync(); });
    board.prefs.masterOpponent = true;
    board.prefs.standardRules = true;
    board.prefs.thinkSeconds = seconds;
    board.prefs.coach = false;
    board.options.automation = 0;
    board.options.computerStarts = 1;
    board.options.playerStarts = 0;
    window.show();
    window.sync();

    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    tick.start(1);

    auto waitForPlayerOne = [&] {
        while (upperToMove(board.play.game) || board.searches.background ||
               board.searches.computerMoveDue || board.playout.busy())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    qint64 worst = 0;
    window.act(wl::onNewGame, wl::Entry::Restart);
    for (int move = 0; move < moves && !board.play.game.gameOver; ++move) {
        last = clock.nsecsElapsed();
        longest = 0;
        const qint64 start = last;
        waitForPlayerOne();
        std::printf("the master's move %d: %.2f s, the window's longest wait %.1f ms\n", move + 1,
                    (clock.nsecsElapsed() - start) / 1e9, longest / 1e6);
        // The first move also builds the word graph beside the window.
        worst = std::max(worst, longest);
        window.act(wl::onPass, wl::Entry::Command);
    }
    std::printf("longest wait of the window over the moves: %.1f ms\n", worst / 1e6);
    std::filesystem::remove_all(dir);
    return 0;
}
