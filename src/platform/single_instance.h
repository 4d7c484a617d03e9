#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace bv::platform {

// Keeps a user from running two copies of the program. The first copy holds a lock file and
// listens on a local socket; a later copy finds the lock taken, sends WM_ALREADYRUNNING to the
// first one through the socket and is told to end. A lock left behind by a copy that crashed
// does not count.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // `name` is the socket's file name in the user's runtime folder, or an absolute path;
    // empty means DefaultName().
    explicit SingleInstance(QString name = {}, QObject *parent = nullptr);
    ~SingleInstance() override;

    // "BrimvaneV200-" followed by the user id.
    static QString DefaultName();

    // True when no other copy runs: this one then holds the lock and listens for later copies.
    // False when another copy runs; it has been sent WM_ALREADYRUNNING when it could be reached.
    // Calling it again in the first copy gives true.
    bool TryBecomePrimary();

    // The socket (the lock file is the same path with ".lock" added).
    const QString &SocketPath() const { return FSocketPath; }

    // What went wrong, if anything, while taking the lock, listening or notifying. A copy that
    // cannot take or check the lock runs unguarded rather than not at all.
    const QString &LastError() const { return FLastError; }

    // Called in the first copy with each message a later copy sends (WM_ALREADYRUNNING). It
    // runs inside a socket notification: post anything that opens a window (PostAppMessage).
    std::function<void(int msg)> OnMessage;

private:
    void AcceptConnections();
    void ReadMessage(QLocalSocket *socket);
    bool NotifyPrimary();

    QString FSocketPath;
    QString FLastError;
    std::unique_ptr<QLockFile> FLock;
    QLocalServer *FServer = nullptr;
};

} // namespace bv::platform
