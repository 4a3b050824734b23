#include "docxpackage.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

DocxPackage::DocxPackage(QIODevice &device) : m_zip(std::make_unique<QuaZip>(&device))
{
    m_open = m_zip->open(QuaZip::mdUnzip);
}

DocxPackage::~DocxPackage()
{
    if (m_open)
        m_zip->close();
}

bool DocxPackage::Contains(const QString &name)
{
    return m_open && m_zip->setCurrentFile(name, QuaZip::csInsensitive);
}

DocxPackage::EntryStatus DocxPackage::Read(const QString &name, qint64 cap, QByteArray &bytes)
{
    bytes.clear();
    if (!m_open || !m_zip->setCurrentFile(name, QuaZip::csInsensitive))
        return EntryStatus::Missing;
    QuaZipFileInfo64 info;
    if (!m_zip->getCurrentFileInfo(&info))
        return EntryStatus::Damaged;
    if (info.uncompressedSize > quint64(cap))
        return EntryStatus::TooBig;
    QuaZipFile file(m_zip.get());
    if (!file.open(QIODevice::ReadOnly))
        return EntryStatus::Damaged;
    // The header may lie: read in pieces and give up one byte past the cap.
    constexpr qint64 kPiece = 1 << 16;
    bytes.reserve(qsizetype(std::min<quint64>(info.uncompressedSize, quint64(cap))));
    char piece[kPiece];
    for (;;) {
        const qint64 got = file.read(piece, kPiece);
        if (got < 0) {
            bytes.clear();
            return EntryStatus::Damaged;
        }
        if (got == 0)
            break;
        if (bytes.size() + got > cap) {
            bytes.clear();
            bytes.squeeze();
            return EntryStatus::TooBig;
        }
        bytes.append(piece, got);
    }
    file.close();
    // A stored checksum that does not match means the entry was cut or damaged.
    if (file.getZipError() != UNZ_OK) {
        bytes.clear();
        return EntryStatus::Damaged;
    }
    return EntryStatus::Ok;
}
