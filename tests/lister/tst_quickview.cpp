#include "quickview.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kPictara = QStringLiteral("C:\\Drive_G\\Marrow\\Hoardix\\Pictara\\Pictara.exe");

/**
 * Drives as folders of a temporary tree ("<tmp>/drives/<letter>"), with Lattica's own
 * folder at "<tmp>/lattica". Paths of the cases are in drive-letter form, or "@\name"
 * for a file in Lattica's folder.
 */
class QuickViewTree
{
public:
    QuickViewTree()
        : m_drives([root = m_dir.path()](QChar letter) {
              return root + QStringLiteral("/drives/") + letter;
          })
    {
        QDir().mkpath(LatticaFolder());
    }

    const DriveMap &Drives() const { return m_drives; }
    QString LatticaFolder() const { return m_dir.path() + QStringLiteral("/lattica"); }

    QString Native(const QString &path) const
    {
        if (path.startsWith(QLatin1Char('@')))
            return LatticaFolder() + QLatin1Char('/') + path.mid(2);
        return m_drives.ToNative(path);
    }

    bool AddFile(const QString &path) const
    {
        const QString native = Native(path);
        QDir().mkpath(native.left(native.lastIndexOf(QLatin1Char('/'))));
        QFile file(native);
        return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
    }

private:
    QTemporaryDir m_dir;
    DriveMap m_drives;
};

} // namespace

class TestQuickView : public QObject
{
    Q_OBJECT
private slots:
    void quickViewFor_data();
    void quickViewFor();
    void findSuiteProgram_data();
    void findSuiteProgram();
    void resolveSuitePath_data();
    void resolveSuitePath();
    void resolveBareName();
};

void TestQuickView::quickViewFor_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("program");

    const int suite = int(QuickViewKind::SuiteProgram);
    const int office = int(QuickViewKind::OfficeProgram);
    const QString quirel = QStringLiteral("C:\\Drive_G\\Marrow\\Quirel\\Quirel.exe");
    QTest::newRow("JPEG, five letters") << QStringLiteral("/p/photo.JPEG") << suite << kPictara;
    QTest::newRow("jpg lower case") << QStringLiteral("/p/photo.jpg") << suite << kPictara;
    QTest::newRow("png mixed case") << QStringLiteral("/p/Logo.Png") << suite << kPictara;
    QTest::newRow("ico") << QStringLiteral("/p/a.ico") << suite << kPictara;
    QTest::newRow("dBASE") << QStringLiteral("/d/table.dbf") << suite
                           << QStringLiteral("C:\\Drive_G\\Marrow\\Cartulo\\Cartulo.exe");
    QTest::newRow("rich text") << QStringLiteral("/d/letter.rtf") << suite
                               << QStringLiteral("C:\\Drive_G\\Marrow\\Scrivel\\Scrivel.exe");
    QTest::newRow("DOC") << QStringLiteral("/d/old.DOC") << office << QStringLiteral("soffice");
    QTest::newRow("docx") << QStringLiteral("/d/new.docx") << office << QStringLiteral("soffice");
    QTest::newRow("pptx") << QStringLiteral("/d/talk.pptx") << office << QStringLiteral("soffice");
    QTest::newRow("pub") << QStringLiteral("/d/flyer.pub") << office << QStringLiteral("soffice");
    QTest::newRow("xls") << QStringLiteral("/d/sums.xls") << office << QStringLiteral("soffice");
    QTest::newRow("accdb, six letters")
        << QStringLiteral("/d/base.accdb") << office << QStringLiteral("soffice");
    QTest::newRow("mdb") << QStringLiteral("/d/base.MDB") << office << QStringLiteral("soffice");
    QTest::newRow("html") << QStringLiteral("/w/index.html") << suite
                          << QStringLiteral("C:\\Drive_G\\Marrow\\Roamlet\\Roamlet.exe");
    QTest::newRow("php") << QStringLiteral("/w/index.php") << suite
                         << QStringLiteral("C:\\Drive_G\\Marrow\\Roamlet\\Roamlet.exe");
    QTest::newRow("mp3") << QStringLiteral("/m/song.mp3") << suite
                         << QStringLiteral("C:\\Drive_G\\Marrow\\Hoardix\\Sonavo\\Sonavo.exe");
    QTest::newRow("EXE runs itself")
        << QStringLiteral("/bin/setup.EXE") << int(QuickViewKind::RunFile) << QString();
    QTest::newRow("exe lower case")
        << QStringLiteral("/bin/my tool.exe") << int(QuickViewKind::RunFile) << QString();
    QTest::newRow("AVI shows nothing")
        << QStringLiteral("/v/film.AVI") << int(QuickViewKind::Nothing) << QString();
    QTest::newRow("mpg4") << QStringLiteral("/v/film.mpg4") << int(QuickViewKind::Nothing)
                          << QString();
    QTest::newRow("wmv") << QStringLiteral("/v/film.wmv") << int(QuickViewKind::Nothing)
                         << QString();
    QTest::newRow("plain text") << QStringLiteral("/t/notes.txt") << int(QuickViewKind::TextTool)
                                << quirel;
    QTest::newRow("no extension") << QStringLiteral("/t/README") << int(QuickViewKind::TextTool)
                                  << quirel;
    QTest::newRow("table") << QStringLiteral("/t/data.tbx") << int(QuickViewKind::TextTool)
                           << quirel;
    // The extension ends the path: a name that merely holds it is text.
    QTest::newRow("extension inside the name")
        << QStringLiteral("/t/photo.jpg.txt") << int(QuickViewKind::TextTool) << quirel;
    QTest::newRow("docx is not doc")
        << QStringLiteral("/t/a.docxx") << int(QuickViewKind::TextTool) << quirel;
    QTest::newRow("mpeg in a folder name")
        << QStringLiteral("/x.mpeg/notes") << int(QuickViewKind::TextTool) << quirel;
}

