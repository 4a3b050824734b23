#include "corpuswords.h"
#include "textcodec.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run
{
    int exitCode = -1;
    QByteArray err;
};

/** lattica-convert with @p args, with no display and no platform chosen, as on a server. */
Run Convert(const QStringList &args)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(LATTICA_BIN_DIR "/lattica-convert"), args);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardError()};
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestDocumentConvert : public QObject
{
    Q_OBJECT
private slots:
    void forms_data();
    void forms();
    void fromDocumentReadsATextFileAsText();
    void droppedContentIsNamed();
    void damagedInputKeepsTheOutput();
    void everyCorpusDocument_data();
    void everyCorpusDocument();

private:
    QTemporaryDir m_dir;
};

void TestDocumentConvert::forms_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QByteArray>("expected"); // bytes the output must hold
    const QByteArray rtf("{\\rtf1\\ansi\\ansicpg1252 caf\\'e9 {\\b bold}\\par next}");
    QTest::newRow("rtf to txt") << "a.rtf" << rtf << "txt" << QByteArray("caf\xE9 bold\r\nnext");
    QTest::newRow("rtf to rtf") << "b.rtf" << rtf << "rtf" << QByteArray("\\b");
    QTest::newRow("rtf to html") << "c.rtf" << rtf << "html" << QByteArray("caf\xC3\xA9");
    QTest::newRow("html to txt, UTF-8 kept") << "d.html"
                                            << QByteArray("<meta charset=\"utf-8\"><p>\xE2\x82\xAC 5</p>")
                                            << "txt" << QByteArray("\xE2\x82\xAC 5");
    QTest::newRow("html to rtf") << "e.htm" << QByteArray("<p><i>slanted</i></p>") << "rtf"
                                 << QByteArray("\\i");
}

void TestDocumentConvert::forms()
{
    QFETCH(QString, input);
    QFETCH(QByteArray, content);
    QFETCH(QString, form);
    QFETCH(QByteArray, expected);
    const QString in = m_dir.filePath(input);
    const QString out = m_dir.filePath(input + QLatin1Char('.') + form);
    QVERIFY(Write(in, content));
    const Run run = Convert({QStringLiteral("--to"), form, in, out});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    const QByteArray written = ReadAll(out);
    QVERIFY2(written.contains(expected), written.constData());
}

void TestDocumentConvert::fromDocumentReadsATextFileAsText()
{
    // A .txt is a table unless --from document says otherwise.
    const QString in = m_dir.filePath(QStringLiteral("words.txt"));
    const QString out = m_dir.filePath(QStringLiteral("words.rtf"));
    QVERIFY(Write(in, "\"not\",\"a table\"\r\nsecond line\r\n"));
    const Run run = Convert({QStringLiteral("--from"), QStringLiteral("document"), QStringLiteral("--to"),
                             QStringLiteral("rtf"), in, out});
    QCOMPARE(run.exitCode, 0);
    const QByteArray rtf = ReadAll(out);
    QVERIFY(rtf.startsWith("{\\rtf1"));
    QVERIFY(rtf.contains("second line"));
}

void TestDocumentConvert::droppedContentIsNamed()
{
    const QString in = m_dir.filePath(QStringLiteral("noted.rtf"));
    const QString out = m_dir.filePath(QStringLiteral("noted.txt"));
    QVERIFY(Write(in, "{\\rtf1\\ansi Body{\\footnote The note.}{\\header Top}\\par}"));
    const Run run = Convert({QStringLiteral("--to"), QStringLiteral("txt"), in, out});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(run.err.contains("warning:") && run.err.contains("headers") && run.err.contains("notes"),
             run.err.constData());
    QVERIFY(ReadAll(out).startsWith("Body"));
}

void TestDocumentConvert::damagedInputKeepsTheOutput()
{
    const QString in = m_dir.filePath(QStringLiteral("broken.docx"));
    const QString out = m_dir.filePath(QStringLiteral("kept.rtf"));
    QVERIFY(Write(in, QByteArray("PK\x03\x04", 4) + QByteArray(100, '\x7F')));
    QVERIFY(Write(out, "old output"));
    const Run run = Convert({QStringLiteral("--to"), QStringLiteral("rtf"), in, out});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith("lattica-convert: cannot read"), run.err.constData());
    QCOMPARE(run.err.count('\n'), 1);
    QCOMPARE(ReadAll(out), QByteArray("old output"));
}

void TestDocumentConvert::everyCorpusDocument_data()
{
    QTest::addColumn<QString>("path");
    if (CorpusWords::Folder().isEmpty())
        QSKIP("the corpus of other programs' documents is not beside the project");
    for (const QString &path : CorpusWords::Documents())
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
}

void TestDocumentConvert::everyCorpusDocument()
{
    QFETCH(QString, path);
    const QString name = QFileInfo(path).fileName();
    const QString txt = m_dir.filePath(name + QStringLiteral(".out.txt"));
    const QString rtf = m_dir.filePath(name + QStringLiteral(".out.rtf"));
    for (const QString &out : {txt, rtf}) {
        const Run run = Convert({QStringLiteral("--to"), QFileInfo(out).suffix(), path, out});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QVERIFY(QFileInfo::exists(out));
    }
    // The RTF we wrote converts to the same text again.
    const QString again = m_dir.filePath(name + QStringLiteral(".again.txt"));
    QCOMPARE(Convert({QStringLiteral("--to"), QStringLiteral("txt"), rtf, again}).exitCode, 0);
    // Each text in its own encoding: a document read as UTF-8 may be written back in Windows-1252.
    QCOMPARE(CorpusWords::Words(DecodeText(ReadAll(again)).text),
             CorpusWords::Words(DecodeText(ReadAll(txt)).text));
}

QTEST_GUILESS_MAIN(TestDocumentConvert)
#include "tst_documentconvert.moc"
