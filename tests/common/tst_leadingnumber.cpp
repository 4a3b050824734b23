#include "leadingnumber.h"

#include <QTest>

class TestLeadingNumber : public QObject
{
    Q_OBJECT
private slots:
    void leadingNumber_data();
    void leadingNumber();
    void roundedToFit();
};

void TestLeadingNumber::leadingNumber_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("found");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << QByteArray("42") << true << 42.0;
    QTest::newRow("blanks and trailing text") << QByteArray(" \t-7 px") << true << -7.0;
    QTest::newRow("fraction without 0") << QByteArray(" .5") << true << 0.5;
    QTest::newRow("exponent") << QByteArray("1.5E2x") << true << 150.0;
    QTest::newRow("e without digits is not an exponent") << QByteArray("12e") << true << 12.0;
    QTest::newRow("hex, 16-bit pattern") << QByteArray("&HFFFF") << true << -1.0;
    QTest::newRow("hex, 32-bit pattern") << QByteArray("&H00FFFFFF") << true << 16777215.0;
    QTest::newRow("hex without digits") << QByteArray("&Hx") << false << 0.0;
    QTest::newRow("a word") << QByteArray("white") << false << 0.0;
    QTest::newRow("a sign alone") << QByteArray("-") << false << 0.0;
    QTest::newRow("empty") << QByteArray() << false << 0.0;
}

void TestLeadingNumber::leadingNumber()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, found);
    QFETCH(double, value);
    const std::optional<double> number = LeadingNumber(QByteArrayView(text));
    QCOMPARE(number.has_value(), found);
    if (found)
        QCOMPARE(*number, value);
    QCOMPARE(LeadingNumber(QString::fromLatin1(text)), number);
}

void TestLeadingNumber::roundedToFit()
{
    QCOMPARE(RoundedToFit<qint16>(2.5), std::optional<qint16>(2));
    QCOMPARE(RoundedToFit<qint16>(3.5), std::optional<qint16>(4));
    QCOMPARE(RoundedToFit<qint16>(32767.4), std::optional<qint16>(32767));
    QCOMPARE(RoundedToFit<qint16>(32767.5), std::nullopt);
    QCOMPARE(RoundedToFit<qint32>(*LeadingNumber(QByteArrayView("1e999"))), std::nullopt);
}

QTEST_APPLESS_MAIN(TestLeadingNumber)
#include "tst_leadingnumber.moc"
