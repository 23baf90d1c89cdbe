// Two copies of this program know each other. Each says hello as it connects, in a message
// a classic copy applies as nothing (a board letter for no square): the hello names the
// copy's version, role, rules and game. Once the peer's hello has come, and only then, the
// copies check that they can play together, keep the link alive, say goodbye before they
// close it, name the writer of each chat line, and after a lost connection check that they
// still hold the same game, Player 1 offering to send its own when they do not. A classic
// peer never says hello, so it gets only classic messages and classic behaviour.
#pragma once

#include <string>

namespace wl {

struct Table;
struct GameModel;
struct Link;

// The search keys: of the hello, and of every message beyond the classic ones.
inline constexpr const char* kHelloKey = "&SCOREBOARD//X=0//Y=0&VALUE=WORDLARK ";
inline constexpr const char* kBeyondKey = "&WORDLARK//";
// A sent game is the one message beyond the classic ones that is long.
inline constexpr size_t kMaxGameMessageBytes = 256 * 1024;
// The peer unheard from this long is gone; the link is kept alive at a third of it.
inline constexpr double kSilenceSeconds = 10;
inline constexpr double kAliveEverySeconds = 3;

// A connection was made, from either side: the hello goes out, once.
void sayHello(Table& b);
// A connection begins or ends: nothing is known of the peer.
void forgetPeer(Link& link);
// The fingerprint of a game in play, the same on both copies of one game however their
// tiles are numbered; "none" when no game is in play.
std::string gameFingerprint(const GameModel& game);

// The peer's hello: the text after its key, up to the terminator.
void helloReceived(Table& b, const std::string& text);
// A message beyond the classic ones: the text after its key.
void beyondReceived(Table& b, const std::string& text);

// The window's timer: the link is kept alive, and a peer silent too long is let go.
void keepLinkAlive(Table& b);
// This copy closes the connection on purpose: a peer that said hello is told.
void sayGoodbye(Table& b);
// The peer closed the connection: what the player is told.
std::string reasonForClose(Table& b);
// A chat line as both transcripts show it: with the name of its writer once both copies
// have said hello.
std::string chatLineShown(const Table& b, const std::string& line, bool writtenHere);

}  // namespace wl
