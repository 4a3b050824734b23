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
    ScheduleHandNext();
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
    // Nothing here may run an event loop (a dialog opening the table would):
    // the sender can go meanwhile and its socket be deleted under this very
    // call. So the sender is answered and let go at once, and the rest
    // happens later, from the event loop.
    bool answered = false;
    while (socket->canReadLine()) {
        QByteArray line = socket->readLine();
        line.chop(1);
        // Paths travel in base64, so that no character of a name can end the line.
        const QString path = QString::fromUtf8(QByteArray::fromBase64(line));
        ++m_raisesDue;
        if (!path.isEmpty())
            m_queue.append(path);
        socket->write(kTakenReply);
        answered = true;
    }
    if (!answered)
        return;
    // Out now, not from a later turn of an event loop that a dialog may hold up.
    socket->flush();
    socket->disconnectFromServer();
    ScheduleHandNext();
}

void InstanceServer::ScheduleHandNext()
{
    if (m_handNextDue)
        return;
    m_handNextDue = true;
    QMetaObject::invokeMethod(this, &InstanceServer::HandNext, Qt::QueuedConnection);
}

void InstanceServer::HandNext()
{
    m_handNextDue = false;
    for (; m_raisesDue > 0; --m_raisesDue)
        emit raiseRequested();
    // Before start-up has ended there is nobody to take a path: it waits in the queue.
    if (!m_receiverReady || m_busy || m_queue.isEmpty())
        return;
    m_busy = true;
    emit commandReceived(m_queue.first());
}

void InstanceServer::CommandTaken()
{
    if (!m_busy || m_queue.isEmpty())
        return;
    m_queue.removeFirst();
    m_busy = false;
    ScheduleHandNext();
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
    // The running instance answers as soon as it has the path, and closes: the
    // answer may come with the end of the connection.
    QByteArray reply;
    while (!reply.contains('\n')) {
        const bool more = !deadline.hasExpired() && socket.waitForReadyRead(Remaining(deadline));
        reply += socket.readAll();
        if (!more && !reply.contains('\n'))
            return HandOverResult::Failed;
    }
    return reply.startsWith(kTakenReply.left(5)) ? HandOverResult::HandedOver
                                                 : HandOverResult::Failed;
}
