#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QIODevice;
class QuaZip;

/**
 * The zip archive of a .docx, read one entry at a time. Every read stops at a
 * cap whatever the entry's header claims, so a small file that unpacks into
 * gigabytes costs no more than the cap.
 */
class DocxPackage
{
public:
    /** What reading one entry came to. */
    enum class EntryStatus
    {
        Ok,
        Missing,
        TooBig,
        Damaged
    };

    /** Opens the archive in @p device (opened for reading when it is not open yet). */
    explicit DocxPackage(QIODevice &device);
    ~DocxPackage();
    DocxPackage(const DocxPackage &) = delete;
    DocxPackage &operator=(const DocxPackage &) = delete;

    /** Whether the device holds a zip archive that could be opened. */
    bool IsOpen() const { return m_open; }

    /**
     * The bytes of entry @p name (a path inside the archive, any case) into
     * @p bytes, at most @p cap of them: an entry that says or turns out to be
     * larger gives TooBig and no bytes.
     */
    EntryStatus Read(const QString &name, qint64 cap, QByteArray &bytes);

    /** Whether the archive holds an entry named @p name (any case). */
    bool Contains(const QString &name);

private:
    std::unique_ptr<QuaZip> m_zip;
    bool m_open = false;
};
