// The game's socket over QTcpServer and QTcpSocket, on the UI thread.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <map>

#include "core/socket.h"

namespace wl {

// Qt holds at most 256 KiB (262144 bytes) per connection before it stops reading from the kernel.
constexpr qint64 kReadBufferBytes = 256 * 1024;

class QtSocket : public QObject, public Socket {
    Q_OBJECT
  public:
    explicit QtSocket(QObject* parent = nullptr);
    ~QtSocket() override;

    int state() const override;
    void setLocalPort(int port) override { localPort_ = port; }
    bool listen() override;
    void accept(long requestId) override;
    void setRemoteHost(const std::string& host) override { remoteHost_ = host; }
    void setRemotePort(int port) override { remotePort_ = port; }
    void connect() override;
    void sendData(const std::string& bytes) override;
    std::string getData(size_t maxBytes) override;
    void close() override;

  private:
    void adopt(QTcpSocket* socket);
    void onNewConnection();

    QTcpServer server_;
    // A QPointer, so a socket deleted by Qt reads as null instead of dangling.
    QPointer<QTcpSocket> conn_;
    bool failed_ = false;
    // Incoming connections not yet accepted, keyed by the id passed to onConnectionRequest.
    std::map<long, QPointer<QTcpSocket>> pending_;
    // The last id handed out; ids start at 1.
    long nextRequest_ = 0;
    int localPort_ = 0;
    int remotePort_ = 0;
    std::string remoteHost_;
};

}  // namespace wl
