// Wordlark: a word game on a 15 by 15 board, against the computer or another player.
// The game keeps its files (dictionary, settings, saved game) in the current folder.
#include <QApplication>

#include "core/board.h"
#include "play/receive.h"
#include "session/connection.h"
#include "session/startup.h"
#include "ui/boardwindow.h"
#include "ui/qthost.h"
#include "ui/qtsocket.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Wordlark");
    app.setQuitOnLastWindowClosed(false);

    wl::QtHost host;
    wl::QtSocket socket;
    wl::Board board(host, socket, ".");
    wl::BoardWindow window(board, host, &socket);
    host.setParent(&window);
    host.setRender([&window] { window.sync(); });
    socket.onConnectionRequest = [&window](long id) {
        window.act([id](wl::Board& b) { wl::acceptConnection(b, id); }, wl::Entry::Always);
    };
    socket.onDataArrival = [&window] { window.act(wl::receiveMessages, wl::Entry::Always); };
    socket.onClose = [&window] { window.act(wl::peerClosed, wl::Entry::Always); };

    window.act(wl::onStartUp);
    window.show();
    return app.exec();
}