void TestQuickView::quickViewFor()
{
    QFETCH(QString, path);
    QFETCH(int, kind);
    QFETCH(QString, program);
    const QuickViewChoice choice = QuickViewFor(path);
    QCOMPARE(int(choice.kind), kind);
    QCOMPARE(choice.program, program);
}

void TestQuickView::findSuiteProgram_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("found"); // empty: nowhere

    const QString oldPlace = QStringLiteral("C:\\Marrow\\Pictara.exe");
    const QString mirrorOnE =
        QStringLiteral("E:\\Drive_C\\Drive_G\\Marrow\\Hoardix\\Pictara\\Pictara.exe");
    const QString mirrorOnD =
        QStringLiteral("D:\\Drive_C\\Drive_G\\Marrow\\Hoardix\\Pictara\\Pictara.exe");
    const QString besideLattica = QStringLiteral("@\\Pictara.exe");

    QTest::newRow("built-in path") << QStringList{kPictara, oldPlace, besideLattica} << kPictara;
    QTest::newRow("old place C:\\Marrow")
        << QStringList{oldPlace, mirrorOnE, besideLattica} << oldPlace;
    QTest::newRow("mirror on another drive") << QStringList{mirrorOnE, besideLattica} << mirrorOnE;
    QTest::newRow("first drive with a mirror") << QStringList{mirrorOnE, mirrorOnD} << mirrorOnD;
    QTest::newRow("beside Lattica") << QStringList{besideLattica} << besideLattica;
    QTest::newRow("on a drive of its own is not searched")
        << QStringList{QStringLiteral("G:\\Marrow\\Hoardix\\Pictara\\Pictara.exe")} << QString();
    QTest::newRow("nowhere") << QStringList() << QString();
}

void TestQuickView::findSuiteProgram()
{
    QFETCH(QStringList, files);
    QFETCH(QString, found);
    QuickViewTree tree;
    for (const QString &file : files)
        QVERIFY(tree.AddFile(file));
    const QString expected = found.isEmpty() ? QString() : tree.Native(found);
    QCOMPARE(FindSuiteProgram(kPictara, tree.LatticaFolder(), tree.Drives()), expected);
}

void TestQuickView::resolveSuitePath_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("resolved");

    const QString original = QStringLiteral("C:\\Dir\\F.txt");
    const QString mirrorOnE = QStringLiteral("E:\\Drive_C\\Dir\\F.txt");
    const QString mirrorOnF = QStringLiteral("F:\\Drive_C\\Dir\\F.txt");
    QTest::newRow("existing path stays")
        << QStringList{mirrorOnE, original} << mirrorOnE << mirrorOnE;
    QTest::newRow("mirror mapped back") << QStringList{original} << mirrorOnE << original;
    QTest::newRow("another mirror") << QStringList{mirrorOnF} << mirrorOnE << mirrorOnF;
    QTest::newRow("nothing there: the original") << QStringList() << mirrorOnE << original;
    QTest::newRow("drive path found in a mirror")
        << QStringList{QStringLiteral("D:\\Drive_G\\x\\y.txt")} << QStringLiteral("G:\\x\\y.txt")
        << QStringLiteral("D:\\Drive_G\\x\\y.txt");
    QTest::newRow("drive path, no mirror")
        << QStringList() << QStringLiteral("G:\\x\\y.txt") << QStringLiteral("G:\\x\\y.txt");
}

void TestQuickView::resolveSuitePath()
{
    QFETCH(QStringList, files);
    QFETCH(QString, path);
    QFETCH(QString, resolved);
    QuickViewTree tree;
    for (const QString &file : files)
        QVERIFY(tree.AddFile(file));
    QCOMPARE(ResolveSuitePath(path, tree.Drives()), tree.Native(resolved));
}

void TestQuickView::resolveBareName()
{
    QTemporaryDir dir;
    const QString oldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const QString current = QDir::currentPath();
    const QString bare = ResolveSuitePath(QStringLiteral("notes file.txt"));
    const QString single = ResolveSuitePath(QStringLiteral("x"));
    const QString native = ResolveSuitePath(QStringLiteral("/etc/hostname"));
    QVERIFY(QDir::setCurrent(QStringLiteral("/")));
    const QString inRoot = ResolveSuitePath(QStringLiteral("name.txt"));
    QDir::setCurrent(oldCurrent);

    QCOMPARE(bare, current + QStringLiteral("/notes file.txt"));
    QCOMPARE(single, QStringLiteral("x")); // one character is no name
    QCOMPARE(native, QStringLiteral("/etc/hostname"));
    QCOMPARE(inRoot, QStringLiteral("/name.txt"));
}

QTEST_GUILESS_MAIN(TestQuickView)
#include "tst_quickview.moc"
