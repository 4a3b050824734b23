#include "scoutinstance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace {
const QByteArray kComeForward = "come-forward\n";
} // namespace

ScoutInstance::ScoutInstance(QObject *parent) : QObject(parent) {}

ScoutInstance::~ScoutInstance() = default;

bool ScoutInstance::ClaimOrHandOver(const QString &name)
{
    // Two starts at the same moment must not both become the first: the lock makes
    // "is anyone listening, else listen" one step.
    QLockFile lock(name + QStringLiteral(".lock"));
    lock.tryLock(5000);
    if (AskToComeForward(name))
        return false;
    delete m_server;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &ScoutInstance::OnNewConnection);
    // Nobody answered, so a socket left under the name belongs to an instance that
    // is gone (crashed or killed): it must not stand in the way.
    QLocalServer::removeServer(name);
    if (!m_server->listen(name))
        qWarning("Glyphscout cannot listen for later starts: %s",
                 qUtf8Printable(m_server->errorString()));
    return true;
}

bool ScoutInstance::Listening() const { return m_server && m_server->isListening(); }

bool ScoutInstance::AskToComeForward(const QString &name, int waitMs)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(waitMs))
        return false;
    // Only the request travels: the folder of this start is not the running one's business.
    socket.write(kComeForward);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(waitMs))
            return false;
    }
    socket.disconnectFromServer();
    return true;
}

void ScoutInstance::OnNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        auto readRequest = [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine() == kComeForward)
                    emit comeForwardRequested();
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, readRequest);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        readRequest();
        // A start that asked and left before this look has no disconnect still to come.
        if (socket->state() == QLocalSocket::UnconnectedState)
            socket->deleteLater();
    }
}
