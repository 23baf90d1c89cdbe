/*
 * Carries out the game's Host requests with Qt. Messages, questions, text and choice prompts and
 * the game-over box become dialogs centred on the active window. Timed and deferred calls go
 * through the event loop, work runs on detached threads, LAN announcing uses a LanFinder made on
 * first need, and random numbers come from a locked generator. Each modal request calls render
 * before it opens and after it closes, so the window shows the game as it stood when asked and
 * again once answered. Callbacks run from the event loop also render after they run.
 */
#include "ui/qthost.h"

#include "ui/gameswindow.h"
#include "ui/lanfinder.h"
#include "ui/placement.h"
#include "ui/qttext.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <thread>

namespace wl {

namespace {
const char* kTitle = "Wordlark";

// Places a dialog about to be shown centred on the main window and wholly on its screen,
// wherever the window manager would put it.
void placeCentred(QDialog& dialog, const QWidget* over) {
    // The size is settled first because placeOver centres that size.
    dialog.adjustSize();
    dialog.move(placeOver(dialog.size(), over));
    // A message box settles its size only once shown: it is placed again then.
    QTimer::singleShot(0, &dialog, [&dialog, over] { placeShownOver(dialog, over); });
}

int execCentred(QDialog& dialog, const QWidget* over) {
    placeCentred(dialog, over);
    return dialog.exec();
}

}  // namespace

// The generator is seeded here from the steady clock, and randomize reseeds it from the wall
// clock.
QtHost::QtHost()
    : rng_(
          static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {
}

void QtHost::render() {
    if (render_) render_();
}

QWidget* QtHost::owner() const {
    QWidget* active = QApplication::activeWindow();
    // A dialog opened while a side window or another dialog is active and visible belongs to that
    // window. Otherwise it belongs to parent_, which is null once that window is gone.
    return active && active->isVisible() ? active : parent_.data();
}

void QtHost::showMessage(const std::string& text) {
    render();
    QMessageBox box(QMessageBox::NoIcon, kTitle, latin1(text), QMessageBox::Ok, owner());
    box.setTextFormat(Qt::PlainText);
    execCentred(box, owner());
    render();
}

void QtHost::showMessageAside(const std::string& text) {
    render();
    auto* box =
        new QMessageBox(QMessageBox::NoIcon, kTitle, latin1(text), QMessageBox::Ok, owner());
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    placeCentred(*box, owner());
    box->open();  // modal to the window, but the handler it interrupted goes on
}

void QtHost::gameOver(const std::string& text, const std::vector<std::array<long long, 2>>& totals,
                      const std::string& upperName, long long keptGame) {
    render();
    QDialog box(owner());
    box.setWindowTitle(kTitle);
    auto* layout = new QVBoxLayout(&box);
    auto* label = new QLabel(latin1(text), &box);
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    // The chart needs at least two rows of totals, since a single row draws no line.
    if (totals.size() > 1) layout->addWidget(scoreChart(totals, latin1(upperName), &box), 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    bool review = false;
    // The review button appears only when a review callback is set and the kept game number is not
    // 0.
    if (review_ && keptGame)
        QObject::connect(buttons->addButton("Review this game", QDialogButtonBox::ActionRole),
                         &QPushButton::clicked, &box, [&box, &review] {
                             // review is a local captured by reference. The box is modal, so the
                             // click happens before exec returns and before the flag is read.
                             review = true;
                             box.accept();
                         });
    layout->addWidget(buttons);
    execCentred(box, owner());
    render();
    // Opened once the handler that ended the game is done.
    if (review) QTimer::singleShot(0, parent_, [show = review_, keptGame] { show(keptGame); });
}

bool QtHost::askWith(const std::string& text, bool yesByDefault) {
    render();
    QMessageBox box(QMessageBox::Question, kTitle, latin1(text), QMessageBox::Yes | QMessageBox::No,
                    owner());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(yesByDefault ? QMessageBox::Yes : QMessageBox::No);
    bool yes = execCentred(box, owner()) == QMessageBox::Yes;
    render();
    return yes;
}

bool QtHost::ask(const std::string& text) {
    return askWith(text, true);
}

bool QtHost::askNoByDefault(const std::string& text) {
    return askWith(text, false);
}

bool QtHost::askWithHelp(const std::string& text, const std::string& title,
                         const std::string& helpText) {
    render();
    // Help shows the help text and then asks again. Only Yes or No leave the loop, and only Yes
    // returns true.
    for (;;) {
        QMessageBox box(QMessageBox::Critical, latin1(title), latin1(text),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Help, owner());
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::No);
        int answer = execCentred(box, owner());
        if (answer == QMessageBox::Help) {
            QMessageBox help(QMessageBox::Information, latin1(title), latin1(helpText),
                             QMessageBox::Ok, owner());
            help.setTextFormat(Qt::PlainText);
            execCentred(help, owner());
            continue;
        }
        render();
        return answer == QMessageBox::Yes;
    }
}

std::optional<std::string> QtHost::input(const std::string& prompt) {
    render();
    QInputDialog dialog(owner());
    dialog.setWindowTitle(kTitle);
    dialog.setLabelText(latin1(prompt));
    const bool ok = execCentred(dialog, owner()) == QDialog::Accepted;
    render();
    if (!ok) return std::nullopt;
    // Cancelling gives nullopt, and the typed text is returned as Latin-1 bytes.
    QByteArray bytes = dialog.textValue().toLatin1();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

std::optional<int> QtHost::choose(const std::string& prompt,
                                  const std::vector<std::string>& options) {
    render();
    QInputDialog dialog(owner());
    dialog.setWindowTitle("Wordlark");
    dialog.setLabelText(latin1(prompt));
    QStringList items;
    for (const std::string& o : options) items << latin1(o);
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    const bool ok = execCentred(dialog, owner()) == QDialog::Accepted;
    render();
    if (!ok) return std::nullopt;
    // The answer is found by its text, so of two equal options the first index is returned. A text
    // not among the options gives nullopt.
    const int at = static_cast<int>(items.indexOf(dialog.textValue()));
    return at >= 0 ? std::optional<int>(at) : std::nullopt;
}

void QtHost::announceGame(int port) {
    // The finder is made only when something is to be started, so stopping an announcement that
    // was never begun does nothing.
    if (!finder_ && port <= 0) return;
    if (!finder_) finder_ = std::make_unique<LanFinder>();
    finder_->announce(port);
}

void QtHost::lookForGames(bool on) {
    if (!finder_ && !on) return;
    if (!finder_) finder_ = std::make_unique<LanFinder>();
    finder_->look(on);
}

std::vector<Host::GameFound> QtHost::gamesFound() {
    return finder_ ? finder_->found() : std::vector<GameFound>{};
}

void QtHost::later(std::function<void()> f) {
    // f runs on a later turn of the event loop, after the handler that asked for it has returned.
    QTimer::singleShot(0, qApp, [this, f = std::move(f)] {
        f();
        render();
    });
}

void QtHost::after(double seconds, std::function<void()> f) {
    render();  // what the steps before the wait showed stands during it
    // The delay is rounded to whole milliseconds: 1.5 seconds waits 1500 ms and 0.0004 seconds
    // waits 0.
    QTimer::singleShot(static_cast<int>(seconds * 1000 + 0.5), qApp, [this, f = std::move(f)] {
        f();
        render();
    });
}

void QtHost::inBackground(std::function<void()> work, std::function<void()> done) {
    // The work holds its own copies; the result comes back through the event loop, which
    // drops it if the program has ended by then.
    ++working_;
    // working_ counts the threads still running. It drops only after done has been queued, so the
    // destructor's wait covers the queuing too.
    std::thread([this, work = std::move(work), done = std::move(done)]() mutable {
        work();
        QMetaObject::invokeMethod(
            qApp,
            [this, done = std::move(done)] {
                done();
                render();
            },
            Qt::QueuedConnection);
        --working_;
    }).detach();
}

QtHost::~QtHost() {
    // The destructor waits for background threads in 1 ms sleeps, at most 5000 of them, before
    // going on.
    for (int waited = 0; working_ > 0 && waited < 5000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

double QtHost::secondsSinceMidnight() {
    // For example, 01:00:00.250 gives 3600.25.
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

void QtHost::randomize() {
    const std::lock_guard lock(rngLock_);
    // Reseeding takes the same lock that random draws under.
    rng_.seed(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

double QtHost::random() {
    const std::lock_guard lock(rngLock_);  // the classic search draws beside the window
    return uniform_(rng_);
}

void QtHost::quit() {
    // The window is hidden at once, before the event loop winds down.
    if (parent_) parent_->hide();
    QCoreApplication::quit();
}

}  // namespace wl
