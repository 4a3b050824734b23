#include "dbfexport.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

TableSlot Table(const QStringList &titles, const QList<QStringList> &rows)
{
    TableSlot slot;
    slot.TableColCount = static_cast<int>(titles.size());
    slot.TableColCaptions = titles;
    for (const QStringList &row : rows) {
        const qint64 r = slot.AppendRow();
        for (int c = 0; c < row.size(); ++c)
            slot.SetCell(r, c, row.at(c));
    }
    return slot;
}

QByteArray Written(const TableSlot &slot, QDate date = QDate(2025, 2, 3))
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    return Dbf::Write(slot, date, buffer) ? buffer.data() : QByteArray();
}

QByteArray Golden(const char *name)
{
    QFile file(QStringLiteral(LATTICA_TEST_DATA "/export/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing golden file)");
}

int Byte(const QByteArray &bytes, int at) { return static_cast<unsigned char>(bytes.at(at)); }

/** Debian's python3 with its dbfread module (installed by the set-up scripts). */
const QString kPython = QStringLiteral("/usr/bin/python3");

/**
 * Reads @p path with dbfread in @p encoding: the field names and lengths, then
 * the records, as JSON: each as its list of values and as its values by field
 * name (the way most programs reach a field).
 */
QJsonObject ReadWithDbfread(const QString &path, const QString &encoding)
{
    const QString script = QStringLiteral(
        "import dbfread, json, sys\n"
        "t = dbfread.DBF(sys.argv[1], encoding=sys.argv[2], char_decode_errors='strict')\n"
        "print(json.dumps({'fields': [[f.name, f.length] for f in t.fields],\n"
        "                  'records': [list(r.values()) for r in t],\n"
        "                  'byName': [dict(r) for r in t]}, default=str))\n");
    QProcess python;
    python.start(kPython, {QStringLiteral("-c"), script, path, encoding});
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return {{QStringLiteral("error"), QString::fromUtf8(python.readAllStandardError())}};
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

} // namespace

class TestDbfExport : public QObject
{
    Q_OBJECT
private slots:
    void writesTheLayout_data();
    void writesTheLayout();
    void fieldLengths_data();
    void fieldLengths();
    void fieldNames_data();
    void fieldNames();
    void headerFigures();
    void emptyTable();
    void suggestedName_data();
    void suggestedName();
    void otherReadersOpenIt_data();
    void otherReadersOpenIt();
    void everyColumnReadsBackByItsName();
    void readerReadsTheOtherWritersFiles_data();
    void readerReadsTheOtherWritersFiles();
};

void TestDbfExport::writesTheLayout_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QByteArray>("golden");
    QTest::newRow("two columns, three rows")
        << QStringList{QStringLiteral("Name"), QStringLiteral("Town")}
        << QList<QStringList>{{QStringLiteral("Ann"), QStringLiteral("Oslo")},
                              {QStringLiteral("  Bob  "), QStringLiteral("Trondheim\r\n")},
                              {QStringLiteral("Cy"), QString()}}
        << Golden("name-town.dbf");
    // Lengths in bytes: every field stays where its descriptor says.
    QTest::newRow("UTF-8 table, fields aligned")
        << QStringList{QStringLiteral("Имя"), QStringLiteral("Город")}
        << QList<QStringList>{{QStringLiteral("Анна"), QStringLiteral("Осло")},
                              {QStringLiteral("Борис"), QStringLiteral("Тронхейм")}}
        << Golden("utf8-aligned.dbf");
}

void TestDbfExport::writesTheLayout()
{
    QFETCH(QStringList, titles);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QByteArray, golden);
    const QByteArray bytes = Written(Table(titles, rows));
    QCOMPARE(bytes, golden);
    QCOMPARE(Byte(bytes, 8) + 256 * Byte(bytes, 9), 32 * int(titles.size()) + 34);
}

void TestDbfExport::fieldLengths_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("written"); // bytes of the text in its field
    QTest::newRow("six characters") << QStringLiteral("abcdef") << 10 << 6;
    QTest::newRow("an empty column") << QString() << 4 << 0;
    QTest::newRow("250 characters") << QString(250, QLatin1Char('x')) << 254 << 250;
    QTest::newRow("300 characters, cut") << QString(300, QLatin1Char('x')) << 254 << 254;
    QTest::newRow("two lines count both break characters") << QStringLiteral("ab\r\ncd") << 10 << 6;
    // 200 two-byte letters are 400 bytes: cut at 254 bytes, between letters.
    QTest::newRow("UTF-8, cut between letters") << QString(200, QChar(0x0416)) << 254 << 254;
    QTest::newRow("UTF-8 with a three-byte letter at the cut")
        << QString(253, QLatin1Char('x')) + QChar(0x2192) + QChar(0x2192) << 254 << 253;
    QTest::newRow("the euro sign is one byte of Windows-1252")
        << QString(253, QLatin1Char('x')) + QChar(0x20AC) + QChar(0x20AC) << 254 << 254;
}

