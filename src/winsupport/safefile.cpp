#include "safefile.h"

#include <QSaveFile>

FileResult WriteFileSafely(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileResult::Failed(file.errorString());
    if (!write(file)) {
        const QString why = file.error() != QFileDevice::NoError ? file.errorString() : QString();
        file.cancelWriting();
        return FileResult::Failed(why);
    }
    if (!file.commit())
        return FileResult::Failed(file.errorString());
    return {};
}

FileResult WriteFileSafely(const QString &path, const QByteArray &content)
{
    return WriteFileSafely(path, [&content](QIODevice &out) {
        return out.write(content) == content.size();
    });
}
