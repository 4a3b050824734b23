#include "instanceserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
const QByteArray kTakenReply = "taken\n";
}

InstanceServer::InstanceServer(QObject *parent) : QObject(parent) {}

InstanceServer::~InstanceServer() = default;

QString InstanceServer::ServerName()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
#ifdef Q_OS_UNIX
    const QString user = QString::number(::getuid());
#else
    const QString user = qEnvironmentVariable("USERNAME");
#endif
    return QDir(folder).filePath(QStringLiteral("lattica-") + user + QStringLiteral(".socket"));
}

bool InstanceServer::Listen(const QString &name)
{
    delete m_server;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &InstanceServer::OnNewConnection);
    if (m_server->listen(name))
        return true;
    // Whoever made the socket is gone (the caller found nobody listening):
    // clear what a crashed instance left behind and try again.
    QLocalServer::removeServer(name);
    return m_server->listen(name);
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
    // A sender that gave up meanwhile still gets its path opened.
    if (m_busy || m_queue.isEmpty())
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

HandOverResult HandOverToRunningInstance(const QString &path, const QString &name, int waitMs)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(2000))
        return HandOverResult::NoInstance;
    socket.write(path.toUtf8().toBase64() + '\n');
    if (!socket.waitForBytesWritten(5000))
        return HandOverResult::Failed;
    // Wait until the running instance has taken the path out of its receiver.
    QElapsedTimer timer;
    timer.start();
    QByteArray reply;
    while (!reply.contains('\n')) {
        const int left = waitMs - static_cast<int>(timer.elapsed());
        if (left <= 0 || !socket.waitForReadyRead(left))
            return HandOverResult::Failed;
        reply += socket.readAll();
    }
    return reply.startsWith(kTakenReply.left(5)) ? HandOverResult::HandedOver
                                                 : HandOverResult::Failed;
}
