#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QLocalServer;
class QLocalSocket;

/**
 * The running program's end of the single-instance rule. A later start
 * connects and sends one line: a table path, or nothing to ask that this
 * instance come to the front. Paths are handed on one at a time: the next
 * one only after CommandTaken() was called for the one before, and each
 * sender is answered when its path was taken.
 */
class InstanceServer : public QObject
{
    Q_OBJECT
public:
    explicit InstanceServer(QObject *parent = nullptr);
    ~InstanceServer() override;

    /** The per-user name both ends agree on (a socket path in the user's runtime folder). */
    static QString ServerName();

    /** Starts listening; a socket left behind by a crashed instance is cleared first. */
    bool Listen(const QString &name = ServerName());

    /** The receiver is empty again: answers the sender and hands on the next path. */
    void CommandTaken();

signals:
    /** A later start asked to come to the front. */
    void raiseRequested();
    /** A path to open; call CommandTaken() once it was handled. */
    void commandReceived(const QString &path);

private:
    struct Pending
    {
        QPointer<QLocalSocket> socket;
        QString path;
    };

    void OnNewConnection();
    void OnReadyRead(QLocalSocket *socket);
    void HandNext();

    QLocalServer *m_server = nullptr;
    QList<Pending> m_queue;
    bool m_busy = false;
};

/** How a hand-over to a running instance went. */
enum class HandOverResult {
    NoInstance, ///< nobody listens: this start is the first
    HandedOver, ///< the running instance took the path (or was asked to come forward)
    Failed      ///< an instance was found but did not take the path
};

/**
 * The later start's end: when an instance listens under @p name, sends
 * @p path (empty: only come to the front) and waits until it was taken.
 */
HandOverResult HandOverToRunningInstance(const QString &path, const QString &name,
                                         int waitMs = 10 * 60 * 1000);
