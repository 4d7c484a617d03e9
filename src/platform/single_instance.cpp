#include "platform/single_instance.h"

#include "platform/app_message.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>

#include <unistd.h>

namespace bv::platform {

namespace {

constexpr qint64 kMessageSize = 4; // one little-endian 32-bit message number
constexpr int kConnectAttempts = 20;
constexpr int kConnectWaitMs = 100;

} // namespace

SingleInstance::SingleInstance(QString name, QObject *parent) : QObject(parent)
{
    if (name.isEmpty())
        name = DefaultName();
    FSocketPath = QDir::isAbsolutePath(name)
                      ? name
                      : QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QLatin1Char('/') + name;
}

SingleInstance::~SingleInstance()
{
    // Stop listening (which removes the socket file) before the lock goes, so that a copy
    // starting meanwhile cannot lose its fresh socket to this one's clean-up.
    delete FServer;
    FServer = nullptr;
}

QString SingleInstance::DefaultName()
{
    return QStringLiteral("BrimvaneV200-%1").arg(::getuid());
}

bool SingleInstance::TryBecomePrimary()
{
    if (FLock)
        return true;
    auto lock = std::make_unique<QLockFile>(FSocketPath + QStringLiteral(".lock"));
    // Held for the life of the program: only a lock whose process is gone is stale.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError) {
            NotifyPrimary();
            return false;
        }
        FLastError =
            QStringLiteral("Cannot take the lock \"%1.lock\"; running without the single-copy guard.").arg(FSocketPath);
        return true;
    }
    FLock = std::move(lock);

    // A socket file left by a copy that crashed would make listen() fail.
    QLocalServer::removeServer(FSocketPath);
    FServer = new QLocalServer(this);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(FServer, &QLocalServer::newConnection, this, &SingleInstance::AcceptConnections);
    if (!FServer->listen(FSocketPath))
        FLastError = QStringLiteral("Cannot listen on \"%1\": %2").arg(FSocketPath, FServer->errorString());
    return true;
}

bool SingleInstance::NotifyPrimary()
{
    // The first copy may hold the lock a moment before it listens.
    QLocalSocket socket;
    for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
        socket.connectToServer(FSocketPath);
        if (socket.waitForConnected(kConnectWaitMs)) {
            char message[kMessageSize];
            qToLittleEndian<qint32>(WM_ALREADYRUNNING, message);
            socket.write(message, kMessageSize);
            const bool sent = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            if (!sent)
                FLastError = QStringLiteral("Cannot notify the running copy: %1").arg(socket.errorString());
            return sent;
        }
        socket.abort();
        QThread::msleep(kConnectWaitMs);
    }
    FLastError = QStringLiteral("The running copy does not answer on \"%1\"").arg(FSocketPath);
    return false;
}

void SingleInstance::AcceptConnections()
{
    while (QLocalSocket *socket = FServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadMessage(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        ReadMessage(socket);
    }
}

void SingleInstance::ReadMessage(QLocalSocket *socket)
{
    if (socket->bytesAvailable() < kMessageSize)
        return;
    char message[kMessageSize];
    socket->read(message, kMessageSize);
    // One message per connection: whatever else arrives is ignored.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    if (OnMessage)
        OnMessage(qFromLittleEndian<qint32>(message));
}

} // namespace bv::platform
