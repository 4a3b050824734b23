// Our own help file: read through the real RTF reader, it yields a tree of
// entries whose markers all stand in the text, and it answers what a new user asks.

#include "helpdocument.h"
#include "helpmarkers.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextDocument>

namespace {

const QString kSource = QStringLiteral(LATTICA_HELP_SOURCE "/Lattica_Help.rtf");

QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_HelpFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void isRtfOfWhatTheReaderKeeps();
    void markersMakeATree();
    void entries_data();
    void entries();
    void answers_data();
    void answers();
    void everySettingsLineIsExplained();
    void copiedBesideThePrograms_data();
    void copiedBesideThePrograms();
    void pictures_data();
    void pictures();

private:
    QTextDocument m_document;
    QString m_text;
    QList<HelpEntry> m_entries;
};

void tst_HelpFile::initTestCase()
{
    const HelpLoadResult loaded = LoadHelpDocument(kSource, m_document);
    QVERIFY2(loaded.ok, qPrintable(loaded.error));
    m_text = m_document.toPlainText();
    m_entries = HelpMarkers::Read(m_text);
}

void tst_HelpFile::isRtfOfWhatTheReaderKeeps()
{
    const QByteArray bytes = Bytes(kSource);
    QVERIFY(bytes.startsWith("{\\rtf1"));
    // Paragraphs, bold and italic, sizes and colours only: no tables, no pictures.
    for (const char *word : {"\\trowd", "\\cell", "\\pict", "\\object", "\\field"})
        QVERIFY2(!bytes.contains(word), word);
    // It is read as RTF, not shown as its source.
    QVERIFY(!m_text.contains(QStringLiteral("\\rtf1")));
    QVERIFY(!m_text.contains(QStringLiteral("\\par")));
}

void tst_HelpFile::markersMakeATree()
{
    QVERIFY2(m_entries.size() >= 40, qPrintable(QString::number(m_entries.size())));
    QCOMPARE(m_entries.first().level, 1);
    QSet<int> levels;
    for (const HelpEntry &entry : std::as_const(m_entries)) {
        levels.insert(entry.level);
        QVERIFY2(!entry.title.trimmed().isEmpty(), qPrintable(QString::number(entry.number)));
        QVERIFY2(entry.title.size() <= 62, qPrintable(entry.title));
        QVERIFY2(entry.title == entry.title.trimmed(), qPrintable(entry.title));
        // The entry's highlight is exactly its marker line.
        const QString marker =
            QChar(HelpMarkers::kMarker) + QString::number(entry.level) + entry.title;
        QCOMPARE(m_text.mid(entry.position - 1, HelpMarkers::HighlightLength(entry)), marker);
        QVERIFY2(entry.position == 1 || m_text.at(entry.position - 2) == u'\n',
                 qPrintable(entry.title));
        // A node hangs one level under its parent: no entry needed the fallback for orphans.
        if (entry.parent != 0)
            QCOMPARE(m_entries.at(entry.parent - 1).level, entry.level - 1);
        else
            QCOMPARE(entry.level, 1);
    }
    QCOMPARE(levels, (QSet<int>{1, 2, 3, 4}));
}

void tst_HelpFile::entries_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("level");
    for (const auto &[title, level] :
         std::initializer_list<std::pair<const char *, int>>{{"Welcome to Lattica", 1},
                                                             {"The two commands", 2},
                                                             {"Tables", 1},
                                                             {"Opening a table", 2},
                                                             {"The table file (.tbx)", 3},
                                                             {"Delimited texts (.dtx and .txt)", 3},
                                                             {"CSV and TSV tables", 3},
                                                             {"Editing a table", 2},
                                                             {"Starting a new table", 2},
                                                             {"Saving a table", 2},
                                                             {"Find and the cell editor", 1},
                                                             {"The cell editor", 2},
                                                             {"View settings", 1},
                                                             {"Exports", 1},
                                                             {"Export to text", 2},
                                                             {"dBASE file", 2},
                                                             {"RTF text table", 2},
                                                             {"Copying rows and columns", 2},
                                                             {"Delimited text and CSV", 2},
                                                             {"The jotter", 1},
                                                             {"The jotter's tools", 2},
                                                             {"The file lister", 1},
                                                             {"File operations and the trash", 2},
                                                             {"Help", 1},
                                                             {"Accessories", 1},
                                                             {"Pocket calculator", 2},
                                                             {"Date and time", 2},
                                                             {"Wallpaper", 2},
                                                             {"The settings file Lattica.ini", 1},
                                                             {"lattica-convert", 1},
                                                             {"Glyphscout", 1},
                                                             {"Elevon", 1},
                                                             {"Key reference", 1}})
        QTest::newRow(title) << QString::fromUtf8(title) << level;
}

