#include "listingsort.h"

#include <QTest>

namespace {

/** Entries written "name|size|yyyy-MM-ddTHH:mm", the date left out for none. */
QList<ListedEntry> MakeEntries(const QStringList &rows)
{
    QList<ListedEntry> entries;
    for (const QString &row : rows) {
        const QStringList parts = row.split(QLatin1Char('|'));
        ListedEntry entry;
        entry.name = parts.at(0);
        entry.rawName = parts.at(0).toUtf8();
        entry.size = parts.value(1).toLongLong();
        if (!parts.value(2).isEmpty())
            entry.modified = QDateTime::fromString(parts.at(2), Qt::ISODate);
        entries.append(entry);
    }
    return entries;
}

QStringList NamesOf(const QList<ListedEntry> &entries)
{
    QStringList names;
    for (const ListedEntry &entry : entries)
        names.append(entry.name);
    return names;
}

} // namespace

class TestListingSort : public QObject
{
    Q_OBJECT
private slots:
    void sortListing_data();
    void sortListing();
    void sortKeepsWholeEntries();
    void sortsManyEntries();
    void sizeText_data();
    void sizeText();
    void dateText_data();
    void dateText();
};

void TestListingSort::sortListing_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QStringList>("order");

    const QStringList names{
        QStringLiteral("beta|1|2024-01-01T00:00"), QStringLiteral("Alpha|2|2024-01-01T00:00"),
        QStringLiteral("gamma|3|2024-01-01T00:00"), QStringLiteral("alpha2|4|2024-01-01T00:00")};
    QTest::newRow("name, case ignored")
        << names << 0 << false
        << QStringList{QStringLiteral("Alpha"), QStringLiteral("alpha2"), QStringLiteral("beta"),
                       QStringLiteral("gamma")};
    QTest::newRow("name descending")
        << names << 0 << true
        << QStringList{QStringLiteral("gamma"), QStringLiteral("beta"), QStringLiteral("alpha2"),
                       QStringLiteral("Alpha")};

    // As text "999999999" would come after "1000000000"; as numbers it does not.
    const QStringList sizes{QStringLiteral("giga|1000000000|"),
                            QStringLiteral("hundred-mega|100000000|"),
                            QStringLiteral("nine|999999999|"), QStringLiteral("empty|0|"),
                            QStringLiteral("small|1234|")};
    QTest::newRow("size as a number")
        << sizes << 1 << false
        << QStringList{QStringLiteral("empty"), QStringLiteral("small"),
                       QStringLiteral("hundred-mega"), QStringLiteral("nine"),
                       QStringLiteral("giga")};
    QTest::newRow("size descending")
        << sizes << 1 << true
        << QStringList{QStringLiteral("giga"), QStringLiteral("nine"),
                       QStringLiteral("hundred-mega"), QStringLiteral("small"),
                       QStringLiteral("empty")};
    QTest::newRow("size ties by name")
        << QStringList{QStringLiteral("c|5|"), QStringLiteral("B|5|"), QStringLiteral("a|5|"),
                       QStringLiteral("z|1|")}
        << 1 << false
        << QStringList{QStringLiteral("z"), QStringLiteral("a"), QStringLiteral("B"),
                       QStringLiteral("c")};

    // Shown month first, these would sort 01/.. 12/..; by time the years decide.
    const QStringList dates{QStringLiteral("newyear|0|2024-01-01T00:05"),
                            QStringLiteral("eve|0|2023-12-31T23:59"),
                            QStringLiteral("spring|0|2023-03-15T10:00"),
                            QStringLiteral("later-that-day|0|2023-03-15T10:01"),
                            QStringLiteral("old|0|1999-12-31T12:00")};
    QTest::newRow("date across years")
        << dates << 2 << false
        << QStringList{QStringLiteral("old"), QStringLiteral("spring"),
                       QStringLiteral("later-that-day"), QStringLiteral("eve"),
                       QStringLiteral("newyear")};
    QTest::newRow("date descending")
        << dates << 2 << true
        << QStringList{QStringLiteral("newyear"), QStringLiteral("eve"),
                       QStringLiteral("later-that-day"), QStringLiteral("spring"),
                       QStringLiteral("old")};
    QTest::newRow("no date goes first")
        << QStringList{QStringLiteral("dated|0|2000-01-01T00:00"), QStringLiteral("vanished|0|")}
        << 2 << false << QStringList{QStringLiteral("vanished"), QStringLiteral("dated")};
    QTest::newRow("same date ties by name")
        << QStringList{QStringLiteral("b|0|2020-05-05T05:05"),
                       QStringLiteral("A|0|2020-05-05T05:05")}
        << 2 << false << QStringList{QStringLiteral("A"), QStringLiteral("b")};
    QTest::newRow("names differing in case only keep one order")
        << QStringList{QStringLiteral("readme|0|"), QStringLiteral("README|0|"),
                       QStringLiteral("ReadMe|0|")}
        << 0 << false
        << QStringList{QStringLiteral("README"), QStringLiteral("ReadMe"),
                       QStringLiteral("readme")};
    QTest::newRow("empty list") << QStringList() << 0 << false << QStringList();
}

