#include "session/connection.h"

#include "session/greeting.h"
#include "table/table.h"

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
bool validPort(const Controls& ui, Host& host, int& port) {
    std::optional<int> p = portNumber(ui.portField.text);
    if (!p) {
        host.message("The port \"" + ui.portField.text +
                     "\" is not a port number. Enter a number from 1 to 65535 in Port, the "
                     "same on both computers.");
        return false;
    }
    port = *p;
    return true;
}
}  // namespace

void startListening(const Controls& ui, Host& host, Link& link) {
    link.socket.close();
    int port = 0;
    if (!validPort(ui, host, port)) return;
    link.socket.setLocalPort(port);
    link.socket.listen();  // a port in use leaves the game unconnected, silently
}

void listenAsChosen(Table& b) {
    const int state = b.link.socket.state();
    if (b.link.up || state == Socket::Connecting || state == Socket::Connected) return;
    // A port not yet typed in is waited for: the field listens on it as it is typed.
    if (isNetworked(b.options) && isPlayerOneHere(b.options) && portNumber(b.ui.portField.text))
        startListening(b.ui, b.host, b.link);
    else if (state == Socket::Listening)
        b.link.socket.close();
}

void listenAgainIfDeaf(Table& b) {
    if (!isNetworked(b.options) || !isPlayerOneHere(b.options) || b.link.up) return;
    const int state = b.link.socket.state();
    if (state != Socket::Closed) return;
    const std::optional<int> port = portNumber(b.ui.portField.text);
    if (!port) return;
    listenAsChosen(b);
    if (b.link.socket.state() != Socket::Listening)
        b.host.message("Port " + std::to_string(*port) +
                       " cannot be listened on: another program may be using it. Choose another "
                       "port in Setup.");
}

void acceptConnection(Table& b, long requestId) {
    Link& link = b.link;
    if (link.socket.state() != Socket::Closed) link.socket.close();
    forgetPeer(link);
    link.socket.accept(requestId);
    link.up = true;
    sayHello(b);
}

void peerClosed(Table& b) {
    dropPeer(b.ui, b.options, b.host, b.link, reasonForClose(b));
}

void dropPeer(const Controls& ui, const Options& options, Host& host, Link& link,
              const std::string& why) {
    link.socket.close();
    link.up = link.connectedFromHere = false;
    // Whole messages still waiting are applied as usual; the start of one the link cut
    // short would run into the first of the next connection.
    const size_t end = link.received.rfind("//END");
    link.received.erase(end == std::string::npos ? 0 : end + 5);
    link.longMessageBytes = 0;
    forgetPeer(link);
    // Player 1 takes the partner back: a stray connection must not lock it out.
    if (isNetworked(options) && isPlayerOneHere(options)) startListening(ui, host, link);
    host.message(why);
}

namespace {

constexpr double kConnectWait = 10;
constexpr double kConnectPoll = 0.05;

// Takes up the connection once the socket is connected, or says it failed; false while it
// is still connecting within the wait.
bool connectionAnswered(Table& b, double start) {
    const int state = b.link.socket.state();
    if (state == Socket::Connecting && secondsSince(b.host, start) <= kConnectWait) return false;
    if (state != Socket::Connected) {
        b.link.socket.close();
        b.host.message("Unable to connect");
        return true;
    }
    b.play.connectRequested = true;
    b.link.up = b.link.connectedFromHere = true;
    sayHello(b);
    return true;
}

// Games announced on the local network are offered, with the address typed; the one chosen
// fills the address and port. False when the player cancelled.
bool chooseGameFound(Table& b) {
    const std::vector<Host::GameFound> games = b.host.gamesFound();
    if (games.empty()) return true;
    std::vector<std::string> options;
    for (const Host::GameFound& g : games)
        options.push_back((g.name.empty() ? std::string("A game") : g.name) + " at " + g.address +
                          ", port " + std::to_string(g.port));
    const std::string& typed = b.ui.addressField.text;
    const bool anyTyped = typed.find_first_not_of(' ') != std::string::npos;
    if (anyTyped) options.push_back("The address typed: " + typed);
    const std::optional<int> choice =
        b.host.choose("Games found on this network. Which one do you join?", options);
    if (!choice || *choice < 0 || *choice >= static_cast<int>(options.size())) return false;
    if (*choice < static_cast<int>(games.size())) {
        const Host::GameFound& g = games[static_cast<size_t>(*choice)];
        b.ui.addressField.text = g.address;
        b.ui.portField.text = std::to_string(g.port);
    }
    return true;
}

}  // namespace

void findOtherPlayer(Table& b) {
    const bool networked = isNetworked(b.options), playerOne = isPlayerOneHere(b.options);
    // Player 1 not listening (its port was busy, say) tries again, silently.
    if (networked && playerOne && !b.link.up && b.link.socket.state() == Socket::Closed)
        listenAsChosen(b);
    const int state = b.link.socket.state();
    const std::optional<int> port = portNumber(b.ui.portField.text);
    b.host.announceGame(networked && playerOne && state == Socket::Listening && port ? *port : 0);
    b.host.lookForGames(networked && !playerOne && state != Socket::Connected);
}

void onConnectMenu(Table& b) {
    const bool disconnect = b.link.connectedFromHere;
    if (disconnect) sayGoodbye(b);
    b.link.socket.close();
    b.link.up = b.link.connectedFromHere = false;
    forgetPeer(b.link);
    if (disconnect) {
        if (isNetworked(b.options) && isPlayerOneHere(b.options))
            startListening(b.ui, b.host, b.link);
        return;
    }
    if (!chooseGameFound(b)) return;
    if (b.ui.addressField.text.find_first_not_of(' ') == std::string::npos) {
        b.host.message(
            "No game was found on this network. Enter Player 1's address in Address, "
            "or wait a few seconds for its game to be found, then connect again.");
        return;
    }
    int port = 0;
    if (!validPort(b.ui, b.host, port)) return;
    b.link.socket.setRemoteHost(b.ui.addressField.text);
    b.link.socket.setRemotePort(port);
    b.link.socket.connect();
    // Looked at on timers, so nothing runs inside this handler, and the gate refuses
    // commands until the answer.
    const double start = b.host.secondsSinceMidnight();
    b.playout.poll(kConnectPoll, [&b, start] { return connectionAnswered(b, start); });
}

void onConnectButton(Table& b) {
    onConnectMenu(b);
}

}  // namespace wl
