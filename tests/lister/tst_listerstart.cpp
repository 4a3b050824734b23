/*
 * Checks the search for a helper program and the search for text in a list of names. The first
 * test lays out programs, plain files and folders in a ListerTree, points PATH into that tree and
 * compares the path found; the second needs no files and works on lists alone. Both are driven by
 * rows, each of which gives the whole input and the one expected result.
 */
#include "listerstart.h"
#include "listertree.h"

#include <QScopeGuard>
#include <QTest>

using listertest::ListerTree;

class TestListerStart : public QObject
{
    Q_OBJECT
private slots:
    void findGlyphscout_data();
    void findGlyphscout();
    void findInNames_data();
    void findInNames();
};

void TestListerStart::findGlyphscout_data()
{
    QTest::addColumn<QStringList>("programs");   // made runnable, relative to the tree
    QTest::addColumn<QStringList>("plainFiles"); // there, but not runnable
    QTest::addColumn<QString>("folder");         // a folder made, relative to the tree
    QTest::addColumn<QString>("found");          // relative to the tree; empty: none

    // The first two differ only in the case of one letter within the same folder, so these rows
    // need a file system that tells case apart.
    const QString own = QStringLiteral("lattica/Glyphscout/glyphscout");
    const QString beside = QStringLiteral("lattica/glyphscout");
    const QString onPath = QStringLiteral("bin/glyphscout");
    const QString none;
    QTest::newRow("own folder first")
        << QStringList{own, beside, onPath} << QStringList() << none << own;
    QTest::newRow("beside Lattica next")
        << QStringList{beside, onPath} << QStringList() << none << beside;
    QTest::newRow("search path last") << QStringList{onPath} << QStringList() << none << onPath;
    // The better place is taken by a file without execute permission. The search must go on
    // instead of stopping at the first name that exists.
    QTest::newRow("a file that cannot run is passed over")
        << QStringList{onPath} << QStringList{own} << none << onPath;
    // Folders usually carry execute permission too, so a test of that bit alone would accept this
    // one.
    QTest::newRow("a folder is no program")
        << QStringList{beside} << QStringList() << own << beside;
    QTest::newRow("none") << QStringList() << QStringList{beside} << none << QString();
}

void TestListerStart::findGlyphscout()
{
    QFETCH(QStringList, programs);
    QFETCH(QStringList, plainFiles);
    QFETCH(QString, folder);
    QFETCH(QString, found);
    ListerTree tree;
    QVERIFY(tree.AddFolder(QStringLiteral("lattica")));
    QVERIFY(tree.AddFolder(QStringLiteral("bin")));
    if (!folder.isEmpty())
        QVERIFY(tree.AddFolder(folder));
    for (const QString &program : programs) {
        QVERIFY(tree.AddFile(program, "#!/bin/sh\n"));
        QFile file(tree.PathOf(program));
        // The execute bits are added to the permissions the file already has, so it stays
        // readable.
        QVERIFY(
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser));
    }
    for (const QString &plain : plainFiles)
        QVERIFY(tree.AddFile(plain, "not a program"));

    const QByteArray oldPath = qgetenv("PATH");
    // PATH holds nothing but the tree's own folder, so a copy installed on the machine cannot be
    // found and spoil the "none" row.
    qputenv("PATH", QFile::encodeName(tree.PathOf(QStringLiteral("bin"))));
    // Set up before the comparison, which may leave the function early.
    const auto restore = qScopeGuard([&oldPath] { qputenv("PATH", oldPath); });
    QCOMPARE(FindGlyphscout(tree.PathOf(QStringLiteral("lattica"))),
             found.isEmpty() ? QString() : tree.PathOf(found));
}

void TestListerStart::findInNames_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");

    const QStringList names{QStringLiteral("a.tbx"),   QStringLiteral("b.txt"),
                            QStringLiteral("c.rtf"),   QStringLiteral("d.txt"),
                            QStringLiteral("e.dat"),   QStringLiteral("f.doc"),
                            QStringLiteral("OLD.TBX"), QStringLiteral("h.tbx")};
    // Row 5 is "f.doc", so the search moves on to "OLD.TBX" at 6; "a.tbx" above the start is not
    // considered.
    QTest::newRow("from row 5, any case") << names << 5 << QStringLiteral("tbx") << 6;
    QTest::newRow("the starting row counts") << names << 6 << QStringLiteral("tbx") << 6;
    QTest::newRow("upper-case text") << names << 0 << QStringLiteral("TBX") << 0;
    // Only "h.tbx" is left from row 7 on, and "b.txt" and "d.txt" above do not count.
    QTest::newRow("no wrap to the top") << names << 7 << QStringLiteral("txt") << -1;
    QTest::newRow("middle of a name") << names << 0 << QStringLiteral(".rt") << 2;
    QTest::newRow("not found") << names << 0 << QStringLiteral("xyz") << -1;
    // Every string contains the empty one, so this needs a check of its own; otherwise row 0 would
    // be returned.
    QTest::newRow("empty text finds nothing") << names << 0 << QString() << -1;
    QTest::newRow("past the end") << names << 8 << QStringLiteral("a") << -1;
    // A negative start is treated as the top of the list, which leads to "b.txt" at 1.
    QTest::newRow("before the start") << names << -3 << QStringLiteral("b.") << 1;
    QTest::newRow("empty list") << QStringList() << 0 << QStringLiteral("a") << -1;
    QTest::newRow("non-ASCII case") << QStringList{QStringLiteral("x"), QStringLiteral("ÄRGER.txt")}
                                    << 0 << QStringLiteral("ärger") << 1;
}

void TestListerStart::findInNames()
{
    QFETCH(QStringList, names);
    QFETCH(int, from);
    QFETCH(QString, text);
    QFETCH(int, row);
    QCOMPARE(FindInNames(names, from, text), qsizetype(row));
}

QTEST_GUILESS_MAIN(TestListerStart)
#include "tst_listerstart.moc"
