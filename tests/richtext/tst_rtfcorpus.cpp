#include "corpuswords.h"
#include "rtfreader.h"

#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// What a corpus file is expected to give where it differs from a full match
// with its reference text (the words another reader extracted).
struct Expectation
{
    /** The least likeness of our words to the reference's. */
    double likeness = 1.0;
    DroppedContents dropped;
    /** How many pictures the document gets. */
    int pictures = 0;
};

QHash<QString, Expectation> Expectations()
{
    return {
        // Footnote bodies are left out, as in the reference; the note marks stay.
        {QStringLiteral("pandoc_footnote.rtf"), {1.0, DroppedContent::Notes, 0}},
        // The reference reader could not load this one, so there is no reference
        // text: the file is a JPEG picture alone (hex after a \bin with no length).
        {QStringLiteral("pandoc_image.rtf"), {1.0, {}, 1}},
        // List numbers: we keep the \listtext the file carries; the reference
        // renders its own markers (a square for the Wingdings "o" of two items),
        // so 2 of 35 words differ.
        {QStringLiteral("pandoc_list_complex.rtf"), {0.94, {}, 0}},
        // The old \pntext number "1." is kept here and left out by the reference
        // (6 of 7 words match).
        {QStringLiteral("pandoc_list_legacy.rtf"), {0.85, {}, 0}},
        // Rows with one \cellx and four cells: every cell is kept here, the
        // reference keeps the first cell of each row only (2 of 8 words).
        {QStringLiteral("pandoc_table_simple.rtf"), {0.25, {}, 0}},
        // A picture alone; the reference text is empty.
        {QStringLiteral("rtfjs_simplepng.rtf"), {1.0, {}, 1}},
        // Page header and footer dropped, as in the reference.
        {QStringLiteral("striprtf_chinese-sas.rtf"),
         {1.0, DroppedContent::Headers | DroppedContent::Footers, 0}},
    };
}

QString DocumentText(const QTextDocument &document)
{
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        blocks.append(block.text());
    return blocks.join(QLatin1Char('\n'));
}

// The pictures of the document that the resources can show.
int Pictures(const QTextDocument &document)
{
    int pictures = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QVariant data = document.resource(QTextDocument::ImageResource,
                                                    QUrl(format.toImageFormat().name()));
            if (!QImage::fromData(data.toByteArray()).isNull())
                ++pictures;
        }
    }
    return pictures;
}

} // namespace

class TestRtfCorpus : public QObject
{
    Q_OBJECT
private slots:
    void corpus_data();
    void corpus();
    void pandocTableSimpleKeepsEveryCell();
};

void TestRtfCorpus::corpus_data()
{
    QTest::addColumn<QString>("path");
    if (CorpusWords::Folder().isEmpty())
        QSKIP("The shared corpus is not beside the project (LATTICA_CORPUS)");
    const QStringList files = CorpusWords::Files(QStringLiteral("rtf"), QStringLiteral(".rtf"));
    QVERIFY2(files.size() >= 20, "the corpus has fewer RTF files than it should");
    for (const QString &path : files)
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
}

void TestRtfCorpus::corpus()
{
    QFETCH(QString, path);
    const Expectation expected = Expectations().value(QFileInfo(path).fileName());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTextDocument document;
    const DocumentReadResult result = ReadRtf(file.readAll(), document);
    QVERIFY(result.ok);
    QCOMPARE(result.dropped, expected.dropped);
    QCOMPARE(Pictures(document), expected.pictures);

    const QStringList got = CorpusWords::Words(DocumentText(document));
    const QStringList reference = CorpusWords::Words(CorpusWords::Reference(path));
    const double likeness = CorpusWords::Likeness(got, reference);
    QVERIFY2(likeness >= expected.likeness,
             qPrintable(QStringLiteral("likeness %1 below %2\ngot:       %3\nreference: %4")
                            .arg(likeness)
                            .arg(expected.likeness)
                            .arg(got.join(QLatin1Char(' ')), reference.join(QLatin1Char(' ')))));
}

void TestRtfCorpus::pandocTableSimpleKeepsEveryCell()
{
    if (CorpusWords::Folder().isEmpty())
        QSKIP("The shared corpus is not beside the project (LATTICA_CORPUS)");
    QFile file(CorpusWords::Folder() + QStringLiteral("/rtf/pandoc_table_simple.rtf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTextDocument document;
    QVERIFY(ReadRtf(file.readAll(), document).ok);
    QCOMPARE(CorpusWords::Words(DocumentText(document)).join(QLatin1Char(' ')),
             QStringLiteral("A B C D E F G H"));
}

QTEST_MAIN(TestRtfCorpus)
#include "tst_rtfcorpus.moc"
