#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QLocalServer;
class QLocalSocket;

/**
 * The running program's end of the single-instance rule. A later start
 * connects and sends one line: a table path, or nothing to ask that this
 * instance come to the front. It is answered, and its connection let go, as
 * soon as the line was read, before anything is done with the path: the later
 * start never waits on a table being opened. Paths are kept in order of arrival
 * and handed on from the event loop, never from within the reading of a
 * connection, so a receiver may run a dialog's own event loop. They are handed
 * on one at a time, once the receiver is ready (ReceiverReady()): the next one
 * only after CommandTaken() was called for the one before.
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
     * are handed on from the event loop, in the order they arrived, and later ones as they come.
     */
    void ReceiverReady();

    /** The receiver is empty again: the next path is handed on from the event loop. */
    void CommandTaken();

    /** Paths received and not yet taken, the one in the receiver included. */
    qsizetype PendingCount() const { return m_queue.size(); }

signals:
    /** A later start asked to come to the front. */
    void raiseRequested();
    /**
     * A path to open; call CommandTaken() once it was handled. Its sender has
     * its answer already, so the receiver may take its time (run a dialog, say).
     */
    void commandReceived(const QString &path);

private:
    void OnNewConnection();
    void OnReadyRead(QLocalSocket *socket);
    /** Lets HandNext run from the event loop, once however often it is asked for. */
    void ScheduleHandNext();
    void HandNext();

    QLocalServer *m_server = nullptr;
    QStringList m_queue;
    int m_raisesDue = 0;
    bool m_handNextDue = false;
    bool m_receiverReady = false;
    bool m_busy = false;
};

/** How a hand-over to a running instance went. */
enum class HandOverResult
{
    NoInstance, ///< nobody listens: this start is the first
    HandedOver, ///< the running instance has the path (or was asked to come forward)
    Failed      ///< an instance was found but did not answer in time
};

/**
 * How long a later start waits for the running instance to answer. It answers
 * as soon as it has the path, so only an instance that hangs lets this run out.
 */
constexpr int kHandOverWaitMs = 10 * 1000;

/**
 * The later start's end: when an instance listens under @p name, sends
 * @p path (empty: only come to the front) and waits for the answer that it
 * has the path (not that the table was opened), at most @p waitMs in all.
 * @p connected, when given, is called as soon as a running instance
 * answered, before the path is sent.
 */
HandOverResult HandOverToRunningInstance(const QString &path, const QString &name,
                                         int waitMs = kHandOverWaitMs,
                                         const std::function<void()> &connected = {});