void TestDbfExport::fieldLengths()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(int, written);
    // A letter Windows-1252 lacks makes the file UTF-8, and lengths count its bytes.
    const TableSlot slot = Table({QStringLiteral("Text")}, {{text}});
    const TextEncoding encoding = Dbf::EncodingFor(slot);
    QCOMPARE(Dbf::FieldLengths(slot, encoding), (std::vector<int>{length}));
    const QByteArray bytes = Written(slot);
    const int recordStart = 32 + 32 + 2;
    QCOMPARE(bytes.size(), recordStart + 1 + length + 1);
    const QByteArray field = bytes.mid(recordStart + 1, length);
    // The field holds the text's first bytes and then spaces.
    const QByteArray expected = EncodeText(text, encoding).left(written);
    QCOMPARE(field.left(written), expected);
    QCOMPARE(field.mid(written), QByteArray(length - written, ' '));
    QCOMPARE(Byte(bytes, int(bytes.size()) - 1), 26);
}

void TestDbfExport::fieldNames_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<QByteArray>>("names");
    QStringList sameStart;
    QList<QByteArray> numbered{"Column tit"};
    for (int n = 1; n <= 64; ++n) {
        sameStart.append(QStringLiteral("Column title number ") + QString::number(n));
        if (n >= 2)
            numbered.append((n < 10 ? "Column t_" : "Column_") + QByteArray::number(n));
    }
    QTest::newRow("64 titles alike in their first 10 bytes") << sameStart << numbered;
    QTest::newRow("different names stay as they are")
        << QStringList{QStringLiteral("Name"), QStringLiteral("Town"), QStringLiteral("A twelve chr")}
        << QList<QByteArray>{"Name", "Town", "A twelve c"};
    QTest::newRow("a short name gets its number after it")
        << QStringList{QStringLiteral("Id"), QStringLiteral("Id"), QStringLiteral("Id")}
        << QList<QByteArray>{"Id", "Id_2", "Id_3"};
    QTest::newRow("case makes no difference to a reader")
        << QStringList{QStringLiteral("Name"), QStringLiteral("NAME"), QStringLiteral("name")}
        << QList<QByteArray>{"Name", "NAME_2", "name_3"};
    QTest::newRow("a real name the numbering would give is passed over")
        << QStringList{QStringLiteral("Column title 1"), QStringLiteral("Column title 2"),
                       QStringLiteral("Column t_2"), QStringLiteral("COLUMN T_3")}
        << QList<QByteArray>{"Column tit", "Column t_4", "Column t_2", "COLUMN T_3"};
    // The first keeps the spaces it is written with today; a reader that strips them sees "Code".
    QTest::newRow("spaces at the end make no difference")
        << QStringList{QStringLiteral("Code      X"), QStringLiteral("code")}
        << QList<QByteArray>{"Code      ", "code_2"};
    QTest::newRow("UTF-8: no letter cut, case of any script")
        << QStringList{QStringLiteral("Имя человека"), QStringLiteral("ИМЯ ЧЕЛОВЕКА")}
        << QList<QByteArray>{"Имя ч", "ИМЯ_2"};
}

void TestDbfExport::fieldNames()
{
    QFETCH(QStringList, titles);
    QFETCH(QList<QByteArray>, names);
    const TableSlot slot = Table(titles, {});
    const TextEncoding encoding = Dbf::EncodingFor(slot);
    const std::vector<QByteArray> found = Dbf::FieldNames(titles, encoding);
    QCOMPARE(QList<QByteArray>(found.begin(), found.end()), names);
    // The descriptors hold them, each ended by a zero byte.
    const QByteArray bytes = Written(slot);
    for (qsizetype c = 0; c < names.size(); ++c) {
        const QByteArray field = bytes.mid(32 + 32 * c, 11);
        QCOMPARE(field, names.at(c) + QByteArray(11 - names.at(c).size(), '\0'));
    }
}

