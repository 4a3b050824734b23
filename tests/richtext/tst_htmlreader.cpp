#include "corpuswords.h"
#include "htmlreader.h"
#include "tabledepth.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <functional>

namespace {

/** A document that records what the base class answered for every resource it was asked for. */
class RecordingDocument : public QTextDocument
{
public:
    QHash<QUrl, QVariant> answers;

protected:
    QVariant loadResource(int type, const QUrl &name) override
    {
        const QVariant answer = QTextDocument::loadResource(type, name);
        answers.insert(name, answer);
        return answer;
    }
};

QByteArray Png()
{
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

/** Whether answer @p value holds a picture or text (a refusal is one blank at most). */
bool HasContent(const QVariant &value)
{
    if (value.canConvert<QImage>() && !value.value<QImage>().isNull())
        return true;
    return !value.toByteArray().trimmed().isEmpty();
}

} // namespace

/** The HTML reader: charsets, and pictures that come only from the converter's folder. */
class TestHtmlReader : public QObject
{
    Q_OBJECT

private slots:
    void Charsets_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QString>("text");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF<p>caf\xC3\xA9</p>")
                                    << QStringLiteral("caf\u00E9") << TextEncoding::Utf8;
        QTest::newRow("UTF-16 mark") << QByteArray("\xFF\xFE<\0p\0>\0\xE9\0", 10)
                                     << QStringLiteral("\u00E9") << TextEncoding::Utf8;
        // The mark wins over a <meta> that says otherwise.
        QTest::newRow("mark over meta")
            << QByteArray("\xEF\xBB\xBF<meta charset=\"windows-1252\"><p>caf\xC3\xA9</p>")
            << QStringLiteral("caf\u00E9") << TextEncoding::Utf8;
        QTest::newRow("meta charset 1252")
            << QByteArray("<html><head><meta charset=\"windows-1252\"></head><p>caf\xC3\xA9</p>")
            << QStringLiteral("caf\u00C3\u00A9") << TextEncoding::Ansi;
        QTest::newRow("meta http-equiv UTF-8")
            << QByteArray("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                          "charset=UTF-8\"><p>\xE2\x82\xAC</p>")
            << QStringLiteral("\u20AC") << TextEncoding::Utf8;
        QTest::newRow("meta latin-1 read as 1252")
            << QByteArray("<meta http-equiv=content-type "
                          "content='text/html;charset=iso-8859-1'><p>\x80</p>")
            << QStringLiteral("\u20AC") << TextEncoding::Ansi;
        QTest::newRow("meta other code page")
            << QByteArray("<meta charset=\"koi8-r\"><p>\xF0\xD2\xC9</p>")
            << QStringLiteral("\u041F\u0440\u0438") << TextEncoding::Utf8;
        QTest::newRow("meta unknown charset falls back")
            << QByteArray("<meta charset=\"no-such-charset\"><p>caf\xE9</p>")
            << QStringLiteral("caf\u00E9") << TextEncoding::Ansi;
        QTest::newRow("none, UTF-8 bytes") << QByteArray("<p>caf\xC3\xA9</p>")
                                           << QStringLiteral("caf\u00E9") << TextEncoding::Utf8;
        QTest::newRow("none, 1252 bytes")
            << QByteArray("<p>caf\xE9</p>") << QStringLiteral("caf\u00E9") << TextEncoding::Ansi;
    }

    void Charsets()
    {
        QFETCH(QByteArray, html);
        QFETCH(QString, text);
        QFETCH(TextEncoding, encoding);
        QTextDocument document;
        const DocumentReadResult result = ReadHtml(html, document);
        QVERIFY(result.ok);
        QCOMPARE(document.toPlainText().trimmed(), text);
        QCOMPARE(result.encoding, encoding);
    }

    void FormattingAndTablesSurvive()
    {
        QTextDocument document;
        const DocumentReadResult result =
            ReadHtml("<p align=center><b>bold</b> <i>it</i></p><table "
                     "border=1><tr><td>a</td><td>b</td></tr></table>",
                     document);
        QVERIFY(result.ok);
        QCOMPARE(document.firstBlock().blockFormat().alignment(), Qt::AlignHCenter);
        QTextCursor cursor = document.find(u"bold"_qs);
        QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
        QVERIFY(document.find(u"b"_qs, cursor).currentTable());
    }

    void TablesNestedTooDeepBecomeText()
    {
        // Twenty tables inside each other: the layout would take minutes.
        QByteArray html;
        for (int i = 0; i < 20; ++i)
            html += "<table><tr><td>x" + QByteArray::number(i) + "</td><td>";
        html += "deepest";
        for (int i = 0; i < 20; ++i)
            html += "</td></tr></table>";
        QTextDocument document;
        const DocumentReadResult result = ReadHtml(html, document);
        QVERIFY(result.ok);
        QVERIFY(result.dropped.testFlag(DroppedContent::Other));
        int deepest = 0;
        std::function<void(QTextFrame *, int)> walk = [&](QTextFrame *frame, int depth) {
            for (QTextFrame *child : frame->childFrames()) {
                const int inside = qobject_cast<QTextTable *>(child) ? depth + 1 : depth;
                deepest = std::max(deepest, inside);
                walk(child, inside);
            }
        };
        walk(document.rootFrame(), 0);
        QCOMPARE(deepest, MaxTableDepth);
        // Every word is still there, the deeper ones as paragraphs.
        const QString text = document.toPlainText();
        QVERIFY(text.contains(u"x0"_qs) && text.contains(u"x19"_qs) && text.contains(u"deepest"_qs));
        QVERIFY(document.documentLayout()->documentSize().isValid());
    }

