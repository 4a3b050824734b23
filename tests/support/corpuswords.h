#pragma once

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

/**
 * The shared corpus of other programs' documents (beside the project), and
 * the comparison of a text with the plain text another reader extracted:
 * words in order, case kept, punctuation and list markers left out.
 */
namespace CorpusWords {

/** The corpus folder, or empty when it is not there (tests then skip with a message). */
inline QString Folder()
{
    const QString folder = QStringLiteral(LATTICA_CORPUS);
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QString();
}

/** The files of corpus subfolder @p sub whose names end in @p suffix, sorted. */
inline QStringList Files(const QString &sub, const QString &suffix)
{
    const QString folder = Folder();
    if (folder.isEmpty())
        return {};
    QStringList files;
    const QDir dir(folder + QLatin1Char('/') + sub);
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
        if (name.endsWith(suffix))
            files.append(dir.filePath(name));
    }
    return files;
}

/** Every document of the corpus (RTF, .docx, .doc, HTML), without the reference texts beside them. */
inline QStringList Documents()
{
    QStringList documents;
    for (const char *sub : {"rtf", "docx", "doc", "html"}) {
        for (const QString &path : Files(QLatin1String(sub), QString())) {
            if (!path.endsWith(QLatin1String(".txt")))
                documents.append(path);
        }
    }
    return documents;
}

/** The words of @p text: runs of letters and digits, in order. */
inline QStringList Words(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"));
    QStringList words;
    auto it = word.globalMatch(text);
    while (it.hasNext())
        words.append(it.next().captured());
    return words;
}

/** The reference text beside @p document (NAME.EXT.txt), UTF-8; empty when there is none. */
inline QString Reference(const QString &document)
{
    QFile file(document + QStringLiteral(".txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

/**
 * How far the words of @p got follow @p expected: the length of their longest
 * common subsequence over the length of the longer list (1 for equal lists).
 */
inline double Likeness(const QStringList &got, const QStringList &expected)
{
    const qsizetype n = got.size();
    const qsizetype m = expected.size();
    if (n == 0 && m == 0)
        return 1.0;
    QList<int> previous(m + 1, 0);
    QList<int> current(m + 1, 0);
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            current[j] = got.at(i - 1) == expected.at(j - 1) ? previous[j - 1] + 1
                                                             : std::max(previous[j], current[j - 1]);
        }
        std::swap(previous, current);
    }
    return double(previous[m]) / double(std::max(n, m));
}

} // namespace CorpusWords
