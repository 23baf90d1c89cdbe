// The main window's whole world: the game record, its controls, and the platform.
// Handlers are free functions over a Board.
#pragma once

#include <filesystem>
#include <memory>

#include "game/controls.h"
#include "game/host.h"
#include "game/state.h"
#include "network/socket.h"

namespace wl {

class WordIndex;

struct Board {
    Board(Host& host, Socket& socket, std::filesystem::path folder = ".");
    ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    GameState gs;
    Controls ui;
    Host& host;
    Socket& Winsock1;
    // The program opens its files by bare name in this folder.
    std::filesystem::path folder;
    // The system word list a missing dictionary is made from.
    std::filesystem::path systemWordList = "/usr/share/dict/american-english";
    // Exact-membership index beside gs.DictionaryText.
    std::unique_ptr<WordIndex> words;
    // Set once the close-down has run, so it runs only once.
    bool unloaded = false;
    // A hint search is running (a second "Hint" must not start another inside it).
    bool hintRunning = false;

    std::filesystem::path file(const char* name) const { return folder / name; }
};

// True while a network message may be sent: the light is on and the socket is connected.
bool connected(const Board& b);
// Sends one message when connected; otherwise it is dropped.
void send(Board& b, const std::string& message);

// A timed wait that lets events run; skipped from 18:03:20 (65000 s after midnight) on.
void pause(Board& b, double seconds);

}  // namespace wl
