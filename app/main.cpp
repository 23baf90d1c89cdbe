// Wordlark: a word game on a 15 by 15 board, against the computer or another player.
// The game keeps its files (dictionary, settings, saved game) in the current folder.
#include <QApplication>

#include "game/board.h"
#include "game/startup.h"
#include "network/connection.h"
#include "network/receive.h"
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
        window.act([id](wl::Board& b) { wl::Winsock1_ConnectionRequest(b, id); });
    };
    socket.onDataArrival = [&window] { window.act(wl::Winsock1_DataArrival); };
    socket.onClose = [&window] { window.act(wl::Winsock1_Close); };

    window.act(wl::Form_Load);
    window.show();
    return app.exec();
}
