#pragma once

#include <QFile>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

/**
 * Starts the real lattica program as a later start would be, for tests of
 * the single-instance rule: a copy of it in a folder of its own (so that a
 * settings file it must not write would show), offscreen, with a private
 * runtime folder. Whatever still runs is ended when the runs go.
 */
class ProgramRuns
{
public:
    ProgramRuns() = default;
    ProgramRuns(const ProgramRuns &) = delete;
    ProgramRuns &operator=(const ProgramRuns &) = delete;
    ~ProgramRuns() { EndAll(); }

    /** Copies the program into its own folder; false when that failed. */
    bool Prepare()
    {
        m_program = m_folder.filePath(QStringLiteral("lattica"));
        return QFile::exists(m_program) || QFile::copy(QStringLiteral(LATTICA_BIN_DIR "/lattica"), m_program);
    }

    /** The folder the program copy runs from. */
    QString ProgramFolder() const { return m_folder.path(); }

    /** Starts the program with @p arguments, its runtime folder @p runtimeFolder. */
    QProcess *Start(const QStringList &arguments, const QString &runtimeFolder,
                    const QString &workingFolder = {})
    {
        auto *process = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process->setProcessEnvironment(env);
        if (!workingFolder.isEmpty())
            process->setWorkingDirectory(workingFolder);
        process->start(m_program, arguments);
        m_processes.append(process);
        return process;
    }

    /** Ends every run still going and forgets them all. */
    void EndAll()
    {
        for (QProcess *process : std::as_const(m_processes)) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
            delete process;
        }
        m_processes.clear();
    }

private:
    QTemporaryDir m_folder;
    QString m_program;
    QList<QProcess *> m_processes;
};
