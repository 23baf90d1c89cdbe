/*
 * Carries what two networked copies say to each other beyond the classic messages: a hello giving
 * protocol, role, rules, version and a fingerprint of the game in play, then messages after
 * kBeyondKey carrying GAME, TAKEN, ALIVE and BYE. helloReceived stores the peer in b.link.peer and
 * then runs checkGame, which compares fingerprints; when they differ, Player 1 may be asked to
 * send its game, and Player 2 takes one only while gameMayCome is set. Until a hello has set the
 * peer, beyondReceived drops every message and sendBeyond sends nothing. keepLinkAlive and
 * reasonForClose share lastSent, lastHeard, byeHeard and lostInGame on the Link to decide when the
 * peer is gone and what the player is told.
 */
#include "session/greeting.h"

#include <array>
#include <cstdio>

#include "core/text.h"
#include "core/tileset.h"
#include "game/model.h"
#include "session/connection.h"
#include "session/historyfile.h"
#include "session/journal.h"
#include "session/savegame.h"
#include "table/preferences.h"
#include "table/table.h"

#ifndef WORDLARK_VERSION
// The version goes into the hello and is compared with the peer's; a build that defines none
// reports "0".
#define WORDLARK_VERSION "0"
#endif

namespace wl {

namespace {

// The hello's first field; helloReceived ignores a hello whose protocol is below 1.
constexpr int kProtocol = 1;

bool gameInPlay(const GameModel& game) {
    return game.gameOn && !game.gameOver;
}

// Writing lastSent here means keepLinkAlive counts its ALIVE interval from the latest message of
// any kind, not just the latest ALIVE.
void sendBeyond(Table& b, const std::string& body) {
    if (!b.link.peer) return;
    send(b.link, kBeyondKey + body + "//END", SendRule::SocketOnly);
    b.link.lastSent = b.host.secondsSinceMidnight();
}

const char* roleName(bool playerOne) {
    return playerOne ? "Player 1" : "Player 2";
}

// Player 1 sends its game for the other copy to take in place of its own: the game's lines,
// then what a game file keeps beside them (the rules, the move list and the history), but
// not where this machine keeps its record of games.
void sendGame(Table& b) {
    if (!b.link.peer || !gameInPlay(b.play.game)) return;
    std::vector<std::string> lines = searchInProgress(b) ? linesAtHandOver(b) : savedGameLines(b);
    const std::vector<std::string> companion =
        companionLines(journal(b).moveList, b.prefs, lines, "", historyLines(journal(b)));
    lines.insert(lines.end(), companion.begin(), companion.end());
    // takeGame splits the message on "\n" and the message ends at "//END", so a line holding
    // either could not be told apart from those; the game is then not sent at all.
    for (const std::string& line : lines)
        if (line.find("//") != std::string::npos || line.find('\n') != std::string::npos) {
            b.host.message("This game cannot be sent: load the same game on both copies.");
            return;
        }
    sendBeyond(b, "GAME=" + joined(lines, "\n"));
}

// Player 2 takes the game Player 1 sent.
void takeGame(Table& b, const std::string& text) {
    // Only the game this copy was told differs, and only once: a peer cannot replace the
    // game here whenever it likes.
    if (isPlayerOneHere(b.options) || !b.link.peer || !b.link.peer->playerOne ||
        !b.link.gameMayCome)
        return;
    // Cleared before the checks, so even a game that cannot be used ends the chance; another needs
    // checkGame to find a mismatch again.
    b.link.gameMayCome = false;
    std::vector<std::string> lines = split(text, "\n");
    if (lines.size() < kSavedGameLines ||
        !soundGame(b, {lines.begin(), lines.begin() + kSavedGameLines})) {
        b.host.messageLater(
            "Player 1 sent a game that cannot be used, so the game here is unchanged.");
        return;
    }
    std::vector<std::string> companion(lines.begin() + kSavedGameLines, lines.end());
    // Lines beginning "Kept=" that Player 1 sent are dropped, so none of them reach this copy's
    // game.
    std::erase_if(companion, [](const std::string& line) { return line.rfind("Kept=", 0) == 0; });
    lines.resize(kSavedGameLines);
    // The address and port this copy connects with are its own, not Player 1's.
    const std::string address = b.ui.addressField.text, port = b.ui.portField.text;
    loadGameLines(b, lines, companion, false);
    b.ui.addressField.text = address, b.ui.portField.text = port;
    b.link.lostInGame = false;
    // The reply carries the new fingerprint, and Player 1 compares it with its own in
    // beyondReceived.
    sendBeyond(b, "TAKEN=" + gameFingerprint(b.play.game));
    b.host.messageLater("Player 1 sent its game: it is the game here now, and play goes on.");
}

// After the hello: do the two copies hold the same game?
void checkGame(Table& b) {
    // Two copies with no game in play both give "none", so they count as the same and nothing is
    // said.
    const std::string mine = gameFingerprint(b.play.game);
    const std::string theirs = b.link.peer->game;
    if (mine == theirs) {
        if (mine != "none" && b.link.lostInGame)
            b.host.messageLater("Connected again: the game goes on where it stopped.");
        b.link.lostInGame = false;
        return;
    }
    if (!isPlayerOneHere(b.options)) {
        // Player 2 only waits; it accepts a GAME message only when the peer has a game to send.
        b.link.gameMayCome = theirs != "none";
        b.host.messageLater(
            "The other copy holds a different game. Player 1 can send theirs, or load "
            "the same game on both.");
        return;
    }
    if (mine == "none") {
        b.host.messageLater(
            "The other copy holds a game that this one does not: load it here with "
            "Load Game, or start a new game.");
        return;
    }
    // The question is put later, and the peer is checked again when it runs, since the connection
    // may have been dropped meanwhile.
    b.host.later([&b] {
        if (b.link.peer && b.host.ask("The other copy holds a different game. Send this "
                                      "copy's game to it, so that both go on with it?"))
            sendGame(b);
    });
}

}  // namespace

std::string gameFingerprint(const GameModel& played) {
    if (!gameInPlay(played)) return "none";
    const GameModel game = withLaidTilesBack(played);
    // Letters, not tile numbers: two copies may number the blanks on the board each its own
    // way.
    auto letterOf = [&game](int n) {
        const char blank = game.tiles[n].blankLetter;
        // An empty square gives '.', a blank given a letter gives it in small type, a blank with
        // none gives '?', and any other tile gives its letter.
        return !n ? '.' : blank ? lowerChar(blank) : tileType(n).blank ? '?' : tileType(n).letter;
    };
    // The text goes column by column over the board, one letter plus '-' or '+' for a premium per
    // square, then each rack and total, then the bag's letters with counts in character order (two
    // E and one unassigned blank give "?1E2"), and last who moves; linesFingerprint turns it into
    // the result.
    std::string text;
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r) {
            text += letterOf(game.tileOnBoard(c, r));
            text += game.premiums[c][r] == Premium::None ? '-' : '+';
        }
    for (const Side side : {Side::PlayerOne, Side::Upper}) {
        const RackTiles rack = game.rack(side);
        for (int k = 1; k <= kRackSlots; ++k) text += letterOf(rack[k]);
        text += ' ' + std::to_string(valueOf(game.scores[index(side)].total)) + ' ';
    }
    std::array<int, 128> bag{};
    for (int n = 1; n <= kTileCount; ++n)
        if (game.inBag(n)) ++bag[static_cast<unsigned char>(letterOf(n))];
    for (int c = 0; c < 128; ++c)
        if (bag[static_cast<size_t>(c)]) text += static_cast<char>(c) + std::to_string(bag[c]);
    text += upperToMove(game) ? "U" : "L";
    return linesFingerprint({text});
}

