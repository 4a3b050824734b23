#include "documentload.h"

#include "corpuswords.h"
#include "plaintext.h"
#include "rtfreader.h"
#include "rtfwriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <sys/stat.h>

namespace {

QByteArray Zip() { return QByteArray("PK\x03\x04", 4) + QByteArray(40, 'x'); }
QByteArray Ole() { return QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(40, '\0'); }

bool Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestDocumentLoad : public QObject
{
    Q_OBJECT
private slots:
    void sniff_data();
    void sniff();
    void readFormat_data();
    void readFormat();
    void contentDecidesWhereTheNameWouldFail_data();
    void contentDecidesWhereTheNameWouldFail();
    void missingFileSaysWhy();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void namelessBytesAreReadByWhatTheyAre_data();
    void namelessBytesAreReadByWhatTheyAre();
    void saveWritesByName_data();
    void saveWritesByName();
    void failedSaveKeepsTheOldFile();
    void corpusConvertsToTextAndBack_data();
    void corpusConvertsToTextAndBack();

private:
    QTemporaryDir m_dir;
};

void TestDocumentLoad::sniff_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<int>("kind");
    QTest::newRow("zip") << Zip() << int(ContentKind::Zip);
    QTest::newRow("ole") << Ole() << int(ContentKind::Ole);
    QTest::newRow("rtf") << QByteArray("{\\rtf1\\ansi hello}") << int(ContentKind::Rtf);
    QTest::newRow("rtf after white space") << QByteArray("\r\n {\\rtf1 x}") << int(ContentKind::Rtf);
    QTest::newRow("text") << QByteArray("plain words\r\n") << int(ContentKind::Text);
    QTest::newRow("empty") << QByteArray() << int(ContentKind::Text);
    QTest::newRow("NUL bytes") << QByteArray("ab\0cd", 5) << int(ContentKind::Binary);
    QTest::newRow("UTF-16 text is text") << QByteArray("\xFF\xFEh\0i\0", 6) << int(ContentKind::Text);
    QTest::newRow("a brace but no rtf") << QByteArray("{\\rt") << int(ContentKind::Text);
}

void TestDocumentLoad::sniff()
{
    QFETCH(QByteArray, head);
    QFETCH(int, kind);
    QCOMPARE(int(SniffContent(head)), kind);
}

void TestDocumentLoad::readFormat_data()
{
    QTest::addColumn<int>("byName");
    QTest::addColumn<int>("content");
    QTest::addColumn<int>("format");
    const int plain = int(DocumentFormat::PlainText);
    const int html = int(DocumentFormat::Html);
    const int rtf = int(DocumentFormat::Rtf);
    const int word = int(DocumentFormat::Word);
    QTest::newRow("rtf name, rtf content") << rtf << int(ContentKind::Rtf) << rtf;
    QTest::newRow("doc name holding rtf") << word << int(ContentKind::Rtf) << rtf;
    QTest::newRow("html name holding rtf") << html << int(ContentKind::Rtf) << rtf;
    QTest::newRow("text name holding rtf stays text") << plain << int(ContentKind::Rtf) << plain;
    QTest::newRow("rtf name holding a zip") << rtf << int(ContentKind::Zip) << word;
    QTest::newRow("text name holding a zip") << plain << int(ContentKind::Zip) << word;
    QTest::newRow("html name holding an OLE file") << html << int(ContentKind::Ole) << word;
    QTest::newRow("text name, binary") << plain << int(ContentKind::Binary) << plain;
    QTest::newRow("html name, text") << html << int(ContentKind::Text) << html;
    QTest::newRow("rtf name, text") << rtf << int(ContentKind::Text) << rtf;
}

void TestDocumentLoad::readFormat()
{
    QFETCH(int, byName);
    QFETCH(int, content);
    QFETCH(int, format);
    QCOMPARE(int(ReadFormatFor(DocumentFormat(byName), ContentKind(content))), format);
}

void TestDocumentLoad::contentDecidesWhereTheNameWouldFail_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    const QByteArray rtf("{\\rtf1\\ansi {\\b bold} words\\par}");
    QTest::newRow("an RTF file named .doc") << "letter.doc" << rtf << "bold words";
    QTest::newRow("an RTF file named .html") << "page.html" << rtf << "bold words";
    QTest::newRow("an RTF file named .rtf") << "note.rtf" << rtf << "bold words";
    QTest::newRow("an RTF file without a dot is text") << "notertf" << rtf << QString::fromLatin1(rtf);
    QTest::newRow("HTML") << "page.htm" << QByteArray("<p>one <b>two</b></p>") << "one two";
    QTest::newRow("plain text") << "words.txt" << QByteArray("line one\r\nline two") << "line one\nline two";
}

void TestDocumentLoad::contentDecidesWhereTheNameWouldFail()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const QString path = m_dir.filePath(name);
    QVERIFY(Write(path, bytes));
    QTextDocument document;
    const DocumentReadResult read = LoadDocument(path, LoadFormatForPath(path), document);
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(document.toPlainText(), text);
}