    void NothingRemoteOrOutsideIsRead()
    {
        QTemporaryDir outside;
        QTemporaryDir folder;
        QVERIFY(outside.isValid() && folder.isValid());
        const QString secret = outside.filePath(u"secret.png"_qs);
        QVERIFY(Write(secret, Png()));
        QVERIFY(Write(folder.filePath(u"inside.png"_qs), Png()));
        QVERIFY(Write(folder.filePath(u"inside.gif"_qs), QByteArray("GIF89a not png")));
        QVERIFY(QFile::link(secret, folder.filePath(u"link.png"_qs)));
        // A style sheet outside the folder that would make the text red if it were read.
        const QString sheet = outside.filePath(u"red.css"_qs);
        QVERIFY(Write(sheet, "p { color: #ff0000; }"));
        const QByteArray html =
            "<html><head><link rel=\"stylesheet\" type=\"text/css\" "
            "href=\"http://example.com/s.css\">"
            "<link rel=\"stylesheet\" type=\"text/css\" href=\"file://" +
            sheet.toUtf8() + "\"><link rel=\"stylesheet\" type=\"text/css\" href=\"" +
            sheet.toUtf8() +
            "\"></head><body><p>text<img src=\"http://example.com/tracker.png\"><img "
            "src=\"https://example.com/b.png\">"
            "<img src=\"ftp://example.com/c.png\"><img src=\"file://" +
            secret.toUtf8() + "\"><img src=\"" + secret.toUtf8() + "\"><img src=\"../" +
            QFileInfo(outside.path()).fileName().toUtf8() +
            "/secret.png\"><img src=\"link.png\"><img src=\"inside.gif\">"
            "<img src=\"inside.png\"></p></body></html>";
        RecordingDocument document;
        const DocumentReadResult result = ReadHtml(html, document, folder.path());
        QVERIFY(result.ok);
        QVERIFY(result.dropped.testFlag(DroppedContent::Pictures));
        // The one picture inside the folder is in the document, read before the folder goes.
        const QImage inside =
            document.resource(QTextDocument::ImageResource, QUrl(u"inside.png"_qs)).value<QImage>();
        QCOMPARE(inside.size(), QSize(5, 4));
        // Laying the page out asks for the others and for the style sheet; no answer holds
        // anything.
        document.setTextWidth(400);
        QVERIFY(document.size().height() > 0);
        for (auto it = document.answers.cbegin(); it != document.answers.cend(); ++it)
            QVERIFY2(!HasContent(it.value()), qPrintable(it.key().toString()));
        // What stands in for them is no picture of the files' (5 x 4 pixels).
        for (const QString &name :
             {u"http://example.com/tracker.png"_qs, u"https://example.com/b.png"_qs,
              u"ftp://example.com/c.png"_qs, QString(u"file://"_qs + secret), secret,
              u"link.png"_qs, u"inside.gif"_qs}) {
            const QImage image =
                document.resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
            QVERIFY2(image.size() != QSize(5, 4), qPrintable(name));
        }
        // The local style sheet was never applied (nor read).
        QVERIFY(document.find(u"text"_qs).charFormat().foreground().color() != QColor(255, 0, 0));
    }

    void WithoutFolderNoPicture()
    {
        QTemporaryDir folder;
        QVERIFY(Write(folder.filePath(u"a.png"_qs), Png()));
        RecordingDocument document;
        document.setBaseUrl(QUrl::fromLocalFile(folder.path() + u"/"_qs));
        const DocumentReadResult result = ReadHtml("<img src=\"a.png\">", document);
        QVERIFY(result.ok);
        QVERIFY(result.dropped.testFlag(DroppedContent::Pictures));
        document.setTextWidth(400);
        QVERIFY(document.size().height() > 0);
        const QImage image =
            document.resource(QTextDocument::ImageResource, QUrl(u"a.png"_qs)).value<QImage>();
        QVERIFY(image.size() != QSize(5, 4));
        for (const QVariant &answer : std::as_const(document.answers))
            QVERIFY(!HasContent(answer));
    }

    void MetaCharset_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QByteArray>("charset");
        QTest::newRow("html5") << QByteArray("<meta charset=UTF-8>") << QByteArray("utf-8");
        QTest::newRow("quoted, spaces")
            << QByteArray("<meta charset = ' Windows-1252 '>") << QByteArray("windows-1252");
        QTest::newRow("http-equiv")
            << QByteArray(
                   "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-2\">")
            << QByteArray("iso-8859-2");
        QTest::newRow("none") << QByteArray("<p>charset=utf-8</p>") << QByteArray();
        QTest::newRow("too far down")
            << QByteArray(5000, ' ') + "<meta charset=utf-8>" << QByteArray();
    }

    void MetaCharset()
    {
        QFETCH(QByteArray, html);
        QFETCH(QByteArray, charset);
        QCOMPARE(HtmlMetaCharset(html), charset);
    }

    void Corpus_data()
    {
        QTest::addColumn<QString>("path");
        const QStringList files = CorpusWords::Files(u"html"_qs, u".html"_qs);
        if (files.isEmpty())
            QSKIP("The shared corpus is not beside the project (set LATTICA_CORPUS).");
        for (const QString &file : files)
            QTest::newRow(qPrintable(QFileInfo(file).fileName())) << file;
    }

    void Corpus()
    {
        // Known differences from the reference text: list numbers and bullets are list
        // formats here, not words; table captions come first in both.
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTextDocument document;
        const DocumentReadResult result = ReadHtml(file.readAll(), document);
        QVERIFY(result.ok);
        const double got = CorpusWords::Likeness(CorpusWords::Words(document.toPlainText()),
                                                 CorpusWords::Words(CorpusWords::Reference(path)));
        QVERIFY2(got >= 0.9, qPrintable(QString::number(got)));
    }
};

QTEST_MAIN(TestHtmlReader)
#include "tst_htmlreader.moc"
