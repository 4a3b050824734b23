#pragma once

#include <QIODevice>
#include <QString>

/**
 * A write-only, unbuffered device over an open file descriptor (not owned):
 * every write goes to the system at once through FileCalls().write, and a
 * failed one leaves the system's reason as the error string, so the writer
 * that meets a full disk can say so.
 */
class DescriptorDevice : public QIODevice
{
public:
    /** A device over @p descriptor, opened for unbuffered writing. */
    explicit DescriptorDevice(int descriptor);

    /** The system's reason for the write that failed; empty when none failed. */
    QString Reason() const { return m_reason; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    int m_descriptor;
    QString m_reason;
};