void tst_HelpFile::entries()
{
    QFETCH(QString, title);
    QFETCH(int, level);
    const auto found =
        std::find_if(m_entries.cbegin(), m_entries.cend(),
                     [&title](const HelpEntry &entry) { return entry.title == title; });
    QVERIFY2(found != m_entries.cend(), qPrintable(title));
    QCOMPARE(found->level, level);
}

void tst_HelpFile::answers_data()
{
    // Under an entry, the words a new user needs to get the job done.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("how to open a table")
        << QStringLiteral("Opening a table")
        << QStringList{QStringLiteral("Open a table..."), QStringLiteral("Ctrl+O"),
                       QStringLiteral("Load a table from disk"),
                       QStringLiteral("build/bin/lattica")};
    QTest::newRow("how to edit a table")
        << QStringLiteral("Editing a table")
        << QStringList{QStringLiteral("type"), QStringLiteral("Double-click"),
                       QStringLiteral("Escape"), QStringLiteral("F12")};
    QTest::newRow("how rows are added and deleted")
        << QStringLiteral("Adding and deleting rows")
        << QStringList{QStringLiteral("new-row line"), QStringLiteral("Delete"),
                       QStringLiteral("Delete row")};
    QTest::newRow("how to save") << QStringLiteral("Saving a table")
                                 << QStringList{QStringLiteral("Ctrl+S"),
                                                QStringLiteral("Save current table"),
                                                QStringLiteral("old file")};
    QTest::newRow("which forms Save As offers")
        << QStringLiteral("Save As and the file forms")
        << QStringList{QStringLiteral("F10"), QStringLiteral("Options for file save"),
                       QStringLiteral("Save as delimited text file (input for database)"),
                       QStringLiteral("CSV for spreadsheets (UTF-8 with byte-order mark)")};
    QTest::newRow("how to export as text")
        << QStringLiteral("Export to text")
        << QStringList{QStringLiteral("Export table to text"), QStringLiteral("F3"),
                       QStringLiteral("All cells on one line")};
    QTest::newRow("how to make a dBASE file")
        << QStringLiteral("dBASE file")
        << QStringList{QStringLiteral("Make database of table"), QStringLiteral("F6")};
    QTest::newRow("how to make an RTF table")
        << QStringLiteral("RTF text table")
        << QStringList{QStringLiteral("Make RTF text table"), QStringLiteral("F5")};
    QTest::newRow("how to copy rows and columns")
        << QStringLiteral("Copying rows and columns")
        << QStringList{QStringLiteral("Shift+F3"), QStringLiteral("Ctrl+F3"),
                       QStringLiteral("jotter")};
    QTest::newRow("where deleted files go")
        << QStringLiteral("File operations and the trash")
        << QStringList{QStringLiteral("trash"), QStringLiteral("restore"),
                       QStringLiteral("Shift+F8"), QStringLiteral("F8")};
    QTest::newRow("how the two commands run")
        << QStringLiteral("The two commands")
        << QStringList{QStringLiteral("scripts/run.sh"), QStringLiteral("scripts/test.sh")};
    QTest::newRow("how to find in a table")
        << QStringLiteral("Finding text in a table")
        << QStringList{QStringLiteral("Ctrl+F"), QStringLiteral("Whole cell"),
                       QStringLiteral("Next find for string")};
    QTest::newRow("the converter's call")
        << QStringLiteral("lattica-convert")
        << QStringList{QStringLiteral("lattica-convert [--from KIND] --to FORM INPUT OUTPUT"),
                       QStringLiteral("--info")};
    QTest::newRow("the CSV options of the converter")
        << QStringLiteral("Tables on the command line")
        << QStringList{QStringLiteral("--no-header"),
                       QStringLiteral("--input-separator comma|semicolon|tab|bar|C"),
                       QStringLiteral("--input-encoding utf-8|windows-1252|utf-16le|utf-16be"),
                       QStringLiteral("--to csv")};
    QTest::newRow("the help viewer itself")
        << QStringLiteral("Using the help viewer")
        << QStringList{QStringLiteral("F1"),    QStringLiteral("Find"),
                       QStringLiteral("Next"),  QStringLiteral("Colours"),
                       QStringLiteral("Nodes"), QStringLiteral("Tree font")};
    QTest::newRow("the clock") << QStringLiteral("Date and time")
                               << QStringList{QStringLiteral("Shift+F11")};
    QTest::newRow("the wallpaper")
        << QStringLiteral("Wallpaper")
        << QStringList{QStringLiteral("F7"), QStringLiteral("Get wallpaper file")};
}

