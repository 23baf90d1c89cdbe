// A peer's flood: 100,000 small valid messages arriving in one burst, applied by the
// program's own window (offscreen, with the Moves window open). For each flood it prints
// how long the messages take to apply, the longest time the window could not answer (the
// largest gap between two ticks of a 1 ms timer), and how far the memory in use rose above
// what it was before the flood. Each flood runs in a process of its own.
//
//   build/bench/flood_bench [messages]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "core/tileset.h"
#include "network/messages.h"
#include "play/receive.h"
#include "table/record.h"
#include "table/table.h"
#include "ui/boardwindow.h"
#include "ui/qthost.h"

namespace {

// The program's host with its dialogs answered at once and the clock past 18:03, so no
// timed pause counts.
class BenchHost : public wl::QtHost {
  public:
    void showMessage(const std::string&) override {}
    bool ask(const std::string&) override { return false; }
    bool askWithHelp(const std::string&, const std::string&, const std::string&) override {
        return false;
    }
    std::optional<std::string> input(const std::string&) override { return std::nullopt; }
    double secondsSinceMidnight() override { return 66000; }
};

class BurstSocket : public wl::Socket {
  public:
    std::string inbox;
    int state() const override { return Connected; }
    void setLocalPort(int) override {}
    bool listen() override { return true; }
    void accept(long) override {}
    void setRemoteHost(const std::string&) override {}
    void setRemotePort(int) override {}
    void connect() override {}
    void sendData(const std::string&) override {}
    std::string getData(size_t maxBytes) override {
        std::string out = inbox.substr(0, maxBytes);
        inbox.erase(0, out.size());
        return out;
    }
    void close() override {}
};

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// What a game sends most: turns, bag entries, squares of a move, pictures, scores.
std::string mixedBurst(int count) {
    std::string burst;
    for (int i = 0; i < count; ++i) {
        const int n = 1 + i % 98;
        switch (i % 6) {
            case 0:
                burst += i % 12 ? wl::msg::compTrue() : wl::msg::compFalse();
                break;
            case 1:
                burst += wl::msg::setPiece(n);
                break;
            case 2:
                burst += wl::msg::clearPc(n);
                break;
            case 3:
                burst += wl::msg::scoreBoard(1 + i % 15, 1 + i / 15 % 15, "");
                break;
            case 4:
                burst += wl::msg::compTile(1050, n - 1);
                break;
            default:
                burst += wl::msg::totals1("7", "", std::to_string(i));
                break;
        }
    }
    return burst;
}

// Turn messages after the game has ended: the copy that keeps playing passes on and on.
std::string turnsAfterTheEnd(int count) {
    std::string burst;
    for (int i = 0; i < count / 2; ++i) burst += wl::msg::compTrue() + wl::msg::compFalse();
    return burst;
}

// Rack entries, each a change the game checks on a copy of itself: the whole bag drawn
// into one rack over and over, every tile shown on its slot.
std::string rackEntries(int count) {
    std::string burst;
    for (int i = 0; i < count / 2; ++i) {
        const int n = 1 + i % 100, slot = 1 + i % 7;
        burst +=
            wl::msg::myPieces(slot, n) + wl::msg::player1Tile(wl::slotLeft(slot), n - 1, "9200");
    }
    return burst;
}

// Chat lines, more than the transcript keeps.
std::string chatLines(int count) {
    std::string burst;
    for (int i = 0; i < count; ++i)
        burst += wl::msg::chat("line " + std::to_string(i) + " of a flood");
    return burst;
}

struct Flood {
    const char* name;
    std::string (*burst)(int);
    bool endTheGameFirst;
};

void run(const Flood& flood, int count, int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchHost host;
    BurstSocket socket;
    wl::Table board(host, socket, "/tmp");
    wl::BoardWindow window(board, host);
    host.setRender([&window] { window.sync(); });
    wl::setUpTable(board.play, board.ui);
    board.options.networked = 1;
    board.link.up = true;
    board.play.twoPlayer = true;
    board.play.game.gameOn = true;
    board.ui.movesWindow.visible = true;
    window.show();
    window.sync();
    if (flood.endTheGameFirst) {
        // The first hand-over opens the game; four turns without a tile end it.
        socket.inbox = turnsAfterTheEnd(10);
        wl::receiveMessages(board);
        QApplication::processEvents();
        if (!board.play.game.gameOver) std::printf("  (the game did not end)\n");
    }
    QApplication::processEvents();

    const std::string burst = flood.burst(count);
    const long before = residentKb();
    qint64 longestGapMs = 0;
    QElapsedTimer sinceTick;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longestGapMs = std::max(longestGapMs, sinceTick.elapsed());
        sinceTick.restart();
    });
    tick.start(1);
    socket.inbox = burst;
    QElapsedTimer total;
    total.start();
    sinceTick.start();
    wl::receiveMessages(board);
    // Whatever the handler left for later runs from the event loop, as in the program.
    QElapsedTimer quiet;
    quiet.start();
    while (quiet.elapsed() < 200) {
        const bool busy = !socket.inbox.empty() || !board.link.received.empty();
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (busy || !socket.inbox.empty()) quiet.restart();
    }
    const double ms = static_cast<double>(total.elapsed() - quiet.elapsed());
    std::printf("%s: %d messages (%zu bytes)\n", flood.name, count, burst.size());
    std::printf("  applied in:                                 %8.1f ms\n", ms);
    std::printf("  longest time the window could not answer:   %8lld ms\n",
                static_cast<long long>(longestGapMs));
    std::printf("  peak memory above the start:                %8.1f MB\n",
                static_cast<double>(peakKb() - before) / 1024);
    std::printf("  Moves list:                                 %8zu bytes\n",
                board.ui.movesWindow.text.size());
    std::printf("  left unapplied:                             %8zu bytes\n",
                socket.inbox.size() + board.link.received.size());
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const Flood floods[] = {
        {"mixed messages during a game", mixedBurst, false},
        {"turn messages after the end", turnsAfterTheEnd, true},
        {"rack entries", rackEntries, false},
        {"chat lines", chatLines, false},
    };
    for (const Flood& flood : floods) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            run(flood, count, argc, argv);
            std::fflush(stdout);
            std::_Exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
    }
    return 0;
}