void TestListingSort::sortListing()
{
    QFETCH(QStringList, entries);
    QFETCH(int, column);
    QFETCH(bool, descending);
    QFETCH(QStringList, order);

    QList<ListedEntry> list = MakeEntries(entries);
    SortListing(list, static_cast<ListingColumn>(column), descending);
    QCOMPARE(NamesOf(list), order);

    // The order does not depend on the order the folder gave.
    QList<ListedEntry> reversed = MakeEntries(entries);
    std::reverse(reversed.begin(), reversed.end());
    SortListing(reversed, static_cast<ListingColumn>(column), descending);
    QCOMPARE(NamesOf(reversed), order);
}

void TestListingSort::sortKeepsWholeEntries()
{
    QList<ListedEntry> list = MakeEntries(
        {QStringLiteral("b|20|2020-01-01T00:00"), QStringLiteral("a|10|2021-01-01T00:00")});
    list[0].usable = false;
    list[0].rawName = QByteArray("b\xff");
    SortListing(list, ListingColumn::Name, false);
    QCOMPARE(list.at(1).name, QStringLiteral("b"));
    QCOMPARE(list.at(1).size, 20);
    QCOMPARE(list.at(1).rawName, QByteArray("b\xff"));
    QVERIFY(!list.at(1).usable);
    QCOMPARE(list.at(1).modified,
             QDateTime::fromString(QStringLiteral("2020-01-01T00:00"), Qt::ISODate));
    QCOMPARE(list.at(0).size, 10);
    QVERIFY(list.at(0).usable);
}

void TestListingSort::sortsManyEntries()
{
    QList<ListedEntry> list;
    for (int i = 0; i < 20000; ++i) {
        ListedEntry entry;
        entry.name = QStringLiteral("f%1").arg((i * 7919) % 20000, 5, 10, QLatin1Char('0'));
        entry.size = (i * 104729) % 1000;
        list.append(entry);
    }
    SortListing(list, ListingColumn::Size, false);
    QCOMPARE(list.size(), 20000);
    for (qsizetype i = 1; i < list.size(); ++i) {
        const ListedEntry &a = list.at(i - 1);
        const ListedEntry &b = list.at(i);
        QVERIFY(a.size < b.size || (a.size == b.size && a.name < b.name));
    }
}

void TestListingSort::sizeText_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero is empty") << qint64(0) << QStringLiteral("C") << QString();
    QTest::newRow("small") << qint64(7) << QStringLiteral("C") << QStringLiteral("7");
    QTest::newRow("no leading zeros")
        << qint64(1234) << QStringLiteral("C") << QStringLiteral("1,234");
    QTest::newRow("millions") << qint64(1234567) << QStringLiteral("en_US")
                              << QStringLiteral("1,234,567");
    QTest::newRow("past nine digits")
        << qint64(1000000000) << QStringLiteral("C") << QStringLiteral("1,000,000,000");
    QTest::newRow("German separator")
        << qint64(1234567) << QStringLiteral("de_DE") << QStringLiteral("1.234.567");
}

void TestListingSort::sizeText()
{
    QFETCH(qint64, size);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QCOMPARE(SizeText(size, QLocale(locale)), text);
}

void TestListingSort::dateText_data()
{
    QTest::addColumn<QDateTime>("modified");
    QTest::addColumn<QString>("text");

    QTest::newRow("month first, two spaces")
        << QDateTime(QDate(2024, 3, 7), QTime(9, 5)) << QStringLiteral("03/07/2024  09:05");
    QTest::newRow("afternoon in 24 hours")
        << QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)) << QStringLiteral("12/31/1999  23:59");
    QTest::newRow("no date") << QDateTime() << QString();
}

void TestListingSort::dateText()
{
    QFETCH(QDateTime, modified);
    QFETCH(QString, text);
    QCOMPARE(DateText(modified), text);
}

QTEST_GUILESS_MAIN(TestListingSort)
#include "tst_listingsort.moc"
