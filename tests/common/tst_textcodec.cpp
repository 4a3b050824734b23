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
    void classify_data();
    void classify();
    void leadingMarkCharacterIsKept();
    void byteOrderMarks_data();
    void byteOrderMarks();
    void encodingForWriting_data();
    void encodingForWriting();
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
    // A mark at the start says UTF-8 and is no part of the text; a second one is.
    QTest::newRow("mark and ASCII") << QByteArray("\xEF\xBB\xBF"
                                                  "abc")
                                    << QStringLiteral("abc") << true;
    QTest::newRow("mark and UTF-8") << QByteArray("\xEF\xBB\xBF"
                                                  "caf\xC3\xA9")
                                    << QStringLiteral("caf\u00E9") << true;
    QTest::newRow("mark and Windows-1252") << QByteArray("\xEF\xBB\xBF"
                                                         "caf\xE9")
                                           << QStringLiteral("caf\u00E9") << false;
    QTest::newRow("a second mark is text") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                                         "a")
                                           << QStringLiteral("\uFEFFa") << true;
}

void TestTextCodec::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, utf8);
    const DecodedText decoded = DecodeText(bytes);
    QCOMPARE(decoded.text, text);
    QCOMPARE(decoded.encoding == TextEncoding::Utf8, utf8);
    const QByteArray withoutMark = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QCOMPARE(EncodeText(decoded.text, decoded.encoding), withoutMark);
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

void TestTextCodec::classify_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kind");
    const int ascii = int(Utf8Kind::Ascii);
    const int utf8 = int(Utf8Kind::Utf8);
    const int other = int(Utf8Kind::NotUtf8);
    QTest::newRow("empty") << QByteArray() << ascii;
    QTest::newRow("ASCII, longer than eight") << QByteArray("plain ASCII text") << ascii;
    QTest::newRow("two-byte") << QByteArray("caf\xC3\xA9") << utf8;
    QTest::newRow("four-byte") << QByteArray("\xF0\x9F\x98\x80") << utf8;
    QTest::newRow("the mark") << QByteArray("\xEF\xBB\xBF") << utf8;
    QTest::newRow("Windows-1252") << QByteArray("caf\xE9") << other;
    QTest::newRow("cut short") << QByteArray("caf\xC3") << other;
    QTest::newRow("overlong") << QByteArray("\xC0\xAF") << other;
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << other;
    QTest::newRow("past the last code point") << QByteArray("\xF4\x90\x80\x80") << other;
}

void TestTextCodec::classify()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    QCOMPARE(int(ClassifyUtf8(bytes)), kind);
    QCOMPARE(DetectEncoding(bytes) == TextEncoding::Utf8, kind == int(Utf8Kind::Utf8));
}

void TestTextCodec::leadingMarkCharacterIsKept()
{
    // Inside a file's text U+FEFF is a character like any other, first or not.
    const QString text = QStringLiteral("\uFEFFa\uFEFF");
    const QByteArray bytes = EncodeText(text, TextEncoding::Utf8);
    QCOMPARE(bytes, QByteArray("\xEF\xBB\xBF"
                               "a\xEF\xBB\xBF"));
    QCOMPARE(DecodeAs(bytes, TextEncoding::Utf8), text);
    QCOMPARE(DecodeAs(QByteArray("\xEF\xBB\xBF"), TextEncoding::Utf8), QStringLiteral("\uFEFF"));
    // Several at the start are as many characters: none is lost on each open and save.
    QCOMPARE(DecodeAs(QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF" "a"), TextEncoding::Utf8),
             QStringLiteral("\uFEFF\uFEFF\uFEFFa"));
}

void TestTextCodec::byteOrderMarks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("mark");
    QTest::newRow("none") << QByteArray("abc") << int(ByteOrderMark::None);
    QTest::newRow("empty") << QByteArray() << int(ByteOrderMark::None);
    QTest::newRow("UTF-8") << QByteArray("\xEF\xBB\xBF"
                                         "abc")
                           << int(ByteOrderMark::Utf8);
    QTest::newRow("UTF-8 cut short") << QByteArray("\xEF\xBB") << int(ByteOrderMark::None);
    QTest::newRow("UTF-16 little-endian") << QByteArray("\xFF\xFE"
                                                        "a",
                                                        3)
                                          << int(ByteOrderMark::Utf16);
    QTest::newRow("UTF-16 big-endian") << QByteArray("\xFE\xFF", 2) << int(ByteOrderMark::Utf16);
    QTest::newRow("not at the start") << QByteArray("a\xFF\xFE") << int(ByteOrderMark::None);
}

void TestTextCodec::byteOrderMarks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, mark);
    QCOMPARE(int(LeadingByteOrderMark(bytes)), mark);
}

void TestTextCodec::encodingForWriting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wasUtf8");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("ASCII") << QStringLiteral("abc") << false << false;
    QTest::newRow("Windows-1252 letters") << QStringLiteral("caf\u00E9") << false << false;
    QTest::newRow("bytes that read as UTF-8") << QStringLiteral("caf\u00C3\u00A9") << false << true;
    QTest::newRow("UTF-8 lookalike and a 1252 letter")
        << QStringLiteral("\u00C3\u00A9 \u00E9") << false << false;
    QTest::newRow("beyond the code page") << QStringLiteral("\u0416") << false << true;
    QTest::newRow("UTF-8 stays") << QStringLiteral("abc") << true << true;
}

void TestTextCodec::encodingForWriting()
{
    QFETCH(QString, text);
    QFETCH(bool, wasUtf8);
    QFETCH(bool, utf8);
    const TextEncoding encoding =
        EncodingForWriting(text, wasUtf8 ? TextEncoding::Utf8 : TextEncoding::Ansi);
    QCOMPARE(encoding == TextEncoding::Utf8, utf8);
    // Whatever is chosen reads back as the same text.
    QCOMPARE(DecodeText(EncodeText(text, encoding)).text, text);
}

QTEST_APPLESS_MAIN(TestTextCodec)
#include "tst_textcodec.moc"
