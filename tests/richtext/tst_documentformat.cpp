#include "documentformat.h"
#include "droppedcontent.h"

#include <QTest>

class TestDocumentFormat : public QObject
{
    Q_OBJECT
private slots:
    void loadFormat_data();
    void loadFormat();
    void saveFormat_data();
    void saveFormat();
    void droppedNames();
};

void TestDocumentFormat::loadFormat_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("format");
    QTest::newRow("rtf") << "/a/Note.rtf" << 5;
    QTest::newRow("RTF upper") << "/a/NOTE.RTF" << 5;
    QTest::newRow("doc") << "/a/letter.doc" << 9;
    QTest::newRow("docx") << "/a/letter.Docx" << 9;
    QTest::newRow("htm") << "/a/page.htm" << 4;
    QTest::newRow("html") << "/a/page.HTML" << 4;
    QTest::newRow("txt") << "/a/plain.txt" << 1;
    QTest::newRow("rtf without a dot is plain") << "/a/notertf" << 1;
    QTest::newRow("no extension") << "/a/README" << 1;
    QTest::newRow("dot in the folder only") << "/a.rtf/note" << 1;
    QTest::newRow("empty") << "" << 1;
}

void TestDocumentFormat::loadFormat()
{
    QFETCH(QString, path);
    QFETCH(int, format);
    QCOMPARE(int(LoadFormatForPath(path)), format);
}

void TestDocumentFormat::saveFormat_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("format");
    QTest::newRow("rtf") << "/a/Note.rtf" << 5;
    QTest::newRow("rtf without a dot") << "/a/notertf" << 5;
    QTest::newRow("docx is written as text") << "/a/letter.docx" << 1;
    QTest::newRow("html is written as text") << "/a/page.html" << 1;
    QTest::newRow("txt") << "/a/plain.txt" << 1;
}

void TestDocumentFormat::saveFormat()
{
    QFETCH(QString, path);
    QFETCH(int, format);
    QCOMPARE(int(SaveFormatForPath(path)), format);
}

void TestDocumentFormat::droppedNames()
{
    QCOMPARE(DroppedContentNames({}), QStringList());
    QCOMPARE(DroppedContentNames(DroppedContent::Pictures | DroppedContent::Headers),
             (QStringList{QStringLiteral("headers"), QStringLiteral("pictures")}));
}

QTEST_GUILESS_MAIN(TestDocumentFormat)
#include "tst_documentformat.moc"
