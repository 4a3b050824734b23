#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

/**
 * Glyphscout runs once per user. The first start listens under a name of its
 * own; a later start finds it there, asks it to come forward and ends, its
 * folder dropped (the running window keeps the folder it shows).
 */
class ScoutInstance : public QObject
{
    Q_OBJECT
public:
    explicit ScoutInstance(QObject *parent = nullptr);
    ~ScoutInstance() override;

    /**
     * The single-instance rule for a start: when an instance listens under
     * @p name it is asked to come forward and false is returned (this start ends);
     * otherwise this object listens there from now on and true is returned.
     */
    bool ClaimOrHandOver(const QString &name);

    /** True while this object listens for later starts. */
    bool Listening() const;

    /**
     * Asks the instance listening under @p name to come forward; false when none
     * answers within @p waitMs.
     */
    static bool AskToComeForward(const QString &name, int waitMs = 3000);

signals:
    /** A later start asked this instance to come forward. */
    void comeForwardRequested();

private:
    void OnNewConnection();

    QLocalServer *m_server = nullptr;
};
