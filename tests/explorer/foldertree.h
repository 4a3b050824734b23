#pragma once

// A small folder tree for the explorer's tests, in a temporary folder:
//   folder with spaces/  a.png (red 40 x 30), b.png (blue 200 x 100), notes.txt,
//                        fake.png (text), sub/ (empty), "to sub" -> sub,
//                        "to notes" -> notes.txt
//   Φωτογραφίες/         x.png
//   empty/

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace explorertest {

class FolderTree
{
public:
    FolderTree()
    {
        QDir root(m_dir.path());
        root.mkpath(QStringLiteral("folder with spaces/sub"));
        root.mkpath(QStringLiteral("Φωτογραφίες"));
        root.mkpath(QStringLiteral("empty"));
        Picture(Spaced() + QStringLiteral("/a.png"), QSize(40, 30), Qt::red);
        Picture(Spaced() + QStringLiteral("/b.png"), QSize(200, 100), Qt::blue);
        Picture(Path(QStringLiteral("Φωτογραφίες/x.png")), QSize(20, 20), Qt::green);
        Text(Spaced() + QStringLiteral("/notes.txt"), "notes\n");
        Text(Spaced() + QStringLiteral("/fake.png"), "not a picture\n");
        QFile::link(Spaced() + QStringLiteral("/sub"), Spaced() + QStringLiteral("/to sub"));
        QFile::link(Spaced() + QStringLiteral("/notes.txt"), Spaced() + QStringLiteral("/to notes"));
    }

    bool IsValid() const { return m_dir.isValid(); }
    /** The temporary folder, canonical (so that it compares with what the file model says). */
    QString Root() const { return QDir(m_dir.path()).canonicalPath(); }
    QString Path(const QString &relative) const { return Root() + QLatin1Char('/') + relative; }
    QString Spaced() const { return Path(QStringLiteral("folder with spaces")); }

    static void Picture(const QString &path, QSize size, const QColor &colour)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        image.save(path, "PNG");
    }
    static void Text(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

private:
    QTemporaryDir m_dir;
};

} // namespace explorertest
