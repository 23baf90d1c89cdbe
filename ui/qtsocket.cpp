/*
 * Implements the game's Socket over Qt: one QTcpServer for listening and at most one current
 * QTcpSocket, conn_, for the game's connection. Incoming connections wait in pending_ under a
 * request id until accept() adopts one, and connect() adopts a fresh outgoing socket. adopt() ties
 * the socket's signals to the game's onDataArrival and onClose callbacks, and close() cuts those
 * ties before ending the connection. Everything is driven by Qt signals on the thread that owns
 * the object.
 */
#include "ui/qtsocket.h"

namespace wl {

QtSocket::QtSocket(QObject* parent) : QObject(parent) {
    QObject::connect(&server_, &QTcpServer::newConnection, this, &QtSocket::onNewConnection);
}

QtSocket::~QtSocket() {
    close();
}

int QtSocket::state() const {
    // The current connection's state wins over the server's. Once the connection is unconnected,
    // failed_ tells an error apart from an ordinary close.
    if (conn_) {
        switch (conn_->state()) {
            case QAbstractSocket::HostLookupState:
            case QAbstractSocket::ConnectingState:
                return Connecting;
            case QAbstractSocket::ConnectedState:
                return Connected;
            case QAbstractSocket::ClosingState:
                return 8;
            default:
                return failed_ ? Error : Closed;
        }
    }
    return server_.isListening() ? Listening : Closed;
}

bool QtSocket::listen() {
    // Ports outside 1..65535 fail here, before Qt sees them.
    if (localPort_ < 1 || localPort_ > 65535) return false;
    return server_.listen(QHostAddress::Any, static_cast<quint16>(localPort_));
}

void QtSocket::onNewConnection() {
    // Drains every waiting connection. Each one gets the next id (1, 2, ...) and is parented to
    // this object, so it is deleted with it.
    while (QTcpSocket* s = server_.nextPendingConnection()) {
        s->setParent(this);
        const long id = ++nextRequest_;
        pending_[id] = s;
        if (onConnectionRequest) onConnectionRequest(id);
    }
}

void QtSocket::adopt(QTcpSocket* socket) {
    conn_ = socket;
    failed_ = false;
    socket->setParent(this);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // What the game has not read yet stays in the kernel's buffers, so a peer that sends
    // faster than the game applies is slowed by TCP itself instead of filling memory.
    socket->setReadBufferSize(kReadBufferBytes);
    QObject::connect(socket, &QTcpSocket::readyRead, this, [this] {
        if (onDataArrival) onDataArrival();
    });
    QObject::connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        // Only the current connection reports a close; a socket replaced by another stays silent.
        if (socket != conn_) return;
        if (onClose) onClose();
    });
    QObject::connect(socket, &QAbstractSocket::errorOccurred, this,
                     [this, socket](QAbstractSocket::SocketError) {
                         // An error before the connection is up marks it as failed, so state()
                         // reports Error rather than Closed.
                         if (socket == conn_ && socket->state() != QAbstractSocket::ConnectedState)
                             failed_ = true;
                     });
}

void QtSocket::accept(long requestId) {
    auto it = pending_.find(requestId);
    // An unknown id, or a socket already deleted (its QPointer reads null), is ignored.
    if (it == pending_.end() || !it->second) return;
    QTcpSocket* socket = it->second;
    pending_.erase(it);
    adopt(socket);
    // Data may have come with the connection, before anyone listened for it.
    if (socket->bytesAvailable() > 0 && onDataArrival) onDataArrival();
}

void QtSocket::connect() {
    auto* socket = new QTcpSocket(this);
    adopt(socket);
    socket->connectToHost(QString::fromLatin1(remoteHost_.c_str()),
                          static_cast<quint16>(remotePort_));
}

void QtSocket::sendData(const std::string& bytes) {
    // Bytes sent while not connected are dropped.
    if (!conn_ || conn_->state() != QAbstractSocket::ConnectedState) return;
    conn_->write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string QtSocket::getData(size_t maxBytes) {
    if (!conn_) return {};
    QByteArray data = conn_->read(static_cast<qint64>(maxBytes));
    return std::string(data.constData(), static_cast<size_t>(data.size()));
}

void QtSocket::close() {
    server_.close();
    if (conn_) {
        QTcpSocket* socket = conn_;
        // conn_ is cleared and its signals are cut first, so closing from here never calls
        // onClose. deleteLater lets the socket finish any call it may be in.
        conn_ = nullptr;
        socket->disconnect(this);
        socket->flush();
        socket->disconnectFromHost();
        socket->deleteLater();
    }
    failed_ = false;
}

}  // namespace wl