void forgetPeer(Link& link) {
    link.peer.reset();
    // With these cleared, sayHello will send again and beyondReceived ignores everything until a
    // new hello arrives.
    link.helloSent = link.byeHeard = link.gameMayCome = false;
}

void sayHello(Table& b) {
    // The peer's hello may have come first, and been answered.
    if (!isNetworked(b.options) || b.link.helloSent) return;
    b.link.helloSent = true;
    b.link.lastHeard = b.link.lastSent = b.host.secondsSinceMidnight();
    // The fields are separated by spaces in the order protocol, role, rules, version, fingerprint;
    // helloReceived reads them by those places.
    send(b.link,
         std::string(kHelloKey) + std::to_string(kProtocol) + " " +
             (isPlayerOneHere(b.options) ? "player1" : "player2") + " " + rulesKey(b.prefs) + " " +
             WORDLARK_VERSION + " " + gameFingerprint(b.play.game) + "//END",
         SendRule::SocketOnly);
}

void helloReceived(Table& b, const std::string& text) {
    const std::vector<std::string> f = split(text, " ");
    // The protocol must be all digits, and only its first four are read, so a field like "123456"
    // is taken as 1234 and stoi cannot overflow.
    if (f.size() < 5 || f[0].empty() || f[0].find_first_not_of("0123456789") != std::string::npos)
        return;
    Link::Hello hello{std::stoi(f[0].substr(0, 4)), f[3], f[1] == "player1", f[2], f[4]};
    if (hello.protocol < 1) return;
    // A hello that arrives first is answered before the peer is stored.
    if (!b.link.helloSent) sayHello(b);
    b.link.peer = hello;
    b.link.lastHeard = b.host.secondsSinceMidnight();
    const bool playerOne = isPlayerOneHere(b.options);
    // Mismatches of role, rules or version are only reported: the peer is kept and the games are
    // still compared.
    if (hello.playerOne == playerOne)
        b.host.messageLater(std::string("Both copies are set as ") + roleName(playerOne) +
                            ": one of you must choose " + roleName(!playerOne) +
                            " in Setup, then connect again.");
    if (hello.rules != rulesKey(b.prefs))
        b.host.messageLater(std::string("This copy plays by the ") + rulesKey(b.prefs) +
                            " rules and the other by the " + hello.rules +
                            " rules: choose the same rules in Setup on both.");
    if (hello.version != WORDLARK_VERSION)
        b.host.messageLater("The other copy is Wordlark " + hello.version + " and this one " +
                            WORDLARK_VERSION + ": they play the game together as both know it.");
    checkGame(b);
}