void TestDbfExport::headerFigures()
{
    QList<QStringList> rows;
    for (int r = 0; r < 300; ++r)
        rows.append({QString::number(r)});
    const QByteArray bytes = Written(Table({QStringLiteral("A twelve chr")}, rows), QDate(2025, 2, 3));
    QCOMPARE((QList<int>{Byte(bytes, 0), Byte(bytes, 1), Byte(bytes, 2), Byte(bytes, 3)}), (QList<int>{3, 25, 2, 3}));
    QCOMPARE((QList<int>{Byte(bytes, 4), Byte(bytes, 5), Byte(bytes, 6), Byte(bytes, 7)}), (QList<int>{44, 1, 0, 0}));
    // The title's first 10 characters and a zero byte.
    QCOMPARE(bytes.mid(32, 11), QByteArray("A twelve c\0", 11));
    QCOMPARE(bytes.at(32 + 11), 'C');
    // More than 65,535 rows: all four bytes of the count.
    QCOMPARE(Dbf::Header(QDate(2026, 12, 16), 70000, 1, 5).mid(4, 4), QByteArray("\x70\x11\x01\x00", 4));
}

void TestDbfExport::emptyTable()
{
    const QByteArray bytes = Written(Table({QStringLiteral("Name"), QStringLiteral("Town")}, {}));
    QCOMPARE(bytes.size(), 32 + 64 + 2 + 1);
    QCOMPARE((QList<int>{Byte(bytes, 4), Byte(bytes, 5)}), (QList<int>{0, 0}));
    QCOMPARE(bytes.mid(96, 3), QByteArray("\r\0\x1A", 3));
}

void TestDbfExport::suggestedName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("suggested");
    QTest::newRow("a table file") << "/data/list.tbx" << "/data/list.dbf";
    QTest::newRow("a dot in a folder only") << "/data/v1.5/list" << "/data/v1.5/list.dbf";
    QTest::newRow("an untitled table") << "Untitled_2" << "Untitled_2.dbf";
    QTest::newRow("Windows separators") << "C:\\v1.5\\list.dtx" << "C:\\v1.5\\list.dbf";
}

void TestDbfExport::suggestedName()
{
    QFETCH(QString, path);
    QFETCH(QString, suggested);
    QCOMPARE(Dbf::SuggestedName(path), suggested);
}

void TestDbfExport::otherReadersOpenIt_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QString>("encoding");
    QTest::newRow("Windows-1252")
        << QStringList{QStringLiteral("Name"), QStringLiteral("Town"), QStringLiteral("A twelve chr")}
        << QList<QStringList>{{QStringLiteral("Zoë"), QStringLiteral("Tromsø"), QString(300, QLatin1Char('z'))},
                              {QStringLiteral("Bob"), QString(), QStringLiteral("two\r\nlines")}}
        << "cp1252";
    QTest::newRow("UTF-8") << QStringList{QStringLiteral("Имя"), QStringLiteral("Город")}
                           << QList<QStringList>{{QStringLiteral("Анна"), QString(200, QChar(0x0416))},
                                                 {QStringLiteral("Борис"), QStringLiteral("Тронхейм")}}
                           << "utf-8";
}

void TestDbfExport::otherReadersOpenIt()
{
    QFETCH(QStringList, titles);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QString, encoding);
    QVERIFY2(QFile::exists(kPython), "python3 (Debian's, with python3-dbfread) is installed by the set-up scripts");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.dbf"));
    const TableSlot slot = Table(titles, rows);
    QVERIFY(Dbf::Save(slot, path, QDate(2025, 2, 3)).ok());
    const QJsonObject read = ReadWithDbfread(path, encoding);
    QVERIFY2(!read.contains(QStringLiteral("error")), qPrintable(read.value(QStringLiteral("error")).toString()));
    const TextEncoding enc = encoding == QLatin1String("utf-8") ? TextEncoding::Utf8 : TextEncoding::Ansi;
    const std::vector<int> lengths = Dbf::FieldLengths(slot, enc);
    const QJsonArray fields = read.value(QStringLiteral("fields")).toArray();
    QCOMPARE(fields.size(), titles.size());
    for (int c = 0; c < titles.size(); ++c) {
        const QJsonArray field = fields.at(c).toArray();
        QCOMPARE(field.at(0).toString(), DecodeAs(EncodeText(titles.at(c), enc).left(10), enc));
        QCOMPARE(field.at(1).toInt(), lengths[size_t(c)]);
    }
    const QJsonArray records = read.value(QStringLiteral("records")).toArray();
    QCOMPARE(records.size(), rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < titles.size(); ++c) {
            // dbfread gives a field without its padding; a text longer than its field is cut.
            const QByteArray bytes = EncodeText(rows.at(r).at(c).trimmed(), enc);
            const QString expected = DecodeAs(Dbf::CutTo(bytes, lengths[size_t(c)], enc), enc).trimmed();
            QCOMPARE(records.at(r).toArray().at(c).toString(), expected);
        }
    }
}

