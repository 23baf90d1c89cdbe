#include "tests/fakes.h"

#include <unistd.h>

#include <algorithm>

#include "core/text.h"
#include "core/tileset.h"
#include "dictionary/wordindex.h"
#include "dictionary/wordstore.h"

namespace wl::test {

void FakeHost::message(const std::string& text) {
    shown.push_back(text);
    if (onMessage) {
        auto f = std::move(onMessage);
        onMessage = nullptr;
        f();
    }
}

bool FakeHost::ask(const std::string& text) {
    shown.push_back(text);
    if (onAsk) {
        auto f = std::move(onAsk);
        onAsk = nullptr;
        f();
    }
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

void FakeHost::yield() {
    ++yields;
    if (eachYield) eachYield();
    if (onYield) {
        auto f = std::move(onYield);
        onYield = nullptr;
        f();
    }
    pump();
}

void FakeHost::idle() {
    clock += 0.05;
    yield();
}

double FakeHost::random() {
    if (!randoms.empty()) {
        double r = randoms.front();
        randoms.pop_front();
        return r;
    }
    return std::uniform_real_distribution<double>(0, 1)(rng_);
}

void FakeHost::pump() {
    if (pumping_) return;
    pumping_ = true;
    while (!events_.empty()) {
        auto f = std::move(events_.front());
        events_.pop_front();
        f();
    }
    pumping_ = false;
}

bool FakeHost::showed(const std::string& text) const {
    return std::find(shown.begin(), shown.end(), text) != shown.end();
}

void FakeSocket::sendData(const std::string& bytes) {
    sent.push_back(bytes);
    if (peer && st == Connected) peer->deliver(bytes);
}

void FakeSocket::deliver(const std::string& bytes) {
    inbox += bytes;
    host_.post([this] {
        if (onDataArrival) onDataArrival();
    });
}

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
    char tmpl[] = "/tmp/wordlark-test-XXXXXX";
    dir = mkdtemp(tmpl);
    board = std::make_unique<Table>(host, socket, dir);
    board->lexicon.systemWordList = dir / "no-such-word-list";
    setUpTable((*board).gs, (*board).ui);
    board->gs.game.gameOn = true;  // a game in progress, unless a test says otherwise
    board->gs.game.tilesAtHandOver = 0;
}

Game::~Game() {
    board.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void Game::useWords(std::initializer_list<std::string> words) {
    std::string text = ",";
    for (const std::string& w : words) text += w + ",";
    board->lexicon.index = std::make_shared<WordIndex>(text);
}

void Game::storeWords(std::initializer_list<std::string> words) {
    WordStore store(dir / kStoreFile, true);
    for (const std::string& w : words) store.add(w);
}

std::string shownScore(const Table& b, Side side, ScoreBox SideScores::*box) {
    return boxText(b.gs.game.scores[index(side)].*box);
}

ScoreBox scoreBox(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return leadingNumber(text);
}

std::string tileText(int n) {
    return initialTileText(n) + "@" + std::to_string(n);
}

void Game::toRack(bool upper, int slot, int n) {
    (upper ? gs().upperRack : gs().lowerRack)[slot] = tileText(n);
    gs().bag[n].clear();
    ui().tilePictures[n - 1].left = slotLeft(slot);
    ui().tilePictures[n - 1].top = upper ? kUpperRackTop : kLowerRackTop;
}

void Game::giveFromBag(bool upper, int slot, char letter) {
    int n = 0;
    for (int t = 1; t <= kTileCount && n == 0; ++t) {
        const std::string& entry = gs().bag[t];
        if (!entry.empty() && (letter == '?' ? entry == "BLANK" : entry[0] == letter)) n = t;
    }
    ASSERT_NE(n, 0) << "no " << letter << " in the bag";
    const Rack& rack = upper ? gs().upperRack : gs().lowerRack;
    if (const int old = tileNumber(rack[slot])) {
        gs().bag[old] = initialTileText(old);
        ui().tilePictures[old - 1].left = kSetupParkLeft;
    }
    toRack(upper, slot, n);
}

void Game::toBoard(int n, int column, int row) {
    gs().boardTiles[column][row] = tileText(n);
    gs().bag[n].clear();
    ui().tilePictures[n - 1].left = squareLeft(column);
    ui().tilePictures[n - 1].top = squareTop(row);
}

void Game::networked(int player) {
    b().options.networked = 1;
    b().options.twoPlayer = 1;
    b().options.allowHints = 0;  // as checking Networked turns it off
    gs().twoPlayer = true;
    b().options.role[0] = player == 1;
    b().options.role[1] = player == 2;
    board->link.up = true;
    socket.st = Socket::Connected;
}

void expectEveryTileInOnePlace(const Table& b) {
    const GameState& gs = b.gs;
    for (int n = 1; n <= kTileCount; ++n) {
        const Control& pic = b.ui.tilePictures[n - 1];
        int places = 0;
        std::string where;
        if (!gs.bag[n].empty()) {
            ++places;
            where += " bag";
            EXPECT_GT(pic.left, kBinLeft)
                << "tile " << n << " is in the bag but its picture is not";
        }
        for (int k = 1; k <= kRackSlots; ++k)
            for (bool upper : {false, true}) {
                if (tileNumber((upper ? gs.upperRack : gs.lowerRack)[k]) != n) continue;
                ++places;
                where += upper ? " upper-rack" : " lower-rack";
                EXPECT_EQ(pic.left, slotLeft(k)) << "tile " << n;
                EXPECT_EQ(pic.top, upper ? kUpperRackTop : kLowerRackTop) << "tile " << n;
            }
        for (int c = 1; c <= kBoardSize; ++c)
            for (int r = 1; r <= kBoardSize; ++r)
                if (tileNumber(gs.boardTiles[c][r]) == n) {
                    ++places;
                    where += " board";
                    EXPECT_EQ(pic.left, squareLeft(c)) << "tile " << n;
                    EXPECT_EQ(pic.top, squareTop(r)) << "tile " << n;
                }
        if (places == 0 && pic.left == kRejectParkLeft) {
            ++places;
            where += " out-of-game";
        }
        EXPECT_EQ(places, 1) << "tile " << n << " is in:" << where;
    }
}

}  // namespace wl::test
