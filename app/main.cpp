// Wordlark: a word game on a 15 by 15 board, against the computer or another player.
// The game keeps its files (dictionary, settings, saved game) in the folder the command
// line chooses: see --help.
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

#include "play/gate.h"
#include "play/leave.h"
#include "play/receive.h"
#include "session/connection.h"
#include "session/datafolder.h"
#include "session/gamesdb.h"
#include "session/startup.h"
#include "table/table.h"
#include "ui/boardwindow.h"
#include "ui/folderlock.h"
#include "ui/qthost.h"
#include "ui/qtsocket.h"

// Handles the command-line-only paths before any Qt object exists, then takes the folder lock,
// wires the socket and lock callbacks to the window, and runs the event loop.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const char* home = std::getenv("HOME");
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Unset environment variables are passed as empty strings, so chooseDataFolder never receives
    // a null pointer.
    const wl::Launch launch = wl::chooseDataFolder(args, home ? home : "", xdg ? xdg : "");
    if (!launch.printAndExit.empty()) {
        // A nonzero exit code sends the text to stderr and zero sends it to stdout; either way the
        // program ends without building a window.
        std::fputs(launch.printAndExit.c_str(), launch.exitCode ? stderr : stdout);
        return launch.exitCode;
    }
    // Listing or exporting games also returns before QApplication is built, so these commands need
    // no display.
    if (launch.listGames || launch.exportGame) {
        const auto [text, code] = wl::runGamesCommand(launch.folder, launch.exportGame);
        std::fputs(text.c_str(), code ? stderr : stdout);
        return code;
    }

    QApplication app(argc, argv);
    app.setApplicationName("Wordlark");
    app.setDesktopFileName("wordlark");
    app.setWindowIcon(QIcon::fromTheme("wordlark"));
    // With this off, closing the last window does not end app.exec(); leaving needs an explicit
    // quit.
    app.setQuitOnLastWindowClosed(false);

    // A second copy on the folder would write over what the first keeps.
    wl::FolderLock folderLock(launch.folder);
    if (folderLock.heldElsewhere()) {
        QMessageBox box(QMessageBox::Information, "Wordlark",
                        QString::fromStdString("Wordlark is already open with its files in " +
                                               launch.folder.string() +
                                               ". Only one copy can use them at a time."));
        box.setTextFormat(Qt::PlainText);
        QPushButton* front = box.addButton("Bring It to the Front", QMessageBox::AcceptRole);
        box.addButton("Quit", QMessageBox::RejectRole);
        box.setDefaultButton(front);
        box.exec();
        // The other copy is asked to show itself only when the front button was chosen, and the
        // lock advice appears only when that request fails; every branch then exits with 0 without
        // touching the folder.
        if (box.clickedButton() == front && !folderLock.askHolderToShow())
            QMessageBox::information(
                nullptr, "Wordlark",
                QString::fromStdString("The other copy did not answer. If no copy of Wordlark is "
                                       "running, remove Wordlark.lock from " +
                                       launch.folder.string() + " and start it again."));
        return 0;
    }

    wl::QtHost host;
    wl::QtSocket socket;
    wl::Table board(host, socket, launch.folder);
    wl::BoardWindow window(board, host, &socket);
    host.setParent(&window);
    host.setRender([&window] { window.sync(); });
    // Each socket event goes through window.act with Entry::Always, so it runs on the table the
    // window holds; the lambdas capture the window by reference, and the window lives until main
    // returns.
    socket.onConnectionRequest = [&window](long id) {
        window.act([id](wl::Table& b) { wl::acceptConnection(b, id); }, wl::Entry::Always);
    };
    socket.onDataArrival = [&window] { window.act(wl::receiveMessages, wl::Entry::Always); };
    socket.onClose = [&window] { window.act(wl::peerClosed, wl::Entry::Always); };

    // A second copy's request to show brings this window up, raises it and gives it focus.
    folderLock.onShowRequested = [&window] {
        window.showNormal();
        window.raise();
        window.activateWindow();
    };
    // A problem met while choosing the folder is reported through the host before startUp runs.
    if (!launch.problem.empty()) host.message(launch.problem);
    window.startUp();
    return app.exec();
}
