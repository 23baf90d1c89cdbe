#include "ui/folderlock.h"

#include <unistd.h>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>

namespace wl {

namespace {

constexpr const char* kLockFile = "Wordlark.lock";
constexpr int kWaitMs = 2000;

// A name for the folder's copies to meet under, the same for every path to the folder.
QString serverNameFor(const std::filesystem::path& folder) {
    const QString path = QDir(QString::fromStdString(folder.string())).canonicalPath();
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1);
    return QString("wordlark-%1-%2").arg(::getuid()).arg(QString(hash.toHex().left(16)));
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder)
    : lock_(QString::fromStdString((folder / kLockFile).string())),
      serverName_(serverNameFor(folder)) {
    lock_.setStaleLockTime(0);  // stale only when its holder is gone, however long it ran
    held_ = lock_.tryLock(0);
    if (!held_) return;
    // A socket left by a holder that died is this copy's to replace now.
    QLocalServer::removeServer(serverName_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(serverName_);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_.nextPendingConnection()) {
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (peer->readAll().contains("show") && onShowRequested) onShowRequested();
                peer->disconnectFromServer();
            });
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        }
    });
}

bool FolderLock::askHolderToShow() {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(kWaitMs)) return false;
    socket.write("show\n");
    return socket.waitForBytesWritten(kWaitMs);
}

}  // namespace wl
