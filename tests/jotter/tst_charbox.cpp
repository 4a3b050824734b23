#include "charboxlogic.h"

#include <QSet>
#include <QTest>

/*
 * The character box without its window: the 223 characters in code order,
 * the zoom steps, the size it opens with, the chosen characters in list
 * order, the value message and the font list.
 */

class TstCharBox : public QObject
{
    Q_OBJECT

private slots:
    void entriesAreTheCodesInOrder();
    void characterOfCode_data();
    void characterOfCode();
    void zoomSteps_data();
    void zoomSteps();
    void openingSize_data();
    void openingSize();
    void chosenTextInListOrder_data();
    void chosenTextInListOrder();
    void valueMessage_data();
    void valueMessage();
    void fontList_data();
    void fontList();
};

void TstCharBox::entriesAreTheCodesInOrder()
{
    const QStringList entries = CharBoxLogic::Entries();
    QCOMPARE(entries.size(), 223);
    for (int i = 0; i < entries.size(); ++i) {
        QCOMPARE(entries.at(i).size(), 1);
        QCOMPARE(entries.at(i), CharBoxLogic::CharacterOf(33 + i));
    }
    QCOMPARE(entries.first(), QStringLiteral("!"));
    QCOMPARE(entries.at(65 - 33), QStringLiteral("A"));
    QCOMPARE(entries.last(), QString(QChar(0x00FF)));
    // No two codes share a character, the five empty ones included.
    QCOMPARE(QSet<QString>(entries.begin(), entries.end()).size(), 223);
}

void TstCharBox::characterOfCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("character"); // its code point

    QTest::newRow("exclamation mark") << 33 << 0x21;
    QTest::newRow("A") << 65 << 0x41;
    QTest::newRow("tilde") << 126 << 0x7E;
    QTest::newRow("delete") << 127 << 0x7F;
    QTest::newRow("euro sign") << 0x80 << 0x20AC;
    QTest::newRow("0x81 empty in the page") << 0x81 << 0x81;
    QTest::newRow("low quotation mark") << 0x82 << 0x201A;
    QTest::newRow("0x8D empty in the page") << 0x8D << 0x8D;
    QTest::newRow("Z caron") << 0x8E << 0x017D;
    QTest::newRow("0x8F empty in the page") << 0x8F << 0x8F;
    QTest::newRow("0x90 empty in the page") << 0x90 << 0x90;
    QTest::newRow("en dash") << 0x96 << 0x2013;
    QTest::newRow("trade mark") << 0x99 << 0x2122;
    QTest::newRow("0x9D empty in the page") << 0x9D << 0x9D;
    QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
    QTest::newRow("no-break space") << 0xA0 << 0xA0;
    QTest::newRow("e acute") << 0xE9 << 0xE9;
    QTest::newRow("y diaeresis") << 0xFF << 0xFF;
}

void TstCharBox::characterOfCode()
{
    QFETCH(int, code);
    QFETCH(int, character);
    QCOMPARE(CharBoxLogic::CharacterOf(code), QString(QChar(static_cast<char16_t>(character))));
}

void TstCharBox::zoomSteps_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("larger");
    QTest::addColumn<int>("smaller");

    QTest::newRow("smallest") << 8 << 10 << 8;
    QTest::newRow("10") << 10 << 12 << 8;
    QTest::newRow("12") << 12 << 14 << 10;
    QTest::newRow("14") << 14 << 18 << 12;
    QTest::newRow("18") << 18 << 24 << 14;
    QTest::newRow("24") << 24 << 36 << 18;
    QTest::newRow("largest") << 36 << 36 << 24;
    QTest::newRow("between steps") << 9 << 9 << 9;
    QTest::newRow("between larger steps") << 20 << 20 << 20;
}

void TstCharBox::zoomSteps()
{
    QFETCH(int, size);
    QFETCH(int, larger);
    QFETCH(int, smaller);
    QCOMPARE(CharBoxLogic::ZoomIn(size), larger);
    QCOMPARE(CharBoxLogic::ZoomOut(size), smaller);
}

