/*
 * Announces this copy's listening game and collects other copies' announcements over UDP. announce
 * sends a datagram made of kTag, the game port and the host name, first at once and then every
 * kEveryMs from timer_, through out_. look binds in_, whose readyRead runs hear, and hear parses
 * each datagram into heard_. found checks heard_ against clock_, which starts in the constructor.
 */
#include "ui/lanfinder.h"

#include <QHostInfo>
#include <QNetworkDatagram>
#include <algorithm>

namespace wl {

namespace {

constexpr const char* kTag = "WORDLARK-GAME 1 ";
constexpr int kEveryMs = 2000;
// A game not announced again for this long has gone.
constexpr qint64 kForgetMs = 6000;

}  // namespace

LanFinder::LanFinder(quint16 port, QHostAddress target) : port_(port), target_(std::move(target)) {
    clock_.start();
    connect(&timer_, &QTimer::timeout, this, [this] { sendAnnouncement(); });
    connect(&in_, &QUdpSocket::readyRead, this, [this] { hear(); });
}

void LanFinder::announce(int gamePort) {
    // Repeating the same port changes nothing. A port of 0 or less stops the timer, and the last
    // announcement then ages out for the listeners.
    if (gamePort == gamePort_) return;
    gamePort_ = gamePort;
    if (gamePort_ <= 0) {
        timer_.stop();
        return;
    }
    sendAnnouncement();
    timer_.start(kEveryMs);
}

void LanFinder::look(bool on) {
    if (!on) {
        in_.close();
        // Stopping the search forgets every game heard.
        heard_.clear();
        return;
    }
    if (in_.state() == QAbstractSocket::BoundState) return;
    // Another copy on this machine may be looking too.
    in_.bind(QHostAddress::AnyIPv4, port_, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
}

void LanFinder::sendAnnouncement() {
    if (gamePort_ <= 0) return;
    const QByteArray text = QByteArray(kTag) + QByteArray::number(gamePort_) + " " +
                            QHostInfo::localHostName().toUtf8();
    out_.writeDatagram(text, target_, port_);
}

void LanFinder::hear() {
    while (in_.hasPendingDatagrams()) {
        const QNetworkDatagram d = in_.receiveDatagram(512);
        const QByteArray data = d.data();
        if (!data.startsWith(kTag)) continue;
        const QList<QByteArray> fields = data.mid(static_cast<qsizetype>(strlen(kTag))).split(' ');
        bool ok = false;
        const int port = fields.value(0).toInt(&ok);
        // Datagrams without the tag, or with a port outside 1 to 65535, are skipped.
        if (!ok || port < 1 || port > 65535) continue;
        QHostAddress from = d.senderAddress();
        bool v4 = false;
        const quint32 ip = from.toIPv4Address(&v4);
        if (v4) from = QHostAddress(ip);
        Host::GameFound game{from.toString().toStdString(), port,
                             QString::fromUtf8(fields.value(1)).left(64).toStdString()};
        // Any earlier entry for the same address and port is dropped and the new one goes first.
        // heard_ thus stays newest first, with one entry per game.
        std::erase_if(heard_, [&](const Heard& h) {
            return h.game.address == game.address && h.game.port == game.port;
        });
        heard_.insert(heard_.begin(), {std::move(game), clock_.elapsed()});
    }
}

std::vector<Host::GameFound> LanFinder::found() const {
    std::vector<Host::GameFound> games;
    for (const Heard& h : heard_)
        if (clock_.elapsed() - h.at <= kForgetMs) games.push_back(h.game);
    return games;
}

}  // namespace wl