void TestDocumentLoad::missingFileSaysWhy()
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("old"));
    const DocumentReadResult read =
        LoadDocument(m_dir.filePath(QStringLiteral("none.rtf")), DocumentFormat::Rtf, document);
    QVERIFY(!read.ok);
    QVERIFY(!read.error.isEmpty());
    QVERIFY(document.isEmpty());
}

void TestDocumentLoad::onlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("name"); // in the test's folder, made by the case
    QTest::addColumn<QString>("reason");
    // A device never ends; a FIFO nobody writes to would keep the read waiting for ever.
    QTest::newRow("a device") << QStringLiteral("zero.txt") << QStringLiteral("Not a regular file");
    QTest::newRow("a page linked to a device") << QStringLiteral("page.html") << QStringLiteral("Not a regular file");
    QTest::newRow("a FIFO") << QStringLiteral("fifo.rtf") << QStringLiteral("Not a regular file");
    QTest::newRow("a folder") << QStringLiteral("folder.rtf") << QStringLiteral("Is a directory");
}

void TestDocumentLoad::onlyRegularFilesAreRead()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (name == QLatin1String("fifo.rtf"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (name == QLatin1String("folder.rtf"))
        QVERIFY(QDir(dir.path()).mkdir(name));
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    QTextDocument document;
    document.setPlainText(QStringLiteral("old"));
    const DocumentReadResult read = LoadDocument(path, LoadFormatForPath(path), document);
    QVERIFY(!read.ok);
    QCOMPARE(read.error, reason);
    QVERIFY(document.isEmpty());
}

void TestDocumentLoad::namelessBytesAreReadByWhatTheyAre_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("RTF") << QByteArray("{\\rtf1 Bold {\\b words}\\par}") << QStringLiteral("Bold words");
    QTest::newRow("plain text") << QByteArray("two\r\nlines") << QStringLiteral("two\nlines");
}

void TestDocumentLoad::namelessBytesAreReadByWhatTheyAre()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QTextDocument document;
    const DocumentReadResult read = ReadDocumentBytes(bytes, document);
    QVERIFY(read.ok);
    QCOMPARE(document.toPlainText(), text);
}

void TestDocumentLoad::saveWritesByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("rtf") << "out.rtf" << QByteArray("{\\rtf1");
    QTest::newRow("letters rtf without a dot") << "outrtf" << QByteArray("{\\rtf1");
    QTest::newRow("text") << "out.txt" << QByteArray("first\r\nsecond");
    QTest::newRow("a .docx name is written as text") << "out.docx" << QByteArray("first\r\nsecond");
}

void TestDocumentLoad::saveWritesByName()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, start);
    QTextDocument document;
    document.setPlainText(QStringLiteral("first\nsecond"));
    const QString path = m_dir.filePath(name);
    const FileResult saved = SaveDocument(path, SaveFormatForPath(path), document, TextEncoding::Ansi);
    QVERIFY2(saved.ok, qPrintable(saved.reason));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith(start));
}

void TestDocumentLoad::failedSaveKeepsTheOldFile()
{
    // A folder where the file should be: nothing can be written there, root or not.
    const QString path = m_dir.filePath(QStringLiteral("taken.rtf"));
    QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
    QTextDocument document;
    document.setPlainText(QStringLiteral("text"));
    const FileResult saved = SaveDocument(path, DocumentFormat::Rtf, document, TextEncoding::Ansi);
    QVERIFY(!saved.ok);
    QVERIFY(QFileInfo(path + QStringLiteral("/inside")).isDir());
}

void TestDocumentLoad::corpusConvertsToTextAndBack_data()
{
    QTest::addColumn<QString>("path");
    if (CorpusWords::Folder().isEmpty())
        QSKIP("the corpus of other programs' documents is not beside the project");
    for (const QString &path : CorpusWords::Documents())
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
}

void TestDocumentLoad::corpusConvertsToTextAndBack()
{
    QFETCH(QString, path);
    QTextDocument document;
    const DocumentReadResult read = LoadDocument(path, LoadFormatForPath(path), document);
    QVERIFY2(read.ok, qPrintable(read.error));
    // The text as a plain-text save writes it: list markers included.
    const QStringList words = CorpusWords::Words(QString::fromUtf8(WritePlainText(document, TextEncoding::Utf8)));

    // Written as RTF and read back, the words stay, in order.
    QTextDocument back;
    QVERIFY(ReadRtf(WriteRtf(document), back).ok);
    const QStringList again = CorpusWords::Words(QString::fromUtf8(WritePlainText(back, TextEncoding::Utf8)));
    QVERIFY2(CorpusWords::Likeness(again, words) == 1.0,
             qPrintable(QStringLiteral("%1 words, %2 after RTF").arg(words.size()).arg(again.size())));
}

QTEST_MAIN(TestDocumentLoad)
#include "tst_documentload.moc"
