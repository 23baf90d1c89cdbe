/*
 * Gives the fake platform its behavior. FakeHost records every message, question and prompt in
 * shown and answers from scripted queues, with one-shot callbacks that run while a dialog is open.
 * Posted events wait in a queue and held timers wait in a map ordered by due time, and run()
 * drains both. A FakeSocket hands sent bytes to its peer's inbox and queues the arrival on the
 * peer's host, so a receiver sees nothing until events are pumped. Game builds a Table in a fresh
 * temporary folder, and its helpers set each tile's place and its picture together.
 */
#include "tests/fakes.h"

#include <unistd.h>

#include <algorithm>
#include <utility>

#include "core/text.h"
#include "core/tileset.h"
#include "core/tiletext.h"
#include "dictionary/wordindex.h"
#include "dictionary/wordstore.h"
#include "table/record.h"

namespace wl::test {

// The callback is moved out and cleared before it runs, so it runs once, and a message it shows
// itself does not start it again.
void FakeHost::showMessage(const std::string& text) {
    shown.push_back(text);
    if (onMessage) {
        auto f = std::move(onMessage);
        onMessage = nullptr;
        f();
    }
}

// The callback runs before this question takes its answer, so a question the callback asks takes
// the front answer first.
bool FakeHost::ask(const std::string& text) {
    shown.push_back(text);
    if (onAsk) {
        auto f = std::move(onAsk);
        onAsk = nullptr;
        f();
    }
    // Once the scripted answers run out, defaultAnswer is returned.
    if (answers.empty()) return defaultAnswer;
    bool a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<std::string> FakeHost::input(const std::string& prompt) {
    shown.push_back(prompt);
    if (inputs.empty()) return std::nullopt;
    auto a = inputs.front();
    inputs.pop_front();
    return a;
}

// Scripted values come first; after them, the seeded generator gives values from 0 up to 1.
double FakeHost::random() {
    if (!randoms.empty()) {
        double r = randoms.front();
        randoms.pop_front();
        return r;
    }
    return std::uniform_real_distribution<double>(0, 1)(rng_);
}

void FakeHost::after(double seconds, std::function<void()> f) {
    ++waits;
    if (eachWait) eachWait();
    // exchange clears onWait before calling it, so it runs once.
    if (onWait) std::exchange(onWait, nullptr)();
    // If timers are not held, the timer runs now inside the caller, with the clock moved on by its
    // delay. If held, it waits in timers_ under its due time, with equal times kept in the order
    // set.
    if (!holdTimers) {
        clock += seconds;
        return f();
    }
    timers_.emplace(clock + seconds, std::move(f));
}

void FakeHost::run(bool timers, double until) {
    // A pump called from inside an event or timer returns at once, so only the outermost loop runs
    // work, in order.
    if (pumping_) return;
    pumping_ = true;
    for (;;) {
        // Every queued event runs before any timer, and events that a timer posts run before the
        // next timer.
        if (!events_.empty()) {
            auto f = std::move(events_.front());
            events_.pop_front();
            f();
            continue;
        }
        // pumpDue passes the clock as until, so it runs only timers already due.
        if (!timers || timers_.empty() || timers_.begin()->first > until) break;
        auto due = timers_.begin();
        // The clock only moves forward: a timer due in the past runs at the current time.
        clock = std::max(clock, due->first);
        auto f = std::move(due->second);
        // The timer leaves the map before it runs, so timers it sets go in without touching this
        // entry.
        timers_.erase(due);
        f();
    }
    pumping_ = false;
}

bool FakeHost::showed(const std::string& text) const {
    return std::find(shown.begin(), shown.end(), text) != shown.end();
}

void FakeSocket::sendData(const std::string& bytes) {
    sent.push_back(bytes);
    sentAt.push_back(host_.clock);
    // Bytes reach the peer only while connected to one; otherwise they are recorded in sent and go
    // nowhere.
    if (peer && st == Connected) peer->deliver(bytes);
}

void FakeSocket::deliver(const std::string& bytes) {
    inbox += bytes;
    // onDataArrival runs later from the receiving host's queue, not inside the sender's call.
    host_.post([this] {
        if (onDataArrival) onDataArrival();
    });
}

// Only the peer hears of the close, queued on its host. This socket's own onClose is not called,
// and closing an unconnected socket tells nobody.
void FakeSocket::close() {
    const bool wasConnected = st == Connected;
    st = Closed;
    if (peer && wasConnected) {
        FakeSocket* other = peer;
        other->st = Closed;
        other->host_.post([other] {
            if (other->onClose) other->onClose();
        });
    }
}

void link(FakeSocket& a, FakeSocket& b) {
    a.peer = &b;
    b.peer = &a;
    a.st = b.st = Socket::Connected;
}

Game::Game() {
    // mkdtemp replaces the X's to make a new, uniquely named folder, so each Game has its own
    // files.
    char tmpl[] = "/tmp/wordlark-test-XXXXXX";
    dir = mkdtemp(tmpl);
    board = std::make_unique<Table>(host, socket, dir);
    // Both paths name nothing inside the new folder, so no system word list or game lists are
    // found.
    board->lexicon.systemWordList = dir / "no-such-word-list";
    board->lexicon.gameListFolder = dir / "no-word-lists";
    setUpTable((*board).play, (*board).ui);
    board->play.game.gameOn = true;  // a game in progress, unless a test says otherwise
    board->play.game.tilesAtHandOver = 0;
}

Game::~Game() {
    board.reset();
    std::error_code ec;
    // A failed removal is ignored through ec.
    std::filesystem::remove_all(dir, ec);
}

void Game::useWords(std::initializer_list<std::string> words) {
    // The index gets the words between commas: {"CAT", "AT"} makes ",CAT,AT,".
    std::string text = ",";
    for (const std::string& w : words) text += w + ",";
    board->lexicon.index = std::make_shared<WordIndex>(text);
}

void Game::storeWords(std::initializer_list<std::string> words) {
    WordStore store(dir / kStoreFile, true);
    for (const std::string& w : words) store.add(w);
}

std::string shownScore(const Table& b, Side side, ScoreBox SideScores::*box) {
    return boxText(b.play.game.scores[index(side)].*box);
}

ScoreBox scoreBox(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return leadingNumber(text);
}

std::string tileText(int n) {
    return rackText(n);
}

void Game::toRack(bool upper, int slot, int n) {
    // Tiles are numbered from 1 and pictures from 0, so tile n's picture is tilePictures[n - 1].
    play().game.tiles[n] = {Place::onRack(sideOf(upper), slot), 0};
    ui().tilePictures[n - 1].left = slotLeft(slot);
    ui().tilePictures[n - 1].top = upper ? kUpperRackTop : kLowerRackTop;
}

void Game::giveFromBag(bool upper, int slot, char letter) {
    int n = 0;
    // Takes the lowest-numbered bag tile that fits: any blank for '?', or a non-blank tile of that
    // letter.
    for (int t = 1; t <= kTileCount && n == 0; ++t) {
        const TileType& type = tileType(t);
        if (play().game.inBag(t) &&
            (letter == '?' ? type.blank : !type.blank && type.letter == letter))
            n = t;
    }
    // On failure, ASSERT_NE returns from this function, so nothing moves when the bag has no such
    // tile.
    ASSERT_NE(n, 0) << "no " << letter << " in the bag";
    // A tile already in the slot goes back to the bag, and its picture to the park.
    if (const int old = play().game.tileInSlot(sideOf(upper), slot)) {
        play().game.tiles[old] = {Place::inBag(), 0};
        ui().tilePictures[old - 1].left = kSetupParkLeft;
    }
    toRack(upper, slot, n);
}

void Game::toBoard(int n, int column, int row, char blankLetter) {
    play().game.tiles[n] = {Place::onBoard(column, row), blankLetter};
    ui().tilePictures[n - 1].left = squareLeft(column);
    ui().tilePictures[n - 1].top = squareTop(row);
}

std::map<int, TileState> tilesIn(const GameInPlay& gs, Place::Kind kind) {
    std::map<int, TileState> found;
    for (int n = 1; n <= kTileCount; ++n)
        if (gs.game.tiles[n].place.kind == kind) found[n] = gs.game.tiles[n];
    return found;
}

void layTile(GameInPlay& gs, int n, int column, int row, char blankLetter) {
    ASSERT_TRUE(n >= 1 && n <= kTileCount) << "no tile " << n;
    const Place p = gs.game.tiles[n].place;
    ASSERT_TRUE(p.held()) << "tile " << n << " is on no rack";
    // The laid place keeps the tile's side and slot along with its square.
    gs.game.tiles[n] = {Place::laid(p.side, p.slot, column, row), blankLetter};
}

void Game::networked(int player) {
    b().options.networked = 1;
    b().options.twoPlayer = 1;
    b().options.allowHints = 0;  // as checking Networked turns it off
    play().twoPlayer = true;
    b().options.role[0] = player == 1;
    b().options.role[1] = player == 2;
    board->link.up = true;
    socket.st = Socket::Connected;
}

void expectEveryTileInOnePlace(const Table& b) {
    const GameModel& game = b.play.game;
    EXPECT_EQ(game.problem(), std::nullopt);
    for (int n = 1; n <= kTileCount; ++n) {
        const Control& pic = b.ui.tilePictures[n - 1];
        const Place& p = game.tiles[n].place;
        switch (p.kind) {
            case Place::Kind::InBag:
                // A bag tile's picture must lie right of the bin.
                EXPECT_GT(pic.left, kBinLeft)
                    << "tile " << n << " is in the bag but its picture is not";
                break;
            case Place::Kind::OnRack:
                EXPECT_EQ(pic.left, slotLeft(p.slot)) << "tile " << n;
                EXPECT_EQ(pic.top, p.side == Side::Upper ? kUpperRackTop : kLowerRackTop)
                    << "tile " << n;
                break;
            case Place::Kind::Laid:
                // The peer lays a tile before it moves the tile's picture.
                if (pic.left == slotLeft(p.slot)) break;
                [[fallthrough]];
            case Place::Kind::OnBoard:
                EXPECT_EQ(pic.left, squareLeft(p.column)) << "tile " << n;
                EXPECT_EQ(pic.top, squareTop(p.row)) << "tile " << n;
                break;
            case Place::Kind::OutOfPlay:
                EXPECT_EQ(pic.left, kRejectParkLeft) << "tile " << n << " is out of the game";
                break;
        }
    }
}

}  // namespace wl::test