void beyondReceived(Table& b, const std::string& text) {
    if (!b.link.peer) return;  // nothing beyond the classic messages before the hello
    b.link.lastHeard = b.host.secondsSinceMidnight();
    if (text == "BYE")
        b.link.byeHeard = true;
    else if (text.rfind("GAME=", 0) == 0)
        takeGame(b, text.substr(5));
    else if (text.rfind("TAKEN=", 0) == 0 && isPlayerOneHere(b.options))
        b.host.messageLater(
            text.substr(6) == gameFingerprint(b.play.game)
                ? "The other copy took this game: play goes on."
                : "The other copy could not take this game: load the same game on both.");
    // "ALIVE", and what a later version may add, need nothing more.
}

// When kAliveEverySeconds have passed since lastSent, ALIVE goes out; the peer is dropped only
// once it has been silent for more than kSilenceSeconds: heard last at 100.0 and checked at 110.5,
// it is let go.
void keepLinkAlive(Table& b) {
    Link& link = b.link;
    if (!link.peer || link.socket.state() != Socket::Connected) return;
    if (secondsSince(b.host, link.lastSent) >= kAliveEverySeconds) sendBeyond(b, "ALIVE");
    // While this copy's receive handler waits on the player, the peer's bytes wait unread.
    if (link.receiving) link.lastHeard = b.host.secondsSinceMidnight();
    if (secondsSince(b.host, link.lastHeard) <= kSilenceSeconds) return;
    dropPeer(b.ui, b.options, b.host, link, reasonForClose(b));
}

void sayGoodbye(Table& b) {
    if (b.link.peer && b.link.socket.state() == Socket::Connected) sendBeyond(b, "BYE");
}

// Without a BYE, the loss is recorded in lostInGame so that after a reconnect checkGame can say
// the game goes on where it stopped.
std::string reasonForClose(Table& b) {
    if (!b.link.peer || b.link.byeHeard) return "The other player has left the game.";
    b.link.lostInGame = gameInPlay(b.play.game);
    return b.link.lostInGame ? "The connection to the other player was lost. The game is kept: "
                               "connect again to go on."
                             : "The connection to the other player was lost.";
}

std::string chatLineShown(const Table& b, const std::string& line, bool writtenHere) {
    if (!b.link.peer) return line;
    // The role named is this copy's when the line was written here, else the other's: on Player
    // 2's copy a received line gives false == false, so "Player 1".
    return std::string(roleName(writtenHere == isPlayerOneHere(b.options))) + ": " + line;
}

}  // namespace wl
