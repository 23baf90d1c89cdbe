// The connection between the two machines: listening, connecting, the peer's close.
#pragma once

#include <optional>
#include <string>

namespace wl {

struct Table;
struct Controls;
class Host;
struct Link;
struct Options;

// A port typed into the options panel, or nothing when it is not a number 1..65535.
std::optional<int> portNumber(const std::string& text);

// Player 1 listens from start-up on the saved port; a failing listen is silent.
void startListening(const Controls& ui, Host& host, Link& link);
// The player's choice in the options panel takes effect at once, not only at the next
// start: Player 1 of a networked game listens on the port in the panel, and with
// networking off nothing listens. A connection in use is left alone.
void listenAsChosen(Table& b);
// Player 1 of a networked game who is not listening (its port was busy when it was
// chosen: another copy on this machine, say) listens again, or is told why nobody can
// connect.
void listenAgainIfDeaf(Table& b);
// A peer connects to Player 1; as the peer does, it says hello.
void acceptConnection(Table& b, long requestId);
void peerClosed(Table& b);
// Ends the connection with a reason the player is told; Player 1 listens again.
void dropPeer(const Controls& ui, const Options& options, Host& host, Link& link,
              const std::string& why);
// The window's timer: Player 1 listens if it is not, and announces its game on the local
// network; a Player 2 not connected looks for games; with networking off none of these.
void findOtherPlayer(Table& b);
// Menu "Connect" / "Disconnect". Player 2 chooses among the games found on the local
// network, if any, or the address typed.
void onConnectMenu(Table& b);
void onConnectButton(Table& b);  // the panel's button, the same command

}  // namespace wl
