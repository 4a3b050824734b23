#include "safefile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

/** The device's reason for its last failure; empty when it has none. */
QString ReasonOf(const QFileDevice &file)
{
    return file.error() != QFileDevice::NoError ? file.errorString() : QString();
}

} // namespace

bool WriteAll(QIODevice &out, const char *data, qint64 size)
{
    // A write that fills the disk part-way returns the bytes it got in without an
    // error; only the next write fails and carries the system's reason.
    while (size > 0) {
        const qint64 written = out.write(data, size);
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

FileResult WriteFileSafely(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    // Unbuffered: every failure shows at the write that meets it, with its reason,
    // and nothing is left for commit() to flush (a failed flush there would go
    // unreported and replace the old file with a short one).
    constexpr QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered;
    QSaveFile file(path);
    if (!file.open(mode)) {
        const QString why = file.errorString();
        const QFileInfo info(path);
        if (!info.isFile() || !info.isWritable())
            return FileResult::Failed(why);
        // No file can be made in the folder, but the old file can be written: in place.
        file.setDirectWriteFallback(true);
        if (!file.open(mode))
            return FileResult::Failed(file.errorString());
    }
    if (!write(file)) {
        const QString why = ReasonOf(file);
        file.cancelWriting();
        return FileResult::Failed(why);
    }
    if (!file.commit())
        return FileResult::Failed(ReasonOf(file).isEmpty() ? file.errorString() : ReasonOf(file));
    return {};
}

FileResult WriteFileSafely(const QString &path, const QByteArray &content)
{
    return WriteFileSafely(path, [&content](QIODevice &out) {
        return WriteAll(out, content.constData(), content.size());
    });
}