void TstCharBox::openingSize_data()
{
    QTest::addColumn<int>("kept");
    QTest::addColumn<int>("opening");

    QTest::newRow("never set") << 0 << 12;
    QTest::newRow("negative") << -8 << 12;
    QTest::newRow("just below") << 7 << 12;
    QTest::newRow("smallest") << 8 << 8;
    QTest::newRow("between steps") << 20 << 20;
    QTest::newRow("largest") << 36 << 36;
    QTest::newRow("just above") << 37 << 12;
    QTest::newRow("far above") << 32767 << 12;
}

void TstCharBox::openingSize()
{
    QFETCH(int, kept);
    QFETCH(int, opening);
    QCOMPARE(CharBoxLogic::OpeningSize(kept), opening);
}

void TstCharBox::chosenTextInListOrder_data()
{
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<QString>("text");

    const int a = 65 - 33;
    QTest::newRow("A B C") << QList<int>{a, a + 1, a + 2} << QStringLiteral("ABC");
    QTest::newRow("C A B") << QList<int>{a + 2, a, a + 1} << QStringLiteral("ABC");
    QTest::newRow("B C A") << QList<int>{a + 1, a + 2, a} << QStringLiteral("ABC");
    QTest::newRow("none") << QList<int>{} << QString();
    QTest::newRow("first and last") << QList<int>{222, 0} << (QStringLiteral("!") + QChar(0xFF));
    QTest::newRow("euro before e acute") << QList<int>{0xE9 - 33, 0x80 - 33} << QStringLiteral("\u20AC\u00E9");
    QTest::newRow("beyond the list left out") << QList<int>{223, a, -1} << QStringLiteral("A");
}

void TstCharBox::chosenTextInListOrder()
{
    QFETCH(QList<int>, indexes);
    QFETCH(QString, text);
    QCOMPARE(CharBoxLogic::ChosenText(indexes), text);
}

void TstCharBox::valueMessage_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("message");

    QTest::newRow("A") << 65 - 33 << QStringLiteral("Number & Symbol :  65  A");
    QTest::newRow("first") << 0 << QStringLiteral("Number & Symbol :  33  !");
    QTest::newRow("euro sign") << 0x80 - 33 << QStringLiteral("Number & Symbol :  128  \u20AC");
    QTest::newRow("empty in the page") << 0x81 - 33 << QStringLiteral("Number & Symbol :  129  \u0081");
    QTest::newRow("last") << 222 << QStringLiteral("Number & Symbol :  255  \u00FF");
}

void TstCharBox::valueMessage()
{
    QFETCH(int, index);
    QFETCH(QString, message);
    QCOMPARE(CharBoxLogic::ValueMessage(index), message);
}

void TstCharBox::fontList_data()
{
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("sorted regardless of case")
        << QStringList{QStringLiteral("verdana"), QStringLiteral("Arial"), QStringLiteral("Courier New")}
        << QStringList{QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("verdana")};
    QTest::newRow("empty names left out")
        << QStringList{QString(), QStringLiteral("Tahoma"), QString()} << QStringList{QStringLiteral("Tahoma")};
    QTest::newRow("a name listed once")
        << QStringList{QStringLiteral("Tahoma"), QStringLiteral("Arial"), QStringLiteral("Tahoma")}
        << QStringList{QStringLiteral("Arial"), QStringLiteral("Tahoma")};
    QTest::newRow("names differing in case both kept")
        << QStringList{QStringLiteral("symbol"), QStringLiteral("Symbol")}
        << QStringList{QStringLiteral("Symbol"), QStringLiteral("symbol")};
    QTest::newRow("foundries left out, the name listed once")
        << QStringList{QStringLiteral("Nimbus Sans [urw]"), QStringLiteral("Nimbus Sans [UKWN]"), QStringLiteral("Arial")}
        << QStringList{QStringLiteral("Arial"), QStringLiteral("Nimbus Sans")};
    QTest::newRow("brackets inside a name kept")
        << QStringList{QStringLiteral("Odd [x] Font"), QStringLiteral("[Bracketed]")}
        << QStringList{QStringLiteral("[Bracketed]"), QStringLiteral("Odd [x] Font")};
    QTest::newRow("no fonts") << QStringList{} << QStringList{};
}

void TstCharBox::fontList()
{
    QFETCH(QStringList, families);
    QFETCH(QStringList, listed);
    QCOMPARE(CharBoxLogic::FontList(families), listed);
}

QTEST_APPLESS_MAIN(TstCharBox)
#include "tst_charbox.moc"
