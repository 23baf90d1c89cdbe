/*
 * Manages the single socket Winsock1 of a networked game. Player one listens on the port from the
 * Port box, and player two connects to the IP address and port. Every path closes the socket
 * before reusing it, and the port text is checked before any listen or connect. Shape1 is shown
 * while a connection is made and hidden when it closes.
 */
#include "network/connection.h"

#include "game/board.h"
#include "game/options.h"

namespace wl {

// Accepts only digits, with blanks trimmed from both ends, in 1..65535. " 8080 " gives 8080, while
// "80 80", "" and "0" give nothing. The test before each digit stops runaway growth: "700000"
// fails at the sixth digit because 70000 already exceeds the limit.
std::optional<int> portNumber(const std::string& text) {
    size_t a = text.find_first_not_of(' ');
    size_t e = text.find_last_not_of(' ');
    if (a == std::string::npos) return std::nullopt;
    long port = 0;
    for (size_t i = a; i <= e; ++i) {
        if (text[i] < '0' || text[i] > '9' || port > 65535) return std::nullopt;
        port = port * 10 + (text[i] - '0');
    }
    // A last digit can still push the value past 65535, as in "70000", so the range is checked
    // again.
    if (port < 1 || port > 65535) return std::nullopt;
    return static_cast<int>(port);
}

namespace {
bool validPort(Board& b, int& port) {
    std::optional<int> p = portNumber(b.ui.Port.Text);
    if (!p) {
        b.host.message("The port \"" + b.ui.Port.Text +
                       "\" is not a port number. Enter a number from 1 to 65535 in Port, the "
                       "same on both computers.");
        return false;
    }
    port = *p;
    return true;
}
}  // namespace

void startListening(Board& b) {
    // The socket is closed first so its local port can be set afresh.
    b.Winsock1.close();
    int port = 0;
    if (!validPort(b, port)) return;
    b.Winsock1.setLocalPort(port);
    b.Winsock1.listen();  // a port in use leaves the game unconnected, silently
}

void Winsock1_ConnectionRequest(Board& b, long requestId) {
    // A socket in any state but Closed is closed first; the same object then accepts the request
    // and Shape1 is shown.
    if (b.Winsock1.state() != Socket::Closed) b.Winsock1.close();
    b.Winsock1.accept(requestId);
    b.ui.Shape1.Visible = true;
}

void Winsock1_Close(Board& b) {
    b.ui.Shape1.Visible = false;
}

void CON_Click(Board& b) {
    // The button caption decides the action: "Connect" connects, and any other caption disconnects
    // and resets both captions.
    const bool wasConnect = b.ui.CON.Text == "Connect";
    b.Winsock1.close();
    if (!wasConnect) {
        b.ui.Shape1.Visible = false;
        b.ui.CON.Text = b.ui.Connect.Text = "Connect";
        return;
    }
    int port = 0;
    if (!validPort(b, port)) return;
    b.Winsock1.setRemoteHost(b.ui.IPAddress.Text);
    b.Winsock1.setRemotePort(port);
    b.Winsock1.connect();
    auto underway = [&b] {
        int s = b.Winsock1.state();
        return s == Socket::Connecting || s == Socket::Connected;
    };
    // Before kWaitCutoff, the code polls for up to ten seconds, letting the host idle between
    // polls, until the socket is connecting or connected. From the cutoff on, it checks once and
    // returns silently on failure.
    if (b.host.secondsSinceMidnight() >= kWaitCutoff) {
        if (!underway()) return;
    } else {
        const double deadline = b.host.secondsSinceMidnight() + 10;
        while (!underway()) {
            if (b.host.secondsSinceMidnight() > deadline) {
                b.host.message("Unable to connect");
                return;
            }
            b.host.idle();
        }
    }
    b.gs.ConnectRequested = true;
    b.ui.Shape1.Visible = true;
    b.ui.CON.Text = b.ui.Connect.Text = "Disconnect";
}

void Connect_Click(Board& b) {
    CON_Click(b);
}

void Netwrkd_Click(Board& b) {
    Controls& ui = b.ui;
    // Turning Networked off shows Command1 and hides the address, port and Connect controls.
    if (ui.Netwrkd.Value != 0) {
        networkedOn(b);
    } else {
        ui.Command1.Visible = true;
        for (Control* c : {&ui.Label11, &ui.Label12, &ui.IPAddress, &ui.Port, &ui.Connect})
            c->Visible = false;
    }
}

}  // namespace wl
