#include "documentpictures.h"

#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

void AdoptPictures(QTextDocument &source, QTextDocument &target)
{
    QHash<QString, QString> renamed; // the source's name -> the name in the target
    int counter = 0;
    auto freeName = [&](const QString &name) {
        QString candidate;
        do {
            candidate = QStringLiteral("picture%1-%2").arg(++counter).arg(name);
        } while (!target.resource(QTextDocument::ImageResource, QUrl(candidate)).isNull());
        return candidate;
    };

    // Formats are changed after the walk: changing them splits the fragments walked.
    struct Change
    {
        int position;
        int length;
        QTextImageFormat format;
    };
    QList<Change> changes;
    for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QString name = format.name();
            const QVariant image = source.resource(QTextDocument::ImageResource, QUrl(name));
            if (image.isNull())
                continue; // a picture by file name: it loads the same anywhere
            auto known = renamed.constFind(name);
            if (known == renamed.constEnd()) {
                known = renamed.insert(name, freeName(name));
                target.addResource(QTextDocument::ImageResource, QUrl(known.value()), image);
            }
            format.setName(known.value());
            changes.append({fragment.position(), fragment.length(), format});
        }
    }
    for (const Change &change : std::as_const(changes)) {
        QTextCursor cursor(&source);
        cursor.setPosition(change.position);
        cursor.setPosition(change.position + change.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(change.format);
    }
}
