#include "tableread.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString Converter()
{
    return QStringLiteral(LATTICA_BIN_DIR "/lattica-convert");
}

QString DataPath(const char *name)
{
    return QStringLiteral(LATTICA_TEST_DATA "/tables/") + QLatin1String(name);
}

struct Run
{
    int exitCode;
    QByteArray err;
};

Run Convert(const QStringList &args)
{
    QProcess p;
    p.start(Converter(), args);
    if (!p.waitForFinished(30000))
        return {-1, QByteArray()};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardError()};
}

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestTableConvert : public QObject
{
    Q_OBJECT

private slots:
    void DelimitedToTableFile();
    void TableFileToDelimited();
    void Failures_data();
    void Failures();
    void FailedWriteKeepsOldOutput();
};

void TestTableConvert::DelimitedToTableFile()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.tbx"));
    const Run run = Convert({QStringLiteral("--to"), QStringLiteral("tbx"), DataPath("example.dtx"), out});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    QByteArray expected = ReadAll(DataPath("example.tbx"));
    expected.replace("!Name\r\n!Age", "!Column_1\r\n!Column_2");
    expected.replace("; End of File: example.tbx", "; End of File: " + QDir::toNativeSeparators(out).toLocal8Bit());
    QCOMPARE(ReadAll(out), expected);
}

void TestTableConvert::TableFileToDelimited()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.dtx"));
    const Run run = Convert({QStringLiteral("--to"), QStringLiteral("dtx"), DataPath("edge.tbx"), out});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(ReadAll(out), QByteArray("|first line\r\nsecond line|,||\r\n|;semi\r\n\\!bang|,|@row not a row|\r\n"
                                      "|only one|,||\r\n|x|,|y|\r\n"));
}

void TestTableConvert::Failures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("outputAllowed");
    const QString in = DataPath("example.tbx");
    QTest::newRow("missing input") << QStringList{QStringLiteral("--to"), QStringLiteral("dtx"), QStringLiteral("/nonexistent/x.tbx"), QStringLiteral("OUT")} << false;
    QTest::newRow("input is a folder") << QStringList{QStringLiteral("--to"), QStringLiteral("dtx"), QStringLiteral(LATTICA_TEST_DATA), QStringLiteral("OUT")} << false;
    QTest::newRow("unknown form") << QStringList{QStringLiteral("--to"), QStringLiteral("csv"), in, QStringLiteral("OUT")} << false;
    QTest::newRow("no form") << QStringList{in, QStringLiteral("OUT")} << false;
    QTest::newRow("unwritable output") << QStringList{QStringLiteral("--to"), QStringLiteral("tbx"), in, QStringLiteral("BLOCK/out.tbx")} << false;
}

void TestTableConvert::Failures()
{
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    QFile block(dir.filePath(QStringLiteral("BLOCK")));
    QVERIFY(block.open(QIODevice::WriteOnly));
    block.close();
    for (QString &a : args) {
        if (a == QLatin1String("OUT"))
            a = dir.filePath(QStringLiteral("out.tbx"));
        else if (a.startsWith(QLatin1String("BLOCK")))
            a = dir.filePath(a);
    }
    const Run run = Convert(args);
    QVERIFY(run.exitCode > 0);
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY(run.err.startsWith("lattica-convert: "));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{QStringLiteral("BLOCK")});
}

void TestTableConvert::FailedWriteKeepsOldOutput()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.dtx"));
    {
        QFile f(out);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep me\r\n");
    }
    // An unreadable input leaves an existing output as it was.
    const Run run = Convert({QStringLiteral("--to"), QStringLiteral("dtx"), dir.filePath(QStringLiteral("none.txt")), out});
    QVERIFY(run.exitCode > 0);
    QCOMPARE(ReadAll(out), QByteArray("keep me\r\n"));
}

QTEST_GUILESS_MAIN(TestTableConvert)
#include "tst_tableconvert.moc"