void tst_HelpFile::answers()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, words);
    qsizetype at = -1;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).title == entry)
            at = i;
    }
    QVERIFY2(at >= 0, qPrintable(entry));
    const qsizetype start = m_entries.at(at).position - 1;
    const qsizetype end =
        at + 1 < m_entries.size() ? m_entries.at(at + 1).position - 1 : m_text.size();
    const QString body = m_text.mid(start, end - start);
    for (const QString &word : std::as_const(words))
        QVERIFY2(body.contains(word), qPrintable(entry + QStringLiteral(": ") + word));
}

void tst_HelpFile::everySettingsLineIsExplained()
{
    // "Line n:", "Lines a and b:" and "Lines a to b:" cover each of the 66 lines once.
    QList<int> covered(67, 0);
    static const QRegularExpression line(QStringLiteral("^Lines? (\\d+)(?: (and|to) (\\d+))?: \\S"),
                                         QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(m_text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const int first = match.captured(1).toInt();
        const int last = match.captured(3).isEmpty() ? first : match.captured(3).toInt();
        QVERIFY(first >= 1 && last <= 66 && first <= last);
        if (match.captured(2) == QLatin1String("and"))
            QCOMPARE(last, first + 1);
        for (int n = first; n <= last; ++n)
            ++covered[n];
    }
    for (int n = 1; n <= 66; ++n)
        QVERIFY2(
            covered.at(n) == 1,
            qPrintable(QStringLiteral("line %1 explained %2 times").arg(n).arg(covered.at(n))));
    QVERIFY(m_text.contains(QStringLiteral("Line 18: the help viewer's background colour")));
    QVERIFY(m_text.contains(QStringLiteral("Line 19: which file window")));
}

void tst_HelpFile::copiedBesideThePrograms_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"Lattica_Help.rtf", "BK_CLOSE.BMP", "BK_OPEN.BMP", "FD_CLOSE.BMP",
                             "FD_OPEN.BMP", "MARROW.ICO"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_HelpFile::copiedBesideThePrograms()
{
    QFETCH(QString, name);
    const QByteArray source = Bytes(QStringLiteral(LATTICA_HELP_SOURCE "/") + name);
    QVERIFY(!source.isEmpty());
    QCOMPARE(Bytes(QStringLiteral(LATTICA_BIN_DIR "/") + name), source);
}

void tst_HelpFile::pictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    for (const char *name : {"BK_CLOSE.BMP", "BK_OPEN.BMP", "FD_CLOSE.BMP", "FD_OPEN.BMP"})
        QTest::newRow(name) << QString::fromLatin1(name) << QSize(16, 16);
    QTest::newRow("MARROW.ICO") << QStringLiteral("MARROW.ICO") << QSize(32, 32);
}

void tst_HelpFile::pictures()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const QImage image(QStringLiteral(LATTICA_HELP_SOURCE "/") + name);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), size);
}

QTEST_MAIN(tst_HelpFile)
#include "tst_helpfile.moc"
