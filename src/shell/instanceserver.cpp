#include "instanceserver.h"

#include "instancesocket.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>

namespace {
const QByteArray kTakenReply = "taken\n";

/** What is left of @p deadline for one wait, in milliseconds (-1: no end). */
int Remaining(const QDeadlineTimer &deadline)
{
    if (deadline.isForever())
        return -1;
    return static_cast<int>(std::max<qint64>(0, deadline.remainingTime()));
}
} // namespace

InstanceServer::InstanceServer(QObject *parent) : QObject(parent) {}

InstanceServer::~InstanceServer() = default;

QString InstanceServer::ServerName()
{
    return InstanceSocketName(QStringLiteral("lattica"));
}

bool InstanceServer::Listen(const QString &name)
{
    delete m_server;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &InstanceServer::OnNewConnection);
    // Nobody answered under this name, so whatever holds it was left behind by an
    // instance that is gone: clear it first, so that it can never stand in the way.
    QLocalServer::removeServer(name);
    return m_server->listen(name);
}

void InstanceServer::ReceiverReady()
{
    m_receiverReady = true;
    HandNext();
}

void InstanceServer::OnNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->canReadLine())
            OnReadyRead(socket);
    }
}

void InstanceServer::OnReadyRead(QLocalSocket *socket)
{
    while (socket->canReadLine()) {
        QByteArray line = socket->readLine();
        line.chop(1);
        // Paths travel in base64, so that no character of a name can end the line.
        const QString path = QString::fromUtf8(QByteArray::fromBase64(line));
        emit raiseRequested();
        if (path.isEmpty()) {
            socket->write(kTakenReply);
            socket->flush();
            continue;
        }
        m_queue.append({socket, path});
    }
    HandNext();
}

void InstanceServer::HandNext()
{
    // Before start-up has ended there is nobody to take a path: it waits in the
    // queue. A sender that gave up meanwhile still gets its path opened.
    if (!m_receiverReady || m_busy || m_queue.isEmpty())
        return;
    m_busy = true;
    emit commandReceived(m_queue.first().path);
}

void InstanceServer::CommandTaken()
{
    if (!m_busy || m_queue.isEmpty())
        return;
    const Pending done = m_queue.takeFirst();
    m_busy = false;
    if (done.socket) {
        done.socket->write(kTakenReply);
        done.socket->flush();
    }
    HandNext();
}

HandOverResult HandOverToRunningInstance(const QString &path, const QString &name, int waitMs,
                                         const std::function<void()> &connected)
{
    // One deadline for every step: a running instance that hangs, or never gets to
    // its receiver, must not keep this start waiting longer than that.
    const QDeadlineTimer deadline(waitMs);
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(Remaining(deadline)))
        return HandOverResult::NoInstance;
    if (connected)
        connected();
    socket.write(path.toUtf8().toBase64() + '\n');
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(Remaining(deadline)))
            return HandOverResult::Failed;
    }
    // Wait until the running instance has taken the path out of its receiver.
    QByteArray reply;
    while (!reply.contains('\n')) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(Remaining(deadline)))
            return HandOverResult::Failed;
        reply += socket.readAll();
    }
    return reply.startsWith(kTakenReply.left(5)) ? HandOverResult::HandedOver
                                                 : HandOverResult::Failed;
}