void TestDbfExport::everyColumnReadsBackByItsName()
{
    // A reader reaches a field by its name: with two fields of one name, only one of them.
    QVERIFY2(QFile::exists(kPython), "python3 (Debian's, with python3-dbfread) is installed by the set-up scripts");
    QStringList titles;
    QList<QStringList> rows(2);
    for (int c = 1; c <= 64; ++c) {
        titles.append(QStringLiteral("Column title number ") + QString::number(c));
        for (int r = 0; r < 2; ++r)
            rows[r].append(QStringLiteral("r%1c%2").arg(r).arg(c));
    }
    titles[5] = QStringLiteral("column t_2");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wide.dbf"));
    QVERIFY(Dbf::Save(Table(titles, rows), path, QDate(2025, 2, 3)).ok());
    const QJsonObject read = ReadWithDbfread(path, QStringLiteral("cp1252"));
    QVERIFY2(!read.contains(QStringLiteral("error")), qPrintable(read.value(QStringLiteral("error")).toString()));
    const QJsonArray fields = read.value(QStringLiteral("fields")).toArray();
    QCOMPARE(fields.size(), titles.size());
    QSet<QString> folded;
    for (const QJsonValue field : fields)
        folded.insert(field.toArray().at(0).toString().toCaseFolded());
    QCOMPARE(folded.size(), titles.size());
    const QJsonArray records = read.value(QStringLiteral("byName")).toArray();
    QCOMPARE(records.size(), rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        const QJsonObject record = records.at(r).toObject();
        for (int c = 0; c < titles.size(); ++c)
            QCOMPARE(record.value(fields.at(c).toArray().at(0).toString()).toString(), rows.at(r).at(c));
    }
}

void TestDbfExport::readerReadsTheOtherWritersFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("dBASE III, a date field") << "dbfread_people.dbf";
    QTest::newRow("dBASE III, UTF-8 names and values") << "dbf_dbase_03_cyrillic.dbf";
}

void TestDbfExport::readerReadsTheOtherWritersFiles()
{
    // The reader the test above trusts reads what other programs wrote as their own notes say.
    QFETCH(QString, name);
    QVERIFY(QFile::exists(kPython));
    if (QStringLiteral(LATTICA_CORPUS).isEmpty())
        QSKIP("the shared corpus of other programs' files is not beside this checkout");
    const QString path = QStringLiteral(LATTICA_CORPUS "/dbf/") + name;
    QFile notes(path + QStringLiteral(".json"));
    QVERIFY(notes.open(QIODevice::ReadOnly));
    const QJsonObject expected = QJsonDocument::fromJson(notes.readAll()).object();
    const QJsonObject read = ReadWithDbfread(path, expected.value(QStringLiteral("encoding_used")).toString());
    QVERIFY2(!read.contains(QStringLiteral("error")), qPrintable(read.value(QStringLiteral("error")).toString()));
    const QJsonArray fields = read.value(QStringLiteral("fields")).toArray();
    const QJsonArray expectedFields = expected.value(QStringLiteral("fields")).toArray();
    QCOMPARE(fields.size(), expectedFields.size());
    for (qsizetype i = 0; i < fields.size(); ++i) {
        QCOMPARE(fields.at(i).toArray().at(0).toString(), expectedFields.at(i).toObject().value(QStringLiteral("name")).toString());
        QCOMPARE(fields.at(i).toArray().at(1).toInt(), expectedFields.at(i).toObject().value(QStringLiteral("length")).toInt());
    }
    // dbfread leaves out the records flagged deleted.
    int kept = 0;
    for (const QJsonValue record : expected.value(QStringLiteral("records")).toArray())
        kept += record.toObject().value(QStringLiteral("deleted")).toBool() ? 0 : 1;
    QCOMPARE(read.value(QStringLiteral("records")).toArray().size(), kept);
    QCOMPARE(read.value(QStringLiteral("records")).toArray().at(0).toArray().at(0).toString(),
             expected.value(QStringLiteral("records")).toArray().at(0).toObject().value(QStringLiteral("values")).toArray().at(0).toString());
}

QTEST_APPLESS_MAIN(TestDbfExport)
#include "tst_dbfexport.moc"
