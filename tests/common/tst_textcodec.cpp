#include "textcodec.h"

#include <QTest>

class TestTextCodec : public QObject
{
    Q_OBJECT
private slots:
    void decode_data();
    void decode();
    void everyAnsiByteSurvivesARoundTrip();
    void unmappableCharactersBecomeQuestionMarks();
};

void TestTextCodec::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("utf8");

    QTest::newRow("plain ASCII is ANSI") << QByteArray("abc") << QStringLiteral("abc") << false;
    QTest::newRow("1252 e-acute") << QByteArray("caf\xE9") << QStringLiteral("caf\u00E9") << false;
    QTest::newRow("1252 euro and quotes")
        << QByteArray("\x80 \x93x\x94") << QStringLiteral("\u20AC \u201Cx\u201D") << false;
    QTest::newRow("valid UTF-8") << QByteArray("caf\xC3\xA9") << QStringLiteral("caf\u00E9")
                                 << true;
    QTest::newRow("broken UTF-8 falls back")
        << QByteArray("\xC3(") << QStringLiteral("\u00C3(") << false;
    QTest::newRow("empty") << QByteArray() << QString() << false;
}

void TestTextCodec::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, utf8);
    const DecodedText decoded = DecodeText(bytes);
    QCOMPARE(decoded.text, text);
    QCOMPARE(decoded.encoding == TextEncoding::Utf8, utf8);
    QCOMPARE(EncodeText(decoded.text, decoded.encoding), bytes);
}

void TestTextCodec::everyAnsiByteSurvivesARoundTrip()
{
    QByteArray all;
    for (int i = 1; i < 256; ++i)
        all.append(static_cast<char>(i));
    QCOMPARE(EncodeText(DecodeAs(all, TextEncoding::Ansi), TextEncoding::Ansi), all);
}

void TestTextCodec::unmappableCharactersBecomeQuestionMarks()
{
    QCOMPARE(EncodeText(QStringLiteral("a\u4E2Db"), TextEncoding::Ansi), QByteArray("a?b"));
}

QTEST_APPLESS_MAIN(TestTextCodec)
#include "tst_textcodec.moc"
