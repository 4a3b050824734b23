#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QLocalServer;
class QLocalSocket;

/**
 * The running program's end of the single-instance rule. A later start
 * connects and sends one line: a table path, or nothing to ask that this
 * instance come to the front. Paths are kept in order of arrival and handed
 * on one at a time, once the receiver is ready (ReceiverReady()): the next
 * one only after CommandTaken() was called for the one before. Each sender
 * is answered when its path was taken.
 */
class InstanceServer : public QObject
{
    Q_OBJECT
public:
    explicit InstanceServer(QObject *parent = nullptr);
    ~InstanceServer() override;

    /** The per-user name both ends agree on (a socket path in the user's runtime folder). */
    static QString ServerName();

    /**
     * Starts listening under @p name. The caller found nobody listening there, so
     * whatever holds the name (a socket left by a crashed or killed instance) is taken over.
     */
    bool Listen(const QString &name = ServerName());

    /**
     * The receiver is in place and start-up has ended: the paths that came in meanwhile
     * are handed on now, in the order they arrived, and later ones as they come.
     */
    void ReceiverReady();

    /** The receiver is empty again: answers the sender and hands on the next path. */
    void CommandTaken();

    /** Paths received and not yet taken, the one in the receiver included. */
    qsizetype PendingCount() const { return m_queue.size(); }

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
    bool m_receiverReady = false;
    bool m_busy = false;
};

/** How a hand-over to a running instance went. */
enum class HandOverResult
{
    NoInstance, ///< nobody listens: this start is the first
    HandedOver, ///< the running instance took the path (or was asked to come forward)
    Failed      ///< an instance was found but did not take the path in time
};

/** How long a later start waits for the running instance to take its path. */
constexpr int kHandOverWaitMs = 10 * 1000;

/**
 * The later start's end: when an instance listens under @p name, sends
 * @p path (empty: only come to the front) and waits until it was taken, at
 * most @p waitMs in all. @p connected, when given, is called as soon as a
 * running instance answered, before the path is sent.
 */
HandOverResult HandOverToRunningInstance(const QString &path, const QString &name,
                                         int waitMs = kHandOverWaitMs,
                                         const std::function<void()> &connected = {});
