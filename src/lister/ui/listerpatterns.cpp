#include "listerpatterns.h"

#include "filechoice.h"

#include <QDir>

namespace {
QStringList List(std::initializer_list<const char *> patterns)
{
    QStringList list;
    for (const char *pattern : patterns)
        list.append(QString::fromLatin1(pattern));
    return list;
}
} // namespace

QStringList PatternsForKind(int kind)
{
    switch (kind) {
    case 0:
    case 6:
        return List({"*.tbx", "*.txt", "*.dtx", "*.*"});
    case 1:
        // Opening tables also finds the comma- and tab-separated ones.
        return List({"*.tbx", "*.txt", "*.dtx", "*.*", "*.csv;*.tsv;*.tab"});
    case 2:
        return List({"*.jpg", "*.bmp", "*.png", "*.gif", "*.tif"});
    case 3:
        return List({"*.exe", "*.*"});
    case 4:
        return List({"*.sho", "*.*"});
    case 5:
    case 7:
        return List({"*.txt", "*.*"});
    case 8:
        return List({"*.dbf", "*.*"});
    case 9:
        return List({"*.rtf", "*.txt", "*.*"});
    case ChoiceKindCsv:
        return List({"*.csv", "*.*"});
    case ChoiceKindTsv:
        return List({"*.tsv", "*.tab", "*.*"});
    case 16:
        return {};
    case ChoiceDirectoryListing:
        return List({"*.*", "*.tbx", "*.rtf", "*.txt"});
    default:
        return List({"*.*"});
    }
}

QString SaveExtensionForKind(int kind)
{
    const QString first = PatternsForKind(kind).value(0).split(QLatin1Char(';')).value(0).trimmed();
    const QString extension = first.mid(1);
    // "*.*" (every file) gives no extension to add.
    if (!first.startsWith(QLatin1String("*.")) || extension.contains(QLatin1Char('*')) ||
        extension.contains(QLatin1Char('?')))
        return QString();
    return extension;
}

QString CompleteSaveName(const QString &typed, const QString &extension)
{
    if (typed.trimmed().isEmpty())
        return QStringLiteral("Untitled") + extension;
    if (!extension.isEmpty() && !typed.contains(QLatin1Char('.')))
        return typed + extension;
    return typed;
}

SaveTarget ResolveSaveTarget(const QString &folder, const QString &typed, const QString &extension,
                             const QString &home)
{
    QString path = typed;
    if (path.startsWith(QStringLiteral("~/")))
        path = home + path.mid(1);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {folder, CompleteSaveName(typed, extension), false};
    QString where = path.left(slash);
    if (!path.startsWith(QLatin1Char('/')))
        where = folder + QLatin1Char('/') + where;
    where = QDir::cleanPath(where.isEmpty() ? QStringLiteral("/") : where);
    return {where, CompleteSaveName(path.mid(slash + 1), extension), true};
}

QString NameFromCaption(const QString &caption)
{
    const qsizetype slash = caption.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        return caption.mid(slash + 1);
    const qsizetype backslash = caption.lastIndexOf(QLatin1Char('\\'));
    return backslash >= 0 ? caption.mid(backslash + 1) : caption;
}
