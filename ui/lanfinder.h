// Games on the local network: a listening Player 1 announces its game in a datagram every
// two seconds, and Player 2 hears the games announced. Nothing is sent or heard unless asked.
#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>
#include <vector>

#include "core/host.h"

namespace wl {

class LanFinder : public QObject {
  public:
    static constexpr quint16 kPort = 7342;
    // Announcements go to `target` on `port`; heard on `port`.
    explicit LanFinder(quint16 port = kPort, QHostAddress target = QHostAddress::Broadcast);

    void announce(int gamePort);  // 0: no more
    void look(bool on);
    // The games heard of lately, newest announcement first for each address.
    std::vector<Host::GameFound> found() const;

  private:
    void sendAnnouncement();
    void hear();

    quint16 port_;
    QHostAddress target_;
    QUdpSocket out_, in_;
    QTimer timer_;
    int gamePort_ = 0;
    struct Heard {
        Host::GameFound game;
        qint64 at = 0;
    };
    std::vector<Heard> heard_;
    QElapsedTimer clock_;
};

}  // namespace wl
