#include "session/connection.h"

#include "core/board.h"

namespace wl {

std::optional<int> portNumber(const std::string& text) {
    size_t a = text.find_first_not_of(' ');
    size_t e = text.find_last_not_of(' ');
    if (a == std::string::npos) return std::nullopt;
    long port = 0;
    for (size_t i = a; i <= e; ++i) {
        if (text[i] < '0' || text[i] > '9' || port > 65535) return std::nullopt;
        port = port * 10 + (text[i] - '0');
    }
    if (port < 1 || port > 65535) return std::nullopt;
    return static_cast<int>(port);
}

namespace {
bool validPort(Board& b, int& port) {
    std::optional<int> p = portNumber(b.ui.portField.text);
    if (!p) {
        b.host.message("The port \"" + b.ui.portField.text +
                       "\" is not a port number. Enter a number from 1 to 65535 in Port, the "
                       "same on both computers.");
        return false;
    }
    port = *p;
    return true;
}
}  // namespace

void startListening(Board& b) {
    b.socket.close();
    int port = 0;
    if (!validPort(b, port)) return;
    b.socket.setLocalPort(port);
    b.socket.listen();  // a port in use leaves the game unconnected, silently
}

void listenAsChosen(Board& b) {
    const int state = b.socket.state();
    if (b.linkUp || state == Socket::Connecting || state == Socket::Connected) return;
    // A port not yet typed in is waited for: the field listens on it as it is typed.
    if (isNetworked(b) && isPlayerOneHere(b) && portNumber(b.ui.portField.text))
        startListening(b);
    else if (state == Socket::Listening)
        b.socket.close();
}

void acceptConnection(Board& b, long requestId) {
    if (b.socket.state() != Socket::Closed) b.socket.close();
    b.socket.accept(requestId);
    b.linkUp = true;
}

void peerClosed(Board& b) {
    dropPeer(b, "The other player has left the game.");
}

void dropPeer(Board& b, const std::string& why) {
    b.socket.close();
    b.linkUp = b.connectedFromHere = false;
    // Player 1 takes the partner back: a stray connection must not lock it out.
    if (isNetworked(b) && isPlayerOneHere(b)) startListening(b);
    b.host.message(why);
}

namespace {

constexpr double kConnectWait = 10;

// Seconds since `start` by the time of day, across midnight too.
double since(Board& b, double start) {
    const double now = b.host.secondsSinceMidnight();
    return now >= start ? now - start : now + 86400 - start;
}

// Lets events run until the socket is connected, fails, or the wait is over.
bool waitForConnection(Board& b) {
    const double start = b.host.secondsSinceMidnight();
    for (;;) {
        const int state = b.socket.state();
        if (state == Socket::Connected) return true;
        if (state != Socket::Connecting || since(b, start) > kConnectWait) return false;
        b.host.idle();
    }
}

}  // namespace

void onConnectMenu(Board& b) {
    const bool disconnect = b.connectedFromHere;
    b.socket.close();
    b.linkUp = b.connectedFromHere = false;
    if (disconnect) {
        if (isNetworked(b) && isPlayerOneHere(b)) startListening(b);
        return;
    }
    int port = 0;
    if (!validPort(b, port)) return;
    b.socket.setRemoteHost(b.ui.addressField.text);
    b.socket.setRemotePort(port);
    b.socket.connect();
    if (!waitForConnection(b)) {
        b.socket.close();
        b.host.message("Unable to connect");
        return;
    }
    b.gs.connectRequested = true;
    b.linkUp = b.connectedFromHere = true;
}

void onConnectButton(Board& b) {
    onConnectMenu(b);
}

}  // namespace wl
